// Myers' O(ND) diff over lines in linear space: the search runs over the lines that both
// texts have, keeps its rows while they fit, and otherwise walks the path back over rows
// searched again stretch by stretch; the unified writer groups changes whose context
// overlaps.
#include "document/line_diff.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>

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

namespace {

// A line of the middle kept from old index x to new index y.
struct Kept {
  std::int64_t x;
  std::int64_t y;
};

// The furthest old index of every diagonal k after round d of the forward search, for k
// in [-(d + 2), d + 2]: the next round reads one diagonal beyond its own.
// Values are 32 bits wide unless the texts have too many lines for that.
template <class V>
struct Row {
  std::int64_t d = -1;
  std::vector<V> v = std::vector<V>(3, 0);
  std::int64_t at(std::int64_t k) const { return v[static_cast<std::size_t>(k + d + 2)]; }
  void set(std::int64_t k, std::int64_t x) { v[static_cast<std::size_t>(k + d + 2)] = static_cast<V>(x); }
};

// A row kept in a shared list of rows, by where its diagonal 0 is.
template <class V>
struct RowView {
  const V* zero;
  std::int64_t at(std::int64_t k) const { return zero[k]; }
};

// The lines of the middle of the two line lists (without the common head and tail) that
// occur on both sides, each as the number of its text, so that the search compares
// numbers. A line found on one side only can never be kept; a reformatted file has many,
// and the search over the others keeps the same lines as the search over all of them
// (the tests hold the two against each other), at a fraction of the cost.
struct Middle {
  std::vector<std::uint32_t> a;
  std::vector<std::uint32_t> b;
  std::int64_t n = 0;
  std::int64_t m = 0;
  // Where each searched line is in the whole middle.
  std::vector<std::uint32_t> a_at;
  std::vector<std::uint32_t> b_at;
};

Middle number_lines(std::span<const std::string_view> a, std::span<const std::string_view> b) {
  std::unordered_map<std::string_view, std::uint32_t> numbers;
  numbers.reserve(a.size());
  std::vector<std::uint32_t> old_numbers;
  old_numbers.reserve(a.size());
  for (const std::string_view line : a) {
    old_numbers.push_back(numbers.try_emplace(line, static_cast<std::uint32_t>(numbers.size())).first->second);
  }
  std::vector<bool> on_both(numbers.size(), false);
  Middle s;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const auto found = numbers.find(b[i]);
    if (found == numbers.end()) continue;
    on_both[found->second] = true;
    s.b.push_back(found->second);
    s.b_at.push_back(static_cast<std::uint32_t>(i));
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!on_both[old_numbers[i]]) continue;
    s.a.push_back(old_numbers[i]);
    s.a_at.push_back(static_cast<std::uint32_t>(i));
  }
  s.n = static_cast<std::int64_t>(s.a.size());
  s.m = static_cast<std::int64_t>(s.b.size());
  // Numbers count distinct lines, so they never reach these two.
  s.a.push_back(UINT32_MAX);
  s.b.push_back(UINT32_MAX - 1);
  return s;
}

// The diagonals a round searches. A path of at most `limit` changes ends on diagonal
// `end_k` and moves one diagonal a round, so in round d it is within limit - d of end_k,
// and walking it back reads one diagonal further; a value further out reaches neither in
// the rounds left. The values inside are those of the search over every diagonal, since
// each round reads only the diagonals beside its own.
struct Band {
  std::int64_t end_k = 0;
  std::int64_t limit = 0;
  // First and last diagonal of round d, both of d's parity; first > last when none.
  std::int64_t first(std::int64_t d) const {
    std::int64_t k = std::max(-d, end_k - (limit - d) - 1);
    if (((k + d) & 1) != 0) ++k;
    return k;
  }
  std::int64_t last(std::int64_t d) const {
    std::int64_t k = std::min(d, end_k + (limit - d) + 1);
    if (((k + d) & 1) != 0) --k;
    return k;
  }
};

// One round of the forward search over the furthest points of round d - 1, in place.
// Tells whether a diagonal reached the end.
template <class V>
bool forward_round(const Middle& s, const Band& band, std::int64_t d, Row<V>& row) {
  const std::int64_t last = band.last(d);
  for (std::int64_t k = band.first(d); k <= last; k += 2) {
    std::int64_t x;
    if (k == -d || (k != d && row.at(k - 1) < row.at(k + 1))) {
      x = row.at(k + 1);
    } else {
      x = row.at(k - 1) + 1;
    }
    std::int64_t y = x - k;
    if (x < s.n && y < s.m) {
      // The two ends differ from each other and from every line, so the run stops there.
      const std::uint32_t* a = s.a.data();
      const std::uint32_t* b = s.b.data();
      while (a[x] == b[y]) {
        ++x;
        ++y;
      }
    }
    row.set(k, x);
    if (x >= s.n && y >= s.m) return true;
  }
  return false;
}

