// The parser's output: a flat list of events that the tree builder turns into the tree.
// The parser never builds tree records itself. Events are small fixed-size records: a
// token event names the token's place in the parser's queue, an error event the error's
// place in the parser's error list, so nothing is copied while parsing.
#pragma once

#include "parser/node_kind.hpp"

#include <cstdint>

namespace treelex {

/// The variants of a parse event, in this order.
enum class EventTag : std::uint8_t {
  Start,      ///< a node starts here
  Finish,     ///< the innermost open node ends here
  Token,      ///< a consumed token goes here
  Tombstone,  ///< an event the tree builder has already taken
  Error,      ///< an error is recorded here
};

/// One parse event: eight bytes, so that the event list (about three events per token)
/// stays a small part of the memory a parse touches.
struct ParseEvent {
  EventTag tag = EventTag::Tombstone;
  /// `Start`: the node's kind, `unset_node_kind` while it is not known.
  NodeKind kind = unset_node_kind;
  union {
    /// `Token`: the token's position in the queue; `Error`: the error's index.
    std::uint32_t payload = 0;
    /// `Start`: the distance to the `Start` of the node that encloses this one although
    /// it comes later; 0 for none.
    std::uint32_t forward_parent;
  };

  static ParseEvent start(NodeKind kind) {
    ParseEvent e;
    e.tag = EventTag::Start;
    e.kind = kind;
    e.forward_parent = 0;
    return e;
  }
  static ParseEvent finish() {
    ParseEvent e;
    e.tag = EventTag::Finish;
    return e;
  }
  static ParseEvent token(std::uint32_t position) {
    ParseEvent e;
    e.tag = EventTag::Token;
    e.payload = position;
    return e;
  }
  static ParseEvent error(std::uint32_t index) {
    ParseEvent e;
    e.tag = EventTag::Error;
    e.payload = index;
    return e;
  }
};

static_assert(sizeof(ParseEvent) == 8);

}  // namespace treelex
