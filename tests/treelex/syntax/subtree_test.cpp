// The nodes of one kind below a node, found from the arena's numbering, against a plain
// walk over every handle: the same nodes in the same order, from the root and from inner
// nodes, for kinds that nest (names in names, blocks in blocks) and kinds that do not.
#include "syntax/subtree.hpp"
#include "syntax/tree_view.hpp"

#include "parser/parse.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace treelex {
namespace {

namespace fs = std::filesystem;

// Every node of `kind` below `node`, a node before what it holds, by handles.
std::vector<SyntaxNode> walked_of_kind(const SyntaxNode& node, NodeKind kind) {
  std::vector<SyntaxNode> out;
  std::vector<ChildrenWithTokens> stack;
  stack.push_back(children_with_tokens(node));
  while (!stack.empty()) {
    SyntaxNode child = children_next_node(stack.back());
    if (child.is_none()) {
      stack.pop_back();
      continue;
    }
    if (child.kind() == kind) out.push_back(child);
    stack.push_back(children_with_tokens(child));
  }
  return out;
}

std::vector<TextRange> ranges(const std::vector<SyntaxNode>& nodes) {
  std::vector<TextRange> out;
  for (const SyntaxNode& node : nodes) out.push_back(node_text_range(node));
  return out;
}

void expect_same_as_walk(const SyntaxNode& from, NodeKind kind) {
  std::vector<SyntaxNode> found = {SyntaxNode()};  // what was there stays in front
  descendants_of_kind(from, kind, found);
  ASSERT_FALSE(found.empty());
  EXPECT_TRUE(found.front().is_none());
  found.erase(found.begin());
  const std::vector<SyntaxNode> expected = walked_of_kind(from, kind);
  ASSERT_EQ(found.size(), expected.size()) << node_kind_name(kind);
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_TRUE(found[i] == expected[i]) << node_kind_name(kind) << " #" << i;
  }
  EXPECT_EQ(ranges(descendants_of_kind(from, kind)), ranges(expected));
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Subtree, NodesOfAKindComeAsAWalkFindsThem) {
  // Names hold names (indexes, calls), blocks and generates hold each other, and an
  // expression's operands are expressions: matches inside matches come after them.
  const std::string nested =
      "architecture a of e is\nbegin\n"
      "  b1 : block begin\n    b2 : block begin\n      x <= f(g(h(1)) + y(2)(3));\n"
      "    end block;\n    b3 : block begin z <= (a and (b or (c xor d))); end block;\n"
      "  end block;\n"
      "  g1 : for i in 0 to 3 generate\n    g2 : if i > 1 generate\n      w(i) <= v(i);\n"
      "    end generate;\n  end generate;\nend architecture;\n";
  std::vector<std::string> texts = {nested, "", "entity e is end;", "architecture broken of e is begin x <= ;"};
  for (const auto& entry : fs::directory_iterator(fs::path(DULKO_FIXTURES) / "parser" / "ok")) {
    if (entry.path().extension() == ".vhd") texts.push_back(read_file(entry.path()));
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    const ParseResult parsed = parse_source(text);
    std::set<NodeKind> kinds;
    std::vector<SyntaxNode> starts = {parsed.root};
    std::vector<ChildrenWithTokens> stack = {children_with_tokens(parsed.root)};
    while (!stack.empty()) {
      SyntaxNode child = children_next_node(stack.back());
      if (child.is_none()) {
        stack.pop_back();
        continue;
      }
      kinds.insert(child.kind());
      // Inner starting points: every statement-holding or expression node.
      switch (child.kind()) {
        case NodeKind::DesignUnit:
        case NodeKind::BlockStatement:
        case NodeKind::ProcessStatement:
        case NodeKind::ForGenerateStatement:
        case NodeKind::Name:
        case NodeKind::BinaryExpression:
          starts.push_back(child);
          break;
        default:
          break;
      }
      stack.push_back(children_with_tokens(child));
    }
    for (const SyntaxNode& start : starts) {
      for (const NodeKind kind : kinds) expect_same_as_walk(start, kind);
    }
  }
}

TEST(Subtree, NoneAndLeavesHoldNothing) {
  std::vector<SyntaxNode> out;
  descendants_of_kind(SyntaxNode(), NodeKind::Name, out);
  EXPECT_TRUE(out.empty());
  const ParseResult parsed = parse_source("entity e is end;");
  // The deepest first node has only tokens below it.
  SyntaxNode leaf = parsed.root;
  for (;;) {
    ChildrenWithTokens it = children_with_tokens(leaf);
    SyntaxNode next = children_next_node(it);
    if (next.is_none()) break;
    leaf = next;
  }
  descendants_of_kind(leaf, leaf.kind(), out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(descendants_of_kind(parsed.root, NodeKind::EntityDeclaration).size(), 1u);
}

TEST(Subtree, FirstInSubtreeIsTheSmallestIdBelow) {
  const ParseResult parsed = parse_source(
      "entity e is port (a : in bit); end;\n"
      "architecture rtl of e is signal s : bit; begin\n"
      "  p : process (a) begin if a = '1' then s <= not a; end if; end process;\n"
      "end;\n");
  const TreeView view(parsed.root);
  std::size_t checked = 0;
  // The smallest id in `node`'s subtree, found by a walk of handles; each node is checked.
  const auto smallest_below = [&](const auto& self, const SyntaxNode& node) -> std::uint32_t {
    std::uint32_t smallest = TreeView::id(node);
    ChildrenWithTokens it = children_with_tokens(node);
    for (SyntaxNode child = children_next_node(it); !child.is_none(); child = children_next_node(it)) {
      smallest = std::min(smallest, self(self, child));
    }
    EXPECT_EQ(view.first_in_subtree(TreeView::id(node)), smallest) << node_kind_name(node.kind());
    ++checked;
    return smallest;
  };
  smallest_below(smallest_below, parsed.root);
  EXPECT_GT(checked, 10u);
}

}  // namespace
}  // namespace treelex
