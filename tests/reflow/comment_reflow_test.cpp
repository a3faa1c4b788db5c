// Comment reflow: which lines are prose, how runs are cut, and the refill itself.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "config/format_settings.hpp"
#include "format/format_document.hpp"
#include "reflow/comment_reflow.hpp"

namespace dulko {
namespace {

TEST(CommentReflowTest, Cases) {
  FormatSettings s = default_format_settings();
  // A short length keeps the cuts countable by hand. With two spaces of indentation, the marker
  // and three words of four letters a line has 19 columns and fits; a fourth word would make it
  // 24, so it moves to the next line. The indentation counts towards the length.
  s.line_length = 20;
  struct Row {
    const char* name;
    const char* input;
    const char* expected;
  };
  // A word is never split: the 25-letter one passes the length even alone and still gets a line of
  // its own. In the no-break space row the region opened by one marker spelling is closed by the
  // other, in capitals, so the two spellings pair up.
  const Row rows[] = {
      {"two short lines join", "-- one two\n-- three\n", "-- one two three\n"},
      {"a long line breaks before the word that passes the length", "  -- aaaa bbbb cccc dddd eeee\n",
       "  -- aaaa bbbb cccc\n  -- dddd eeee\n"},
      {"a word longer than the line stands alone", "-- x averyveryverylongwordhere y\n",
       "-- x\n-- averyveryverylongwordhere\n-- y\n"},
      {"spaces between words collapse", "-- a  b   c\n", "-- a b c\n"},
      {"indented text is not prose and ends the run", "-- a\n--   code;\n-- b\n", "-- a\n--   code;\n-- b\n"},
      {"bullets, numbers and dashes are not prose", "-- a\n-- * b\n-- + c\n-- 1 d\n-- - e\n",
       "-- a\n-- * b\n-- + c\n-- 1 d\n-- - e\n"},
      {"directive words in any case are not prose", "-- a\n-- Synthesis off\n-- PRAGMA x\n-- b\n",
       "-- a\n-- Synthesis off\n-- PRAGMA x\n-- b\n"},
      {"tabs and bars are not prose", "-- a\n-- b\tc\n-- d | e\n-- f\n", "-- a\n-- b\tc\n-- d | e\n-- f\n"},
      {"bare and unspaced comments end the run", "-- a\n--\n-- b\n--c\n-- d\n", "-- a\n--\n-- b\n--c\n-- d\n"},
      {"different indentations are different runs", "-- a\n  -- b\n  -- c\n", "-- a\n  -- b c\n"},
      {"off regions are left alone, markers included",
       "-- kdr_off\n-- a\n-- b\n-- kdr_on\n-- c\n-- d\n", "-- kdr_off\n-- a\n-- b\n-- kdr_on\n-- c d\n"},
      // The token-level formatter reads this line as an off marker as well; joined with the
      // prose below it would be a marker no more.
      {"a marker followed by a no-break space is a marker",
       "-- kdr_off\xC2\xA0\n-- a\n-- b\n-- DULKO: FMT ON\n-- c\n-- d\n",
       "-- kdr_off\xC2\xA0\n-- a\n-- b\n-- DULKO: FMT ON\n-- c d\n"},
      {"trailing comments after code are never touched", "x <= y; -- a\n-- b\n", "x <= y; -- a\n-- b\n"},
      {"an off marker after code does not switch reflow off", "x; -- dulko: fmt off\n-- a\n-- b\n",
       "x; -- dulko: fmt off\n-- a b\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(reflow_comment_runs(row.input, s), row.expected);
    // Feeds the expected text back in, because refilled text must be a fixed point. For rows whose
    // input and expected text are equal this repeats the check above.
    EXPECT_EQ(reflow_comment_runs(row.expected, s), row.expected) << "not stable";
  }
}

// Formats one document twice with a single setting changed between the calls, so the joined
// comment in the second result can only come from reflow_comments. The first call also pins that
// the setting is off by default.
TEST(CommentReflowTest, RunsInThePipelineOnlyWhenSwitchedOn) {
  const std::string input = "-- one\n-- two\nentity e is\nend;\n";
  const Document document = build_document(input);
  FormatSettings s = default_format_settings();
  const FormatResult plain = format_document(document, s);
  // FormatResult is a variant, and std::get throws when another alternative is held. The ASSERT
  // ends the test with a plain failure before that can happen.
  ASSERT_TRUE(std::holds_alternative<std::string>(plain));
  EXPECT_EQ(std::get<std::string>(plain), input);
  s.reflow_comments = true;
  const FormatResult reflowed = format_document(document, s);
  ASSERT_TRUE(std::holds_alternative<std::string>(reflowed));
  EXPECT_EQ(std::get<std::string>(reflowed), "-- one two\nentity e is\nend;\n");
}

}  // namespace
}  // namespace dulko
