// A pre-order walk in child order visits nodes in document order with enclosing nodes
// first; a stable counting sort by kind keeps that order within each kind's run.
#include "document/node_index.hpp"

#include <algorithm>

namespace dulko {

using treelex::SyntaxNode;

NodeKindIndex::NodeKindIndex(const SyntaxNode& root) {
  if (root.is_none()) return;
  // The walk goes by node ids and makes no handle.
  const treelex::TreeView view(root);
  std::vector<std::uint32_t> preorder;
  preorder.reserve(view.node_count());
  preorder.push_back(treelex::TreeView::id(root));
  struct Frame {
    std::span<const std::uint32_t> children;
    std::size_t next;
  };
  std::vector<Frame> stack;
  stack.reserve(64);
  stack.push_back({view.children(preorder.back()), 0});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.children.size()) {
      stack.pop_back();
      continue;
    }
    const std::uint32_t entry = top.children[top.next++];
    if (treelex::TreeView::is_token_entry(entry)) continue;
    preorder.push_back(entry);
    stack.push_back({view.children(entry), 0});
  }

  std::size_t kinds = treelex::node_kind_count;
  for (const std::uint32_t node : preorder) kinds = std::max(kinds, static_cast<std::size_t>(view.kind(node)) + 1);
  starts_.assign(kinds + 1, 0);
  for (const std::uint32_t node : preorder) ++starts_[static_cast<std::size_t>(view.kind(node)) + 1];
  for (std::size_t k = 1; k <= kinds; ++k) starts_[k] += starts_[k - 1];
  std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
  ids_.resize(preorder.size());
  for (const std::uint32_t node : preorder) ids_[next[static_cast<std::size_t>(view.kind(node))]++] = node;
  view_ = view;
  handles_ = std::make_unique<Handles>(kinds);
}

std::span<const SyntaxNode> NodeKindIndex::nodes(treelex::NodeKind kind) const {
  const auto k = static_cast<std::size_t>(kind);
  if (k + 1 >= starts_.size() || starts_[k] == starts_[k + 1]) return {};
  std::vector<SyntaxNode>& list = handles_->lists[k];
  std::atomic<bool>& ready = handles_->ready[k];
  if (ready.load(std::memory_order_acquire)) return list;
  const std::lock_guard<std::mutex> lock(handles_->making);
  if (!ready.load(std::memory_order_relaxed)) {
    list.reserve(starts_[k + 1] - starts_[k]);
    for (std::uint32_t i = starts_[k]; i < starts_[k + 1]; ++i) list.push_back(view_.node(ids_[i]));
    ready.store(true, std::memory_order_release);
  }
  return list;
}

}  // namespace dulko
