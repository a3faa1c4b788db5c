// The token position table against the search over the token list: every offset of texts
// with long comments, runs of short tokens, syntax errors and an empty text.
#include "document/token_positions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "document/document.hpp"

namespace dulko {
namespace {

TEST(TokenPositions, AnswersEveryOffsetAsTheSearchDoes) {
  const char* const texts[] = {
      "",
      "entity e is end;",
      "-- a comment longer than one block of the table, so whole blocks hold no token start\n"
      "architecture a of e is begin x<=a+b*c;end;",
      "a(1)(2)(3);b;;c",
      "entity e is port (a : in bit;; b : out bit); end entity",
      "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nlibrary ieee;",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Document doc = build_document(text);
    const TokenPositions positions(doc.tokens);
    ASSERT_EQ(positions.size(), doc.tokens.size());
    const std::string_view t(text);
    for (std::uint64_t offset = 0; offset <= t.size() + 40; ++offset) {
      EXPECT_EQ(positions.index_at(offset), token_index_at(doc, offset)) << "offset " << offset;
    }
  }
}

TEST(TokenPositions, NeighboursMatchTheDocumentsOwn) {
  const Document doc = build_document("library ieee; use ieee.std_logic_1164.all;\nentity e is end;");
  const TokenPositions positions(doc.tokens);
  for (const treelex::SyntaxToken& token : doc.tokens) {
    EXPECT_EQ(previous_token(doc, &positions, token), previous_token(doc, token));
    EXPECT_EQ(following_token(doc, &positions, token), following_token(doc, token));
    EXPECT_EQ(previous_token(doc, nullptr, token), previous_token(doc, token));
  }
  EXPECT_TRUE(following_token(doc, &positions, doc.tokens[doc.tokens.size() - 2]).is_none());
  EXPECT_TRUE(previous_token(doc, &positions, doc.tokens.front()).is_none());
}

TEST(TokenPositions, TokensOfEitherTreeAreFoundByTheirTextStart) {
  // A token of the list's own tree is found by its id, a token of another tree of the same
  // text by its text start through the table: both give the first token starting there.
  const char* const text = "entity e is port (a : in bit;; b : out bit); end entity;\n-- c\n";
  const Document doc = build_document(text);
  const Document other = build_document(text);
  const TokenPositions positions(doc.tokens);
  ASSERT_EQ(doc.tokens.size(), other.tokens.size());
  for (std::size_t i = 0; i < doc.tokens.size(); ++i) {
    const auto expected = token_index_at(doc, text_start(doc.tokens[i]));
    EXPECT_EQ(positions.index_of(doc.tokens[i]), expected) << i;
    EXPECT_EQ(positions.index_of(other.tokens[i]), expected) << i;
  }
  EXPECT_EQ(TokenPositions().index_of(doc.tokens.front()), std::nullopt);
}

TEST(TokenPositions, EmptyTableFindsNothing) {
  const TokenPositions positions;
  EXPECT_EQ(positions.size(), 0u);
  EXPECT_EQ(positions.index_at(0), std::nullopt);
}

}  // namespace
}  // namespace dulko
