// The tokenizer, case by case: trivia items, every token shape, diagnostics, the
// apostrophe rule, revisions, and the joined two-text source.
#include "tokens/tokenizer.hpp"

#include "token_test_util.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace treelex {
namespace {

using testing::lex;
using testing::show_tokens;

// Renders the tokens of small texts as one line and compares it with the expected line, in which
// leading trivia stands in brackets before its token and trailing trivia before Eof. Most tests
// hand rows to one runner, which also checks that the table reader agrees with the tokenizer on
// the same text. The tests of long and stepped lengths build input and expectation from one length
// and make the same cross-check. The rest look at single tokens for revisions, interning and the
// end of input. Inputs are views with a length, so a row can hold a zero byte.
struct Case {
  const char* name;
  std::string_view input;
  const char* expected;
};

// The table of a whole text is read by a scan of its own, which must give the same
// tokens as the tokenizer does one by one.
void expect_table_as_tokenizer(std::string_view text) {
  // The table joins bit-string literals while it reads, so it is compared with the joined queue
  // and not with the raw tokens. For x"1" the tokenizer gives an identifier and a string, but both
  // sides here must show one bit-string literal.
  EXPECT_EQ(testing::show_table(token_table_from_text(text)), testing::show_joined_tokens(text));
}

// The revision reaches only the one-by-one reading. The table check takes the text alone and
// builds its expected side as VHDL-2008, whatever is passed here.
void run_cases(const std::vector<Case>& cases, VhdlRevision revision = VhdlRevision::Vhdl2008) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(show_tokens(lex(c.input, revision)), c.expected);
    expect_table_as_tokenizer(c.input);
  }
}

TEST(Tokenizer, TriviaItems) {
  run_cases({
      {"empty", "", "Eof\"\""},
      {"only trivia", " \t-- c\n/* b */", "[Spaces 1,Tabs 1,LineComment\"-- c\",LineFeeds 1,BlockComment\"/* b */\"]Eof\"\""},
      {"comment then token", "a; -- note\nb",
       "Identifier\"a\" SemiColon\";\" [Spaces 1,LineComment\"-- note\",LineFeeds 1]Identifier\"b\" Eof\"\""},
      {"crlf lf", "\r\n\nx", "[CrLfs 1,LineFeeds 1]Identifier\"x\" Eof\"\""},
      {"lf crlf", "\n\r\nx", "[LineFeeds 1,CrLfs 1]Identifier\"x\" Eof\"\""},
      {"cr cr lf", "\r\r\nx", "[CarriageReturns 2,LineFeeds 1]Identifier\"x\" Eof\"\""},
      {"lone cr at end", "x\r", "Identifier\"x\" [CarriageReturns 1]Eof\"\""},
      {"crlf run", "\r\n\r\n\r\nx", "[CrLfs 3]Identifier\"x\" Eof\"\""},
      {"crlf then lone cr", "\r\n\r\rx", "[CrLfs 1,CarriageReturns 2]Identifier\"x\" Eof\"\""},
      {"runs never mix", " \t ", "[Spaces 1,Tabs 1,Spaces 1]Eof\"\""},
      {"long run is one item", "      x", "[Spaces 6]Identifier\"x\" Eof\"\""},
      {"vertical tab and form feed", "\v\v\f", "[VerticalTabs 2,FormFeeds 1]Eof\"\""},
      {"latin-1 no-break space", "\xA0\xA0x", "[NonBreakingSpaces 2]Identifier\"x\" Eof\"\""},
      {"line comment stops before cr", "-- a\r\nb", "[LineComment\"-- a\",CrLfs 1]Identifier\"b\" Eof\"\""},
      {"comment at end", "--", "[LineComment\"--\"]Eof\"\""},
      {"block comments do not nest", "/* a /* b */ c */",
       "[BlockComment\"/* a /* b */\",Spaces 1]Identifier\"c\" [Spaces 1]Times\"*\" Div\"/\" Eof\"\""},
      {"block comment spans lines", "/*\n*/x", "[BlockComment\"/*\\x0A*/\"]Identifier\"x\" Eof\"\""},
      {"slash star slash is open", "/*/", "[BlockComment\"/*/\"]Eof\"\"!unterminated block comment@trivia0"},
      {"unterminated block comment", " /* open",
       "[Spaces 1,BlockComment\"/* open\"]Eof\"\"!unterminated block comment@trivia1"},
      {"lone minus and slash", "- /", "Minus\"-\" [Spaces 1]Div\"/\" Eof\"\""},
  });
}

