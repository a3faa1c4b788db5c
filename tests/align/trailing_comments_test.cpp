// Trailing-comment alignment as a text pass on its own: groups, the minimum spacing,
// tab indentation, block comments before the comment, and that only white space changes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "align/trailing_comments.hpp"
#include "config/format_settings.hpp"
#include "syntax/tree_view.hpp"
#include "verify/verify_tokens.hpp"

namespace dulko {
namespace {

// Checks the alignment of trailing comments on small VHDL texts, with expected results written out
// as literals. Most tests go through this helper, which aligns a text and, before returning the
// result, holds it against two other routes: the variant that answers only on a change, and the
// gap edits applied to a copy. It then builds a document from the result and compares token
// records, so a row with a correct literal still fails when the routes disagree. Two tests call
// the functions directly instead: one feeds hand-made gap edits, the other a text of 600 units.
std::string aligned(const std::string& text, const FormatSettings& settings) {
  const Document document = build_document(text);
  // A new input has to parse without messages, or the test fails here even when its alignment is
  // right. The check does not stop the helper, so later failures for the same input may only
  // follow from this one.
  EXPECT_TRUE(document.parse_messages.empty());
  const std::string out = align_trailing_comments(text, document, settings);
  // The variant that leaves the text to its caller answers none exactly when nothing moves.
  const std::optional<std::string> changed = aligned_trailing_comments(document.text, document, settings);
  EXPECT_EQ(changed.has_value(), out != text);
  if (changed) {
    EXPECT_EQ(*changed, out);
  }
  // Made in place, the real edits give the same text.
  std::string in_place = text;
  // The edits are worked out from the untouched `text`, so their offsets refer to the text before
  // any gap has changed, which is what `in_place` still holds at this point.
  make_comment_gap_edits(in_place, trailing_comment_gap_edits(text, document, settings));
  EXPECT_EQ(in_place, out);
  const Document again = build_document(out);
  // The output is parsed afresh because its offsets differ from those of `document`. A value from
  // the comparison means that the two token lists differ, so the expectation is that there is
  // none.
  EXPECT_FALSE(compare_token_records(verify_tokens(document.tokens), verify_tokens(again.tokens)).has_value())
      << "alignment changed more than white space";
  return out;
}

// Gaps that grow and shrink in every order, at the ends of the text and side by side:
// the edits made in place give what the copying variant gives.
TEST(TrailingCommentsTest, GapEditsInPlaceMatchTheCopy) {
  // Nineteen bytes, with gaps at offsets 2 to 4, 6 to 7, 11 to 15 and 17 to 18. The edits below
  // name these offsets, so changing this string means recounting all of them.
  const std::string text = "ab  cd efgh    ij k";
  // The first two numbers of an edit are a half-open range: {2, 4} covers the two spaces between
  // "ab" and "cd". An empty range is an insertion, at the start with {0, 0} and at the end with
  // {19, 19}. The case with {0, 2}, {2, 4} and {4, 6} has ranges that touch, two of them over
  // letters, so nothing lies between one edit and the next. Within a case the ranges are in
  // ascending order and do not overlap.
  const std::vector<std::vector<CommentGapEdit>> cases = {
      {},
      {{2, 4, 1, 0}},
      {{2, 4, 6, 0}},
      {{0, 0, 3, 0}},
      {{19, 19, 2, 0}},
      {{2, 4, 9, 0}, {6, 7, 0, 0}, {11, 15, 1, 0}},
      {{2, 4, 0, 0}, {6, 7, 5, 0}, {11, 15, 1, 0}, {17, 18, 4, 0}},
      {{2, 4, 1, 0}, {6, 7, 1, 0}, {11, 15, 8, 0}, {17, 18, 1, 0}},
      {{0, 2, 0, 0}, {2, 4, 7, 0}, {4, 6, 0, 0}, {19, 19, 3, 0}},
      {{2, 4, 2, 0}, {11, 15, 4, 0}},
  };
  for (const std::vector<CommentGapEdit>& edits : cases) {
    SCOPED_TRACE(edits.size());
    std::string in_place = text;
    make_comment_gap_edits(in_place, edits);
    // No literal results are kept here: the copying variant is the reference, so a mistake shared
    // by both variants would pass.
    EXPECT_EQ(in_place, with_comment_gap_edits(text, edits));
  }
}

TEST(TrailingCommentsTest, Cases) {
  const FormatSettings defaults = default_format_settings();
  struct Row {
    const char* name;
    const char* input;
    const char* expected;
  };
  // The column is the width of the widest code in the group plus one. In the first row "bbbbb : in
  // bit;" with its indent is 19 wide, so comments start at column 20, counted from zero, and the
  // first line, 15 wide, gets five spaces. Widths are in columns, not bytes: with two leading tabs
  // at two columns each, "a : in bit;" is 15 wide, and in the row with the two-byte character that
  // line counts as 25, which leaves seven spaces up to column 32.
  const Row rows[] = {
      {"ports: one column after the widest line",
       "entity e is\n  port (\n    a : in bit; -- 1\n    bbbbb : in bit; -- 2\n    cc : in bit -- 3\n  );\nend;\n",
       "entity e is\n  port (\n    a : in bit;     -- 1\n    bbbbb : in bit; -- 2\n    cc : in bit     -- 3\n  );\nend;\n"},
      {"lines already at the column stay and a later one moves to it",
       "entity e is\n  port (\n    a : in bit;     -- 1\n    bbbbb : in bit; -- 2\n    cc : in bit -- 3\n  );\nend;\n",
       "entity e is\n  port (\n    a : in bit;     -- 1\n    bbbbb : in bit; -- 2\n    cc : in bit     -- 3\n  );\nend;\n"},
      {"a tab as wide as the spacing is still made a space",
       "entity e is\n  port (\n    a : in bit\t-- 1\n  );\nend;\n",
       "entity e is\n  port (\n    a : in bit -- 1\n  );\nend;\n"},
      {"a blank line starts a new group",
       "entity e is\n  port (\n    a : in bit; -- 1\n\n    bbbbb : in bit; -- 2\n    cc : in bit -- 3\n  );\nend;\n",
       "entity e is\n  port (\n    a : in bit; -- 1\n\n    bbbbb : in bit; -- 2\n    cc : in bit     -- 3\n  );\nend;\n"},
      {"a line without comment in a port list neither ends nor widens the group",
       "entity e is\n  port (\n    a : in bit; -- 1\n    a_long_one : in bit;\n    cc : in bit -- 3\n  );\nend;\n",
       "entity e is\n  port (\n    a : in bit; -- 1\n    a_long_one : in bit;\n    cc : in bit -- 3\n  );\nend;\n"},
      {"a block comment before the comment keeps its line and ends the group",
       "entity e is\n  port (\n    a : in bit; -- 1\n    bb : in bit; /* b */ -- 2\n    ccc : in bit; -- 3\n    d : in bit -- 4\n  );\nend;\n",
       "entity e is\n  port (\n    a : in bit; -- 1\n    bb : in bit; /* b */ -- 2\n    ccc : in bit; -- 3\n    d : in bit    -- 4\n  );\nend;\n"},
      {"leading tabs count as the indent size",
       "entity e is\n\tport (\n\t\ta : in bit; -- 1\n    bbb : in bit -- 2\n\t);\nend;\n",
       "entity e is\n\tport (\n\t\ta : in bit;  -- 1\n    bbb : in bit -- 2\n\t);\nend;\n"},
      {"lines in an off region keep their spacing and end the group",
       "entity e is\n  port (\n    a : in bit; -- 1\n    bbb : in bit; -- 2\n    -- kdr_off\n    c : in bit;     -- 3\n"
       "    -- kdr_on\n    dddddddd : in bit; -- 4\n    e : in bit -- 5\n  );\nend;\n",
       "entity e is\n  port (\n    a : in bit;   -- 1\n    bbb : in bit; -- 2\n    -- kdr_off\n    c : in bit;     -- 3\n"
       "    -- kdr_on\n    dddddddd : in bit; -- 4\n    e : in bit         -- 5\n  );\nend;\n"},
      {"an off marker trailing a line leaves that line aligned and holds from the next token on",
       "entity e is\n  port (\n    a : in bit; -- 1\n    bbb : in bit; -- kdr_off\n    c : in bit;     -- 3\n"
       "    -- kdr_on\n    dddddddd : in bit; -- 4\n    e : in bit -- 5\n  );\nend;\n",
       "entity e is\n  port (\n    a : in bit;   -- 1\n    bbb : in bit; -- kdr_off\n    c : in bit;     -- 3\n"
       "    -- kdr_on\n    dddddddd : in bit; -- 4\n    e : in bit         -- 5\n  );\nend;\n"},
      {"an off region without an on marker runs to the end",
       "entity e is\n  port (\n    -- dulko: fmt off\n    a : in bit;  -- 1\n    bbbbb : in bit -- 2\n  );\nend;\n",
       "entity e is\n  port (\n    -- dulko: fmt off\n    a : in bit;  -- 1\n    bbbbb : in bit -- 2\n  );\nend;\n"},
      {"comments on lines of their own and after a line break are left alone",
       "-- head\nentity e is\n  port (\n    a : in bit;\n    -- own line\n    bb : in bit\n    -- last\n  );\nend;\n",
       "-- head\nentity e is\n  port (\n    a : in bit;\n    -- own line\n    bb : in bit\n    -- last\n  );\nend;\n"},
      {"a character of several bytes is one column wide",
       "entity e is\n  port (\n    a : in string := \"\xC3\xA9\"; -- 1\n    bbbbbbbbbbbbbbbbbb : in bit -- 2\n  );\nend;\n",
       "entity e is\n  port (\n    a : in string := \"\xC3\xA9\";       -- 1\n    bbbbbbbbbbbbbbbbbb : in bit -- 2\n  );\n"
       "end;\n"},
      {"a tab inside the code moves to the next multiple of four",
       "entity e is\n  port (\n    a :\tin bit; -- 1\n    bbbbbbbbbbbb : in bit -- 2\n  );\nend;\n",
       "entity e is\n  port (\n    a :\tin bit;           -- 1\n    bbbbbbbbbbbb : in bit -- 2\n  );\nend;\n"},
      {"a line of many spaces is blank and ends the group",
       "entity e is\n  port (\n            a : in bit; -- 1\n          \n            bbb : in bit; -- 2\n"
       "            cc : in bit -- 3\n  );\nend;\n",
       "entity e is\n  port (\n            a : in bit; -- 1\n          \n            bbb : in bit; -- 2\n"
       "            cc : in bit   -- 3\n  );\nend;\n"},
      {"a comment trailing the very first token counts",
       "entity -- 1\ne is\n  port (\n    a : in bit; -- 2\n    bbb : in bit -- 3\n  );\nend;\n",
       "entity -- 1\ne is\n  port (\n    a : in bit;  -- 2\n    bbb : in bit -- 3\n  );\nend;\n"},
  };
  for (const Row& row : rows) {
    // Names the row in a failure message; a failed row does not stop those after it.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(aligned(row.input, defaults), row.expected);
  }
}

TEST(TrailingCommentsTest, MinimumSpacesWinOverTheColumn) {
  FormatSettings s = default_format_settings();
  s.comment_spaces = 3;
  // The code is 15 and 18 wide, so the shared column is 19. The first line needs four spaces to
  // reach it, which already meets the minimum of three. The second would get one and is raised to
  // three, so its comment starts at 21 and the two no longer line up.
  EXPECT_EQ(aligned("entity e is\n  port (\n    a : in bit; -- 1\n    bbbbb : in bit -- 2\n  );\nend;\n", s),
            "entity e is\n  port (\n    a : in bit;    -- 1\n    bbbbb : in bit   -- 2\n  );\nend;\n");
  // Zero would glue the comment to the code; one space is kept.
  s.comment_spaces = 0;
  // The column stays 19, since it does not depend on the minimum: four spaces on the first line,
  // one on the second.
  EXPECT_EQ(aligned("entity e is\n  port (\n    a : in bit; -- 1\n    bbbbb : in bit -- 2\n  );\nend;\n", s),
            "entity e is\n  port (\n    a : in bit;    -- 1\n    bbbbb : in bit -- 2\n  );\nend;\n");
}

TEST(TrailingCommentsTest, NoCommentIsPushedPastTheLineLength) {
  FormatSettings settings = default_format_settings();
  // Aligned to the long line (code width 33), the first comment would end in column 58.
  const std::string input =
      "entity e is\n  port (\n    a : in bit; -- the first one is long\n    bbbbbbbbbbbbbbbbbbb : in bit; -- 2\n"
      "    cc : in bit -- 3\n  );\nend;\n";
  // One less than the 58 needed, so the first comment keeps its single space. The last line still
  // moves to column 34, because the widest line goes on setting the column for the rest of the
  // group.
  settings.line_length = 57;
  EXPECT_EQ(aligned(input, settings),
            "entity e is\n  port (\n    a : in bit; -- the first one is long\n    bbbbbbbbbbbbbbbbbbb : in bit; -- 2\n"
            "    cc : in bit                   -- 3\n  );\nend;\n");
  // Exactly at the limit is still aligned.
  settings.line_length = 58;
  EXPECT_EQ(aligned(input, settings),
            "entity e is\n  port (\n    a : in bit;                   -- the first one is long\n"
            "    bbbbbbbbbbbbbbbbbbb : in bit; -- 2\n    cc : in bit                   -- 3\n  );\nend;\n");
  // A widest line that passes the limit anyway drops out and the others close up.
  const std::string wide =
      "entity e is\n  port (\n    a : in bit; -- 1\n    bbbbbbbbbbbbbbbbbbb : in bit; -- a long comment\n"
      "    cccc : in bit -- 3\n  );\nend;\n";
  // The widest line ends at 34 plus 17, which is 51, even with a single space. Once it is out,
  // "cccc : in bit" is the widest at 17, the column becomes 18 and the first line gets three
  // spaces.
  settings.line_length = 50;
  EXPECT_EQ(aligned(wide, settings),
            "entity e is\n  port (\n    a : in bit;   -- 1\n    bbbbbbbbbbbbbbbbbbb : in bit; -- a long comment\n"
            "    cccc : in bit -- 3\n  );\nend;\n");
}

// The port rule's options decide which lines end a group and which widen it.
TEST(TrailingCommentsTest, PolicyOptionsShapeTheGroups) {
  // One text with both kinds of separator, a blank line after the first port and a comment line
  // after the second, so each option can join or split its own pair of neighbours.
  const std::string cut =
      "entity e is\n  port (\n    a : in bit; -- 1\n\n    bbbbb : in bit; -- 2\n    -- own line\n"
      "    cc : in bit -- 3\n  );\nend;\n";
  // The middle port has no comment and is the widest at 24. It sets the column to 25 only when
  // such lines are included; both commented lines are 15 wide and then get ten spaces.
  const std::string widened =
      "entity e is\n  port (\n    a : in bit; -- 1\n    a_long_one : in bit;\n    cc : in bit -- 3\n  );\nend;\n";
  struct Row {
    const char* name;
    bool blank_ends;
    bool comment_ends;
    bool include_others;
    // Refers to `cut` or `widened`, which are declared before the rows and outlive them.
    const std::string& input;
    const char* expected;
  };
  const Row rows[] = {
      {"blank and comment lines end groups", true, true, false, cut,
       "entity e is\n  port (\n    a : in bit; -- 1\n\n    bbbbb : in bit; -- 2\n    -- own line\n"
       "    cc : in bit -- 3\n  );\nend;\n"},
      {"a blank line is passed over", false, true, false, cut,
       "entity e is\n  port (\n    a : in bit;     -- 1\n\n    bbbbb : in bit; -- 2\n    -- own line\n"
       "    cc : in bit -- 3\n  );\nend;\n"},
      {"a comment line is passed over", true, false, false, cut,
       "entity e is\n  port (\n    a : in bit; -- 1\n\n    bbbbb : in bit; -- 2\n    -- own line\n"
       "    cc : in bit     -- 3\n  );\nend;\n"},
      {"both are passed over", false, false, false, cut,
       "entity e is\n  port (\n    a : in bit;     -- 1\n\n    bbbbb : in bit; -- 2\n    -- own line\n"
       "    cc : in bit     -- 3\n  );\nend;\n"},
      {"a line without comment widens the group", true, true, true, widened,
       "entity e is\n  port (\n    a : in bit;          -- 1\n    a_long_one : in bit;\n"
       "    cc : in bit          -- 3\n  );\nend;\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FormatSettings s = default_format_settings();
    // Entry 6 is the one that governs port lists. Settings are made anew for each row, so no
    // option carries over from the row before.
    s.alignment[6].blank_line_ends_group = row.blank_ends;
    s.alignment[6].comment_line_ends_group = row.comment_ends;
    s.alignment[6].include_lines_without_comments = row.include_others;
    EXPECT_EQ(aligned(row.input, s), row.expected);
  }
}

// Turning off entry 6 alone is enough to leave a port list as it is, although its two comments
// would otherwise be lined up.
TEST(TrailingCommentsTest, DisabledRuleLeavesTextAlone) {
  FormatSettings s = default_format_settings();
  s.alignment[6].enabled = false;
  const std::string text = "entity e is\n  port (\n    a : in bit; -- 1\n    bbbbb : in bit -- 2\n  );\nend;\n";
  EXPECT_EQ(aligned(text, s), text);
  // The question whether any alignment is on is answered no once entries 5 to 9 are all off; entry
  // 6 is simply switched off a second time.
  for (std::size_t i = 5; i < 10; ++i) s.alignment[i].enabled = false;
  EXPECT_FALSE(trailing_comment_alignment_enabled(s));
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// Units are aligned on their own: a file of many units, whose tree is far larger than the
// lists' answers kept at once, aligns each unit as the unit alone aligns.
TEST(TrailingCommentsTest, LargeTreeAlignsEachUnitAsAlone) {
  const FormatSettings defaults = default_format_settings();
  // Holds commented declarations, process variables and statements of differing widths, and ends
  // in a commented line, so in the long text a comment of one unit comes shortly before the next
  // unit begins.
  const std::string unit =
      "architecture a of e is\n  signal s : bit; -- 1\n  signal longer_name : bit; -- 2\nbegin\n"
      "  p : process (s) is\n    variable v : bit; -- 3\n    variable vv : bit := '0'; -- 4\n  begin\n"
      "    v := s; -- 5\n    vv := not v; -- 6\n  end process;\n  s <= longer_name; -- 7\nend;\n";
  const std::string alone = aligned("entity e is\nend;\n" + unit, defaults);
  // Guards the premise: if the unit came back unchanged, the long comparison below would pass even
  // with no alignment done.
  ASSERT_NE(alone, "entity e is\nend;\n" + unit);
  // Cuts the entity off by its unaligned length, which is right because it has no comments and so
  // keeps its size.
  const std::string unit_aligned = alone.substr(std::string("entity e is\nend;\n").size());
  std::string many = "entity e is\nend;\n";
  std::string expected = many;
  for (int i = 0; i < 600; ++i) {
    many += unit;
    expected += unit_aligned;
  }
  const Document document = build_document(many);
  // Stops the test if the tree has 32768 nodes or fewer, since it would then no longer exercise a
  // large tree. With 600 copies this takes about 55 nodes per unit, so a shorter unit may need
  // more copies.
  ASSERT_GT(treelex::TreeView(document.root).node_count(), std::size_t{1} << 15);
  // Calls the aligner directly, so the cross-checks made in `aligned` cover the single unit but
  // not this long text.
  EXPECT_EQ(align_trailing_comments(many, document, defaults), expected);
}

}  // namespace
}  // namespace dulko
