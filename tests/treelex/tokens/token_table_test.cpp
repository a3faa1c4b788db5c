// The token table the parser reads: the tokenizer writes it directly, joining bit-string
// literals as they arrive, and it must hold exactly the tokens that joining the whole
// token list at once gives, laid end to end.
#include "tokens/token_table.hpp"

#include "tokens/token_queue.hpp"
#include "tokens/token_stream.hpp"

#include "../../test_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace treelex {
namespace {

// The bytes of the table, rebuilt from its records and trivia.
std::string rebuild(const TokenTable& table) {
  std::string out;
  for (std::size_t t = 0; t < table.size(); ++t) {
    for (std::size_t i = table.records[t].trivia_begin; i < table.trivia_end(t); ++i) table.trivia[i].append_to(out);
    out += resolve_symbol(table.records[t].symbol);
  }
  return out;
}

// The tokenizer's raw tokens, joined by the pass over the whole list.
TokenTable joined_afterwards(std::string_view text) {
  Tokenizer tokenizer(text, VhdlRevision::Vhdl2008);
  TokenQueue raw;
  while (std::optional<LexedToken> token = next_token(tokenizer)) raw.push_back(std::move(*token));
  return token_table_from_queue(build_token_stream(std::move(raw)));
}

void expect_same_tables(const TokenTable& direct, const TokenTable& from_queue) {
  ASSERT_EQ(direct.size(), from_queue.size());
  for (std::size_t t = 0; t < direct.size(); ++t) {
    SCOPED_TRACE("token " + std::to_string(t));
    EXPECT_EQ(direct.records.offset(t), from_queue.records.offset(t));
    EXPECT_EQ(direct.records[t].symbol, from_queue.records[t].symbol);
    EXPECT_EQ(direct.kind(t), from_queue.kind(t));
    EXPECT_EQ(direct.records[t].trivia_begin, from_queue.records[t].trivia_begin);
  }
  EXPECT_TRUE(direct.trivia == from_queue.trivia);
  ASSERT_EQ(direct.diagnostics.size(), from_queue.diagnostics.size());
  for (std::size_t d = 0; d < direct.diagnostics.size(); ++d) {
    EXPECT_EQ(direct.diagnostics[d].token, from_queue.diagnostics[d].token);
    EXPECT_EQ(direct.diagnostics[d].diagnostic, from_queue.diagnostics[d].diagnostic);
  }
  EXPECT_EQ(direct.text_end, from_queue.text_end);
}

TEST(TokenTable, HoldsTheTokensOfTheWholeListJoin) {
  const std::vector<std::string> texts = {
      "",
      " X\"0F\";",
      "x\"1\" UX\"2\" sb\"1\" D\"9\"",
      "12UX\"F\" 12X \"1\" 12 X\"1\" B\"\"",
      "X\"01 ;",
      "8X\"01",
      "8#1X\"1\"",
      "\xEF\xBB\xBF-- c\r\n  a /* b */ \t\v\f\xA0 b\r\r\n",
      "x /* never closed",
      "signal s : bit := '1'; @ ` directive\n \\ext id\\ 16#FF#e+3",
      "a\n" + std::string(300, ' ') + "-- 1\n-- 2\n-- 3\n-- 4\nb",
      // A token to every byte or two: more than the room first reserved, which grows
      // while tokens are joined and diagnosed on both sides of each step.
      std::string(1000, ';'),
      [] {
        std::string dense;
        for (int i = 0; i < 200; ++i) dense += i % 7 == 0 ? ";(8X\"1\"),x\"2\";$" : ";,(a)&";
        return dense;
      }(),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const TokenTable direct = token_table_from_text(text);
    expect_same_tables(direct, joined_afterwards(text));
    EXPECT_EQ(rebuild(direct), text);
    ASSERT_FALSE(direct.empty());
    EXPECT_EQ(direct.kind(direct.size() - 1), TokenKind::Eof);
    EXPECT_EQ(direct.text_end, text.size());
    // Sized for fewer tokens than come, exactly as many, or more, the table is the same.
    for (const std::size_t expected : {std::size_t{1}, direct.size() / 2 + 1, direct.size(), direct.size() + 100}) {
      SCOPED_TRACE(expected);
      expect_same_tables(token_table_from_text(text, expected), direct);
    }
  }
}

// Short literals are looked up by their bytes before they are interned: texts that differ
// only in length, in a zero byte, or in a byte past the eighth must keep their own texts,
// also when they come again and near the end of the input.
TEST(TokenTable, RepeatedShortLiteralsKeepTheirOwnTexts) {
  using namespace std::string_literals;
  const std::vector<std::string> literals = {
      "'a'", "'\0'"s, "\"\"", "\"\0\""s, "\"\0\0\""s, "\"a\"", "\"a\0\""s, "0", "00", "1_0", "16#F#",
      "\"12345678\"", "\"12345679\"", "\"1234567890abcd\"", "\"1234567890abce\"", "\"1234567890abcdef\"",
      "123456789012345", "1234567890123456", "12345678901234567", "\\x\\", "\\x\\\\y\\",
  };
  std::vector<std::string> expected;
  for (int round = 0; round < 3; ++round) expected.insert(expected.end(), literals.begin(), literals.end());
  // The last literal ends the input, with fewer than 16 bytes after its start.
  expected.push_back("\"\0\""s);
  std::string text;
  for (const std::string& literal : expected) text += "( " + literal;
  const TokenTable table = token_table_from_text(text);
  EXPECT_EQ(rebuild(table), text);
  std::vector<std::string> got;
  for (std::size_t t = 0; t < table.size(); ++t) {
    if (table.kind(t) != TokenKind::LeftPar && table.kind(t) != TokenKind::Eof) {
      got.emplace_back(resolve_symbol(table.records[t].symbol));
    }
  }
  EXPECT_EQ(got, expected);
}

// Longer texts are looked up by a hash of their bytes before they are interned: texts
// that differ in their last byte, in length or in one byte inside keep their own texts,
// the same text keeps its symbol, and so they do when more of them come than the lookup
// keeps at once.
TEST(TokenTable, RepeatedLongTextsKeepTheirOwnTexts) {
  std::vector<std::string> texts = {
      "std_ulogic_vector", "std_ulogic_vectors", "std_ulogic_vectorx", "std_ulogic_xector",
      "\\extended_identifier_name\\", "\"a message of more than sixteen bytes\"",
      "\"a message of more than sixteen byteS\"", "16#0123_4567_89AB_CDEF#",
  };
  for (int i = 0; i < 3000; ++i) texts.push_back("a_generated_name_" + std::to_string(i));
  std::vector<std::string> expected;
  for (int round = 0; round < 2; ++round) expected.insert(expected.end(), texts.begin(), texts.end());
  std::string text;
  for (const std::string& t : expected) text += "( " + t;
  const TokenTable table = token_table_from_text(text);
  EXPECT_EQ(rebuild(table), text);
  std::vector<std::string> got;
  std::vector<Symbol> symbols;
  for (std::size_t t = 0; t < table.size(); ++t) {
    if (table.kind(t) != TokenKind::LeftPar && table.kind(t) != TokenKind::Eof) {
      got.emplace_back(resolve_symbol(table.records[t].symbol));
      symbols.push_back(table.records[t].symbol);
    }
  }
  ASSERT_EQ(got, expected);
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(symbols[i], symbols[i + texts.size()]) << texts[i];
}

TEST(TokenTable, DiagnosticsOfJoinedTokensGoToTheJoinedToken) {
  const TokenTable table = token_table_from_text("a 8X\"01");
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.kind(1), TokenKind::BitStringLiteral);
  ASSERT_EQ(table.diagnostics.size(), 1u);
  EXPECT_EQ(table.diagnostics[0].token, 1u);
  EXPECT_EQ(table.diagnostics[0].diagnostic.location, DiagnosticLocation::Text);
  EXPECT_EQ(table.text_offset(1), 2u);
  EXPECT_EQ(table.end_offset(1), 7u);
}

