// Walks over everything below a node in document order, and the nodes of one kind below
// it. The walk keeps its own stack, so deep trees (long operator chains) stay off the
// thread's stack.
#pragma once

#include "syntax/node.hpp"

#include <utility>
#include <vector>

namespace treelex {

/// Calls `visit(element)` for every node and token below `node` (the node itself excluded)
/// in document order, a node before what it holds, until it answers false. Allocates
/// nothing but its walk stack.
template <class Visit>
void visit_subtree(const SyntaxNode& node, Visit&& visit) {
  if (node.is_none()) return;
  std::vector<ChildrenWithTokens> stack;
  stack.push_back(children_with_tokens(node));
  while (!stack.empty()) {
    SyntaxElement child = children_with_tokens_next(stack.back());
    if (child.is_none()) {
      stack.pop_back();
      continue;
    }
    if (!visit(child)) return;
    if (child.is_node()) stack.emplace_back(std::move(child).as_node());
  }
}

/// Calls `visit(token)` for every token below `node` in document order, until it answers
/// false. Allocates nothing but its walk stack.
template <class Visit>
void visit_subtree_tokens(const SyntaxNode& node, Visit&& visit) {
  visit_subtree(node, [&](const SyntaxElement& child) { return !child.is_token() || visit(child.as_token()); });
}

/// Appends every node of `kind` below `node` (the node itself excluded) in document order,
/// descending into matching nodes too.
inline void descendants_of_kind(const SyntaxNode& node, NodeKind kind, std::vector<SyntaxNode>& out) {
  visit_subtree(node, [&](const SyntaxElement& child) {
    if (child.is_node(kind)) out.push_back(child.as_node());
    return true;
  });
}

/// The nodes of `kind` below `node` (the node itself excluded), in document order.
inline std::vector<SyntaxNode> descendants_of_kind(const SyntaxNode& node, NodeKind kind) {
  std::vector<SyntaxNode> out;
  descendants_of_kind(node, kind, out);
  return out;
}

}  // namespace treelex
