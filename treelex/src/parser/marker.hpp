// Markers: the index of a node's `Start` event, open while the node is being parsed and
// completed once its `Finish` is emitted. A completed marker can be wrapped by a later
// node (`precede`), which is how left-recursive constructs are built without
// backtracking.
#pragma once

#include "parser/node_kind.hpp"

#include <cstdint>

namespace treelex {

class Parser;
class CompletedMarker;

/// The marker of an open node.
class Marker {
 public:
  explicit Marker(std::uint64_t index) : index_(index) {}
  std::uint64_t index() const { return index_; }

 private:
  std::uint64_t index_;
};

/// The marker of a node whose `Finish` has been emitted.
class CompletedMarker {
 public:
  explicit CompletedMarker(std::uint64_t index) : index_(index) {}
  std::uint64_t index() const { return index_; }
  /// `parser.precede(*this, kind)`: opens a node of `kind` that will enclose this one.
  Marker precede(Parser& parser, NodeKind kind) const;

 private:
  std::uint64_t index_;
};

}  // namespace treelex
