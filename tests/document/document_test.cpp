// Building documents: tokens, tool-directive patches, positions, reportable errors and
// the equality of tree nodes.
#include "document/document.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace dulko {
namespace {

using treelex::TokenKind;

// Joins the trivia in front of each token with the token's own text. It reads the tokens and never
// doc.text, so a comparison with the input shows whether the lexer lost or doubled bytes. For a
// patched directive it yields the patched line, which has the same length but other bytes.
std::string rebuild(const Document& doc) {
  std::string out;
  for (const auto& t : doc.tokens) {
    for (const auto& trivia : t.trivia()) {
      if (treelex::is_comment(trivia.kind())) {
        out += trivia.text();
      } else if (trivia.kind() == treelex::TriviaKind::CrLfs) {
        // The count is of line ends, not bytes: a count of 2 stands for four bytes, so the
        // single-byte append below would not do.
        for (std::uint64_t i = 0; i < trivia.count(); ++i) out += "\r\n";
      } else if (trivia.kind() == treelex::TriviaKind::ByteOrderMark) {
        out += "\xEF\xBB\xBF";
      } else {
        // The remaining kinds are runs of one repeated byte, so a count of 3 adds that byte three
        // times.
        out.append(trivia.count(), treelex::trivia_run_byte(trivia.kind()));
      }
    }
    out += t.text();
  }
  return out;
}

// Even an empty text has one token, so code may call tokens.back() without a check.
TEST(Document, EmptyTextHasOnlyTheEndOfFileToken) {
  const Document doc = build_document("");
  ASSERT_EQ(doc.tokens.size(), 1u);
  EXPECT_EQ(doc.tokens[0].kind(), TokenKind::Eof);
  // The grammar asks for a design unit; that is its only complaint.
  ASSERT_EQ(doc.parse_messages.size(), 1u);
  EXPECT_EQ(doc.parse_messages[0], (ParseMessage{"expected DesignUnit", 0}));
  EXPECT_TRUE(doc.directive_patches.empty());
  EXPECT_EQ(doc.root.kind(), treelex::NodeKind::DesignFile);
  EXPECT_EQ(doc.root.offset(), 0u);
  // This check has to precede the position queries below, because the line index is filled on
  // demand and is ready once line_starts() has returned.
  EXPECT_FALSE(doc.line_starts_ready());
  // Lines and columns count from 1, offsets from 0.
  EXPECT_EQ(offset_to_line_col(doc, 0), (std::pair<std::uint64_t, std::uint64_t>{1, 1}));
  EXPECT_EQ(doc.line_starts(), LineStartIndex{0});
  EXPECT_TRUE(doc.line_starts_ready());
}

TEST(Document, TokensCoverTheTextInOrder) {
  // Mixes both line-end styles, a comment, an empty line and trailing blanks, so that rebuild()
  // goes through several trivia kinds. The blanks at the end belong to the end-of-file token,
  // whose text therefore starts at text.size().
  const std::string text =
      "library ieee;\r\nuse ieee.std_logic_1164.all; -- note\n\nentity e is\n  port (a : in bit);\nend;\n  ";
  const Document doc = build_document(text);
  EXPECT_EQ(doc.text, text);
  EXPECT_EQ(rebuild(doc), text);
  for (std::size_t i = 1; i < doc.tokens.size(); ++i) {
    EXPECT_LT(text_start(doc.tokens[i - 1]), text_start(doc.tokens[i]));
  }
  EXPECT_EQ(doc.tokens.back().kind(), TokenKind::Eof);
  EXPECT_EQ(text_start(doc.tokens.back()), text.size());
  EXPECT_TRUE(doc.is_utf8);
  EXPECT_EQ(doc.revision, treelex::VhdlRevision::Vhdl2008);
}

// C3 A9 is a complete UTF-8 sequence, while a lone E9 before a newline is not. The flag turns
// false and the document is built all the same.
TEST(Document, Utf8FlagComesFromTheText) {
  EXPECT_TRUE(build_document("-- caf\xC3\xA9\n").is_utf8);
  EXPECT_FALSE(build_document("-- caf\xE9\n").is_utf8);
}

// The first two bytes of the directive are overwritten with dashes, so "`ifdef SIM" and "--fdef
// SIM" are both ten bytes and later offsets stay valid in the untouched doc.text. The two lost
// bytes are kept in the patch so that the line can be restored.
TEST(Document, StandAloneDirectiveBecomesALineCommentForTheParser) {
  const std::string text = "entity e is\n`ifdef SIM\nend;\n";
  const Document doc = build_document(text);
  EXPECT_EQ(doc.text, text);
  ASSERT_EQ(doc.directive_patches.size(), 1u);
  EXPECT_EQ(doc.directive_patches[0].text, "--fdef SIM");
  EXPECT_EQ(doc.directive_patches[0].replaced_bytes, (std::array<std::uint8_t, 2>{'`', 'i'}));
  for (const auto& t : doc.tokens) EXPECT_NE(t.kind(), TokenKind::ToolDirective);
  // The patched line is trivia of the token after it.
  bool found = false;
  for (const auto& t : doc.tokens) {
    for (const auto& trivia : t.trivia()) {
      if (trivia.kind() == treelex::TriviaKind::LineComment && trivia.text() == "--fdef SIM") found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST(Document, DirectivesThatEndTheirLineArePatched) {
  struct Row {
    const char* name;
    std::string text;
    std::size_t patches;
  };
  const Row rows[] = {
      {"lone backtick", "`\n", 0},
      {"after code on its line", "a; `ifdef X\n", 1},
      {"indented", "  \t`ifdef X\n", 1},
      {"blanks after it", "`endif  \t\r\n", 1},
      {"text after a lone carriage return", "`ifdef X\rentity\n", 0},
      {"vertical tab belongs to the directive", "`ifdef X\v\n", 1},
      {"at the end of the text", "`endif", 1},
      {"two directives", "`if A\nx;\n`endif\n", 2},
      {"after a carriage return line end", "a;\r`else\r\n", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Document doc = build_document(row.text);
    EXPECT_EQ(doc.directive_patches.size(), row.patches);
    EXPECT_EQ(doc.text, row.text);
    // Sizes are compared instead of bytes because a patched line comes back with dashes at its
    // start; a patch that changed the length would show here.
    EXPECT_EQ(rebuild(doc).size(), row.text.size());
    std::size_t directive_tokens = 0;
    for (const auto& t : doc.tokens) directive_tokens += t.kind() == TokenKind::ToolDirective;
    std::size_t directives_in_text = 0;
    for (std::size_t i = 0; i < row.text.size(); ++i) directives_in_text += row.text[i] == '`';
    // Each backtick in these rows starts a directive, which ends up either as a token or as a
    // patch. Two directives give 0 + 2 = 2, the lone backtick gives 1 + 0 = 1.
    EXPECT_EQ(directive_tokens + row.patches, directives_in_text);
  }
}

// The four tokens are a, b, c and end of file. A neighbour that does not exist is returned as a
// none token.
TEST(Document, PreviousAndFollowingTokens) {
  const Document doc = build_document("a b c");
  ASSERT_EQ(doc.tokens.size(), 4u);
  EXPECT_TRUE(previous_token(doc, doc.tokens[0]).is_none());
  EXPECT_TRUE(previous_token(doc, doc.tokens[2]) == doc.tokens[1]);
  EXPECT_TRUE(following_token(doc, doc.tokens[0]) == doc.tokens[1]);
  // The token before the end-of-file token has no follower worth naming.
  EXPECT_TRUE(following_token(doc, doc.tokens[2]).is_none());
  // A token of another tree that starts at the same offset finds the same neighbours.
  const Document other = build_document("x y z");
  // The lookup goes by text offset, not by tree: y starts at offset 2, as b does in doc, so the
  // answer is a.
  EXPECT_TRUE(previous_token(doc, other.tokens[1]) == doc.tokens[0]);
  const Document shifted = build_document(" a b");
  // Here a starts at offset 1, where doc has a blank and no token begins. The answer is none, not
  // the nearest token before it.
  EXPECT_TRUE(previous_token(doc, shifted.tokens[0]).is_none());
}

TEST(Document, ReportableErrorsSkipNeighbouringLines) {
  Document doc = build_document("1\n2\n3\n4\n5\n6\n7\n8\n");
  doc.parse_messages = {{"a", 4}, {"b", 6}, {"c", 10}, {"d", 12}};  // lines 3, 4, 6, 7
  const auto kept = reportable_parse_errors(doc);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]->message, "a");
  EXPECT_EQ(kept[1]->message, "c");
  doc.parse_messages.clear();
  EXPECT_TRUE(reportable_parse_errors(doc).empty());
}

// Four threads may race for the first call on a const document. All must get the same address, so
// the index may be neither built twice nor moved after it is handed out.
TEST(Document, LineStartsAreBuiltOnceAcrossThreads) {
  const Document doc = build_document("a\nb\nc\n");
  std::vector<std::thread> threads;
  // Sized before the threads start, so each one writes its own element without a lock; the
  // elements are read after the joins.
  std::vector<const LineStartIndex*> seen(4);
  for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { seen[i] = &doc.line_starts(); });
  for (auto& t : threads) t.join();
  for (const auto* p : seen) EXPECT_EQ(p, seen[0]);
  // The position after the last newline counts as a line start too, which gives the fourth entry,
  // 6.
  EXPECT_EQ(*seen[0], (LineStartIndex{0, 2, 4, 6}));
  EXPECT_EQ(line_col_to_offset(doc, 3, 1), 4u);
}

TEST(Document, SubtreeTokensOfTheRootAreTheDocumentTokens) {
  // Clean text, recovered syntax errors, stray closing words, a patched directive, nothing.
  const char* texts[] = {
      "entity e is end;\narchitecture a of e is begin end;\n",
      "entity e is port (a : in bit; b : out);\nend;\narchitecture a of e is begin x <= ; end;\n",
      "end end ; ) ( begin\n",
      "`if FOO = \"1\" then\nentity e is end;\n`end if\n",
      "-- only a comment\n",
      "",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Document doc = build_document(text);
    std::vector<treelex::SyntaxToken> tokens;
    subtree_tokens(doc.root, tokens);
    // Stops before the loop when the counts differ, since the loop indexes both lists with the
    // same i.
    ASSERT_EQ(tokens.size(), doc.tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_TRUE(tokens[i] == doc.tokens[i]) << i;
    EXPECT_EQ(doc.tokens.back().kind(), TokenKind::Eof);
    // Patched directive lines read as comments; everything else rebuilds the text.
    if (doc.directive_patches.empty()) {
      EXPECT_EQ(rebuild(doc), text);
    }
  }
}

// Nodes are compared by content, not by identity: two separate builds of one text give equal
// trees, while a single changed name makes the roots differ.
TEST(Document, NodeEquality) {
  const std::string text = "entity e is end;\n";
  const Document a = build_document(text);
  const Document b = build_document(text);
  const Document c = build_document("entity f is end;\n");
  EXPECT_TRUE(syntax_node_eq(a.root, a.root));
  EXPECT_TRUE(syntax_node_eq(a.root, b.root));
  EXPECT_FALSE(syntax_node_eq(a.root, c.root));
  const auto entity_a = treelex::first_child(a.root);
  const auto entity_b = treelex::first_child(b.root);
  // Without this check two none nodes could be compared below, which would prove nothing about
  // entities.
  ASSERT_FALSE(entity_a.is_none());
  EXPECT_TRUE(syntax_node_eq(entity_a, entity_b));
  EXPECT_FALSE(syntax_node_eq(entity_a, a.root));
  // Token 1 is the entity name: e in a and b, f in c.
  EXPECT_TRUE(green_token_eq(a.tokens[1].green(), b.tokens[1].green()));
  EXPECT_FALSE(green_token_eq(a.tokens[1].green(), c.tokens[1].green()));
  // Same text, different trivia: not equal.
  const Document d = build_document("entity  e is end;\n");
  // The name now has two blanks in front of it instead of one. Leading trivia is part of the
  // token's value, so the difference also reaches the root.
  EXPECT_FALSE(green_token_eq(a.tokens[1].green(), d.tokens[1].green()));
  EXPECT_FALSE(syntax_node_eq(a.root, d.root));
}

}  // namespace
}  // namespace dulko
