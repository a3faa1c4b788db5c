// Myers' O(ND) diff over lines, with the trace of every step kept so the script can
// be walked back; the unified writer groups changes whose context overlaps.
#include "document/line_diff.hpp"

#include <algorithm>
#include <cstdint>

namespace dulko {

std::vector<std::string_view> split_lines_keep_ends(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

namespace {

void push_run(std::vector<LineRun>& runs, LineOp op, std::size_t o0, std::size_t o1, std::size_t n0,
              std::size_t n1) {
  if (o0 == o1 && n0 == n1) return;
  if (!runs.empty()) {
    LineRun& last = runs.back();
    const bool last_change = last.op != LineOp::Equal;
    const bool this_change = op != LineOp::Equal;
    if ((last.op == op || (last_change && this_change)) && last.old_end == o0 && last.new_end == n0) {
      last.old_end = o1;
      last.new_end = n1;
      if (last_change && this_change) {
        const bool dels = last.old_end > last.old_start;
        const bool ins = last.new_end > last.new_start;
        last.op = dels && ins ? LineOp::Replace : (dels ? LineOp::Delete : LineOp::Insert);
      }
      return;
    }
  }
  runs.push_back({op, o0, o1, n0, n1});
}

}  // namespace

std::vector<LineRun> diff_lines(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  const auto n = static_cast<std::int64_t>(a.size());
  const auto m = static_cast<std::int64_t>(b.size());
  // Common head and tail never take part in the search.
  std::int64_t head = 0;
  while (head < n && head < m && a[head] == b[head]) ++head;
  std::int64_t tail = 0;
  while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail]) ++tail;
  const std::int64_t an = n - head - tail;
  const std::int64_t bn = m - head - tail;

  std::vector<LineRun> runs;
  push_run(runs, LineOp::Equal, 0, head, 0, head);
  // Edit steps of the middle, as (op, old index, new index) single-line moves, reversed.
  struct Step {
    LineOp op;
    std::int64_t x;
    std::int64_t y;
  };
  std::vector<Step> steps;
  if (an > 0 || bn > 0) {
    const std::int64_t max = an + bn;
    const std::int64_t offset = max + 1;
    std::vector<std::int64_t> v(static_cast<std::size_t>(2 * max + 3), 0);
    std::vector<std::vector<std::int64_t>> trace;
    std::int64_t found_d = -1;
    for (std::int64_t d = 0; d <= max && found_d < 0; ++d) {
      // Round d's walk back reads diagonals -d-1 .. d+1 only: keep just those.
      trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
      for (std::int64_t k = -d; k <= d; k += 2) {
        std::int64_t x;
        if (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) {
          x = v[offset + k + 1];
        } else {
          x = v[offset + k - 1] + 1;
        }
        std::int64_t y = x - k;
        while (x < an && y < bn && a[head + x] == b[head + y]) {
          ++x;
          ++y;
        }
        v[offset + k] = x;
        if (x >= an && y >= bn) {
          found_d = d;
          break;
        }
      }
    }
    // Walk back from the end through the saved rows.
    std::int64_t x = an;
    std::int64_t y = bn;
    for (std::int64_t d = found_d; d >= 0; --d) {
      const std::vector<std::int64_t>& row = trace[static_cast<std::size_t>(d)];
      const std::int64_t row_offset = d + 1;
      const std::int64_t k = x - y;
      std::int64_t prev_k;
      if (d == 0) {
        prev_k = 0;
      } else if (k == -d || (k != d && row[row_offset + k - 1] < row[row_offset + k + 1])) {
        prev_k = k + 1;
      } else {
        prev_k = k - 1;
      }
      const std::int64_t prev_x = d == 0 ? 0 : row[row_offset + prev_k];
      const std::int64_t prev_y = prev_x - prev_k;
      while (x > prev_x && y > prev_y) {
        --x;
        --y;
        steps.push_back({LineOp::Equal, x, y});
      }
      if (d > 0) {
        if (x == prev_x) {
          steps.push_back({LineOp::Insert, x, prev_y});
        } else {
          steps.push_back({LineOp::Delete, prev_x, y});
        }
      }
      x = prev_x;
      y = prev_y;
    }
  }
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const auto ox = static_cast<std::size_t>(head + it->x);
    const auto oy = static_cast<std::size_t>(head + it->y);
    switch (it->op) {
      case LineOp::Equal: push_run(runs, LineOp::Equal, ox, ox + 1, oy, oy + 1); break;
      case LineOp::Delete: push_run(runs, LineOp::Delete, ox, ox + 1, oy, oy); break;
      default: push_run(runs, LineOp::Insert, ox, ox, oy, oy + 1); break;
    }
  }
  push_run(runs, LineOp::Equal, static_cast<std::size_t>(n - tail), static_cast<std::size_t>(n),
           static_cast<std::size_t>(m - tail), static_cast<std::size_t>(m));
  return runs;
}

namespace {

void append_line(std::string& out, char mark, std::string_view line) {
  out += mark;
  out += line;
  if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
}

void append_range(std::string& out, std::size_t start, std::size_t length) {
  // An empty range names the line before it, as diff and patch expect.
  out += std::to_string(length == 0 ? start : start + 1);
  if (length != 1) {
    out += ',';
    out += std::to_string(length);
  }
}

}  // namespace

std::string unified_diff(std::string_view old_text, std::string_view new_text, std::string_view name) {
  constexpr std::size_t context = 3;
  const auto a = split_lines_keep_ends(old_text);
  const auto b = split_lines_keep_ends(new_text);
  const auto runs = diff_lines(a, b);
  std::vector<std::size_t> changes;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].op != LineOp::Equal) changes.push_back(i);
  }
  if (changes.empty()) return {};
  std::string out;
  out += "--- ";
  out += name;
  out += "\n+++ ";
  out += name;
  out += '\n';
  std::size_t c = 0;
  while (c < changes.size()) {
    // A hunk takes changes while the equal run between them is at most twice the context.
    std::size_t last = c;
    while (last + 1 < changes.size()) {
      const LineRun& gap = runs[changes[last] + 1];
      if (gap.op == LineOp::Equal && gap.old_end - gap.old_start > 2 * context) break;
      ++last;
    }
    const LineRun& first_run = runs[changes[c]];
    const LineRun& last_run = runs[changes[last]];
    const std::size_t old_from = first_run.old_start - std::min(context, first_run.old_start);
    const std::size_t new_from = first_run.new_start - (first_run.old_start - old_from);
    const std::size_t old_to = std::min(a.size(), last_run.old_end + context);
    const std::size_t new_to = last_run.new_end + (old_to - last_run.old_end);
    out += "@@ -";
    append_range(out, old_from, old_to - old_from);
    out += " +";
    append_range(out, new_from, new_to - new_from);
    out += " @@\n";
    for (std::size_t i = old_from; i < first_run.old_start; ++i) append_line(out, ' ', a[i]);
    for (std::size_t r = changes[c]; r <= changes[last]; ++r) {
      const LineRun& run = runs[r];
      if (run.op == LineOp::Equal) {
        for (std::size_t i = run.old_start; i < run.old_end; ++i) append_line(out, ' ', a[i]);
        continue;
      }
      for (std::size_t i = run.old_start; i < run.old_end; ++i) append_line(out, '-', a[i]);
      for (std::size_t i = run.new_start; i < run.new_end; ++i) append_line(out, '+', b[i]);
    }
    for (std::size_t i = last_run.old_end; i < old_to; ++i) append_line(out, ' ', a[i]);
    c = last + 1;
  }
  return out;
}

}  // namespace dulko
