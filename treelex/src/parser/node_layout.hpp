// The shape of every node kind: its named child slots, or the element and separator of
// a list. The tables themselves are generated (node_layouts.cpp); this header holds the
// types and the look-ups.
#pragma once

#include "parser/layout_lists.hpp"
#include "parser/node_kind.hpp"
#include "tokens/token_kind.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace treelex {

/// What a layout slot accepts.
enum class SlotAccepts : std::uint8_t {
  Token,      ///< one token kind
  Node,       ///< one node kind
  NodeList,   ///< one of several node kinds
  TokenList,  ///< one of several token kinds
};

/// One named child position of a layout.
struct LayoutSlot {
  std::string_view name;  ///< lower case with underscores ("prefix", "name_tails")
  SlotAccepts accepts;
  bool optional;  ///< zero occurrences allowed
  bool repeated;  ///< several children in a row allowed
  std::span<const NodeKind> node_kinds;    ///< for `Node` and `NodeList`, else empty
  std::span<const TokenKind> token_kinds;  ///< for `Token` and `TokenList`, else empty

  bool accepts_tokens() const {
    return accepts == SlotAccepts::Token || accepts == SlotAccepts::TokenList;
  }
};

/// The three variants of a layout.
enum class LayoutShape : std::uint8_t {
  Sequence,       ///< slots in order
  SeparatedList,  ///< element, separator, element, ...; at least one element
  Choice,         ///< exactly one of a list of node kinds
};

/// The layout of one node kind, or a choice list for the statement and declaration loops.
struct NodeLayout {
  NodeKind kind;  ///< its own kind; `unset_node_kind` for a choice
  LayoutShape shape;
  std::span<const LayoutSlot> slots;   ///< sequence: the slots; list: element, separator
  std::span<const NodeKind> choices;   ///< choice: the alternatives, else empty

  bool is_sequence() const { return shape == LayoutShape::Sequence; }
  bool is_separated_list() const { return shape == LayoutShape::SeparatedList; }
  bool is_choice() const { return shape == LayoutShape::Choice; }
  /// The element slot of a separated list.
  const LayoutSlot& element() const { return slots[0]; }
  /// The separator slot of a separated list.
  const LayoutSlot& separator() const { return slots[1]; }
};

/// The layout of a node kind (constant data). A value that names no kind stops the
/// program.
const NodeLayout& layout_of(NodeKind kind);

/// A named node-kind list as a choice layout.
const NodeLayout& choice_layout(ChoiceList list);

}  // namespace treelex
