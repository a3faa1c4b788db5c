// Token records ignore exactly white space, line breaks and keyword case.
#include "verify/verify_tokens.hpp"

#include <gtest/gtest.h>

#include "document/document.hpp"

namespace dulko {
namespace {

std::optional<std::string> compare(const std::string& a, const std::string& b) {
  const Document da = build_document(a);
  const Document db = build_document(b);
  return compare_token_records(verify_tokens(da.tokens), verify_tokens(db.tokens));
}

TEST(VerifyTokensTest, AllowedChanges) {
  EXPECT_EQ(compare("entity e is end e;", "ENTITY e IS\n  END e;\n"), std::nullopt);
  EXPECT_EQ(compare("entity e is end e; -- c   \n", "entity e is\nend e; -- c\n"), std::nullopt);
  EXPECT_EQ(compare("entity e is end e; /* a\r\nb */\n", "entity e is\nend e; /* a\nb */\n"), std::nullopt);
}

TEST(VerifyTokensTest, IdentifierCaseChangeIsReported) {
  EXPECT_EQ(compare("entity e is end e;", "entity E is end e;"),
            "token 1 changed: Identifier \"e\" [] became Identifier \"E\" []");
}

TEST(VerifyTokensTest, MovedTrailingCommentIsReported) {
  const auto message = compare("entity e is end e; -- c\n", "entity e is end e;\n-- c\n");
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message,
            "token 6 changed: Eof \"\" [\"trailing\" \"-- c\"] became Eof \"\" [\"leading\" \"-- c\"]");
}

TEST(VerifyTokensTest, DroppedTokenChangesTheCount) {
  EXPECT_EQ(compare("entity e is end entity e;", "entity e is end e;"), "token count changed from 8 to 7");
}

TEST(VerifyTokensTest, KeywordsShowTheirName) {
  const Document d = build_document("END");
  const auto records = verify_tokens(d.tokens);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].text, "end");
  EXPECT_EQ(display_token_record(records[0]).rfind("Keyword", 0), 0u);
}

TEST(VerifyTokensTest, StreamingComparisonAgreesWithRecords) {
  const std::pair<const char*, const char*> cases[] = {
      {"entity e is end e;", "ENTITY e IS\n  END e;\n"},
      {"entity e is end e; /* a\r\nb */\n", "entity e is\nend e; /* a\nb */\n"},
      {"entity e is end e;", "entity E is end e;"},
      {"entity e is end e; -- c\n", "entity e is end e;\n-- c\n"},
      {"entity e is end e; -- c\n", "entity e is end e; -- d\n"},
      {"entity e is end e;", "entity e is end e; -- c\n"},
      {"entity e is end entity e;", "entity e is end e;"},
      {"x <= \"Ab\";", "x <= \"ab\";"},
      {"architecture a of e is begin end;", "architecture a of e is begin end architecture;"},
  };
  for (const auto& [a, b] : cases) {
    SCOPED_TRACE(std::string(a) + " | " + b);
    const Document da = build_document(a);
    const Document db = build_document(b);
    EXPECT_EQ(compare_tokens(da.tokens, db.tokens), compare_token_records(verify_tokens(da.tokens), verify_tokens(db.tokens)));
  }
}

// The kept form of the input answers as the records do, after the input's tree is gone.
TEST(VerifyTokensTest, KeptInputTokensAgreeWithRecords) {
  const std::pair<const char*, const char*> cases[] = {
      {"entity e is end e;", "ENTITY e IS\n  END e;\n"},
      {"ENTITY e IS END e;", "entity e is end e;"},
      {"entity e is end e; /* a\r\nb */\n", "entity e is\nend e; /* a\nb */\n"},
      {"entity e is end e;", "entity E is end e;"},
      {"entity e is end e; -- c\n", "entity e is end e;\n-- c\n"},
      {"entity e is end e; -- c\n", "entity e is end e; -- d\n"},
      {"entity e is end e; -- c\n", "entity e is end e;\n"},
      {"entity e is end e;", "entity e is end e; -- c\n"},
      {"-- a\nentity e is -- b\nend e; -- c\n", "-- a\nentity e is  -- b\nend e;  -- c\n"},
      {"entity e is end entity e;", "entity e is end e;"},
      {"x <= \"Ab\";", "x <= \"ab\";"},
      {"x <= X\"Ab\";", "x <= x\"Ab\";"},
      {"architecture a of e is begin end;", "architecture a of e is begin end architecture;"},
      // Tokens with several comments, and commented tokens whose own text changes.
      {"entity e is -- a\n-- b\nend e;", "entity e is -- a\n-- c\nend e;"},
      {"entity e is -- a\n-- b\nend e;", "entity e is\n-- a\n-- b\nEND e;"},
      {"entity e is -- a\n-- b\nend e;", "entity e is -- a\nend e;"},
      {"entity e is -- a\nend e;", "entity e is -- a\n-- b\nend e;"},
      {"x <= -- a\n  Ab;", "x <= -- a\n  ab;"},
      {"x <= -- a\n  Ab; -- b\n", "x <= -- a\n  Ab; -- b\n"},
  };
  for (const auto& [a, b] : cases) {
    SCOPED_TRACE(std::string(a) + " | " + b);
    const Document db = build_document(b);
    std::optional<std::string> expected;
    std::optional<VerifiedTokens> kept;
    {
      Document da = build_document(a);
      expected = compare_token_records(verify_tokens(da.tokens), verify_tokens(db.tokens));
      kept.emplace(da.tokens);
      release_syntax(da);
    }
    EXPECT_EQ(compare_tokens(*kept, db.tokens), expected);
    // Read from the printed text's tree instead of its token list: the same answer.
    EXPECT_EQ(compare_tokens(*kept, db.root), expected);
  }
}

}  // namespace
}  // namespace dulko
