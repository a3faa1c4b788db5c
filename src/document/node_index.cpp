// A pre-order walk in child order visits nodes in document order with enclosing nodes
// first; a stable counting sort by kind keeps that order within each kind's run.
#include "document/node_index.hpp"

#include <algorithm>

namespace dulko {

using treelex::SyntaxNode;

NodeKindIndex::NodeKindIndex(const SyntaxNode& root) {
  if (root.is_none()) return;
  // Every handle copy changes the tree's count, so tokens are stepped over without
  // handles and each node is copied once; it is moved from then on.
  std::vector<SyntaxNode> preorder;
  preorder.push_back(root);
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.reserve(64);
  stack.emplace_back(root);
  while (!stack.empty()) {
    SyntaxNode node = treelex::children_next_node(stack.back());
    if (node.is_none()) {
      stack.pop_back();
    } else {
      preorder.push_back(node);
      stack.emplace_back(std::move(node));
    }
  }

  std::size_t kinds = treelex::node_kind_count;
  for (const SyntaxNode& node : preorder) kinds = std::max(kinds, static_cast<std::size_t>(node.kind()) + 1);
  starts_.assign(kinds + 1, 0);
  for (const SyntaxNode& node : preorder) ++starts_[static_cast<std::size_t>(node.kind()) + 1];
  for (std::size_t k = 1; k <= kinds; ++k) starts_[k] += starts_[k - 1];
  std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
  nodes_.resize(preorder.size());
  for (SyntaxNode& node : preorder) nodes_[next[static_cast<std::size_t>(node.kind())]++] = std::move(node);
}

std::span<const SyntaxNode> NodeKindIndex::nodes(treelex::NodeKind kind) const {
  const auto k = static_cast<std::size_t>(kind);
  if (k + 1 >= starts_.size()) return {};
  return std::span<const SyntaxNode>(nodes_).subspan(starts_[k], starts_[k + 1] - starts_[k]);
}

}  // namespace dulko