// A line comment or tool directive ends at the first carriage return or line feed, also
// when the text is long and its line breaks are carriage returns alone.
TEST(Tokenizer, LineEndsOfLongCommentsAndDirectives) {
  // The body is empty, on either side of 256 bytes, or well past it. The two dashes make the
  // comments 2, 257, 258 and 702 bytes long; the one mark makes the directives 1, 256, 257 and
  // 701.
  for (const std::size_t length : {std::size_t{0}, std::size_t{255}, std::size_t{256}, std::size_t{700}}) {
    SCOPED_TRACE(length);
    const std::string body(length, 'c');
    const std::string comment = "--" + body;
    // In the second row a line feed follows later than the carriage return, so a scan that looked
    // for line feeds first would swallow x into the comment. The third row has no line feed at
    // all. The bodies can be pasted into the expected text unescaped because show_bytes leaves
    // dashes and letters as they are.
    const struct {
      std::string input;
      std::string expected;
    } rows[] = {
        {comment + "\nx", "[LineComment\"" + comment + "\",LineFeeds 1]Identifier\"x\" Eof\"\""},
        {comment + "\rx\ny", "[LineComment\"" + comment + "\",CarriageReturns 1]Identifier\"x\" [LineFeeds 1]Identifier\"y\" Eof\"\""},
        {comment + "\rx\r-- z" + body, "[LineComment\"" + comment + "\",CarriageReturns 1]Identifier\"x\" "
                                             "[CarriageReturns 1,LineComment\"-- z" + body + "\"]Eof\"\""},
        {comment, "[LineComment\"" + comment + "\"]Eof\"\""},
        {"`" + body + "\r\n", "ToolDirective\"`" + body + "\" [CrLfs 1]Eof\"\""},
    };
    for (const auto& row : rows) {
      EXPECT_EQ(show_tokens(lex(row.input, VhdlRevision::Vhdl2008)), row.expected);
      expect_table_as_tokenizer(row.input);
    }
  }
}

