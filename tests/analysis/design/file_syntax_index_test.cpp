// The shared index of the design rules against the handle walks it stands for.
#include "analysis/design/file_syntax_index.hpp"

#include <gtest/gtest.h>

#include "navigation/token_texts.hpp"
#include "syntax/children.hpp"
#include "syntax/subtree.hpp"
#include "../../test_files.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;

// Checks FileSyntaxIndex against plain walks over treelex node and token handles of the same tree.
// index_texts supplies the sources. A Document is built from a source, an index is built over that
// Document, and the two views are compared by position: token number against doc.tokens, indexed
// node lists against descendants_of_kind, declaration texts against lowered token texts. The
// Document stays in scope for as long as its index is queried. The nesting test reads just the
// fixture file and states its expectations directly.
std::string index_fixture() {
  return testing::read_file(std::filesystem::path(DULKO_FIXTURES) / "analysis" / "index" / "nesting.vhd");
}

// Texts whose nodes nest, with syntax errors, with a byte that is not UTF-8, and none.
std::vector<std::string> index_texts() {
  // The second text nests parenthesized names both ways, A(1)(2) and b(c(3)), and its "if then"
  // lacks a condition, so the comparison also runs over a tree with errors. In the third, the
  // bytes C9 and E9 stand alone inside identifiers, which is not valid UTF-8.
  return {
      index_fixture(),
      "architecture a of e is\nbegin\n  process begin\n    x <= A(1)(2) + b(c(3));\n  end process;\n"
      "  if then\nend;\n",
      "entity \xC9t is port (p\xE9 : in bit_vector(3 downto 0)); end;\n",
      "",
  };
}

// Accepts a name with exactly two child nodes, a designator prefix and then one parenthesized
// part, as in b(1). The size test comes first because parts[0] and parts[1] may be read only once
// both exist.
bool is_simple_indexed_name(const SyntaxNode& name) {
  const auto parts = treelex::child_nodes(name).to_vector();
  return parts.size() == 2 && parts[0].kind() == NodeKind::NameDesignatorPrefix &&
         parts[1].kind() == NodeKind::ParenthesizedName;
}

TEST(FileSyntaxIndexTest, TokensAreNumberedInDocumentOrder) {
  for (const std::string& text : index_texts()) {
    const Document doc = build_document(text);
    const FileSyntaxIndex index(doc);
    const treelex::TreeView& view = index.view();
    // Stops here on a mismatch, since the loop uses one number t for both the view and doc.tokens.
    ASSERT_EQ(view.token_count(), doc.tokens.size());
    for (std::uint32_t t = 0; t < doc.tokens.size(); ++t) {
      SCOPED_TRACE(t);
      EXPECT_TRUE(view.token(t) == doc.tokens[t]);
      EXPECT_EQ(view.token_text(t), doc.tokens[t].text());
      EXPECT_EQ(view.token_text_start(t), treelex::token_text_start(doc.tokens[t]));
      EXPECT_EQ(view.token_text_end(t), treelex::token_text_range(doc.tokens[t]).end);
      // The buffer is declared inside the loop and outlives the comparison, so a result that
      // points into it can still be read there.
      std::string scratch;
      EXPECT_EQ(index.lowered(t, scratch), token_text_lower(doc.tokens[t]));
    }
  }
}

