// A pre-order walk in child order visits nodes in document order with enclosing nodes
// first, so the lists come out sorted without a sort.
#include "rules/node_index.hpp"

namespace dulko {

using treelex::SyntaxNode;

NodeKindIndex::NodeKindIndex(const SyntaxNode& root) : by_kind_(treelex::node_kind_count) {
  if (root.is_none()) return;
  // Every handle copy changes the tree's count, the main cost of this walk, so tokens are
  // stepped over without handles and each node is copied once (into its list).
  auto list_of = [this](const SyntaxNode& node) -> std::vector<SyntaxNode>& {
    const auto k = static_cast<std::size_t>(node.kind());
    if (k >= by_kind_.size()) by_kind_.resize(k + 1);
    ++count_;
    return by_kind_[k];
  };
  list_of(root).push_back(root);
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.reserve(64);
  stack.emplace_back(root);
  while (!stack.empty()) {
    SyntaxNode node = treelex::children_next_node(stack.back());
    if (node.is_none()) {
      stack.pop_back();
    } else {
      list_of(node).push_back(node);
      stack.emplace_back(std::move(node));
    }
  }
}

std::span<const SyntaxNode> NodeKindIndex::nodes(treelex::NodeKind kind) const {
  const auto k = static_cast<std::size_t>(kind);
  if (k >= by_kind_.size()) return {};
  return by_kind_[k];
}

}  // namespace dulko