// Words, runs and comments are read several bytes at a time where the text is long enough
// and a byte at a time near its end: every length across those steps, ended by each byte
// that borders the word bytes or by the end of the text, which sits at the end of a block
// of its own size so that a read past it is caught under AddressSanitizer.
TEST(Tokenizer, ScansOfEveryLengthEndWhereTheirBytesEnd) {
  // Both readers get the same heap copy. The result is a string of its own, so it stays valid when
  // the copy is freed on return.
  auto lex_exact = [](const std::string& text) {
    std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
    std::memcpy(bytes.get(), text.data(), text.size());
    const std::string_view exact(bytes.get(), text.size());
    expect_table_as_tokenizer(exact);
    return show_tokens(lex(exact));
  };
  // These bytes sit next to the ranges of word bytes: / and : around the digits, @ and [ around
  // the capitals, ` and { around the small letters, ^ and ` around the underscore. A range test
  // that is off by one takes one of them into the word. The empty entry lets the end of the text
  // end the word.
  const std::string word_enders[] = {"",   " ",  ";",  "@",  "[",  "`",  "{",  "/",   ":",
                                     "\x7F", "\x80", "\xC3\xA9", "^", "'", "\"\"", "\n"};
  for (std::size_t length = 1; length <= 40; ++length) {
    SCOPED_TRACE(length);
    // Every class of word byte in every place.
    std::string word;
    // The first byte is always e, since a digit or an underscore cannot start a word. From there
    // the ten bytes repeat by position: length 12 gives eZ_9zA0_mQaZ. None of these words is a
    // keyword, so the kind stays Identifier.
    const char pattern[] = "aZ_9zA0_mQ";
    for (std::size_t i = 0; i < length; ++i) word += i == 0 ? 'e' : pattern[i % 10];
    for (const std::string& ender : word_enders) {
      SCOPED_TRACE(testing::show_bytes(ender));
      const std::string tokens = lex_exact(word + ender);
      const std::string expected = "Identifier\"" + word + "\"";
      // Only the front is compared, because what follows differs with the ender. The expected part
      // includes the closing quote, so a word cut short or read too far fails here.
      EXPECT_EQ(tokens.substr(0, expected.size()), expected);
      // A diagnostic would put an exclamation mark here, so the space also shows that the word has
      // none.
      if (tokens.size() > expected.size()) EXPECT_EQ(tokens[expected.size()], ' ');
    }
    for (const char run : {' ', '\t', '\n', '\v', '\f'}) {
      SCOPED_TRACE(static_cast<int>(run));
      const std::string bytes(length, run);
      // The item's name is taken from the tokenizer's own reading of a single byte, so these
      // checks are about the count and the place where the run ends. A text of trivia alone still
      // has one token, Eof, which makes index 0 valid.
      const std::string item = std::string(trivia_kind_name(lex(std::string(1, run))[0].leading_trivia[0].kind())) +
                               " " + std::to_string(length);
      EXPECT_EQ(lex_exact(bytes), "[" + item + "]Eof\"\"");
      EXPECT_EQ(lex_exact(bytes + "x"), "[" + item + "]Identifier\"x\" Eof\"\"");
      // A run of another byte right after ends the first run.
      const char other = run == ' ' ? '\t' : ' ';
      // The other byte is a tab after spaces and a space after anything else, so the two runs
      // always differ and only two names are needed.
      const std::string other_item = std::string(other == ' ' ? "Spaces" : "Tabs") + " 1";
      EXPECT_EQ(lex_exact(bytes + other), "[" + item + "," + other_item + "]Eof\"\"");
    }
    // The body repeats the byte that opens a comment, so dashes inside a comment or a directive
    // must not start a new item.
    const std::string body(length, '-');
    for (const char* end : {"\n", "\r", "\r\n"}) {
      const std::string comment = "--" + body;
      const std::string line_break = std::string(end) == "\n" ? "LineFeeds 1" : std::string(end) == "\r" ? "CarriageReturns 1" : "CrLfs 1";
      EXPECT_EQ(lex_exact(comment + end + "x"),
                "[LineComment\"" + comment + "\"," + line_break + "]Identifier\"x\" Eof\"\"");
    }
    EXPECT_EQ(lex_exact("--" + body), "[LineComment\"--" + body + "\"]Eof\"\"");
    EXPECT_EQ(lex_exact("`" + body + "\r"), "ToolDirective\"`" + body + "\" [CarriageReturns 1]Eof\"\"");
  }
}

