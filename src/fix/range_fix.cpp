// Lines are diffed with their indentation and line end trimmed, so a re-indented line is
// an equal line whose full texts differ: it becomes a one-line hunk of its own.
#include "fix/range_fix.hpp"

#include <algorithm>
#include <string>

#include "document/apply_edits.hpp"
#include "document/line_diff.hpp"

namespace dulko {
namespace {

bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool is_blank(std::string_view line) { return std::all_of(line.begin(), line.end(), is_ascii_space); }

// Each line keeps its newline, so the pieces joined give the text back; a last line without one is
// kept as it is, and empty text gives no lines. The views point into `text`, which must outlive
// them.
std::vector<std::string_view> cut_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// One line end goes, then all leading whitespace. Trailing blanks stay, so "\tx  \r\n" becomes "x
// " and a change in trailing blanks still counts as a changed line.
std::string_view trimmed(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  while (!line.empty() && is_ascii_space(line.front())) line.remove_prefix(1);
  return line;
}

void add_hunk(std::vector<LineHunk>& hunks, const LineHunk& h) {
  if (!hunks.empty() && hunks.back().old_end == h.old_start && hunks.back().new_end == h.new_start) {
    hunks.back().old_end = h.old_end;
    hunks.back().new_end = h.new_end;
    return;
  }
  hunks.push_back(h);
}

// Here `last` is inclusive while hunk ends are exclusive. A pure insertion covers no old line, so
// it counts by the line it stands before; the general test would miss one at `first`.
bool touches(const LineHunk& h, std::uint64_t first, std::uint64_t last) {
  if (h.old_start == h.old_end) return h.old_start >= first && h.old_start <= last;
  return h.old_start <= last && h.old_end > first;
}

}  // namespace

std::vector<LineHunk> nonblank_hunk_lines(const std::vector<std::string_view>& old_lines,
                                          const std::vector<std::string_view>& new_lines, const LineHunk& hunk) {
  std::vector<std::uint64_t> old_nb;
  std::vector<std::uint64_t> new_nb;
  for (std::uint64_t i = hunk.old_start; i < hunk.old_end; ++i) {
    if (!is_blank(old_lines[i])) old_nb.push_back(i);
  }
  for (std::uint64_t j = hunk.new_start; j < hunk.new_end; ++j) {
    if (!is_blank(new_lines[j])) new_nb.push_back(j);
  }
  if (old_nb.size() != new_nb.size()) return {hunk};
  std::vector<LineHunk> out;
  std::uint64_t prev_old = hunk.old_start;
  std::uint64_t prev_new = hunk.new_start;
  // The extra last round pairs the two hunk ends, so blank lines after the last nonblank pair are
  // compared too.
  for (std::size_t k = 0; k <= old_nb.size(); ++k) {
    const bool sentinel = k == old_nb.size();
    const std::uint64_t oi = sentinel ? hunk.old_end : old_nb[k];
    const std::uint64_t ni = sentinel ? hunk.new_end : new_nb[k];
    // Only the number of blank lines in a gap is compared, not their content.
    if (oi - prev_old != ni - prev_new) out.push_back(LineHunk{prev_old, oi, prev_new, ni});
    if (!sentinel && old_lines[oi] != new_lines[ni]) out.push_back(LineHunk{oi, oi + 1, ni, ni + 1});
    prev_old = oi + 1;
    prev_new = ni + 1;
  }
  return out;
}

std::variant<std::vector<TextEdit>, FormatError> range_fix_edits(const Document& document, const Config& config,
                                                                  const FixOptions& options, std::uint64_t start,
                                                                  std::uint64_t end) {
  auto fixed_result = apply_fixes(document, config, options);
  if (auto* error = std::get_if<FormatError>(&fixed_result)) return std::move(*error);
  // The views in `new_lines` point into this string, so it has to stay alive and unchanged until
  // the edits are built.
  const std::string fixed = std::move(std::get<FixOutcome>(fixed_result).text);

  const std::string_view text = document.text;
  const std::vector<std::string_view> old_lines = cut_lines(text);
  const std::vector<std::string_view> new_lines = cut_lines(fixed);
  std::vector<std::uint64_t> starts;
  starts.reserve(old_lines.size() + 1);
  for (const std::string_view line : old_lines) starts.push_back(static_cast<std::uint64_t>(line.data() - text.data()));
  if (text.empty() || text.back() == '\n') starts.push_back(text.size());
  auto line_start = [&](std::uint64_t index) { return index < starts.size() ? starts[index] : text.size(); };
  auto line_of = [&](std::uint64_t offset) -> std::uint64_t {
    offset = std::min<std::uint64_t>(offset, text.size());
    const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
    return it == starts.begin() ? 0 : static_cast<std::uint64_t>(it - starts.begin()) - 1;
  };
  const std::uint64_t first = line_of(start);
  const std::uint64_t last = std::max(first, line_of(end == 0 ? 0 : end - 1));

  std::vector<std::string_view> old_trimmed;
  std::vector<std::string_view> new_trimmed;
  old_trimmed.reserve(old_lines.size());
  new_trimmed.reserve(new_lines.size());
  for (const std::string_view l : old_lines) old_trimmed.push_back(trimmed(l));
  for (const std::string_view l : new_lines) new_trimmed.push_back(trimmed(l));

  std::vector<LineHunk> hunks;
  for (const LineRun& run : diff_lines(old_trimmed, new_trimmed)) {
    if (run.op == LineOp::Equal) {
      for (std::size_t k = 0; k < run.old_end - run.old_start; ++k) {
        const std::uint64_t i = run.old_start + k;
        const std::uint64_t j = run.new_start + k;
        // Equal here means equal once trimmed; a difference in the full lines is one of
        // indentation or line end.
        if (old_lines[i] != new_lines[j]) add_hunk(hunks, LineHunk{i, i + 1, j, j + 1});
      }
    } else {
      add_hunk(hunks, LineHunk{run.old_start, run.old_end, run.new_start, run.new_end});
    }
  }
  std::vector<LineHunk> refined;
  for (const LineHunk& h : hunks) {
    for (const LineHunk& piece : nonblank_hunk_lines(old_lines, new_lines, h)) refined.push_back(piece);
  }

  // The finer pieces are tried first, the whole hunks only if those fail the checks below. When
  // nothing in the list touches the range, the answer is no edits at once.
  for (const std::vector<LineHunk>* list : {&refined, &hunks}) {
    if (list->empty() || std::none_of(list->begin(), list->end(), [&](const LineHunk& h) { return touches(h, first, last); })) {
      return std::vector<TextEdit>{};
    }
    std::vector<TextEdit> edits;
    for (const LineHunk& h : *list) {
      if (!touches(h, first, last)) continue;
      TextEdit e;
      for (std::uint64_t j = h.new_start; j < h.new_end; ++j) e.replacement += new_lines[j];
      e.start = line_start(h.old_start);
      e.end = line_start(h.old_end);
      edits.push_back(std::move(e));
    }
    const Document patched = build_document(apply_edits(text, edits));
    // Taking only some of the hunks can leave text that does not parse; the next list is then
    // tried.
    if (!patched.parse_messages.empty()) continue;
    auto refixed = apply_fixes(patched, config, options);
    // Edits are accepted only if fixing the patched text gives exactly the text that fixing the
    // whole input gave.
    if (const auto* outcome = std::get_if<FixOutcome>(&refixed); outcome != nullptr && outcome->text == fixed) {
      return edits;
    }
  }
  // Neither list passed, which the caller sees as the same empty result as a range with nothing to
  // change.
  return std::vector<TextEdit>{};
}

}  // namespace dulko
