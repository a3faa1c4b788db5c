// Pre-order visits nodes in document order with enclosing nodes first; a stable counting
// sort by kind keeps that order within each kind's run.
#include "document/node_index.hpp"

#include <algorithm>

namespace dulko {

using treelex::SyntaxNode;

NodeKindIndex::NodeKindIndex(const SyntaxNode& root) {
  if (root.is_none()) return;
  // The walk goes by node ids and makes no handle, and it needs no stack: nodes are
  // numbered in post-order, so a node's subtree is the ids from the lowest one in it (its
  // first child's lowest, or itself) up to its own, and its earlier siblings' subtrees
  // fill the ids from its parent's lowest one up to its own lowest. So a node's place in
  // pre-order is its parent's place, plus one, plus the distance between the two lowest
  // ids. One pass up the ids finds the lowest ids, one pass down the places.
  const treelex::TreeView view(root);
  const std::uint32_t root_id = treelex::TreeView::id(root);
  // The first child node of `node`, or none.
  const auto first_child_node = [&view](std::uint32_t node) {
    for (const std::uint32_t entry : view.children(node)) {
      if (!treelex::TreeView::is_token_entry(entry)) return entry;
    }
    return treelex::TreeView::none;
  };
  // The subtree of `root` (not always the whole tree) is the ids from `first` to its own.
  std::uint32_t first = root_id;
  for (std::uint32_t child = first_child_node(first); child != treelex::TreeView::none;
       child = first_child_node(child)) {
    first = child;
  }
  const std::uint32_t count = root_id - first + 1;
  // By id less `first`.
  std::vector<std::uint32_t> lowest(count);
  for (std::uint32_t at = 0; at < count; ++at) {
    const std::uint32_t child = first_child_node(first + at);
    lowest[at] = child == treelex::TreeView::none ? first + at : lowest[child - first];
  }
  std::vector<std::uint32_t> place(count);
  std::vector<std::uint32_t> preorder(count);
  place[count - 1] = 0;
  preorder[0] = root_id;
  for (std::uint32_t at = count - 1; at-- > 0;) {
    const std::uint32_t parent = view.parent(first + at) - first;
    place[at] = place[parent] + 1 + (lowest[at] - lowest[parent]);
    preorder[place[at]] = first + at;
  }
  std::vector<std::uint32_t>().swap(lowest);
  std::vector<std::uint32_t>().swap(place);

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