// Each shape as the last bytes of the text, with no line break after it: every scan stops
// at the end of the text, and what runs into it unterminated says so.
TEST(Tokenizer, EveryShapeAtTheEndOfTheText) {
  run_cases({
      {"word", "x", "Identifier\"x\" Eof\"\""},
      {"punctuation", "x;", "Identifier\"x\" SemiColon\";\" Eof\"\""},
      {"decimal", "12", "AbstractLiteral\"12\" Eof\"\""},
      {"exponent without digits", "1.5e", "AbstractLiteral\"1.5e\" Eof\"\""},
      {"open based literal", "16#F", "AbstractLiteral\"16#F\"!unterminated based literal Eof\"\""},
      {"tick", "x'", "Identifier\"x\" Tick\"'\" Eof\"\""},
      {"character literal cut short", "('a", "LeftPar\"(\" Tick\"'\" Identifier\"a\" Eof\"\""},
      {"open string", "(\"s", "LeftPar\"(\" StringLiteral\"\\x22s\"!unterminated string literal Eof\"\""},
      {"open string over line breaks", "\"a\r\n",
       "StringLiteral\"\\x22a\\x0D\\x0A\"!unterminated string literal Eof\"\""},
      {"open string touching a base", "x\"1", "Identifier\"x\" StringLiteral\"\\x221\"!unterminated string literal Eof\"\""},
      {"backslash alone", "\\", "Identifier\"\\x5C\"!unterminated extended identifier Eof\"\""},
      {"directive mark alone", "`", "ToolDirective\"`\" Eof\"\""},
      {"minus", "-", "Minus\"-\" Eof\"\""},
      {"slash", "/", "Div\"/\" Eof\"\""},
      {"not equal", "/=", "NE\"/=\" Eof\"\""},
      {"question slash", "?/", "Que\"?\" Div\"/\" Eof\"\""},
      {"power", "**", "Pow\"**\" Eof\"\""},
      {"bang", "!", "Bar\"!\" Eof\"\""},
      {"comment opener alone", "/*", "[BlockComment\"/*\"]Eof\"\"!unterminated block comment@trivia0"},
      {"comment cut inside its closer", "/* *", "[BlockComment\"/* *\"]Eof\"\"!unterminated block comment@trivia0"},
      {"shortest closed comment", "/**/", "[BlockComment\"/**/\"]Eof\"\""},
      {"open comment after other trivia", "a /* x",
       "Identifier\"a\" [Spaces 1,BlockComment\"/* x\"]Eof\"\"!unterminated block comment@trivia1"},
      {"open comment after the byte-order mark", "\xEF\xBB\xBF/*",
       "[ByteOrderMark 1,BlockComment\"/*\"]Eof\"\"!unterminated block comment@trivia1"},
      {"line comment before a lone cr", "-- c\r", "[LineComment\"-- c\",CarriageReturns 1]Eof\"\""},
      {"lone cr", "\r", "[CarriageReturns 1]Eof\"\""},
      {"crlf", "\r\n", "[CrLfs 1]Eof\"\""},
      {"lf cr", "\n\r", "[LineFeeds 1,CarriageReturns 1]Eof\"\""},
      {"crlf then cr", "x\r\n\r", "Identifier\"x\" [CrLfs 1,CarriageReturns 1]Eof\"\""},
      {"other blanks", "\t\t\v\f\f x", "[Tabs 2,VerticalTabs 1,FormFeeds 2,Spaces 1]Identifier\"x\" Eof\"\""},
      {"no-break space", "\xA0", "[NonBreakingSpaces 1]Eof\"\""},
      {"high byte", "\xFF", "Unknown\"\\xFF\"!unknown Eof\"\""},
      {"high byte inside a word", "a\x80" "b", "Identifier\"a\" Unknown\"\\x80\"!unknown Identifier\"b\" Eof\"\""},
  });
}

