// A Myers line diff and its unified-diff writer, kept apart so the command line's
// --diff output and the range fixes share one diff of lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dulko {

/// What a run of lines does between the old and the new text.
enum class LineOp : unsigned char { Equal, Delete, Insert, Replace };

/// A run of lines: old lines [old_start, old_end) become new lines [new_start, new_end).
struct LineRun {
  LineOp op = LineOp::Equal;
  std::size_t old_start = 0;
  std::size_t old_end = 0;
  std::size_t new_start = 0;
  std::size_t new_end = 0;
  friend bool operator==(const LineRun&, const LineRun&) = default;
};

/// The lines of `text`, each with its line feed (the last one may lack it).
std::vector<std::string_view> split_lines_keep_ends(std::string_view text);

/// The shortest edit script between two line lists (Myers, no time limit), as runs in
/// order; adjacent deletions and insertions are joined into one replaced run.
std::vector<LineRun> diff_lines(const std::vector<std::string_view>& old_lines,
                                const std::vector<std::string_view>& new_lines);

/// The unified diff from `old_text` to `new_text` with three lines of context, both
/// headers naming `name`, and "\ No newline at end of file" after a last line without
/// a line feed. Empty when the texts are equal.
std::string unified_diff(std::string_view old_text, std::string_view new_text, std::string_view name);

}  // namespace dulko
