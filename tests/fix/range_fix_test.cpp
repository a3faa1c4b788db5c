// Range fixes: only the stretches touching the selected lines come back, and the hunk
// splitting at non-blank lines.
#include "fix/range_fix.hpp"

#include <gtest/gtest.h>

#include "document/apply_edits.hpp"

namespace dulko {
namespace {

// Each range case gives range_fix_edits a small text and two byte offsets, applies the returned
// edits to that same text and compares the whole outcome. The number of edits is checked as well,
// since different sets of edits can lead to the same text. The syntax error case skips apply_range
// and reads the result itself, because it expects the error alternative. nonblank_hunk_lines is
// tested apart, on bare lists of lines.
const std::string misindented =
    "entity e is\nend entity e;\narchitecture x of e is\n      signal a : bit;\n      signal b : bit;\nbegin\nend "
    "architecture x;\n";

std::string apply_range(const std::string& text, std::uint64_t start, std::uint64_t end, std::size_t* count) {
  auto r = range_fix_edits(build_document(text), Config{}, FixOptions{}, start, end);
  EXPECT_TRUE(std::holds_alternative<std::vector<TextEdit>>(r));
  // EXPECT_TRUE does not stop the function, and std::get would throw on the error alternative.
  // Leaving here keeps count as the caller set it, so the callers' 99 cannot pass for a real
  // number of edits.
  if (!std::holds_alternative<std::vector<TextEdit>>(r)) return {};
  const auto& edits = std::get<std::vector<TextEdit>>(r);
  *count = edits.size();
  return apply_edits(text, edits);
}

TEST(RangeFix, OnlySelectedLinesChange) {
  // The full fix re-indents both signals and adds blank lines around the declarations.
  const std::uint64_t line4 = misindented.find("      signal a");
  const std::uint64_t line5 = misindented.find("      signal b");
  const std::uint64_t line6 = misindented.find("begin");
  // The first 49 bytes of misindented, so signal a's line starts at 49, signal b's at 71 and begin
  // at 93. The end offset is exclusive: 49 to 71 stops just before signal b's line.
  const std::string head = "entity e is\nend entity e;\narchitecture x of e is\n";
  struct Row {
    const char* name;
    std::uint64_t start;
    std::uint64_t end;
    std::string expected;
    std::size_t edits;
  };
  const Row rows[] = {
      {"first signal: its indent and the blank line inserted before it", line4 + 3, line4 + 4,
       head + "\n  signal a : bit;\n      signal b : bit;\nbegin\nend architecture x;\n", 2},
      {"range ending at a line start leaves that line out", line4, line5,
       head + "\n  signal a : bit;\n      signal b : bit;\nbegin\nend architecture x;\n", 2},
      {"empty range selects the line of its start; the insertion after it does not touch", line5, line5,
       head + "      signal a : bit;\n  signal b : bit;\nbegin\nend architecture x;\n", 1},
      {"blank line before begin", line6, line6 + 5,
       head + "      signal a : bit;\n      signal b : bit;\n\nbegin\nend architecture x;\n", 1},
      {"a line that needs nothing", 0, 3, misindented, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::size_t count = 99;
    EXPECT_EQ(apply_range(misindented, row.start, row.end, &count), row.expected);
    EXPECT_EQ(count, row.edits);
  }
}

TEST(RangeFix, FixedTextGivesNoEdits) {
  const std::string fixed =
      "entity e is\nend entity e;\n\narchitecture x of e is\n\n  signal a : bit;\n\nbegin\n\nend architecture x;\n";
  std::size_t count = 99;
  EXPECT_EQ(apply_range(fixed, 0, fixed.size(), &count), fixed);
  EXPECT_EQ(count, 0u);
}

TEST(RangeFix, SyntaxErrorsAreReturned) {
  // The second line lacks its semicolon while the range 0 to 5 lies in the first, so an error
  // outside the selection refuses the fix too.
  auto r = range_fix_edits(build_document("entity e is\nend entity\n"), Config{}, FixOptions{}, 0, 5);
  ASSERT_TRUE(std::holds_alternative<FormatError>(r));
  EXPECT_TRUE(std::holds_alternative<FormatSyntaxErrors>(std::get<FormatError>(r)));
}

TEST(RangeFix, NonblankHunkLines) {
  struct Row {
    const char* name;
    std::vector<std::string_view> old_lines;
    std::vector<std::string_view> new_lines;
    std::vector<LineHunk> expected;
  };
  const Row rows[] = {
      {"re-indented lines split one by one", {"  a\n", "  b\n", "  c\n"}, {"a\n", "b\n", "c\n"},
       {{0, 1, 0, 1}, {1, 2, 1, 2}, {2, 3, 2, 3}}},
      {"unequal non-blank counts stay whole", {"a\n", "b\n"}, {"ab\n"}, {{0, 2, 0, 1}}},
      {"blank run that shrank", {"a\n", "\n", "\n", "b\n"}, {"a\n", "\n", "b\n"}, {{1, 3, 1, 2}}},
      {"blank runs of equal length with other blanks are kept", {"a\n", "  \n", "b\n"}, {"a\n", "\n", "b\n"}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LineHunk whole{0, row.old_lines.size(), 0, row.new_lines.size()};
    EXPECT_EQ(nonblank_hunk_lines(row.old_lines, row.new_lines, whole), row.expected);
  }
}

}  // namespace
}  // namespace dulko
