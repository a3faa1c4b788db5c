// The formatter's syntax queries on small parsed texts.
#include "format/layout_queries.hpp"

#include <gtest/gtest.h>

#include "document/document.hpp"
#include "document/leading_comments.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

// Returns the first match in source order, parents before their children, or a none node when the
// kind is absent. Callers that go on to use the result test is_none first.
treelex::SyntaxNode find_kind(const treelex::SyntaxNode& root, NodeKind kind) {
  std::vector<treelex::SyntaxNode> stack{root};
  while (!stack.empty()) {
    treelex::SyntaxNode n = stack.back();
    stack.pop_back();
    if (n.kind() == kind) return n;
    const ElementList children = child_elements(n);
    // The stack pops last in, first out, so children go on in reverse and the leftmost subtree is
    // searched first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (it->is_node()) stack.push_back(it->as_node());
    }
  }
  return {};
}

TEST(SyntaxQueriesTest, PortClauseItems) {
  const Document d = build_document("entity e is port (a : in bit; b : out bit; c : in bit); end;");
  const auto clause = find_kind(d.root, NodeKind::PortClause);
  ASSERT_FALSE(clause.is_none());
  const ElementList children = child_elements(clause);
  std::size_t open = 0;
  while (open < children.size() && !(children[open].is_token() && children[open].as_token().kind() == treelex::TokenKind::LeftPar)) ++open;
  const auto close = find_matching_paren(children, open);
  ASSERT_TRUE(close.has_value());
  SequenceItems items;
  // Both parentheses stay out of the span: it starts after the open one and holds close - open - 1
  // elements.
  split_sequence_items(std::span(children).subspan(open + 1, *close - open - 1), items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].back().as_token().kind(), treelex::TokenKind::SemiColon);
  EXPECT_FALSE(items[2].back().is_token());
  // A semicolon belongs to the item it ends and the last item has none: 2 + 2 + 1 = 5 elements.
  EXPECT_EQ(items.all().size(), 5u);
}

TEST(SyntaxQueriesTest, MatchingParenAmongTokens) {
  const Document d = build_document("entity e is end;");
  // Direct children of the root are no parentheses: nothing matches.
  const ElementList children = child_elements(d.root);
  EXPECT_FALSE(find_matching_paren(children, 0).has_value());
  // An index past the end is answered with no match, so a scan that ran off the list may pass its
  // index on.
  EXPECT_FALSE(find_matching_paren(children, 99).has_value());
}

TEST(SyntaxQueriesTest, LookupKindAndOperators) {
  const Document d = build_document(
      "package body p is function f return bit is begin return a + b; end; procedure q; end;\n"
      "architecture a of e is begin process begin v := x; s <= y ?= z; end process; end;");
  // A subprogram is looked up by its specification, which tells functions from procedures; a
  // process keeps its own kind.
  EXPECT_EQ(lookup_kind(find_kind(d.root, NodeKind::SubprogramBody)), NodeKind::FunctionSpecification);
  EXPECT_EQ(lookup_kind(find_kind(d.root, NodeKind::SubprogramDeclaration)), NodeKind::ProcedureSpecification);
  EXPECT_EQ(lookup_kind(find_kind(d.root, NodeKind::ProcessStatement)), NodeKind::ProcessStatement);
  // The first binary expression in source order is a + b, so this is the class of the plus
  // operator.
  EXPECT_EQ(operator_class(find_kind(d.root, NodeKind::BinaryExpression)), std::optional<std::uint8_t>(4));
  const auto var = find_kind(d.root, NodeKind::SimpleVariableAssignment);
  ASSERT_FALSE(var.is_none());
  EXPECT_EQ(assignment_operator(var).kind(), treelex::TokenKind::ColonEq);
}

TEST(SyntaxQueriesTest, NormalizeLineBreaks) {
  // A lone CR, a CR LF pair and a final CR each become one line feed, three breaks in all.
  EXPECT_EQ(normalize_line_breaks("a\r\r\nb\r"), "a\n\nb\n");
  EXPECT_EQ(normalize_line_breaks("x\r\ny"), "x\ny");
}

}  // namespace
}  // namespace dulko
