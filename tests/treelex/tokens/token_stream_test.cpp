// The token stream: bit-string joining, the queue it fills, and the test whether two
// tokens may be written next to each other.
#include "tokens/token_stream.hpp"

#include "token_test_util.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>

namespace treelex {
namespace {

using testing::show_queue;

// Checks joining, the ring buffer and the separator question in turn. The joining tests compare a
// one-line rendering of kinds, trivia and diagnostics, and also write the queue back to text, so a
// lost byte fails even where the kinds are right. The separator tests put rows of token pairs
// through one shared helper. The interner is shared by the whole process, so the test of what is
// left in it compares sizes before and after.
TEST(TokenStream, JoinsBitStringLiterals) {
  const struct {
    const char* name;
    std::string_view input;
    const char* expected;
  } rows[] = {
      {"empty text", "", "Eof\"\""},
      {"hex", " X\"0F\";", "[Spaces 1]BitStringLiteral\"X\\x220F\\x22\" SemiColon\";\" Eof\"\""},
      {"lower case and two-letter specifiers", "x\"1\" UX\"2\" sb\"1\" D\"9\"",
       "BitStringLiteral\"x\\x221\\x22\" [Spaces 1]BitStringLiteral\"UX\\x222\\x22\" "
       "[Spaces 1]BitStringLiteral\"sb\\x221\\x22\" [Spaces 1]BitStringLiteral\"D\\x229\\x22\" Eof\"\""},
      {"with length", "12UX\"F\"", "BitStringLiteral\"12UX\\x22F\\x22\" Eof\"\""},
      {"space before the string", "X \"0F\"", "Identifier\"X\" [Spaces 1]StringLiteral\"\\x220F\\x22\" Eof\"\""},
      {"not a specifier", "Y\"0\" ud\"1\" sd\"1\"",
       "Identifier\"Y\" StringLiteral\"\\x220\\x22\" [Spaces 1]Identifier\"ud\" StringLiteral\"\\x221\\x22\" "
       "[Spaces 1]Identifier\"sd\" StringLiteral\"\\x221\\x22\" Eof\"\""},
      {"length then space", "12X \"1\"",
       "AbstractLiteral\"12\" Identifier\"X\" [Spaces 1]StringLiteral\"\\x221\\x22\" Eof\"\""},
      {"length, space, specifier", "12 X\"1\"",
       "AbstractLiteral\"12\" [Spaces 1]BitStringLiteral\"X\\x221\\x22\" Eof\"\""},
      {"empty bit string", "B\"\"", "BitStringLiteral\"B\\x22\\x22\" Eof\"\""},
      {"unterminated string", "X\"01 ;",
       "BitStringLiteral\"X\\x2201 ;\"!unterminated string literal Eof\"\""},
      {"unterminated with length", "8X\"01",
       "BitStringLiteral\"8X\\x2201\"!unterminated string literal Eof\"\""},
      {"unterminated based length keeps its own diagnostic", "8#1X\"1\"",
       "AbstractLiteral\"8#1X\"!unterminated based literal StringLiteral\"\\x221\\x22\" Eof\"\""},
      {"specifier before a character literal", "X'a'", "Identifier\"X\" Tick\"'\" Identifier\"a\" Tick\"'\" Eof\"\""},
  };
  // A length, a specifier and a string join only when they touch. In 12X "1" the space parts the
  // string from X, so 12 and X stay two tokens as well instead of joining halfway. Where the
  // string is unterminated, the joined token takes over its diagnostic.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TokenQueue queue = parser_from_text(row.input);
    EXPECT_EQ(show_queue(queue), row.expected);
    EXPECT_EQ(testing::rebuild(queue), row.input);
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.back().kind, TokenKind::Eof);
  }
}

TEST(TokenStream, JoinedTextIsInterned) {
  TokenQueue queue = parser_from_text("X\"AB\"");
  EXPECT_EQ(queue[0].text, intern("X\"AB\""));
}

TEST(TokenStream, BuildsFromAQueueThatWrapsAround) {
  Tokenizer tokenizer("a X\"1\" ;", VhdlRevision::Vhdl2008);
  TokenQueue input(5);
  // Two fillers pushed and dropped move the front of the ring to slot 2. The five tokens a, X, the
  // string, the semicolon and Eof then fill slots 2, 3, 4, 0 and 1, so the join has to follow the
  // queue's order and not the order in storage.
  LexedToken filler;
  filler.text = intern("filler");
  input.push_back(filler);
  input.push_back(filler);
  input.drop_front();
  input.drop_front();
  while (std::optional<LexedToken> token = next_token(tokenizer)) input.push_back(std::move(*token));
  ASSERT_EQ(input.size(), 5u);
  // Guards the setup: a queue that had grown would lie unwrapped, and the test would pass without
  // testing the wrap.
  ASSERT_EQ(input.capacity(), 5u);
  TokenQueue out = build_token_stream(std::move(input));
  EXPECT_EQ(show_queue(out), "Identifier\"a\" [Spaces 1]BitStringLiteral\"X\\x221\\x22\" [Spaces 1]SemiColon\";\" Eof\"\"");
}