TEST(FileSyntaxIndexTest, NodesOfEachKindAsTheHandleWalkFindsThem) {
  const NodeKind kinds[] = {
      NodeKind::EntityDeclaration,       NodeKind::ArchitectureBody,        NodeKind::SignalDeclaration,
      NodeKind::InterfaceObjectDeclaration, NodeKind::VariableDeclaration, NodeKind::ConstantDeclaration,
      NodeKind::AliasDeclaration,        NodeKind::SubtypeDeclaration,      NodeKind::Name,
      NodeKind::SimpleVariableAssignment, NodeKind::ConcurrentSimpleSignalAssignment,
      NodeKind::IfGenerateStatement,     NodeKind::ProcessStatement,        NodeKind::SubprogramBody,
      NodeKind::SequenceOfStatements,    NodeKind::ProcessStatementPart,    NodeKind::SubprogramStatementPart,
  };
  for (const std::string& text : index_texts()) {
    const Document doc = build_document(text);
    const FileSyntaxIndex index(doc);
    const treelex::TreeView& view = index.view();
    for (const NodeKind kind : kinds) {
      SCOPED_TRACE(std::string(treelex::node_kind_name(kind)) + " in: " + text.substr(0, 40));
      // Asserted before the lists are compared: nodes() gives an empty list for a kind that is not
      // indexed, and that would agree with any text that holds no such node.
      ASSERT_TRUE(FileSyntaxIndex::is_indexed(kind));
      std::vector<SyntaxNode> expected = treelex::descendants_of_kind(doc.root, kind);
      // For Name the index lists just the simple indexed form, so the walk's result is cut down to
      // the same form before sizes and positions are compared.
      if (kind == NodeKind::Name) std::erase_if(expected, [](const SyntaxNode& n) { return !is_simple_indexed_name(n); });
      const auto found = index.nodes(kind);
      ASSERT_EQ(found.size(), expected.size());
      for (std::size_t i = 0; i < found.size(); ++i) {
        // An entry holds numbers, not handles. The view turns id, first_token and last_token back
        // into handles, which must equal those of the node at the same place in the walk.
        EXPECT_TRUE(view.node(found[i].id) == expected[i]);
        EXPECT_TRUE(view.token(found[i].first_token) == treelex::node_first_token(expected[i]));
        EXPECT_TRUE(view.token(found[i].last_token) == treelex::last_token(expected[i]));
        EXPECT_EQ(view.node_text_range(found[i].id), treelex::node_text_range(expected[i]));
      }
    }
  }
}

TEST(FileSyntaxIndexTest, NestedNodesComeBeforeWhatTheyHold) {
  const Document doc = build_document(index_fixture());
  const FileSyntaxIndex index(doc);
  const auto generates = index.nodes(NodeKind::IfGenerateStatement);
  ASSERT_EQ(generates.size(), 2u);
  // The second statement starts later and ends earlier than the first, so it lies inside it and
  // the outer one is listed first.
  EXPECT_LT(generates[0].first_token, generates[1].first_token);
  EXPECT_GT(generates[0].last_token, generates[1].last_token);
  // A kind outside the index is answered with an empty list rather than a failure.
  EXPECT_FALSE(FileSyntaxIndex::is_indexed(NodeKind::WaitStatement));
  EXPECT_TRUE(index.nodes(NodeKind::WaitStatement).empty());
}

TEST(FileSyntaxIndexTest, DeclarationTextsAreTheLoweredTokenTexts) {
  const NodeKind kinds[] = {NodeKind::SignalDeclaration,   NodeKind::InterfaceObjectDeclaration,
                            NodeKind::VariableDeclaration, NodeKind::ConstantDeclaration,
                            NodeKind::AliasDeclaration,    NodeKind::SubtypeDeclaration};
  for (const std::string& text : index_texts()) {
    const Document doc = build_document(text);
    const FileSyntaxIndex index(doc);
    for (const NodeKind kind : kinds) {
      const std::vector<SyntaxNode> expected = treelex::descendants_of_kind(doc.root, kind);
      for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(compact_text_lower(expected[i]));
        // A declaration is addressed by its kind and its position among the nodes of that kind, in
        // the order of the handle walk.
        const DeclarationTexts texts = index.declaration(kind, i);
        EXPECT_EQ(texts.compact, compact_text_lower(expected[i]));
        std::vector<treelex::SyntaxToken> tokens;
        subtree_tokens(expected[i], tokens);
        ASSERT_EQ(texts.size(), tokens.size());
        for (std::size_t t = 0; t < tokens.size(); ++t) EXPECT_EQ(texts.text(t), token_text_lower(tokens[t]));
      }
      // One past the last declaration gives empty texts. For a source without declarations of this
      // kind that is position 0.
      EXPECT_TRUE(index.declaration(kind, expected.size()).compact.empty());
    }
  }
}

}  // namespace
}  // namespace dulko
