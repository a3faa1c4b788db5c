// Token records ignore exactly white space, line breaks and keyword case.
#include "verify/verify_tokens.hpp"

#include <gtest/gtest.h>

#include "document/document.hpp"
#include "document/same_shape_document.hpp"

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
      // Several commented tokens, equal, and then with one comment or one text changed.
      {"-- a\nentity e is -- b\nend e; -- c\n", "-- a\nentity e is  -- b\nEND e;  -- c\n"},
      {"-- a\nentity e is -- b\nend e; -- c\n", "-- a\nentity e is -- b\nend e; -- d\n"},
      {"-- a\nentity e is -- b\nend e; -- c\n", "-- a\nentity e is -- b\nend E; -- c\n"},
      // As many comments, held by other tokens.
      {"entity e -- b\nis end e;", "entity e is -- b\nend e;"},
      {"entity /* x */ e is end e;", "entity e /* x */ is end e;"},
      {"entity e is /* x */ /* y */ end e;", "entity e is /* x */ end /* y */ e;"},
      // Comments on lines of their own, after breaks and indentation.
      {"entity e is\n  -- b\n  -- c\nend e;", "entity e is\n-- b\n\n    -- c\n  end e;"},
      {"entity e is -- b\n  -- c\nend e;", "entity e is\n  -- b\n  -- c\nend e;"},
  };
  for (const auto& [a, b] : cases) {
    SCOPED_TRACE(std::string(a) + " | " + b);
    const Document da = build_document(a);
    const Document db = build_document(b);
    EXPECT_EQ(compare_tokens(da.tokens, db.tokens), compare_token_records(verify_tokens(da.tokens), verify_tokens(db.tokens)));
  }
}

// A printed text whose tree is built from the input's shape compares by its comments
// alone, with the same answers.
TEST(VerifyTokensTest, ShapeBuiltComparisonAgreesWithRecords) {
  const std::pair<const char*, const char*> cases[] = {
      {"entity e is end e;", "ENTITY e IS\n  END e;\n"},
      {"entity e is end e; /* a\r\nb */\n", "entity e is\nend e; /* a\nb */\n"},
      {"entity e is end e; -- c   \n", "entity e is\nend e; -- c\n"},
      {"entity e is end e; -- c\n", "entity e is end e;\n-- c\n"},
      {"entity e is end e; -- c\n", "entity e is end e; -- d\n"},
      {"entity e is end e;", "entity e is end e; -- c\n"},
      {"entity e is end e; -- c\n", "entity e is end e;\n"},
      {"-- a\nentity e is -- b\nend e; -- c\n", "-- a\nentity e is  -- b\nEND e;  -- c\n"},
      {"entity e -- b\nis end e;", "entity e is -- b\nend e;"},
      {"entity e is\n  -- b\n  -- c\nend e;", "entity e is\n-- b\n\n    -- c\n  end e;"},
  };
  for (const auto& [a, b] : cases) {
    SCOPED_TRACE(std::string(a) + " | " + b);
    const Document da = build_document(a);
    bool from_shape = false;
    const Document db = build_document_like(da, b, &from_shape);
    ASSERT_TRUE(from_shape);
    EXPECT_EQ(compare_tokens(da.tokens, db.tokens, true),
              compare_token_records(verify_tokens(da.tokens), verify_tokens(db.tokens)));
  }
  // A text with other tokens is parsed, and says so.
  bool from_shape = true;
  const Document da = build_document("entity e is end e;");
  const Document db = build_document_like(da, "entity E is end e;", &from_shape);
  EXPECT_FALSE(from_shape);
  EXPECT_EQ(compare_tokens(da.tokens, db.tokens, from_shape),
            "token 1 changed: Identifier \"e\" [] became Identifier \"E\" []");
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

    // Kept without texts beside the shape of a clean input's tree: the printed tree is
    // built from the shape when the tokens agree, else parsed, and the shape left gives
    // the texts. An input with syntax errors keeps no shape, and its texts.
    std::optional<VerifiedTokens> lean;
    Document spent = build_document(a);
    const bool clean = spent.parse_messages.empty();
    treelex::TreeShape shape = release_syntax_keeping_shape(spent, [&](const treelex::TokenList& tokens, bool kept) {
      EXPECT_EQ(kept, clean);
      lean.emplace(tokens, !kept);
    });
    EXPECT_EQ(static_cast<bool>(shape), clean);
    ASSERT_TRUE(lean);
    const Document printed = build_document_like(shape, b, false);
    EXPECT_EQ(compare_tokens(*lean, shape ? &shape : nullptr, printed.root), expected);
  }
}

// Tokens whose texts differ only in keyword case give the printed tree from the input's
// shape, and the comparison without texts reads the input's from it.
TEST(VerifyTokensTest, LeanInputTokensReadTheirTextsFromTheTreeBuiltOfTheShape) {
  const std::pair<const char*, const char*> cases[] = {
      {"ENTITY e IS -- a\nEND e;", "entity e is\n-- a\nend e;\n"},
      {"entity e is -- a\nend e;", "entity e is -- b\nend e;"},
      {"-- a\nentity e is end e;", "entity e is end e;"},
      {"entity e is end e;", "entity e is end e; -- c\n"},
  };
  for (const auto& [a, b] : cases) {
    SCOPED_TRACE(std::string(a) + " | " + b);
    const std::optional<std::string> expected =
        compare_token_records(verify_tokens(build_document(a).tokens), verify_tokens(build_document(b).tokens));
    std::optional<VerifiedTokens> lean;
    Document spent = build_document(a);
    treelex::TreeShape shape = release_syntax_keeping_shape(
        spent, [&](const treelex::TokenList& tokens, bool kept) { lean.emplace(tokens, !kept); });
    Document printed = build_document_like(shape, b, false);
    // The tree came from the shape, which it used up.
    EXPECT_FALSE(shape);
    EXPECT_TRUE(printed.tokens.empty());
    EXPECT_EQ(compare_tokens(*lean, nullptr, printed.root), expected);
    fill_token_list(printed);
    EXPECT_EQ(compare_tokens(*lean, printed.tokens), expected);
  }
}

// A document whose tree another handle still reads keeps no shape, and its tokens are
// kept with their texts.
TEST(VerifyTokensTest, SharedTreeKeepsNoShapeAndReadsTheTokensWhole) {
  Document spent = build_document("entity e is -- a\nend e;");
  const treelex::SyntaxNode other = spent.root;
  std::optional<VerifiedTokens> kept;
  treelex::TreeShape shape = release_syntax_keeping_shape(spent, [&](const treelex::TokenList& tokens, bool keeps) {
    EXPECT_FALSE(keeps);
    EXPECT_EQ(tokens.size(), treelex::TokenList::whole_tree(other).size());
    kept.emplace(tokens, !keeps);
  });
  EXPECT_FALSE(shape);
  EXPECT_TRUE(spent.tokens.empty());
  const Document printed = build_document("entity E is -- a\nend e;");
  EXPECT_EQ(compare_tokens(*kept, printed.tokens),
            "token 1 changed: Identifier \"e\" [] became Identifier \"E\" []");
}

}  // namespace
}  // namespace dulko