TEST(TokenTable, AStringJoinedIntoABitStringIsNotInternedOnItsOwn) {
  // Texts no other test interns, so the interner's answers are about these tables alone.
  struct Row {
    const char* text;
    const char* token;   // the text of the token of interest
    const char* string;  // its string literal part
    bool joined;
  };
  const Row rows[] = {
      {"a := X\"7F3A91C2E5\";", "X\"7F3A91C2E5\"", "\"7F3A91C2E5\"", true},
      {"a := 40UX\"91C2E57F3A\";", "40UX\"91C2E57F3A\"", "\"91C2E57F3A\"", true},
      {"a := 12 X\"C2E57F3A91\";", "X\"C2E57F3A91\"", "\"C2E57F3A91\"", true},
      {"a := X \"E57F3A91C2\";", "\"E57F3A91C2\"", "\"E57F3A91C2\"", false},
      {"a := Y\"3A91C2E57F\";", "\"3A91C2E57F\"", "\"3A91C2E57F\"", false},
      {"a := f(b)\"1C2E57F3A9\";", "\"1C2E57F3A9\"", "\"1C2E57F3A9\"", false},
      {"a := X\"\" & not\"2E57F3A91C\";", "\"2E57F3A91C\"", "\"2E57F3A91C\"", false},
      {"a := X\"A91C2E57F3", "X\"A91C2E57F3", "\"A91C2E57F3", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const TokenTable table = token_table_from_text(row.text);
    std::optional<TokenKind> kind;
    for (std::size_t t = 0; t < table.size(); ++t) {
      if (resolve_symbol(table.records[t].symbol) == row.token) kind = table.kind(t);
    }
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(*kind, row.joined ? TokenKind::BitStringLiteral : TokenKind::StringLiteral);
    Symbol symbol = 0;
    EXPECT_EQ(Interner::global().find(row.string, symbol), !row.joined);
    // The tokens are the ones of the join over the whole list (which interns every part).
    expect_same_tables(table, joined_afterwards(row.text));
    EXPECT_EQ(rebuild(table), row.text);
  }
}

// Comment texts live in the table's arena; they must outlive moves of the table, and a
// copy of an item (or a queue made from the table) must own its text once the table is gone.
TEST(TokenTable, CommentTextsSurviveTheTableTheyWereReadInto) {
  std::string text;
  std::vector<std::string> comments;
  // Enough comments to fill several arena chunks, one far larger than a chunk, and empty
  // block and line comments.
  for (int i = 0; i < 3000; ++i) comments.push_back("-- note " + std::to_string(i) + std::string(i % 97, 'x'));
  comments.insert(comments.begin() + 1500, "/*" + std::string(300000, 'b') + "*/");
  comments.push_back("--");
  comments.push_back("/**/");
  for (const std::string& c : comments) text += "a " + c + "\n";
  std::vector<Trivia> copies;
  TokenQueue queue;
  {
    TokenTable table = token_table_from_text(text);
    TokenTable moved = std::move(table);
    EXPECT_EQ(rebuild(moved), text);
    for (const Trivia& item : moved.trivia) {
      if (is_comment(item.kind())) copies.push_back(item);
    }
    queue = parser_from_text(text);
  }
  ASSERT_EQ(copies.size(), comments.size());
  for (std::size_t i = 0; i < copies.size(); ++i) {
    EXPECT_EQ(copies[i].text(), comments[i]);
    EXPECT_EQ(copies[i].kind(), comments[i][0] == '/' ? TriviaKind::BlockComment : TriviaKind::LineComment);
  }
  std::string from_queue;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    queue[i].leading_trivia.append_to(from_queue);
    from_queue += queue[i].text_view();
  }
  EXPECT_EQ(from_queue, text);
}

TEST(TokenTable, FixturesGiveTheTokensOfTheWholeListJoin) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const char* dir : {"tests/fixtures/parser/ok", "tests/fixtures/parser/err"}) {
    for (const auto& e : fs::directory_iterator(fs::path(DULKO_SOURCE_DIR) / dir)) files.push_back(e.path());
  }
  ASSERT_FALSE(files.empty());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string text = dulko::testing::read_file(file);
    const TokenTable direct = token_table_from_text(text);
    expect_same_tables(direct, joined_afterwards(text));
    EXPECT_EQ(rebuild(direct), text);
  }
}

}  // namespace
}  // namespace treelex
