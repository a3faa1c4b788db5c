// The parser's output: a flat list of events that the tree builder turns into the tree.
// The parser never builds tree records itself.
#pragma once

#include "parser/error.hpp"
#include "parser/node_kind.hpp"
#include "tokens/tokenizer.hpp"

#include <cstdint>
#include <variant>

namespace treelex {

/// A node starts here. `forward_parent` is the distance to the `Start` of the node that
/// encloses this one although it comes later (0: none); `kind` may be `unset_node_kind`.
struct StartEvent {
  std::uint64_t forward_parent = 0;
  NodeKind kind = unset_node_kind;
};

/// The innermost open node ends here.
struct FinishEvent {};

/// A consumed token, whole.
struct TokenEvent {
  LexedToken token;
};

/// An event the tree builder has already taken.
struct TombstoneEvent {};

/// An error recorded here.
struct ErrorEvent {
  ParseErrorKind kind;
};

/// One parse event; the alternatives stand in this order.
using ParseEvent = std::variant<StartEvent, FinishEvent, TokenEvent, TombstoneEvent, ErrorEvent>;

}  // namespace treelex
