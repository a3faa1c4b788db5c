// Stop points of error recovery and the first sets, follow sets and nullability derived
// from the node layouts. First sets of all kinds are computed once, on first use.
#include "parser/error_recovery.hpp"

#include <bitset>

namespace treelex {

namespace {

using Visited = std::bitset<node_kind_count>;

// Declared ahead because the walk is mutually recursive: a kind leads to its layout, the layout to
// its slots or choices, and those to further kinds.
void add_node_first(NodeKind kind, Visited& visited, TokenSet& out);

// A sequence contributes its slots in order up to and including the first slot that is
// not optional; the slots' own nullability is not consulted.
void add_slot_first(const LayoutSlot& slot, Visited& visited, TokenSet& out) {
  for (TokenKind t : slot.token_kinds) out.insert(t);
  for (NodeKind n : slot.node_kinds) add_node_first(n, visited, out);
}

void add_layout_first(const NodeLayout& layout, Visited& visited, TokenSet& out) {
  switch (layout.shape) {
    case LayoutShape::Sequence:
      for (const LayoutSlot& slot : layout.slots) {
        add_slot_first(slot, visited, out);
        if (!slot.optional) break;
      }
      break;
    case LayoutShape::SeparatedList:
      // A list begins with an element, so the separator adds nothing to the first set.
      add_slot_first(layout.element(), visited, out);
      break;
    case LayoutShape::Choice:
      for (NodeKind n : layout.choices) add_node_first(n, visited, out);
      break;
  }
}

// A kind met a second time in one computation contributes nothing; the result is then
// the union of the direct first tokens of every kind reachable through first positions.
void add_node_first(NodeKind kind, Visited& visited, TokenSet& out) {
  const auto value = static_cast<std::uint16_t>(kind);
  // The range test must come first, since `std::bitset::test` throws for a position beyond its
  // size. The visited test ends the recursion for kinds that can begin with themselves.
  if (value >= node_kind_count || visited.test(value)) return;
  visited.set(value);
  add_layout_first(layout_of(kind), visited, out);
}

struct FirstSets {
  std::array<TokenSet, node_kind_count> sets;
  FirstSets() {
    for (std::uint16_t k = 0; k < node_kind_count; ++k) {
      // Each kind needs its own visited set: a kind already marked contributes nothing, so marks
      // left from an earlier kind would leave tokens out of this one's set.
      Visited visited;
      add_node_first(static_cast<NodeKind>(k), visited, sets[k]);
    }
  }
};

const FirstSets& first_sets() {
  // C++ initialises a local static once even when several threads arrive together, and the table
  // is only read afterwards. The constructor must not call `node_first_set`, which would enter
  // this initialisation again; hence the separate recursive walk above.
  static const FirstSets table;
  return table;
}

bool nullable(NodeKind kind, Visited& visited);

// A sequence is nullable only if every slot is optional, which includes a sequence without slots.
// As with first sets, a required slot counts as filled even if its node kind could itself be
// empty.
bool layout_nullable(const NodeLayout& layout, Visited& visited) {
  switch (layout.shape) {
    case LayoutShape::Sequence:
      for (const LayoutSlot& slot : layout.slots) {
        if (!slot.optional) return false;
      }
      return true;
    case LayoutShape::SeparatedList:
      return false;
    case LayoutShape::Choice:
      for (NodeKind n : layout.choices) {
        if (nullable(n, visited)) return true;
      }
      return false;
  }
  return false;
}

bool nullable(NodeKind kind, Visited& visited) {
  const auto value = static_cast<std::uint16_t>(kind);
  // Answering false for a kind seen before loses nothing: a true result ends the whole search at
  // once, so such a kind has either failed already or is still being examined.
  if (value >= node_kind_count || visited.test(value)) return false;
  visited.set(value);
  return layout_nullable(layout_of(kind), visited);
}

bool set_has_any(const TokenSet& set, std::span<const TokenKind> kinds) {
  for (TokenKind t : kinds) {
    if (set.contains(t)) return true;
  }
  return false;
}

}  // namespace

// Every open kind counts, not just the innermost, so a token that an outer construct recovers at
// also stops the skipping. An empty stack gives false.
bool recovery_tokens(std::span<const NodeKind> kinds, TokenKind token) {
  for (NodeKind k : kinds) {
    if (recovery_set(k).contains(token)) return true;
  }
  return false;
}

bool recover_or_report(std::span<const NodeKind> kinds, std::span<const TokenKind> expected,
                       TokenKind token) {
  if (kinds.empty()) return false;
  const NodeLayout& layout = layout_of(kinds.back());
  TokenSet follow;
  switch (layout.shape) {
    case LayoutShape::Sequence: {
      const auto slots = layout.slots;
      std::size_t i = 0;
      while (i < slots.size() && !slot_starts_with_any(slots[i], expected)) ++i;
      // For slots A, optional B, C and D with A expected, i is 0 and the follow set takes the
      // first tokens of B and C, stopping at C because it is required. If no slot matches, i
      // equals the slot count, the loop does not run and the answer is false.
      for (std::size_t j = i + 1; j < slots.size(); ++j) {
        follow.insert_all(slot_first_set(slots[j]));
        if (!slots[j].optional) break;
      }
      break;
    }
    case LayoutShape::SeparatedList:
      // Elements and separators alternate, so what may follow one is the start of the other. The
      // element is tested first and wins if an expected kind could begin both.
      if (slot_starts_with_any(layout.element(), expected)) {
        follow = slot_first_set(layout.separator());
      } else if (slot_starts_with_any(layout.separator(), expected)) {
        follow = slot_first_set(layout.element());
      }
      break;
    case LayoutShape::Choice:
      break;
  }
  return follow.contains(token);
}

const TokenSet& node_first_set(NodeKind kind) {
  // Gives kinds outside the table, such as an unset one, something to refer to, since the function
  // returns a reference.
  static const TokenSet empty;
  const auto value = static_cast<std::uint16_t>(kind);
  return value < node_kind_count ? first_sets().sets[value] : empty;
}

TokenSet slot_first_set(const LayoutSlot& slot) {
  TokenSet out;
  for (TokenKind t : slot.token_kinds) out.insert(t);
  for (NodeKind n : slot.node_kinds) out.insert_all(node_first_set(n));
  return out;
}

// Gives the same answer as looking for `kinds` in `slot_first_set`, but stops at the first match
// and builds no set.
bool slot_starts_with_any(const LayoutSlot& slot, std::span<const TokenKind> kinds) {
  for (TokenKind t : slot.token_kinds) {
    for (TokenKind k : kinds) {
      if (t == k) return true;
    }
  }
  for (NodeKind n : slot.node_kinds) {
    if (set_has_any(node_first_set(n), kinds)) return true;
  }
  return false;
}

// `Parser::finish_rare` relies on this for an empty node with errors recorded since it was opened:
// if the kind is not nullable, those errors are replaced by a single one that expects the node.
bool layout_is_nullable(NodeKind kind) {
  Visited visited;
  return nullable(kind, visited);
}

}  // namespace treelex
