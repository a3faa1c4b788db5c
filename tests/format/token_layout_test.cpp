// Spacing, keyword case and comment placement of single tokens, seen through the whole
// pipeline on small inputs.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "format/format_document.hpp"
#include "format/formatter_state.hpp"

namespace dulko {
namespace {

// A format error comes back as text starting with "ERROR: " instead of failing here, so the
// caller's comparison or search fails and prints the reason.
std::string format(const std::string& text, const FormatSettings& settings = default_format_settings()) {
  const Document d = build_document(text);
  const FormatResult r = format_document(d, settings);
  if (const auto* e = std::get_if<FormatError>(&r)) return "ERROR: " + describe_format_error(*e);
  return std::get<std::string>(r);
}

// The body lands before `begin`, so it has to consist of declarations; `in_statements` is the
// counterpart for statements.
std::string in_architecture(const std::string& body) {
  return "architecture a of e is\n" + body + "\nbegin\nend architecture a;\n";
}

// The newline after the body keeps `end;` out of a line comment that the body may end with.
std::string in_statements(const std::string& body) { return "architecture a of e is\nbegin\n" + body + "\nend;\n"; }

TEST(TokenLayoutTest, SpaceRules) {
  struct Row {
    const char* name;
    std::string input;
    // Searched for as a substring of the output. Leading spaces or a final newline in a piece also
    // pin the indentation or the line end; a piece without them leaves the surrounding layout
    // open.
    const char* expected_piece;
  };
  const Row rows[] = {
      {"indexed name keeps its parenthesis", in_statements("s (0) <= b;"), "  s(0) <= b;\n"},
      {"sign against its operand", in_statements("s <= -  b;"), "  s <= -b;\n"},
      {"binary minus spaced", in_statements("s <= b-c;"), "  s <= b - c;\n"},
      {"no space before semicolon, comma, tick", in_statements("s <= f ( a , b ' length ) ;"),
       "  s <= f(a, b'length);\n"},
      {"parenthesis after if gets a space", in_statements("p : process begin if(x)then end if; end process;"),
       "if (x) then"},
      {"index constraint after a type name is tight", in_architecture("signal s : bit_vector (1 downto 0);"),
       "signal s : bit_vector(1 downto 0);"},
      {"index constraint after a keyword is spaced", in_architecture("type t is array(0 to 3) of bit;"),
       "type t is array (0 to 3) of bit;"},
      {"port clause parenthesis after the keyword", "entity e is port(a : in bit); end;", "  port (\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string out = format(row.input);
    EXPECT_NE(out.find(row.expected_piece), std::string::npos) << out;
  }
}

// One rule takes the earlier token by its index in the token list, the other by a handle. Both are
// asked about each neighbouring pair in the texts and must agree, so a change to the spacing of
// one has to be made in the other too.
TEST(TokenLayoutTest, SpaceAfterListedTokenIsTheHandleRule) {
  // Every pair the rule treats apart: keyword before a dot, ticks and character literals,
  // index constraints after names and keywords, unary and binary signs, external names.
  const std::string texts[] = {
      in_statements("s <= f(a, b'length) & x\"0F\" & '1' & t'('0') & -b + (-c) - d;"),
      in_architecture("signal s : bit_vector (1 downto 0); type t is array(0 to 3) of bit;"),
      in_statements("x <= work.p.c; y <= << signal .tb.dut.s : bit >>; z <= all.q; a(0) <= b(1 to 2)'high;"),
      "library ieee; use ieee.std_logic_1164.all; entity e is port(a : in bit); end;",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const Document d = build_document(text);
    FormatterState state;
    // Both rules are handed this state, so it is prepared from the same document before the first
    // pair is compared.
    prepare_formatter_state(state, d, default_format_settings());
    // Guards against a vacuous pass: with hardly any tokens the loop below would compare next to
    // nothing.
    ASSERT_GT(d.tokens.size(), 10u);
    // Starts at 1 because token i is paired with token i - 1; eleven tokens give ten pairs.
    for (std::size_t i = 1; i < d.tokens.size(); ++i) {
      const treelex::SyntaxToken before = d.tokens[i - 1];
      const treelex::SyntaxToken t = d.tokens[i];
      SCOPED_TRACE(std::string(before.text()) + " " + std::string(t.text()));
      EXPECT_EQ(needs_space_after_entry(state, i - 1, t), needs_space_between(state, &before, t));
    }
  }
}

// The name `Top` keeps its capital in all three results: the settings act on keywords, not on
// identifiers.
TEST(TokenLayoutTest, KeywordCase) {
  FormatSettings upper = default_format_settings();
  upper.keyword_case = KeywordCase::Upper;
  // Both finer tables are emptied so that `keyword_case` alone decides the expected text.
  upper.keyword_case_by_construct.clear();
  upper.keyword_case_by_keyword.clear();
  EXPECT_EQ(format("entity Top is end entity Top;", upper), "ENTITY Top IS\nEND ENTITY Top;\n");
  FormatSettings per_keyword = default_format_settings();
  // Only `end` gets an entry. `Entity` and `IS` still come out in lower case from the general
  // setting, which shows that the entry wins for its own keyword and leaves the others alone.
  per_keyword.keyword_case_by_keyword["end"] = KeywordCase::Upper;
  EXPECT_EQ(format("Entity Top IS end entity Top;", per_keyword), "entity Top is\nEND entity Top;\n");
  FormatSettings as_written = default_format_settings();
  as_written.keyword_case = KeywordCase::AsWritten;
  // Case stays as typed, yet the line break after `IS` is still inserted: keeping the case does
  // not switch off the layout.
  EXPECT_EQ(format("Entity Top IS end entity Top;", as_written), "Entity Top IS\nend entity Top;\n");
}

// With a minimum of 2, a gap of three spaces stays at three and a gap of one grows to two. A line
// break in the gap does not count as width: it is replaced by exactly two spaces.
TEST(TokenLayoutTest, TokenPairRuleAtLeast) {
  FormatSettings s = default_format_settings();
  SpacingOverride rule;
  rule.kind = SpacingKind::AtLeast;
  rule.spaces = 2;
  // `before` names the left token of the pair, so the gap that changes is the one after `entity`.
  // No right token is set, so the rule holds whatever follows.
  rule.before = "entity";
  s.spacing_overrides = {rule};
  EXPECT_EQ(format("entity   e is end e;", s), "entity   e is\nend e;\n");
  EXPECT_EQ(format("entity e is end e;", s), "entity  e is\nend e;\n");
  EXPECT_EQ(format("entity\ne is end e;", s), "entity  e is\nend e;\n");
}

// Zero spaces taken literally would join `entity` and `e` into the single identifier `entitye`.
// The expected text therefore still has one space.
TEST(TokenLayoutTest, ZeroSpacesBetweenWordsStillSeparate) {
  FormatSettings s = default_format_settings();
  SpacingOverride rule;
  rule.spaces = 0;
  rule.before = "entity";
  s.spacing_overrides = {rule};
  EXPECT_EQ(format("entity e is end e;", s), "entity e is\nend e;\n");
}

TEST(TokenLayoutTest, Comments) {
  const std::string two = format(in_statements("s <= b; /* x */ -- y\n"));
  EXPECT_NE(two.find("  s <= b; /* x */ -- y\n"), std::string::npos) << two;
  const std::string between = format(in_statements("s <= f(a, /* x */ b);"));
  EXPECT_NE(between.find("f(a, /* x */ b)"), std::string::npos) << between;
  FormatSettings lf = default_format_settings();
  // The line separator is fixed to LF so that the CRLF inside the block comment must change; the
  // space that starts its second line is kept.
  lf.line_separator = LineSeparator::Lf;
  const std::string block_crlf = format("/* a\r\n b */\nentity e is end e;\n", lf);
  // `rfind` with position 0 can match only at the very start, so this checks that the output
  // begins with the comment.
  EXPECT_EQ(block_crlf.rfind("/* a\n b */\n", 0), 0u) << block_crlf;
}

// The parenthesis has to go to a line of its own, since on the comment's line it would become part
// of the comment. The comment takes the indentation of the port above it, four spaces, and not the
// two of the parenthesis.
TEST(TokenLayoutTest, CommentBeforeClosingParenthesisStaysInTheList) {
  const std::string out = format("entity e is port(a : in bit\n-- last\n); end;");
  EXPECT_NE(out.find("    a : in    bit\n    -- last\n  );\n"), std::string::npos) << out;
}

TEST(TokenLayoutTest, OffRegionKeepsTheItemButLaysOutItsComments) {
  // No marker switches the formatter on again, so the region runs to the end of the text. Its runs
  // of spaces survive, but the CRLF inside it comes out as a plain newline.
  const std::string out = format("entity e is end e;\n-- kdr_off\narchitecture   a of e is\r\nbegin end;   -- t\n");
  // The trailing comment keeps its spacing too: it is written inside the off region.
  EXPECT_NE(out.find("-- kdr_off\narchitecture   a of e is\nbegin end;   -- t\n"), std::string::npos) << out;
}

TEST(TokenLayoutTest, OffRegionKeepsTheIndentationOfItsFirstLines) {
  struct Case {
    const char* name;
    const char* stretch;
  };
  const Case cases[] = {
      {"deeper than the layout", "        if a = '1' then\n            s <= a;\n        end if;\n      x  <=   y;\n"},
      {"at column 0", "if a = '1' then\n  s <= a;\nend if;\n"},
      {"tabs", "\t\tif a = '1' then\n\t\t\ts <= a;\n\t\tend if;\n"},
  };
  // Both spellings of the marker are run with each stretch, six inputs in all.
  for (const char* marker : {"-- kdr_off", "-- dulko: fmt off"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(marker) + ", " + c.name);
      // The closing marker is chosen in the same spelling as the opening one.
      const std::string on = std::string(marker).find("kdr") != std::string::npos ? "-- kdr_on" : "-- dulko: fmt on";
      // The region includes both marker lines, already indented by the four spaces that the layout
      // gives statements in this process. It can therefore be looked up in the output byte for
      // byte, and a shift of its first line would be noticed.
      const std::string region = "    " + std::string(marker) + "\n" + c.stretch + "    " + on + "\n";
      const std::string input = "architecture rtl of e is\nbegin\n  process (a) is\n  begin\n" + region +
                                "    z <= w;\n  end process;\nend architecture rtl;\n";
      const std::string out = format(input);
      EXPECT_NE(out.find(region), std::string::npos) << out;
      // The statement after the closing marker must still stand at its normal indentation,
      // whatever the depth of the kept stretch.
      EXPECT_NE(out.find("    z <= w;\n"), std::string::npos) << out;
    }
  }
  // A marker that trails code switches off at the next line, which starts at column 0.
  const std::string joined = format("entity e is end e; -- kdr_off\n  architecture   a of e is begin end;\n");
  // The newline at the start of the piece matters: it proves that the two spaces of indentation
  // are the kept ones and that nothing was put before them.
  EXPECT_NE(joined.find("\n  architecture   a of e is begin end;\n"), std::string::npos) << joined;
}

}  // namespace
}  // namespace dulko
