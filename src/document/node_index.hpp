// Every node of a tree listed under its kind, in document order; built in one walk and
// shared by the rule checks, the selectors and the blank-line pass.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "parser/node_kind.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// The nodes of one tree by `NodeKind`, the root included, each once under its own kind.
/// Each list is in document order: ascending offset, an enclosing node before a nested
/// node of the same kind at the same offset.
class NodeKindIndex {
 public:
  NodeKindIndex() = default;
  /// Indexes every node below and including `root`.
  explicit NodeKindIndex(const treelex::SyntaxNode& root);

  /// The nodes of `kind` in document order; empty for a kind that does not occur.
  std::span<const treelex::SyntaxNode> nodes(treelex::NodeKind kind) const;

  /// Number of nodes indexed.
  std::size_t size() const { return nodes_.size(); }

 private:
  // All nodes grouped by kind in one array; node kinds are dense 16-bit values, so the
  // start of each kind's run sits in a table by kind (one entry more than kinds).
  std::vector<treelex::SyntaxNode> nodes_;
  std::vector<std::uint32_t> starts_;
};

}  // namespace dulko
