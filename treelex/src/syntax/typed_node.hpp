// The base of the typed node accessors (syntax/node_accessors.hpp): a syntax node seen as
// one kind, none when it is of another. Its slot look-ups read the arena's child entries
// directly and give none for a slot the node does not fill (a parse that recovered from an
// error leaves slots empty), so accessors chain without checks in between.
#pragma once

#include "syntax/children.hpp"

#include <cstddef>
#include <utility>

namespace treelex::ast {

/// The ranges that repeated slots give.
template <class Typed>
using NodeRange = ChildRange<child_filter::NodesOf<Typed>>;
using NodeSetRange = ChildRange<child_filter::NodesIn<>>;
using TokenRange = ChildRange<child_filter::TokensOf>;
using TokenSetRange = ChildRange<child_filter::TokensIn>;

template <NodeKind Kind>
class TypedNode {
 public:
  static constexpr NodeKind kind = Kind;

  /// The none node.
  TypedNode() = default;
  /// The node seen as this kind: none when it is none or of another kind.
  explicit TypedNode(SyntaxNode node) : node_(std::move(node)) {
    if (node_ && node_.kind() != Kind) node_ = SyntaxNode();
  }

  static bool can_cast(NodeKind k) { return k == Kind; }
  bool is_none() const { return node_.is_none(); }
  explicit operator bool() const { return static_cast<bool>(node_); }
  const SyntaxNode& syntax() const& { return node_; }
  SyntaxNode syntax() && { return std::move(node_); }

  friend bool operator==(const TypedNode& a, const TypedNode& b) { return a.node_ == b.node_; }

 protected:
  template <class Typed>
  Typed node_slot() const {
    return Typed(child_node(node_, Typed::kind));
  }
  /// The `skip`-th child node (from 0) whose kind is in `kinds`: slots that accept the
  /// same kinds are told apart by their order.
  SyntaxNode node_slot(const NodeKindSet& kinds, std::size_t skip = 0) const {
    if (skip == 0) return child_node(node_, kinds);
    return NodeSetRange(node_, {&kinds}).nth(skip);
  }
  SyntaxToken token_slot(TokenKind k) const { return child_token(node_, k); }
  SyntaxToken token_slot(const TokenKindSet& kinds) const { return child_token(node_, kinds); }
  template <class Typed>
  NodeRange<Typed> node_slots() const {
    return {node_, {Typed::kind}};
  }
  NodeSetRange node_slots(const NodeKindSet& kinds) const { return {node_, {&kinds}}; }
  TokenRange token_slots(TokenKind k) const { return {node_, {k}}; }
  TokenSetRange token_slots(const TokenKindSet& kinds) const { return {node_, {&kinds}}; }

 private:
  SyntaxNode node_;
};

/// `node` seen as `Typed`: none when it is none or of another kind.
template <class Typed>
Typed cast(SyntaxNode node) {
  return Typed(std::move(node));
}

}  // namespace treelex::ast