TEST(Tokenizer, OperatorsTakeTheLongestForm) {
  run_cases({
      {"two-byte forms", "** /= := => <= << <> >= >>",
       "Pow\"**\" [Spaces 1]NE\"/=\" [Spaces 1]ColonEq\":=\" [Spaces 1]RightArrow\"=>\" [Spaces 1]LTE\"<=\" "
       "[Spaces 1]LtLt\"<<\" [Spaces 1]BOX\"<>\" [Spaces 1]GTE\">=\" [Spaces 1]GtGt\">>\" Eof\"\""},
      {"one-byte forms", "+-()[];,.&@^|",
       "Plus\"+\" Minus\"-\" LeftPar\"(\" RightPar\")\" LeftSquare\"[\" RightSquare\"]\" SemiColon\";\" Comma\",\" "
       "Dot\".\" Concat\"&\" CommAt\"@\" Circ\"^\" Bar\"|\" Eof\"\""},
      {"short forms of longer operators", "* / : = < >",
       "Times\"*\" [Spaces 1]Div\"/\" [Spaces 1]Colon\":\" [Spaces 1]EQ\"=\" [Spaces 1]LT\"<\" [Spaces 1]GT\">\" Eof\"\""},
      {"adjacent operators", "*/:=<>", "Times\"*\" Div\"/\" ColonEq\":=\" BOX\"<>\" Eof\"\""},
      {"no operator spans a space", "< =", "LT\"<\" [Spaces 1]EQ\"=\" Eof\"\""},
      {"question forms", "?= ?? ?<= ?< ?>= ?> ?/= ?",
       "QueEQ\"?=\" [Spaces 1]QueQue\"??\" [Spaces 1]QueLTE\"?<=\" [Spaces 1]QueLT\"?<\" [Spaces 1]QueGTE\"?>=\" "
       "[Spaces 1]QueGT\"?>\" [Spaces 1]QueNE\"?/=\" [Spaces 1]Que\"?\" Eof\"\""},
      {"question slash without equals", "?/x", "Que\"?\" Div\"/\" Identifier\"x\" Eof\"\""},
      {"question at end", "?<", "QueLT\"?<\" Eof\"\""},
      // "!" replaces "|" and keeps its own text; the bar after it keeps its own too.
      {"bang is the replacement bar", "!=", "Bar\"!\" EQ\"=\" Eof\"\""},
      {"bang and bar", "1!2|3!4",
       "AbstractLiteral\"1\" Bar\"!\" AbstractLiteral\"2\" Bar\"|\" AbstractLiteral\"3\" Bar\"!\" AbstractLiteral\"4\" Eof\"\""},
  });
}

// Keywords are found in any case, but the token keeps the spelling it had. The whole word must
// match, so ends and configurations are identifiers although they begin with keywords. An
// underscore may follow in a word but not start one: _a gives an unknown byte and then a. In an
// extended identifier a doubled backslash does not close it, and both bytes stay in the text.
TEST(Tokenizer, WordsAndKeywords) {
  run_cases({
      {"keywords keep their case", "ENTITY Entity eNtItY",
       "Keyword(Entity)\"ENTITY\" [Spaces 1]Keyword(Entity)\"Entity\" [Spaces 1]Keyword(Entity)\"eNtItY\" Eof\"\""},
      {"not keywords", "abs_x ends en", "Identifier\"abs_x\" [Spaces 1]Identifier\"ends\" [Spaces 1]Identifier\"en\" Eof\"\""},
      {"2019 words are identifiers in 2008", "view private vpkg",
       "Identifier\"view\" [Spaces 1]Identifier\"private\" [Spaces 1]Identifier\"vpkg\" Eof\"\""},
      {"underscores", "a__b_ _a", "Identifier\"a__b_\" [Spaces 1]Unknown\"_\"!unknown Identifier\"a\" Eof\"\""},
      {"latin-1 letters are not identifier bytes", "a\xE9", "Identifier\"a\" Unknown\"\\xE9\"!unknown Eof\"\""},
      {"long word near the end", "configurations", "Identifier\"configurations\" Eof\"\""},
      {"keyword at the very end", "x end", "Identifier\"x\" [Spaces 1]Keyword(End)\"end\" Eof\"\""},
      {"extended identifier", "\\a b\\ \\x\\\\y\\", "Identifier\"\\x5Ca b\\x5C\" [Spaces 1]Identifier\"\\x5Cx\\x5C\\x5Cy\\x5C\" Eof\"\""},
      {"unterminated extended identifier", "\\abc",
       "Identifier\"\\x5Cabc\"!unterminated extended identifier Eof\"\""},
      {"tool directive", "a `if x\nb", "Identifier\"a\" [Spaces 1]ToolDirective\"`if x\" [LineFeeds 1]Identifier\"b\" Eof\"\""},
  });
}

