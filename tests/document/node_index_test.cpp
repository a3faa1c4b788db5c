// The nodes-by-kind index: every node once, in document order, enclosing nodes first.
#include "document/node_index.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "document/document.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

std::size_t count_nodes(const treelex::SyntaxNode& node) {
  std::size_t n = 1;
  auto it = treelex::children_with_tokens(node);
  for (auto c = treelex::children_with_tokens_next(it); !c.is_none(); c = treelex::children_with_tokens_next(it)) {
    if (c.is_node()) n += count_nodes(c.as_node());
  }
  return n;
}

const char* const design =
    "entity e is end;\n"
    "architecture a of e is\n"
    "  signal s : bit;\n"
    "begin\n"
    "  process begin\n"
    "    x := a + b + c;\n"
    "  end process;\n"
    "  process begin\n"
    "  end process;\n"
    "end;\n";

TEST(NodeKindIndex, ListsEveryNodeOnceUnderItsKind) {
  const Document doc = build_document(design);
  const NodeKindIndex index(doc.root);
  EXPECT_EQ(index.size(), count_nodes(doc.root));
  std::size_t total = 0;
  for (std::uint16_t k = 0; k < treelex::node_kind_count; ++k) {
    for (const auto& node : index.nodes(static_cast<NodeKind>(k))) {
      EXPECT_EQ(static_cast<std::uint16_t>(node.kind()), k);
      ++total;
    }
  }
  EXPECT_EQ(total, index.size());
}

TEST(NodeKindIndex, RootIsTheOnlyDesignFile) {
  const Document doc = build_document(design);
  const NodeKindIndex index(doc.root);
  const auto files = index.nodes(NodeKind::DesignFile);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0] == doc.root);
}

TEST(NodeKindIndex, AbsentKindGivesAnEmptyList) {
  const Document doc = build_document(design);
  const NodeKindIndex index(doc.root);
  EXPECT_TRUE(index.nodes(NodeKind::PackageBody).empty());
  EXPECT_TRUE(index.nodes(treelex::unset_node_kind).empty());
  EXPECT_TRUE(NodeKindIndex().nodes(NodeKind::DesignFile).empty());
}

TEST(NodeKindIndex, ListsAreInDocumentOrderWithEnclosingNodesFirst) {
  const Document doc = build_document(design);
  const NodeKindIndex index(doc.root);
  const auto processes = index.nodes(NodeKind::ProcessStatement);
  ASSERT_EQ(processes.size(), 2u);
  EXPECT_LT(processes[0].offset(), processes[1].offset());
  const auto sums = index.nodes(NodeKind::BinaryExpression);
  ASSERT_EQ(sums.size(), 2u);
  // (a + b) + c is the outer node; a + b starts at the same offset inside it.
  EXPECT_EQ(sums[0].offset(), sums[1].offset());
  EXPECT_GT(sums[0].full_len(), sums[1].full_len());
  for (std::uint16_t k = 0; k < treelex::node_kind_count; ++k) {
    const auto list = index.nodes(static_cast<NodeKind>(k));
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].offset(), list[i].offset());
  }
}

// Every node below `node` in pre-order: a node before its children, children in order.
void preorder_walk(const treelex::SyntaxNode& node, std::vector<treelex::SyntaxNode>& out) {
  out.push_back(node);
  auto it = treelex::children_with_tokens(node);
  for (auto c = treelex::children_with_tokens_next(it); !c.is_none(); c = treelex::children_with_tokens_next(it)) {
    if (c.is_node()) preorder_walk(c.as_node(), out);
  }
}

// Each kind's list must be exactly the nodes of that kind in a pre-order walk, for whole
// trees and subtrees, with nesting of one kind, recovered syntax errors and an empty file.
TEST(NodeKindIndex, ListsMatchAPreorderWalkOfTheSubtree) {
  const char* const texts[] = {
      design,
      "",
      "architecture a of e is begin\n"
      "  process begin\n"
      "    if a then if b then if c then x := ((a)); end if; end if; elsif d then end if;\n"
      "    y := f(g(h(1, 2), 3), (4 + 5) * 6);\n"
      "  end process;\n"
      "end;\n",
      "entity e is port (a : in bit;; ) end entity architecture",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Document doc = build_document(text);
    std::vector<treelex::SyntaxNode> all;
    preorder_walk(doc.root, all);
    // The whole tree, and the subtree below each node.
    for (const treelex::SyntaxNode& top : all) {
      std::vector<treelex::SyntaxNode> walked;
      preorder_walk(top, walked);
      const NodeKindIndex index(top);
      ASSERT_EQ(index.size(), walked.size());
      for (std::uint16_t k = 0; k < treelex::node_kind_count; ++k) {
        const auto kind = static_cast<NodeKind>(k);
        std::vector<treelex::SyntaxNode> expected;
        for (const treelex::SyntaxNode& n : walked) {
          if (n.kind() == kind) expected.push_back(n);
        }
        const auto listed = index.nodes(kind);
        ASSERT_EQ(listed.size(), expected.size()) << k;
        for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_TRUE(listed[i] == expected[i]) << k << " " << i;
      }
    }
  }
}

TEST(NodeKindIndex, ThreadsReadingTheSameKindsGetTheSameLists) {
  const Document doc = build_document(design);
  NodeKindIndex index(doc.root);
  const NodeKind kinds[] = {NodeKind::ProcessStatement, NodeKind::BinaryExpression, NodeKind::DesignFile};
  std::vector<std::vector<const treelex::SyntaxNode*>> seen(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&, t] {
      for (const NodeKind kind : kinds) {
        for (const auto& node : index.nodes(kind)) seen[t].push_back(&node);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // One list per kind, made once: every thread reads the same elements.
  ASSERT_EQ(seen[0].size(), 5u);
  for (std::size_t t = 1; t < seen.size(); ++t) EXPECT_EQ(seen[t], seen[0]);
  // A moved index keeps its lists.
  const auto before = index.nodes(NodeKind::ProcessStatement);
  const NodeKindIndex moved = std::move(index);
  const auto after = moved.nodes(NodeKind::ProcessStatement);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after.data(), before.data());
}

}  // namespace
}  // namespace dulko
