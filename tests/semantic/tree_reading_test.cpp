// The child nodes the passes read a node into: every child, in order, whether they fit in
// place or not, and the same after the list is copied or moved.
#include "parser/parse.hpp"
#include "semantic/tree_reading.hpp"
#include "syntax/subtree.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace semantic::detail {
namespace {

// The first association list of the design.
SyntaxNode association_list(const treelex::ParseResult& parsed) {
  // All association lists under the root are gathered and the first is returned. A design without
  // one gives a default node, which the test rules out with is_none before it reads children.
  std::vector<SyntaxNode> lists;
  treelex::descendants_of_kind(parsed.root, NodeKind::AssociationList, lists);
  return lists.empty() ? SyntaxNode() : lists.front();
}

std::vector<SyntaxNode> walked_children(const SyntaxNode& node) {
  std::vector<SyntaxNode> out;
  for_each_node(node, [&](const SyntaxNode& child) { out.push_back(child); });
  return out;
}

void expect_same(const NodeList& list, const std::vector<SyntaxNode>& expected) {
  // A size mismatch leaves this helper at once, because the indexed reads below would run past the
  // shorter sequence. It ends only the helper, so the calling test carries on.
  ASSERT_EQ(list.size(), expected.size());
  EXPECT_EQ(list.empty(), expected.empty());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(list[i] == expected[i]) << "child " << i;
  std::size_t i = 0;
  for (const SyntaxNode& child : list) EXPECT_TRUE(child == expected[i++]);
  const std::span<const SyntaxNode> span = list;
  ASSERT_EQ(span.size(), expected.size());
  if (!expected.empty()) {
    EXPECT_TRUE(list.front() == expected.front());
    EXPECT_TRUE(list.back() == expected.back());
  }
}

TEST(TreeReading, NodeChildrenHoldsEveryChildInOrder) {
  // Neighbouring counts such as 5, 6, 7 and 12, 13 show a child lost or repeated when a list grows
  // by one; 40 is far beyond them.
  for (std::size_t count : {1u, 5u, 6u, 7u, 12u, 13u, 40u}) {
    SCOPED_TRACE(count);
    std::string args;
    for (std::size_t i = 0; i < count; ++i) args += (i == 0 ? "" : ", ") + std::to_string(i);
    const std::string text = "entity e is end;\narchitecture a of e is begin\n  assert f(" + args + ") = 0;\nend;\n";
    const treelex::ParseResult parsed = treelex::parse_source(text);
    ASSERT_TRUE(parsed.errors.empty());
    const SyntaxNode list = association_list(parsed);
    ASSERT_FALSE(list.is_none());
    const std::vector<SyntaxNode> expected = walked_children(list);
    ASSERT_EQ(expected.size(), count);
    NodeList children = node_children(list);
    expect_same(children, expected);
    const NodeList copy = children;
    expect_same(copy, expected);
    NodeList moved = std::move(children);
    expect_same(moved, expected);
    // The copy is compared again after its source was moved from, so a copy that shared storage
    // with the source would show here.
    expect_same(copy, expected);
  }
}

}  // namespace
}  // namespace semantic::detail
