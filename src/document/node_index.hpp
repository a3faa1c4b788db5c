// Every node of a tree listed under its kind, in document order; built in one walk and
// shared by the rule checks, the selectors and the blank-line pass.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "parser/node_kind.hpp"
#include "syntax/node.hpp"
#include "syntax/tree_view.hpp"

namespace dulko {

/// The nodes of one tree by `NodeKind`, the root included, each once under its own kind.
/// Each list is in document order: ascending offset, an enclosing node before a nested
/// node of the same kind at the same offset. Safe to read from several threads.
class NodeKindIndex {
 public:
  NodeKindIndex() = default;
  /// Indexes every node below and including `root`.
  explicit NodeKindIndex(const treelex::SyntaxNode& root);
  NodeKindIndex(NodeKindIndex&&) noexcept = default;
  NodeKindIndex& operator=(NodeKindIndex&&) noexcept = default;

  /// The nodes of `kind` in document order; empty for a kind that does not occur.
  std::span<const treelex::SyntaxNode> nodes(treelex::NodeKind kind) const;

  /// Number of nodes indexed.
  std::size_t size() const { return ids_.size(); }

 private:
  // All node ids grouped by kind in one array; node kinds are dense 16-bit values, so the
  // start of each kind's run sits in a table by kind (one entry more than kinds). Rules
  // ask for a small share of the kinds, so a kind's handles are made on its first
  // request: on a large file the handles of every node would be the largest table here.
  // A made list is seen through its ready flag; the lock is taken only to make one, so a
  // first request costs no wake-up call into the kernel, as a once-flag's does.
  struct Handles {
    explicit Handles(std::size_t kinds) : ready(kinds), lists(kinds) {}
    std::mutex making;
    std::vector<std::atomic<bool>> ready;
    std::vector<std::vector<treelex::SyntaxNode>> lists;
  };
  // Whether a node of kind `k` encloses another: its run, in the order nodes end in, is
  // then not in document order. Asked on the kind's first request only, as most kinds
  // never are, so the walk over all nodes reads their kinds alone.
  bool encloses_its_kind(std::size_t k) const;
  // Sorts the run of kind `k` from the order nodes end in into document order; called under
  // the lock on the kind's first request, as most nesting kinds are never asked for.
  void put_in_document_order(std::size_t k) const;

  treelex::TreeView view_;
  // Written after construction only by `put_in_document_order`, each kind's run once.
  mutable std::vector<std::uint32_t> ids_;
  std::vector<std::uint32_t> starts_;
  std::unique_ptr<Handles> handles_;
};

}  // namespace dulko
