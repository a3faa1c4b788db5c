// Fixing a range of lines: the whole document is fixed, and only the changed stretches
// that touch the selected lines are kept, provided they alone lead to the same fixed text.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "fix/fix_loop.hpp"

namespace dulko {

/// Old lines [old_start, old_end) become new lines [new_start, new_end).
struct LineHunk {
  std::uint64_t old_start = 0;
  std::uint64_t old_end = 0;
  std::uint64_t new_start = 0;
  std::uint64_t new_end = 0;
  friend bool operator==(const LineHunk&, const LineHunk&) = default;
};

/// The edits of the input text, ordered and disjoint, that fix the lines touched by the
/// byte range [start, end); empty when nothing there changes or the change cannot stand alone.
std::variant<std::vector<TextEdit>, FormatError> range_fix_edits(const Document& document, const Config& config,
                                                                  const FixOptions& options, std::uint64_t start,
                                                                  std::uint64_t end);

/// `hunk` split at its non-blank lines when both sides have as many: changed line pairs
/// and grown or shrunk blank runs each become their own hunk; otherwise the hunk itself.
std::vector<LineHunk> nonblank_hunk_lines(const std::vector<std::string_view>& old_lines,
                                          const std::vector<std::string_view>& new_lines, const LineHunk& hunk);

}  // namespace dulko
