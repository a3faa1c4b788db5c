// When the parser stops skipping tokens: the recovery token sets of the node kinds, the
// first sets derived from the layouts, the follow test inside the innermost node, and
// whether a kind may be empty. All of it is read-only data shared by every thread.
#pragma once

#include "parser/node_kind.hpp"
#include "parser/node_layout.hpp"
#include "tokens/token_kind.hpp"

#include <array>
#include <cstdint>
#include <span>

namespace treelex {

/// A set of token kinds as a bit set over the 161 kind values.
struct TokenSet {
  std::array<std::uint64_t, 3> bits{};

  constexpr bool contains(TokenKind kind) const {
    const auto v = static_cast<std::uint8_t>(kind);
    return (bits[v >> 6] >> (v & 63)) & 1u;
  }
  constexpr void insert(TokenKind kind) {
    const auto v = static_cast<std::uint8_t>(kind);
    bits[v >> 6] |= std::uint64_t{1} << (v & 63);
  }
  constexpr void insert_all(const TokenSet& other) {
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] |= other.bits[i];
  }
  constexpr bool intersects(const TokenSet& other) const {
    for (std::size_t i = 0; i < bits.size(); ++i) {
      if (bits[i] & other.bits[i]) return true;
    }
    return false;
  }
  constexpr bool empty() const { return (bits[0] | bits[1] | bits[2]) == 0; }
  friend constexpr bool operator==(const TokenSet&, const TokenSet&) = default;
};

/// The recovery set of a node kind (generated table); empty for a value beyond the last
/// kind.
const TokenSet& recovery_set(NodeKind kind);

/// Whether `token` is in the recovery set of any kind on the stack (outermost first).
bool recovery_tokens(std::span<const NodeKind> kinds, TokenKind token);

/// Whether `token` can come right after one of the `expected` kinds inside the innermost
/// node on the stack, judged by that node's layout. False for an empty stack.
bool recover_or_report(std::span<const NodeKind> kinds, std::span<const TokenKind> expected,
                       TokenKind token);

/// The token kinds with which a node of `kind` can begin.
const TokenSet& node_first_set(NodeKind kind);

/// The token kinds with which the content of a slot can begin.
TokenSet slot_first_set(const LayoutSlot& slot);

/// Whether the first set of `slot` holds one of `kinds`.
bool slot_starts_with_any(const LayoutSlot& slot, std::span<const TokenKind> kinds);

/// Whether the layout of `kind` allows a node with no children.
bool layout_is_nullable(NodeKind kind);

}  // namespace treelex