// Context, protected and xnor are each read under a revision that lacks the keyword and one that
// has it. The rows call lex directly instead of the shared runner, whose table check would read
// the word as VHDL-2008.
TEST(Tokenizer, RevisionsDecideKeywords) {
  const struct {
    const char* word;
    VhdlRevision revision;
    const char* kind;
  } rows[] = {
      {"context", VhdlRevision::Vhdl2008, "Keyword(Context)"},
      {"context", VhdlRevision::Vhdl2002, "Identifier"},
      {"force", VhdlRevision::Vhdl2002, "Identifier"},
      {"default", VhdlRevision::Vhdl1993, "Identifier"},
      {"protected", VhdlRevision::Vhdl2000, "Keyword(Protected)"},
      {"protected", VhdlRevision::Vhdl1993, "Identifier"},
      {"xnor", VhdlRevision::Vhdl1987, "Identifier"},
      {"xnor", VhdlRevision::Vhdl1993, "Keyword(Xnor)"},
      {"view", VhdlRevision::Vhdl2019, "Keyword(View)"},
      {"VPKG", VhdlRevision::Vhdl2019, "Keyword(Vpkg)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.word);
    SCOPED_TRACE(static_cast<int>(row.revision));
    std::vector<LexedToken> tokens = lex(row.word, row.revision);
    // The word and Eof. Fatal, because token 0 is read next.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(token_kind_name(tokens[0].kind), row.kind);
    EXPECT_EQ(tokens[0].text_view(), row.word);
  }
}

// A colon can delimit a based literal or follow a number: 2:1010: is one literal, but in 3:=0, 3:
// x and 3: the literal ends at 3. A sharp always commits, so 16# alone is unterminated. The
// closing mark must be the opening one, which leaves 16#FF: open and its colon a token of its own.
// Only the shape is read: 2#9# passes with a digit beyond its base, and 1e passes without an
// exponent value.
TEST(Tokenizer, AbstractLiterals) {
  run_cases({
      {"based with sharp", "x := 16#FF#;",
       "Identifier\"x\" [Spaces 1]ColonEq\":=\" [Spaces 1]AbstractLiteral\"16#FF#\" SemiColon\";\" Eof\"\""},
      {"based with colon", "2:1010:", "AbstractLiteral\"2:1010:\" Eof\"\""},
      {"based with point and exponent", "16#F.F#E+2", "AbstractLiteral\"16#F.F#E+2\" Eof\"\""},
      {"unterminated based", "16#FF ", "AbstractLiteral\"16#FF\"!unterminated based literal [Spaces 1]Eof\"\""},
      {"mixed delimiters", "16#FF:", "AbstractLiteral\"16#FF\"!unterminated based literal Colon\":\" Eof\"\""},
      {"sharp alone", "16#", "AbstractLiteral\"16#\"!unterminated based literal Eof\"\""},
      {"colon assignment after a literal", "0 to 3:=0",
       "AbstractLiteral\"0\" [Spaces 1]Keyword(To)\"to\" [Spaces 1]AbstractLiteral\"3\" ColonEq\":=\" AbstractLiteral\"0\" Eof\"\""},
      {"colon after a literal", "3: x", "AbstractLiteral\"3\" Colon\":\" [Spaces 1]Identifier\"x\" Eof\"\""},
      {"colon at end", "3:", "AbstractLiteral\"3\" Colon\":\" Eof\"\""},
      {"decimal forms", "1.5E-3 1_000 1e 1. 2e+",
       "AbstractLiteral\"1.5E-3\" [Spaces 1]AbstractLiteral\"1_000\" [Spaces 1]AbstractLiteral\"1e\" "
       "[Spaces 1]AbstractLiteral\"1.\" [Spaces 1]AbstractLiteral\"2e+\" Eof\"\""},
      {"unit after literal", "10ns", "AbstractLiteral\"10\" Identifier\"ns\" Eof\"\""},
      {"base and digits are not compared", "2#9#", "AbstractLiteral\"2#9#\" Eof\"\""},
  });
}

// Two quotes in a row stay in the text as two bytes and do not end the string. Line breaks do not
// end it either, so an unterminated string runs to the end of the text and takes the x on the next
// line with it.
TEST(Tokenizer, QuotedLiterals) {
  run_cases({
      {"string", "\"ab\"", "StringLiteral\"\\x22ab\\x22\" Eof\"\""},
      {"doubled quotes stay", "\"a\"\"b\"\"c\"", "StringLiteral\"\\x22a\\x22\\x22b\\x22\\x22c\\x22\" Eof\"\""},
      {"empty string", "\"\"", "StringLiteral\"\\x22\\x22\" Eof\"\""},
      {"string spans lines", "\"a\nb\"", "StringLiteral\"\\x22a\\x0Ab\\x22\" Eof\"\""},
      {"unterminated string", "\"abc\n x", "StringLiteral\"\\x22abc\\x0A x\"!unterminated string literal Eof\"\""},
      {"quote at end", "x \"", "Identifier\"x\" [Spaces 1]StringLiteral\"\\x22\"!unterminated string literal Eof\"\""},
      {"bit string pieces stay apart here", "X\"0F\"", "Identifier\"X\" StringLiteral\"\\x220F\\x22\" Eof\"\""},
      {"utf-8 inside literals and comments", "\"\xC3\xA9\" -- \xC3\xA9",
       "StringLiteral\"\\x22\\xC3\\xA9\\x22\" [Spaces 1,LineComment\"-- \\xC3\\xA9\"]Eof\"\""},
  });
}

// After an identifier, a closing parenthesis or bracket, or the keyword all, an apostrophe is a
// tick even if a character literal would fit: ]'a' gives four tokens. After other tokens, or at
// the start, three bytes with an apostrophe at both ends are a character literal, and the middle
// one may be an apostrophe or a line break. The last token counts and not the last byte, so the
// space in x 'a' changes nothing.
TEST(Tokenizer, ApostropheDependsOnTheLastToken) {
  run_cases({
      {"attribute after identifier", "s'length", "Identifier\"s\" Tick\"'\" Identifier\"length\" Eof\"\""},
      {"attribute after paren", "(x)'event",
       "LeftPar\"(\" Identifier\"x\" RightPar\")\" Tick\"'\" Identifier\"event\" Eof\"\""},
      {"attribute after square", "]'a'", "RightSquare\"]\" Tick\"'\" Identifier\"a\" Tick\"'\" Eof\"\""},
      {"character after keyword", "when 'a' =>",
       "Keyword(When)\"when\" [Spaces 1]CharacterLiteral\"'a'\" [Spaces 1]RightArrow\"=>\" Eof\"\""},
      {"attribute after all", "p.all'length",
       "Identifier\"p\" Dot\".\" Keyword(All)\"all\" Tick\"'\" Identifier\"length\" Eof\"\""},
      {"trivia does not matter", "x 'a'", "Identifier\"x\" [Spaces 1]Tick\"'\" Identifier\"a\" Tick\"'\" Eof\"\""},
      {"character at start", "'''", "CharacterLiteral\"'''\" Eof\"\""},
      {"space character", "(' ')", "LeftPar\"(\" CharacterLiteral\"' '\" RightPar\")\" Eof\"\""},
      {"line break character", "('\n')", "LeftPar\"(\" CharacterLiteral\"'\\x0A'\" RightPar\")\" Eof\"\""},
      {"lone apostrophe", "'a", "Tick\"'\" Identifier\"a\" Eof\"\""},
      {"apostrophe at end", "= '", "EQ\"=\" [Spaces 1]Tick\"'\" Eof\"\""},
      {"character after literal", "1'a'", "AbstractLiteral\"1\" CharacterLiteral\"'a'\" Eof\"\""},
  });
}

// Stray bytes are never grouped: each becomes a token with its own diagnostic. Outside quotes and
// comments UTF-8 is not decoded, so of C2 A0 the first byte is unknown and the second is a Latin-1
// no-break space. The control bytes need an explicit length, since a view made from a plain C
// string would end at the zero byte.
TEST(Tokenizer, BytesThatStartNoToken) {
  run_cases({
      {"each stray byte alone", "#$%~{}", "Unknown\"#\"!unknown Unknown\"$\"!unknown Unknown\"%\"!unknown "
                                         "Unknown\"~\"!unknown Unknown\"{\"!unknown Unknown\"}\"!unknown Eof\"\""},
      {"nul and control bytes", std::string_view("\0\x1F\x7F", 3),
       "Unknown\"\\x00\"!unknown Unknown\"\\x1F\"!unknown Unknown\"\\x7F\"!unknown Eof\"\""},
      {"utf-8 e acute", "\xC3\xA9", "Unknown\"\\xC3\"!unknown Unknown\"\\xA9\"!unknown Eof\"\""},
      {"utf-8 no-break space", "\xC2\xA0x", "Unknown\"\\xC2\"!unknown [NonBreakingSpaces 1]Identifier\"x\" Eof\"\""},
  });
}

// The mark counts only when its three bytes are complete and open the text. Anywhere else, or cut
// to two bytes, they are unknown bytes one by one.
TEST(Tokenizer, ByteOrderMarkAtTheStartIsTrivia) {
  run_cases({
      {"bom then code", "\xEF\xBB\xBFlibrary ieee;",
       "[ByteOrderMark 1]Keyword(Library)\"library\" [Spaces 1]Identifier\"ieee\" SemiColon\";\" Eof\"\""},
      {"bom alone", "\xEF\xBB\xBF", "[ByteOrderMark 1]Eof\"\""},
      {"bom then trivia", "\xEF\xBB\xBF\r\nx", "[ByteOrderMark 1,CrLfs 1]Identifier\"x\" Eof\"\""},
      {"bom elsewhere stays unknown", "x\xEF\xBB\xBF",
       "Identifier\"x\" Unknown\"\\xEF\"!unknown Unknown\"\\xBB\"!unknown Unknown\"\\xBF\"!unknown Eof\"\""},
      {"partial bom", "\xEF\xBB", "Unknown\"\\xEF\"!unknown Unknown\"\\xBB\"!unknown Eof\"\""},
  });
}

TEST(Tokenizer, EofComesOnceThenNothing) {
  Tokenizer tokenizer("a", VhdlRevision::Vhdl2008);
  std::optional<LexedToken> a = next_token(tokenizer);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->kind, TokenKind::Identifier);
  std::optional<LexedToken> eof = next_token(tokenizer);
  ASSERT_TRUE(eof);
  EXPECT_EQ(eof->kind, TokenKind::Eof);
  EXPECT_EQ(eof->text_view(), "");
  // The loops that drain a tokenizer stop at this empty result, so it must come after Eof and keep
  // coming when asked again.
  EXPECT_FALSE(next_token(tokenizer));
  EXPECT_FALSE(next_token(tokenizer));
}

