// Markers: an open node's place on the parser's stack of open nodes, and a finished
// node's place among the finished children that wait for their parent. A completed
// marker can be wrapped by a later node (`precede`), which is how left-recursive
// constructs are built without backtracking.
#pragma once

#include "parser/node_kind.hpp"

#include <cstdint>

namespace treelex {

class Parser;
class CompletedMarker;

/// The marker of an open node: its depth among the open nodes, and where its children
/// begin, which tells it from a later node opened at the same depth.
class Marker {
 public:
  Marker(std::uint32_t depth, std::uint32_t child_start) : depth_(depth), child_start_(child_start) {}
  std::uint32_t depth() const { return depth_; }
  std::uint32_t child_start() const { return child_start_; }

 private:
  std::uint32_t depth_;
  std::uint32_t child_start_;
};

/// The marker of a finished node: its place among the children waiting for a parent,
/// and its node id; or, for an empty node, which never reaches the tree, the number of
/// errors recorded before it opened (all a node opened around it needs to know of it).
class CompletedMarker {
 public:
  static CompletedMarker of_node(std::uint32_t position, std::uint32_t node) { return {position, node}; }
  static CompletedMarker of_dropped(std::uint32_t position, std::uint32_t error_start) {
    return {position, error_start | dropped_bit};
  }
  std::uint32_t position() const { return position_; }
  bool is_dropped() const { return (payload_ & dropped_bit) != 0; }
  /// The node of a marker that is not dropped.
  std::uint32_t node() const { return payload_; }
  /// The errors before a dropped node.
  std::uint32_t error_start() const { return payload_ & ~dropped_bit; }
  /// `parser.precede(*this, kind)`: opens a node of `kind` that will enclose this one.
  Marker precede(Parser& parser, NodeKind kind) const;

 private:
  static constexpr std::uint32_t dropped_bit = 0x8000'0000u;
  CompletedMarker(std::uint32_t position, std::uint32_t payload) : position_(position), payload_(payload) {}

  std::uint32_t position_;
  std::uint32_t payload_;
};

}  // namespace treelex
