// Line starts and the conversions between byte offsets and lines and columns.
#include "document/line_index.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace dulko {
namespace {

TEST(LineIndex, LineStartsAfterEveryLineEnd) {
  struct Row {
    const char* name;
    std::string text;
    LineStartIndex starts;
  };
  const Row rows[] = {
      {"empty", "", {0}},
      {"letters and line feeds", "a\nb\n", {0, 2, 4}},
      {"no final line end", "ab\ncd", {0, 3}},
      {"carriage return line feed counts once", "a\r\nb\r\n", {0, 3, 6}},
      {"lone carriage return", "a\rb", {0, 2}},
      {"carriage returns then line feed", "\r\r\n", {0, 1, 3}},
      {"line feed then carriage return line feed", "\n\r\n", {0, 1, 3}},
      {"carriage return at the end", "x\r", {0, 2}},
      {"vertical tab and form feed are no line ends", "a\vb\fc", {0}},
      {"only line feeds", "\n\n\n", {0, 1, 2, 3}},
      {"a carriage return far behind line feeds", "a\nb\nc\nd\re", {0, 2, 4, 6, 8}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(compute_line_starts(row.text), row.starts);
  }
}

struct ColRow {
  const char* name;
  std::string text;
  std::uint64_t offset;
  std::uint64_t line;
  std::uint64_t column;
};

TEST(LineIndex, OffsetToLineAndColumn) {
  const ColRow rows[] = {
      {"empty text", "", 0, 1, 1},
      {"start of last empty line", "a\nb\n", 4, 3, 1},
      {"offset past the end is clamped", "a\nb\n", 100, 3, 1},
      {"second line", "a\nb\n", 2, 2, 1},
      {"on the line feed", "ab\n", 2, 1, 3},
      {"tab at column 1", "\tx", 1, 1, 5},
      {"two letters then tab", "ab\tx", 3, 1, 5},
      {"three letters then tab", "abc\tx", 4, 1, 5},
      {"four letters then tab", "abcd\tx", 5, 1, 9},
      {"two tabs", "\t\tx", 2, 1, 9},
      {"two-byte character counts once", "\xC3\xA9x", 2, 1, 2},
      {"three-byte character counts once", "\xE2\x82\xAC" "x", 3, 1, 2},
      {"after a lone carriage return", "ab\rcd", 4, 2, 2},
      {"after carriage return line feed", "ab\r\ncd", 5, 2, 2},
      {"on the carriage return of a pair", "ab\r\ncd", 2, 1, 3},
      {"on the line feed of a pair", "ab\r\ncd", 3, 1, 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto starts = compute_line_starts(row.text);
    const auto [line, col] = offset_to_line_col(row.text, starts, text_is_utf8(row.text), row.offset);
    EXPECT_EQ(line, row.line);
    EXPECT_EQ(col, row.column);
  }
}

TEST(LineIndex, InvalidUtf8CountsBytes) {
  const std::string valid = "\xC3\xA9\xC3\xA9x";
  const std::string invalid = "\xC3\xA9\xC3\xA9x\xFF";
  EXPECT_TRUE(text_is_utf8(valid));
  EXPECT_FALSE(text_is_utf8(invalid));
  EXPECT_EQ(offset_to_line_col(valid, compute_line_starts(valid), true, 4).second, 3u);
  EXPECT_EQ(offset_to_line_col(invalid, compute_line_starts(invalid), false, 4).second, 5u);
}

TEST(LineIndex, Utf8Validation) {
  struct Row {
    const char* name;
    std::string text;
    bool valid;
  };
  const Row rows[] = {
      {"ascii", "abc", true},
      {"four-byte", "\xF0\x9F\x98\x80", true},
      {"overlong two-byte", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"truncated", "\xE2\x82", false},
      {"lone continuation", "\x80", false},
      {"Latin-1 byte", "caf\xE9", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(text_is_utf8(row.text), row.valid);
  }
}

TEST(LineIndex, LineAndColumnToOffset) {
  struct Row {
    const char* name;
    std::string text;
    std::uint64_t line, column, offset;
  };
  const Row rows[] = {
      {"line 0", "ab\ncd", 0, 5, 0},
      {"column 0 is the line start", "ab\ncd", 2, 0, 3},
      {"column 1 is the line start", "ab\ncd", 2, 1, 3},
      {"plain column", "ab\ncd", 2, 2, 4},
      {"line past the last", "ab\ncd", 3, 1, 5},
      {"far line", "ab\ncd", 99, 1, 5},
      {"column past line end answers the line feed", "ab\ncd", 1, 10, 2},
      {"column past last line end answers the length", "ab\ncd", 2, 10, 5},
      {"column inside a tab answers after the tab", "\tx", 1, 3, 1},
      {"column at the tab stop", "\tx", 1, 5, 1},
      {"column after the tab's character", "\tx", 1, 6, 2},
      {"two-byte character", "\xC3\xA9x", 1, 2, 2},
      {"empty last line", "a\n", 2, 1, 2},
      {"column past end stops at carriage return", "ab\r\ncd", 1, 10, 2},
      {"line after a lone carriage return", "ab\rcd", 2, 2, 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto starts = compute_line_starts(row.text);
    EXPECT_EQ(line_col_to_offset(row.text, starts, text_is_utf8(row.text), row.line, row.column), row.offset);
  }
}

TEST(LineIndex, ConversionsRoundTripOnEveryCharacter) {
  const std::string text = "entity e is\r\n\tport (a : in bit);\rend;\n-- \xC3\xA9t\xC3\xA9\n";
  const auto starts = compute_line_starts(text);
  for (std::uint64_t off = 0; off <= text.size(); ++off) {
    const auto b = static_cast<unsigned char>(off < text.size() ? text[off] : 0);
    if (b >= 0x80 && b <= 0xBF) continue;  // inside a character
    // The line feed of a pair is no place of its own: its line ends at the carriage return.
    if (b == '\n' && off > 0 && text[off - 1] == '\r') continue;
    const auto [line, col] = offset_to_line_col(text, starts, true, off);
    EXPECT_EQ(line_col_to_offset(text, starts, true, line, col), off) << off;
  }
}

// Measured on from a known position, every later offset (same line or not, past the end,
// after tabs, carriage returns and multi-byte characters) gets the position a search from
// the start gives; so does an earlier one.
TEST(LineIndex, PositionAfterAKnownOneMatchesTheSearch) {
  for (const bool utf8 : {true, false}) {
    const std::string text = "ab\tc \xC3\xA9x\ty\r\nnext\rlast line\t\xE2\x82\xACz\nend";
    const auto starts = compute_line_starts(text);
    const LongLineColumns columns(text, starts, utf8);
    for (std::uint64_t from = 0; from <= text.size(); ++from) {
      const auto [line, column] = offset_to_line_col(text, starts, utf8, from);
      for (std::uint64_t offset = 0; offset <= text.size() + 2; ++offset) {
        EXPECT_EQ(offset_to_line_col_after(text, starts, &columns, utf8, from, line, column, offset),
                  offset_to_line_col(text, starts, utf8, offset))
            << "utf8 " << utf8 << " from " << from << " to " << offset;
      }
    }
  }
}

// A cursor answers as the search does whatever the order it is asked in: forward on one
// line, a few lines on, many lines on, back, past the end, with and without marks, and
// with lines alone asked between full positions.
TEST(LineIndex, CursorMatchesTheSearchInAnyOrder) {
  std::string long_text;
  for (int i = 0; i < 700; ++i) long_text += i % 9 == 0 ? "\t" : (i % 5 == 0 ? "\xC3\xA9" : "ab");
  long_text += "\r\nshort\r";
  for (int i = 0; i < 40; ++i) long_text += i % 3 == 0 ? "x\n" : "\ty\r\n";
  long_text += std::string(LongLineColumns::step * 3, 'z');
  const std::string texts[] = {"ab\tc \xC3\xA9x\ty\r\nnext\rlast line\t\xE2\x82\xACz\nend", long_text, ""};
  for (const std::string& text : texts) {
    for (const bool utf8 : {true, false}) {
      SCOPED_TRACE(text.substr(0, 20) + (utf8 ? " characters" : " bytes"));
      const auto starts = compute_line_starts(text);
      const LongLineColumns columns(text, starts, utf8);
      for (const LongLineColumns* marks : {&columns, static_cast<const LongLineColumns*>(nullptr)}) {
        const auto expect = [&](PositionCursor& cursor, std::uint64_t offset) {
          EXPECT_EQ(cursor.at(offset), offset_to_line_col(text, starts, utf8, offset)) << offset;
        };
        PositionCursor ascending(text, starts, marks, utf8);
        for (std::uint64_t off = 0; off <= text.size() + 2; ++off) expect(ascending, off);
        PositionCursor ascending_mixed(text, starts, marks, utf8);
        for (std::uint64_t off = 0; off <= text.size() + 2; ++off) {
          if (off % 3 == 1) {
            EXPECT_EQ(ascending_mixed.line_at(off), offset_to_line_col(text, starts, utf8, off).first) << off;
          } else {
            expect(ascending_mixed, off);
          }
        }
        // Every step size from every start, so each pair of places is asked in turn.
        for (std::uint64_t step = 1; step < 97; step += 6) {
          PositionCursor strided(text, starts, marks, utf8);
          for (std::uint64_t k = 0; k < 3 * text.size() + 3; k += step) {
            expect(strided, (k * 7919) % (text.size() + 3));
          }
          PositionCursor mixed(text, starts, marks, utf8);
          for (std::uint64_t k = 0; k < 3 * text.size() + 3; k += step) {
            const std::uint64_t offset = (k * 7919) % (text.size() + 3);
            if ((k / step) % 3 == 1) {
              EXPECT_EQ(mixed.line_at(offset), offset_to_line_col(text, starts, utf8, offset).first) << offset;
            } else {
              expect(mixed, offset);
            }
          }
        }
      }
    }
  }
}

// Lines without tabs are counted many bytes at a time: characters of every length at
// every place, and invalid bytes, counted as one character walk would count them.
TEST(LineIndex, ColumnsOfTabFreeLinesCountCharacters) {
  std::string text = "-- ";
  for (int i = 0; i < 90; ++i) {
    text += i % 4 == 0 ? "\xC3\xA9" : i % 4 == 1 ? "\xE2\x82\xAC" : i % 4 == 2 ? "\xF0\x9F\x98\x80" : "abc";
    if (i % 11 == 0) text += "\xBF";
  }
  const auto starts = compute_line_starts(text);
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "characters" : "bytes");
    std::uint64_t column = 1;
    for (std::uint64_t off = 0; off <= text.size(); ++off) {
      EXPECT_EQ(offset_to_line_col(text, starts, utf8, off), (std::pair<std::uint64_t, std::uint64_t>{1, column}))
          << off;
      if (off < text.size() && (!utf8 || (static_cast<unsigned char>(text[off]) & 0xC0) != 0x80)) ++column;
    }
  }
}

// Stretches are counted a word at a time: a tab, a line feed or another control byte at
// any position of a stretch, with characters of several bytes around it, gives the
// column of a walk that reads one byte after the other.
TEST(LineIndex, ColumnsWithAControlByteAnywhere) {
  const auto reference = [](std::string_view text, bool utf8, std::uint64_t offset) {
    std::uint64_t c = 0;
    std::uint64_t line = 1;
    for (std::uint64_t i = 0; i < offset; ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      if (b == '\t') {
        c = c / 4 * 4 + 4;
      } else if (b == '\n') {
        c = 0;
        ++line;
      } else if (!utf8 || (b & 0xC0) != 0x80) {
        ++c;
      }
    }
    return std::pair<std::uint64_t, std::uint64_t>{line, c + 1};
  };
  for (const char odd : {'\t', '\n', '\0', '\x01', '\v', '\f', '\x1f', '\x7f'}) {
    for (std::size_t size = 1; size <= 26; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string text;
        for (std::size_t k = 0; k < size; ++k) text += k == at ? std::string(1, odd) : k % 3 == 1 ? "\xC3\xA9" : "a";
        const auto starts = compute_line_starts(text);
        for (const bool utf8 : {true, false}) {
          for (std::uint64_t off = 0; off <= text.size(); ++off) {
            EXPECT_EQ(offset_to_line_col(text, starts, utf8, off), reference(text, utf8, off))
                << "byte " << int{odd} << " at " << at << " of " << size << ", offset " << off;
          }
        }
      }
    }
  }
}

// Long lines mixing tabs, multi-byte characters across the marks and every kind of line
// end: a column found from the nearest mark equals the one walked from the line start.
TEST(LineIndex, LongLineMarksGiveTheWalkedColumn) {
  std::string text;
  for (int i = 0; i < 700; ++i) text += i % 9 == 0 ? "\t" : (i % 5 == 0 ? "\xC3\xA9" : "ab");
  text += "\r\nshort\r";
  for (int i = 0; i < 300; ++i) text += i % 7 == 0 ? "\xE2\x82\xAC" : "x\t";
  text += "\n\n";
  text += std::string(LongLineColumns::step * 3, 'y');
  text += "\xFF\xFE";
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "characters" : "bytes");
    const auto starts = compute_line_starts(text);
    const LongLineColumns columns(text, starts, utf8);
    for (std::uint64_t off = 0; off <= text.size() + 1; ++off) {
      EXPECT_EQ(offset_to_line_col(text, starts, columns, utf8, off), offset_to_line_col(text, starts, utf8, off))
          << off;
    }
  }
  const std::string one_line = std::string(1000, 'a') + "\tb";
  const auto starts = compute_line_starts(one_line);
  const LongLineColumns columns(one_line, starts, true);
  EXPECT_EQ(offset_to_line_col(one_line, starts, columns, true, 1001), (std::pair<std::uint64_t, std::uint64_t>{1, 1005}));
}

TEST(LineIndex, TrimmedLines) {
  const std::vector<std::string_view> lines = {"  x y \r\n", "\n", "\t\fz", "", "a\r", "b \t"};
  const std::vector<std::string> expected = {"x y ", "", "z", "", "a", "b \t"};
  EXPECT_EQ(collect_trimmed_lines(lines), expected);
}

}  // namespace
}  // namespace dulko