// `from` widened to the row of round `to`, before any round past `from.d` runs.
template <class V>
Row<V> widened(const Row<V>& from, std::int64_t to) {
  Row<V> row;
  row.d = to;
  const auto margin = static_cast<std::size_t>(to - from.d);
  row.v.clear();
  row.v.reserve(from.v.size() + 2 * margin);
  row.v.insert(row.v.end(), margin, 0);
  row.v.insert(row.v.end(), from.v.begin(), from.v.end());
  row.v.insert(row.v.end(), margin, 0);
  return row;
}

// The row after round `to`, searched on from `from`.
template <class V>
Row<V> advance(const Middle& s, const Band& band, const Row<V>& from, std::int64_t to) {
  Row<V> row = widened(from, to);
  for (std::int64_t d = from.d + 1; d <= to; ++d) forward_round(s, band, d, row);
  return row;
}

// The diagonals of round d's row that a walk back can read: the band, within
// [-m - 1, n + 1]. Empty when first > last.
struct Cut {
  std::int64_t first;
  std::int64_t last;
  std::size_t size() const { return last < first ? 0 : static_cast<std::size_t>(last - first + 1); }
};

Cut row_cut(const Middle& s, const Band& band, std::int64_t d) {
  return {std::max(band.first(d), -s.m - 1), std::min(band.last(d), s.n + 1)};
}

// Rows kept one after another, each cut to what a walk back reads.
template <class V>
struct KeptRows {
  std::vector<V> values;
  std::vector<std::int64_t> firsts;
  std::vector<std::size_t> starts;
  void keep(const Row<V>& row, const Cut& cut) {
    firsts.push_back(cut.first);
    starts.push_back(values.size());
    if (cut.size() == 0) return;
    const auto first = row.v.begin() + (cut.first + row.d + 2);
    values.insert(values.end(), first, first + static_cast<std::ptrdiff_t>(cut.size()));
  }
  // The i-th kept row, by where its diagonal 0 is.
  RowView<V> view(std::size_t i) const { return RowView<V>{values.data() + starts[i] - firsts[i]}; }
};

// One step back from (x, y), reached in round d, over `before`, the row of round d - 1.
template <class V>
void step_back(const RowView<V>& before, std::int64_t d, std::int64_t& x, std::int64_t& y, std::vector<Kept>& kept) {
  const std::int64_t k = x - y;
  const std::int64_t prev_k = (k == -d || (k != d && before.at(k - 1) < before.at(k + 1))) ? k + 1 : k - 1;
  const std::int64_t prev_x = before.at(prev_k);
  const std::int64_t prev_y = prev_x - prev_k;
  while (x > prev_x && y > prev_y) {
    --x;
    --y;
    kept.push_back({x, y});
  }
  x = prev_x;
  y = prev_y;
}

// Walks back from (x, y), reached in round hi, to the point of round `low.d` on the same
// path. The rows a stretch needs are kept while they fit `budget` entries; a longer
// stretch is halved: the row of its middle round is searched again from `low`, the upper
// half walked first, then the lower. Memory stays in proportion to the texts, and the
// path is the one the whole trace would give.
template <class V>
void walk_back(const Middle& s, const Band& band, const Row<V>& low, std::int64_t hi, std::int64_t& x,
               std::int64_t& y, std::size_t budget, std::vector<Kept>& kept) {
  const std::int64_t lo = low.d;
  std::size_t span = 0;
  for (std::int64_t d = lo + 1; d < hi; ++d) span += row_cut(s, band, d).size();
  if (hi - lo <= 1 || span <= budget) {
    Row<V> work = widened(low, hi);
    KeptRows<V> rows;
    rows.values.reserve(span);
    for (std::int64_t d = lo + 1; d < hi; ++d) {
      forward_round(s, band, d, work);
      rows.keep(work, row_cut(s, band, d));
    }
    for (std::int64_t d = hi; d > lo; --d) {
      if (d - 1 == lo) {
        step_back(RowView<V>{low.v.data() + (lo + 2)}, d, x, y, kept);
        continue;
      }
      step_back(rows.view(static_cast<std::size_t>(d - 2 - lo)), d, x, y, kept);
    }
    return;
  }
  const std::int64_t mid = lo + (hi - lo) / 2;
  {
    const Row<V> middle = advance(s, band, low, mid);
    walk_back(s, band, middle, hi, x, y, budget, kept);
  }
  walk_back(s, band, low, mid, x, y, budget, kept);
}