TEST(Tokenizer, TokenTextsAreInterned) {
  std::vector<LexedToken> tokens = lex("abc end END abc ; ;");
  ASSERT_EQ(tokens.size(), 7u);
  EXPECT_EQ(tokens[0].text, tokens[3].text);
  EXPECT_EQ(tokens[4].text, tokens[5].text);
  // Symbols stand for exact bytes. Both words are the keyword End, yet they have different
  // symbols, so a keyword has to be recognised by its kind and not by its symbol.
  EXPECT_NE(tokens[1].text, tokens[2].text);
  EXPECT_EQ(tokens[1].text, intern("end"));
  EXPECT_EQ(tokens[2].text, intern("END"));
  EXPECT_EQ(tokens[6].text, intern(""));
}

// The formatted words are what show_diagnostic puts after "unterminated"; the name is the
// enumerator's own spelling.
TEST(Tokenizer, UnterminatedKindForms) {
  EXPECT_EQ(format_unterminated_kind(UnterminatedKind::StringLiteral), "string literal");
  EXPECT_EQ(format_unterminated_kind(UnterminatedKind::BasedLiteral), "based literal");
  EXPECT_EQ(format_unterminated_kind(UnterminatedKind::ExtendedIdentifier), "extended identifier");
  EXPECT_EQ(format_unterminated_kind(UnterminatedKind::BlockComment), "block comment");
  EXPECT_EQ(unterminated_kind_name(UnterminatedKind::BlockComment), "BlockComment");
}

}  // namespace
}  // namespace treelex
