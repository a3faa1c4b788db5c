// A pre-order walk in child order visits nodes in document order with enclosing nodes
// first, so the lists come out sorted without a sort.
#include "rules/node_index.hpp"

namespace dulko {

using treelex::ElementTag;
using treelex::SyntaxElement;
using treelex::SyntaxNode;

NodeKindIndex::NodeKindIndex(const SyntaxNode& root) : by_kind_(treelex::node_kind_count) {
  if (root.is_none()) return;
  auto add = [this](const SyntaxNode& node) {
    const auto k = static_cast<std::size_t>(node.kind());
    if (k >= by_kind_.size()) by_kind_.resize(k + 1);
    by_kind_[k].push_back(node);
    ++count_;
  };
  add(root);
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.emplace_back(treelex::children_with_tokens(root));
  while (!stack.empty()) {
    SyntaxElement child = treelex::children_with_tokens_next(stack.back());
    if (child.tag() == ElementTag::None) {
      stack.pop_back();
    } else if (child.tag() == ElementTag::Node) {
      SyntaxNode node = child.as_node();
      add(node);
      stack.emplace_back(treelex::children_with_tokens(node));
    }
  }
}

std::span<const SyntaxNode> NodeKindIndex::nodes(treelex::NodeKind kind) const {
  const auto k = static_cast<std::size_t>(kind);
  if (k >= by_kind_.size()) return {};
  return by_kind_[k];
}

}  // namespace dulko