// Searches within `band`; false when no path of at most band.limit changes reaches the
// end. The search keeps its rows while they fit, so that most paths are walked back
// without searching again.
template <class V>
bool search_band(const Middle& middle, const Band& band, std::size_t budget, std::int64_t& x, std::int64_t& y,
                 std::vector<Kept>& kept) {
  KeptRows<V> rows;
  bool all_kept = true;
  std::int64_t found_d = -1;
  {
    Row<V> row;
    row.d = band.limit;
    row.v.assign(static_cast<std::size_t>(2 * (band.limit + 2) + 1), 0);
    for (std::int64_t d = 0; d <= band.limit; ++d) {
      if (forward_round(middle, band, d, row)) {
        found_d = d;
        break;
      }
      if (!all_kept) continue;
      const Cut cut = row_cut(middle, band, d);
      if (rows.values.size() + cut.size() > budget) {
        all_kept = false;
        rows = {};
        continue;
      }
      rows.keep(row, cut);
    }
  }
  if (found_d < 0) return false;
  if (all_kept) {
    for (std::int64_t d = found_d; d > 0; --d) step_back(rows.view(static_cast<std::size_t>(d - 1)), d, x, y, kept);
    return true;
  }
  rows = {};
  if (found_d > 0) walk_back(middle, band, advance(middle, band, Row<V>{}, 0), found_d, x, y, budget, kept);
  return true;
}

// Leaves (x, y) at the end of round 0's diagonal run, with the kept lines after it in
// `kept`, in reverse. Most changed files need few more changes than the difference in
// length, so the search first assumes few, and widens its band until a path fits.
template <class V>
void search_and_walk_back(const Middle& middle, std::int64_t& x, std::int64_t& y, std::vector<Kept>& kept) {
  const std::int64_t max = middle.n + middle.m;
  // Rows kept at once: a few megabytes, or a small multiple of the texts.
  const std::size_t budget = std::max<std::size_t>(std::size_t{1} << 21, 32 * static_cast<std::size_t>(max));
  const std::int64_t end_k = middle.n - middle.m;
  for (std::int64_t extra = 32;; extra *= 2) {
    const Band band{end_k, std::min(max, (end_k < 0 ? -end_k : end_k) + extra)};
    if (search_band<V>(middle, band, budget, x, y, kept)) return;
  }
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
  const auto first = static_cast<std::size_t>(head);
  const Middle middle = number_lines(std::span(a).subspan(first, static_cast<std::size_t>(n - head - tail)),
                                     std::span(b).subspan(first, static_cast<std::size_t>(m - head - tail)));

  std::vector<LineRun> runs;
  push_run(runs, LineOp::Equal, 0, head, 0, head);
  // Kept lines of the middle, walked back from its end, so in reverse.
  std::vector<Kept> kept;
  if (middle.n > 0 && middle.m > 0) {
    std::int64_t x = middle.n;
    std::int64_t y = middle.m;
    if (middle.n + middle.m < std::int64_t{1} << 30) {
      search_and_walk_back<std::int32_t>(middle, x, y, kept);
    } else {
      search_and_walk_back<std::int64_t>(middle, x, y, kept);
    }
    while (x > 0 && y > 0) {
      --x;
      --y;
      kept.push_back({x, y});
    }
  }
  // Whatever lies between two kept lines is one changed run.
  auto old_at = static_cast<std::size_t>(head);
  auto new_at = static_cast<std::size_t>(head);
  const auto change_to = [&](std::size_t old_to, std::size_t new_to) {
    push_run(runs, LineOp::Delete, old_at, old_to, new_at, new_at);
    push_run(runs, LineOp::Insert, old_to, old_to, new_at, new_to);
  };
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    const std::size_t ox = first + middle.a_at[static_cast<std::size_t>(it->x)];
    const std::size_t oy = first + middle.b_at[static_cast<std::size_t>(it->y)];
    change_to(ox, oy);
    push_run(runs, LineOp::Equal, ox, ox + 1, oy, oy + 1);
    old_at = ox + 1;
    new_at = oy + 1;
  }
  change_to(static_cast<std::size_t>(n - tail), static_cast<std::size_t>(m - tail));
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
