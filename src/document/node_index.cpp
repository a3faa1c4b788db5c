// Nodes are numbered as they end, so a subtree is the run of ids that ends at its root,
// and a counting sort by kind over that run keeps each kind in that order. Document order
// differs only where a node encloses others of its kind: it then comes before them.
#include "document/node_index.hpp"

#include <algorithm>

namespace dulko {

using treelex::SyntaxNode;

NodeKindIndex::NodeKindIndex(const SyntaxNode& root) {
  if (root.is_none()) return;
  const treelex::TreeView view(root);
  const std::uint32_t last = treelex::TreeView::id(root);
  const std::uint32_t first = view.first_in_subtree(last);

  // The kinds are read through a plain pointer: the tables written below cannot alias them.
  const treelex::detail::TreeData& tree = *treelex::detail::ChildAccess::tree(root).get();
  const treelex::NodeKind* const kind_of = tree.node_kinds.data();
  std::size_t kinds = treelex::node_kind_count;
  std::vector<std::uint32_t> counts(kinds, 0);
  for (std::uint32_t node = first; node <= last; ++node) {
    const auto k = static_cast<std::size_t>(kind_of[node]);
    if (k >= kinds) {
      kinds = k + 1;
      counts.resize(kinds, 0);
    }
    ++counts[k];
  }
  starts_.assign(kinds + 1, 0);
  for (std::size_t k = 0; k < kinds; ++k) starts_[k + 1] = starts_[k] + counts[k];
  // The counts, spent, become the next free place of each kind.
  std::vector<std::uint32_t>& next = counts;
  for (std::size_t k = 0; k < kinds; ++k) next[k] = starts_[k];
  ids_.resize(last - first + 1);
  for (std::uint32_t node = first; node <= last; ++node) ids_[next[static_cast<std::size_t>(kind_of[node])]++] = node;
  view_ = view;
  handles_ = std::make_unique<Handles>(kinds);
}

bool NodeKindIndex::encloses_its_kind(std::size_t k) const {
  // A node that starts no later than the node of its kind before it encloses that node.
  std::uint32_t last_start = 0;
  for (std::uint32_t i = starts_[k]; i < starts_[k + 1]; ++i) {
    const std::uint32_t start = view_.first_token(ids_[i]);
    if (i != starts_[k] && start <= last_start) return true;
    last_start = start;
  }
  return false;
}

void NodeKindIndex::put_in_document_order(std::size_t k) const {
  // The nodes that a node encloses are the run's last ones that start at or after it: the
  // finished subtrees are kept as linked blocks, and a node takes the blocks it encloses
  // after itself.
  struct Block {
    std::uint32_t head;
    std::uint32_t tail;
    std::uint32_t start;
  };
  const std::span<std::uint32_t> run(ids_.data() + starts_[k], starts_[k + 1] - starts_[k]);
  std::vector<Block> blocks;
  std::vector<std::uint32_t> link(run.size(), 0);
  for (std::uint32_t i = 0; i < run.size(); ++i) {
    const std::uint32_t start = view_.first_token(run[i]);
    std::size_t enclosed = blocks.size();
    while (enclosed > 0 && blocks[enclosed - 1].start >= start) --enclosed;
    Block block{i, i, start};
    for (std::size_t b = enclosed; b < blocks.size(); ++b) {
      link[block.tail] = blocks[b].head;
      block.tail = blocks[b].tail;
    }
    blocks.resize(enclosed);
    blocks.push_back(block);
  }
  std::vector<std::uint32_t> ordered;
  ordered.reserve(run.size());
  for (const Block& block : blocks) {
    for (std::uint32_t i = block.head;; i = link[i]) {
      ordered.push_back(run[i]);
      if (i == block.tail) break;
    }
  }
  std::copy(ordered.begin(), ordered.end(), run.begin());
}

std::span<const SyntaxNode> NodeKindIndex::nodes(treelex::NodeKind kind) const {
  const auto k = static_cast<std::size_t>(kind);
  if (k + 1 >= starts_.size() || starts_[k] == starts_[k + 1]) return {};
  std::vector<SyntaxNode>& list = handles_->lists[k];
  std::atomic<bool>& ready = handles_->ready[k];
  if (ready.load(std::memory_order_acquire)) return list;
  const std::lock_guard<std::mutex> lock(handles_->making);
  if (!ready.load(std::memory_order_relaxed)) {
    if (encloses_its_kind(k)) put_in_document_order(k);
    list.reserve(starts_[k + 1] - starts_[k]);
    for (std::uint32_t i = starts_[k]; i < starts_[k + 1]; ++i) list.push_back(view_.node(ids_[i]));
    ready.store(true, std::memory_order_release);
  }
  return list;
}

}  // namespace dulko
