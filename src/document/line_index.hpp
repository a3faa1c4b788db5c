// Byte offsets to lines and columns and back. Apart from the document so that any text
// (a formatted copy, a buffer of the language server) can be measured the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dulko {

/// Ascending byte offsets of line starts: 0, then the offset after every line end. A line
/// ends at a line feed, at a carriage return not followed by a line feed, or at a carriage
/// return and line feed pair, as the tokenizer counts them.
using LineStartIndex = std::vector<std::uint64_t>;

/// The line starts of a text, in one pass over its bytes.
LineStartIndex compute_line_starts(std::string_view text);

/// The column count at every `step`-th byte of lines longer than that, so a column deep in
/// a long line (generated netlists, memory tables) is found without walking from its start.
class LongLineColumns {
 public:
  static constexpr std::uint64_t step = 256;
  LongLineColumns() = default;
  LongLineColumns(std::string_view text, const LineStartIndex& starts, bool is_utf8);

  /// The mark nearest before `offset` on the line starting at `line_start`, as (offset,
  /// columns counted before it); (line_start, 0) when there is none.
  std::pair<std::uint64_t, std::uint64_t> resume_point(std::uint64_t line_start, std::uint64_t offset) const;

 private:
  std::vector<std::uint64_t> offsets_;
  std::vector<std::uint64_t> columns_;
};

/// (line, column), both from 1, of a byte offset; offsets past the text are clamped to
/// its length. A tab advances to the next multiple of 4; with `is_utf8` columns count
/// characters, otherwise bytes.
std::pair<std::uint64_t, std::uint64_t> offset_to_line_col(std::string_view text, const LineStartIndex& starts,
                                                          bool is_utf8, std::uint64_t offset);

/// As above, resuming at the nearest mark of `columns` (built for the same text).
std::pair<std::uint64_t, std::uint64_t> offset_to_line_col(std::string_view text, const LineStartIndex& starts,
                                                          const LongLineColumns& columns, bool is_utf8,
                                                          std::uint64_t offset);

/// As above, knowing the position (`line`, `column`, from 1) of an offset `from`: an
/// `offset` on the same line after it is measured from there, by the bytes between them.
std::pair<std::uint64_t, std::uint64_t> offset_to_line_col_after(std::string_view text, const LineStartIndex& starts,
                                                                const LongLineColumns* columns, bool is_utf8,
                                                                std::uint64_t from, std::uint64_t line,
                                                                std::uint64_t column, std::uint64_t offset);

/// Positions of offsets of one text asked mostly in ascending order, as a rule's findings
/// come: each is found from the one asked before it when it is not before that one, the
/// line by a search from there and the column from there on the same line. Answers are
/// those of `offset_to_line_col`. The text, line starts and marks must outlive it.
class PositionCursor {
 public:
  PositionCursor(std::string_view text, const LineStartIndex& starts, const LongLineColumns* columns, bool is_utf8)
      : text_(text), starts_(starts), columns_(columns), is_utf8_(is_utf8) {}

  std::pair<std::uint64_t, std::uint64_t> at(std::uint64_t offset);
  /// The line alone, as `at` gives it, without the walk over the line that the column takes.
  std::uint64_t line_at(std::uint64_t offset);

  std::string_view text() const { return text_; }
  const LineStartIndex& starts() const { return starts_; }
  const LongLineColumns* columns() const { return columns_; }
  bool is_utf8() const { return is_utf8_; }

 private:
  std::string_view text_;
  const LineStartIndex& starts_;
  const LongLineColumns* columns_;
  bool is_utf8_;
  // The index after the last line start at or before `q` (clamped), searched from the
  // line asked last when `q` is not before it.
  std::uint64_t line_of(std::uint64_t q) const;
  // The offset asked last (clamped to the text) and its position; line 0 before any,
  // column 0 when only its line was asked.
  std::uint64_t last_offset_ = 0;
  std::uint64_t last_line_ = 0;
  std::uint64_t last_column_ = 0;
};

/// The byte offset of a line and column (from 1). Line 0 answers 0, a line past the last
/// answers the text length, columns 0 and 1 answer the line start, a column inside a tab
/// answers the offset after the tab and a column past the line's end answers its line end.
std::uint64_t line_col_to_offset(std::string_view text, const LineStartIndex& starts, bool is_utf8,
                                 std::uint64_t line, std::uint64_t column);

/// Each line without one trailing line feed, then one trailing carriage return, then its
/// leading blanks (space, tab, line feed, form feed, carriage return).
std::vector<std::string> collect_trimmed_lines(const std::vector<std::string_view>& lines);

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool text_is_utf8(std::string_view text);

}  // namespace dulko