// The ten are b, o, x and d alone, and b, o and x behind u or s. d takes no prefix, which is why
// ud and sd are refused below.
TEST(BaseSpecifier, MatchesTheTenSpecifiersInAnyCase) {
  for (const char* text : {"b", "o", "x", "d", "ub", "uo", "ux", "sb", "so", "sx", "B", "UX", "sX", "Sb"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(is_base_specifier(text));
  }
  // The last text is the byte 0xD8, which is X (0x58) with its top bit set: folding case by
  // masking with 0x5F would turn it into X and accept it.
  for (const char* text : {"", "y", "ud", "sd", "u", "s", "bx", "uxx", "xb", "\xD8"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(is_base_specifier(text));
  }
}

TEST(TokenQueue, RingBufferKeepsOrderAcrossWrapAround) {
  TokenQueue queue(4);
  auto token = [](const char* text) {
    LexedToken t;
    t.text = intern(text);
    t.kind = TokenKind::Identifier;
    return t;
  };
  queue.push_back(token("a"));
  queue.push_back(token("b"));
  queue.push_back(token("c"));
  EXPECT_EQ(queue.pop_front().text_view(), "a");
  queue.push_back(token("d"));
  queue.push_back(token("e"));  // wraps to slot 0
  EXPECT_EQ(queue.capacity(), 4u);
  ASSERT_EQ(queue.size(), 4u);
  // Indexes count from the front, not from the storage: b sits in slot 1 and e in slot 0, yet they
  // are entries 0 and 3.
  EXPECT_EQ(queue[0].text_view(), "b");
  EXPECT_EQ(queue[3].text_view(), "e");
  EXPECT_EQ(queue.at(4), nullptr);
  queue.push_back(token("f"));  // grows, unwrapping
  EXPECT_GE(queue.capacity(), 5u);
  queue.push_front(token("z"));
  std::string order;
  while (!queue.empty()) order += queue.pop_front().text_view();
  EXPECT_EQ(order, "zbcdef");
}

TEST(TokenQueue, CopiesOwnTheirCommentTexts) {
  TokenQueue queue = parser_from_text("-- one\nx /* two */ y");
  TokenQueue copy = queue;
  // Drops what the source held, so a copy that still pointed at the source's comment texts could
  // not give them back below.
  queue = TokenQueue();
  ASSERT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy[0].leading_trivia[0].text(), "-- one");
  EXPECT_EQ(copy[1].leading_trivia[1].text(), "/* two */");
  EXPECT_EQ(testing::rebuild(copy), "-- one\nx /* two */ y");
}

// One pair of neighbours and whether they need a separator. The kinds stand beside the texts
// because reading the joined text must give back both. The texts are views, so strings built at
// run time must outlive the rows.
struct MergeCase {
  TokenKind left_kind;
  std::string_view left;
  TokenKind right_kind;
  std::string_view right;
  bool expected;
};

void expect_merge_answers(std::span<const MergeCase> rows) {
  for (const MergeCase& row : rows) {
    // Google Test prints the innermost trace first, so entering right before left shows a failing
    // pair in reading order.
    SCOPED_TRACE(row.right);
    SCOPED_TRACE(row.left);
    EXPECT_EQ(tokens_merge_when_joined({row.left_kind, row.left}, {row.right_kind, row.right}, VhdlRevision::Vhdl2008),
              row.expected);
  }
}

TEST(TokensMergeWhenJoined, AnswersWhetherASeparatorIsNeeded) {
  using K = TokenKind;
  // The neighbour decides: 'a' stays a character literal after ( but falls apart after ), where an
  // apostrophe reads as a tick. x before "1" makes a bit-string literal while y does not, and 3
  // before := opens no based literal. A tool directive wants a separator on both sides; without
  // one after it, a semicolon would become part of the directive.
  const MergeCase rows[] = {
      {K::End, "end", K::SemiColon, ";", false},
      {K::LeftPar, "(", K::Identifier, "x", false},
      {K::LeftPar, "(", K::CharacterLiteral, "'a'", false},
      {K::RightPar, ")", K::CharacterLiteral, "'a'", true},
      {K::Identifier, "x", K::SemiColon, ";", false},
      {K::Identifier, "\\ext\\", K::SemiColon, ";", false},
      {K::Identifier, "a", K::Identifier, "b", true},
      {K::AbstractLiteral, "16", K::Identifier, "x", true},
      {K::If, "if", K::Identifier, "x", true},
      {K::Identifier, "x", K::BitStringLiteral, "X\"1\"", true},
      {K::Minus, "-", K::Minus, "-", true},
      {K::LT, "<", K::EQ, "=", true},
      {K::AbstractLiteral, "1", K::Dot, ".", true},
      {K::Identifier, "x", K::Dot, ".", false},
      {K::All, "all", K::Tick, "'", false},
      {K::Identifier, "x", K::StringLiteral, "\"1\"", true},
      {K::Identifier, "y", K::StringLiteral, "\"1\"", false},
      {K::StringLiteral, "\"a\"", K::StringLiteral, "\"b\"", true},
      {K::ToolDirective, "`x", K::SemiColon, ";", true},
      {K::SemiColon, ";", K::ToolDirective, "`x", true},
      {K::Div, "/", K::Times, "*", true},
      {K::Comma, ",", K::Tick, "'", false},
      {K::Identifier, "\\a", K::Comma, ",", true},
      {K::Colon, ":", K::EQ, "=", true},
      {K::Colon, ":", K::Identifier, "x", false},
      {K::Identifier, "s", K::Tick, "'", false},
      {K::AbstractLiteral, "3", K::ColonEq, ":=", false},
  };
  expect_merge_answers(rows);
}

// The test re-reads the joined text, which holds pieces no source had (the string of a
// bit-string literal, a word cut out of a character literal); none of them, nor the two
// texts themselves, may stay behind in the process-wide interner.
TEST(TokensMergeWhenJoined, LeavesNothingInTheInterner) {
  using K = TokenKind;
  // The probe texts are spelled like nothing else in these tests. A text that an earlier test had
  // interned would leave the size unchanged even if the call interned it again.
  const MergeCase rows[] = {
      {K::RightArrow, "=>", K::BitStringLiteral, "x\"5A3C_probe_1\"", false},
      {K::RightArrow, "=>", K::BitStringLiteral, "12ux\"0F_probe_2\"", false},
      {K::Identifier, "left_probe_3", K::CharacterLiteral, "'k'", true},
      {K::Identifier, "left_probe_4", K::Tick, "'", false},
      {K::Minus, "-", K::Minus, "-", true},
      {K::EQ, "=", K::Identifier, "\\ext probe 5\\", false},
  };
  const std::size_t before = Interner::global().size();
  expect_merge_answers(rows);
  EXPECT_EQ(Interner::global().size(), before);
}

// Joined texts longer than the room kept for the usual short pair, and joins that read
// into many more tokens than the answer needs, give the same answers as short ones.
TEST(TokensMergeWhenJoined, AnswersForLongTextsAndLongReads) {
  using K = TokenKind;
  const std::string long_extended = "\\" + std::string(300, 'q') + "\\";
  const std::string long_string = "\"" + std::string(300, '1') + "\"";
  const MergeCase rows[] = {
      // The doubled backslash makes one identifier of the two.
      {K::Identifier, long_extended, K::Identifier, "\\b\\", true},
      {K::Identifier, "\\b\\", K::Identifier, long_extended, true},
      {K::Identifier, long_extended, K::StringLiteral, "\"1\"", false},
      {K::Identifier, long_extended, K::Tick, "'", false},
      {K::Identifier, "x", K::StringLiteral, long_string, true},
      {K::RightArrow, "=>", K::StringLiteral, long_string, false},
      // The open identifier ends inside the string, and the rest reads as many words.
      {K::Identifier, "\\a", K::StringLiteral, "\"b\\ c d e f g h\"", true},
      {K::LeftPar, "(", K::CharacterLiteral, "'a'", false},
  };
  expect_merge_answers(rows);
}

// Both pairs are asked under both revisions, so the answer has to come from the argument and not
// from a fixed revision.
TEST(TokensMergeWhenJoined, UsesTheGivenRevision) {
  // "view" is a keyword only from 2019 on, so joined with what follows it re-tokenizes as
  // a keyword there and no longer matches the identifier it was.
  EXPECT_FALSE(tokens_merge_when_joined({TokenKind::Identifier, "view"}, {TokenKind::Dot, "."}, VhdlRevision::Vhdl2008));
  EXPECT_TRUE(tokens_merge_when_joined({TokenKind::Identifier, "view"}, {TokenKind::Dot, "."}, VhdlRevision::Vhdl2019));
  EXPECT_TRUE(tokens_merge_when_joined({TokenKind::Identifier, "view"}, {TokenKind::Tick, "'"}, VhdlRevision::Vhdl2019));
  EXPECT_FALSE(tokens_merge_when_joined({TokenKind::Identifier, "view"}, {TokenKind::Tick, "'"}, VhdlRevision::Vhdl2008));
}

}  // namespace
}  // namespace treelex
