// Walks over everything below a node in document order, and the nodes of one kind below
// it. The walk keeps its own stack, so deep trees (long operator chains) stay off the
// thread's stack.
#pragma once

#include "syntax/node.hpp"
#include "syntax/tree_view.hpp"

#include <algorithm>
#include <cstdint>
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
  if (node.is_none()) return;
  // Nodes are numbered in the order they end, so the nodes below `node` are the ids from
  // its first-ending descendant up to its own: one scan over the records, no handles for
  // what does not match.
  const TreeView view(node);
  const auto lowest = [&](std::uint32_t id) {
    for (;;) {
      std::uint32_t next = TreeView::none;
      for (const std::uint32_t entry : view.children(id)) {
        if (!TreeView::is_token_entry(entry)) {
          next = entry;
          break;
        }
      }
      if (next == TreeView::none) return id;
      id = next;
    }
  };
  const std::uint32_t self = TreeView::id(node);
  const std::uint32_t low = lowest(self);
  const std::size_t first = out.size();
  std::uint32_t previous = TreeView::none;
  bool nested = false;
  for (std::uint32_t id = low; id < self; ++id) {
    if (view.kind(id) != kind) continue;
    // A match that ends after an earlier one it holds must come before it.
    if (previous != TreeView::none && !nested && lowest(id) <= previous) nested = true;
    previous = id;
    out.push_back(view.node(id));
  }
  if (!nested) return;
  // Document order is by where a subtree's ids begin, and a node before the ones it holds.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;  // (lowest id below, id)
  keys.reserve(out.size() - first);
  for (std::size_t i = first; i < out.size(); ++i) {
    const std::uint32_t id = TreeView::id(out[i]);
    keys.emplace_back(lowest(id), id);
  }
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  for (std::size_t i = 0; i < keys.size(); ++i) out[first + i] = view.node(keys[i].second);
}

/// The nodes of `kind` below `node` (the node itself excluded), in document order.
inline std::vector<SyntaxNode> descendants_of_kind(const SyntaxNode& node, NodeKind kind) {
  std::vector<SyntaxNode> out;
  descendants_of_kind(node, kind, out);
  return out;
}

}  // namespace treelex
