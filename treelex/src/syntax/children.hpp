// Ranges over the direct children of a syntax node and the first child of a kind. They
// look at the arena's child entries directly, so a child that does not match costs no
// handle; only the children a caller receives are counted handles.
#pragma once

#include "parser/node_kind.hpp"
#include "syntax/node.hpp"
#include "tokens/token_kind.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace treelex {

/// A set of kind values as bits, built at compile time.
template <class Kind, std::size_t Count>
class KindSet {
 public:
  constexpr KindSet() = default;
  constexpr KindSet(std::initializer_list<Kind> kinds) {
    for (Kind k : kinds) {
      const auto v = static_cast<std::size_t>(k);
      bits_[v >> 6] |= std::uint64_t{1} << (v & 63);
    }
  }
  constexpr bool contains(Kind k) const {
    const auto v = static_cast<std::size_t>(k);
    return v < Count && ((bits_[v >> 6] >> (v & 63)) & 1u) != 0;
  }

 private:
  std::array<std::uint64_t, (Count + 63) / 64> bits_{};
};

using NodeKindSet = KindSet<NodeKind, node_kind_count>;
using TokenKindSet = KindSet<TokenKind, token_kind_count>;

namespace detail {

struct ChildAccess {
  static const TreeRef& tree(const SyntaxNode& n) { return n.tree_; }
  static std::uint32_t id(const SyntaxNode& n) { return n.id_; }
};

/// The child entries of a node, as positions [begin, end) in `TreeData::children`.
struct ChildSpan {
  const TreeData* tree = nullptr;
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

inline ChildSpan child_span(const SyntaxNode& node) {
  if (!node) return {};
  const TreeData* tree = ChildAccess::tree(node).get();
  const std::uint32_t id = ChildAccess::id(node);
  const std::uint32_t begin = tree->nodes[id].first_child;
  return {tree, begin, begin + tree->child_count(id)};
}

inline bool entry_is_token(std::uint32_t entry) { return (entry & token_bit) != 0; }
inline std::uint32_t entry_id(std::uint32_t entry) { return entry & ~token_bit; }

}  // namespace detail

/// What a child range yields and which children it passes. `Item` is made from the tree
/// and a child entry; `operator()` decides on an entry without making a handle.
namespace child_filter {

struct All {
  using Item = SyntaxElement;
  bool operator()(const detail::TreeData&, std::uint32_t) const { return true; }
};
struct Nodes {
  using Item = SyntaxNode;
  bool operator()(const detail::TreeData&, std::uint32_t entry) const { return !detail::entry_is_token(entry); }
};
struct Tokens {
  using Item = SyntaxToken;
  bool operator()(const detail::TreeData&, std::uint32_t entry) const { return detail::entry_is_token(entry); }
};
/// Child nodes whose kind is in a set; `Typed` is what is yielded (a `SyntaxNode` or a
/// typed node made from one).
template <class Typed = SyntaxNode>
struct NodesIn {
  using Item = Typed;
  const NodeKindSet* kinds;
  bool operator()(const detail::TreeData& tree, std::uint32_t entry) const {
    return !detail::entry_is_token(entry) && kinds->contains(tree.node_kind(entry));
  }
};
template <class Typed = SyntaxNode>
struct NodesOf {
  using Item = Typed;
  NodeKind kind;
  bool operator()(const detail::TreeData& tree, std::uint32_t entry) const {
    return !detail::entry_is_token(entry) && tree.node_kind(entry) == kind;
  }
};
struct TokensIn {
  using Item = SyntaxToken;
  const TokenKindSet* kinds;
  bool operator()(const detail::TreeData& tree, std::uint32_t entry) const {
    return detail::entry_is_token(entry) && kinds->contains(tree.token_kind(detail::entry_id(entry)));
  }
};
struct TokensOf {
  using Item = SyntaxToken;
  TokenKind kind;
  bool operator()(const detail::TreeData& tree, std::uint32_t entry) const {
    return detail::entry_is_token(entry) && tree.token_kind(detail::entry_id(entry)) == kind;
  }
};

}  // namespace child_filter

namespace detail {

template <class Item>
Item make_child(const TreeRef& tree, std::uint32_t entry) {
  if constexpr (std::is_same_v<Item, SyntaxElement>) {
    if (entry_is_token(entry)) return SyntaxElement(SyntaxToken(tree, entry_id(entry)));
    return SyntaxElement(SyntaxNode(tree, entry));
  } else if constexpr (std::is_same_v<Item, SyntaxToken>) {
    return SyntaxToken(tree, entry_id(entry));
  } else if constexpr (std::is_same_v<Item, SyntaxNode>) {
    return SyntaxNode(tree, entry);
  } else {
    return Item(SyntaxNode(tree, entry));
  }
}

/// Position of the first entry at or after `from` that `filter` passes, or `span.end`.
template <class Filter>
std::uint32_t next_match(const ChildSpan& span, std::uint32_t from, const Filter& filter) {
  while (from < span.end && !filter(*span.tree, span.tree->children[from])) ++from;
  return from;
}

}  // namespace detail

/// The direct children of a node that a filter passes, in source order. The range holds
/// the parent; its iterators point into the range, so they live no longer than it.
template <class Filter>
class ChildRange {
 public:
  using Item = typename Filter::Item;

  class iterator {
   public:
    using iterator_concept = std::forward_iterator_tag;
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    Item operator*() const {
      return detail::make_child<Item>(detail::ChildAccess::tree(range_->parent_), range_->span_.tree->children[pos_]);
    }
    iterator& operator++() {
      pos_ = detail::next_match(range_->span_, pos_ + 1, range_->filter_);
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.at_end(); }
    friend bool operator==(const iterator& a, const iterator& b) { return a.pos_ == b.pos_; }

   private:
    friend class ChildRange;
    bool at_end() const { return pos_ == range_->span_.end; }
    iterator(const ChildRange* range, std::uint32_t pos) : range_(range), pos_(pos) {}
    const ChildRange* range_ = nullptr;
    std::uint32_t pos_ = 0;
  };

  ChildRange(SyntaxNode parent, Filter filter)
      : parent_(std::move(parent)), filter_(filter), span_(detail::child_span(parent_)) {}

  iterator begin() const { return iterator(this, detail::next_match(span_, span_.begin, filter_)); }
  std::default_sentinel_t end() const { return {}; }
  bool empty() const { return detail::next_match(span_, span_.begin, filter_) == span_.end; }
  /// The number of children passed.
  std::size_t size() const {
    std::size_t n = 0;
    for (std::uint32_t p = detail::next_match(span_, span_.begin, filter_); p < span_.end;
         p = detail::next_match(span_, p + 1, filter_)) {
      ++n;
    }
    return n;
  }
  /// The child passed `n`-th (from 0), or none.
  Item nth(std::size_t n) const {
    for (std::uint32_t p = detail::next_match(span_, span_.begin, filter_); p < span_.end;
         p = detail::next_match(span_, p + 1, filter_)) {
      if (n-- == 0) return detail::make_child<Item>(detail::ChildAccess::tree(parent_), span_.tree->children[p]);
    }
    return Item();
  }
  Item first() const { return nth(0); }
  /// The children passed, as a list.
  std::vector<Item> to_vector() const {
    std::vector<Item> out;
    for (Item item : *this) out.push_back(std::move(item));
    return out;
  }
  /// The node whose children these are.
  const SyntaxNode& parent() const { return parent_; }

 private:
  SyntaxNode parent_;
  Filter filter_;
  detail::ChildSpan span_;
};

/// Every child, tokens and nodes, in source order.
inline ChildRange<child_filter::All> children(SyntaxNode node) { return {std::move(node), {}}; }
/// The child nodes, tokens skipped.
inline ChildRange<child_filter::Nodes> child_nodes(SyntaxNode node) { return {std::move(node), {}}; }
/// The child tokens, nodes skipped.
inline ChildRange<child_filter::Tokens> child_tokens(SyntaxNode node) { return {std::move(node), {}}; }
/// The child nodes of `kind`.
inline ChildRange<child_filter::NodesOf<>> child_nodes(SyntaxNode node, NodeKind kind) {
  return {std::move(node), {kind}};
}
/// The child nodes whose kind is in `kinds` (which must outlive the range).
inline ChildRange<child_filter::NodesIn<>> child_nodes(SyntaxNode node, const NodeKindSet& kinds) {
  return {std::move(node), {&kinds}};
}
/// The child tokens of `kind`.
inline ChildRange<child_filter::TokensOf> child_tokens(SyntaxNode node, TokenKind kind) {
  return {std::move(node), {kind}};
}

/// The first child that `filter` passes, or none; no handle is made for the others.
template <class Filter>
typename Filter::Item first_child_where(const SyntaxNode& node, const Filter& filter) {
  const detail::ChildSpan span = detail::child_span(node);
  const std::uint32_t p = detail::next_match(span, span.begin, filter);
  if (p == span.end) return typename Filter::Item();
  return detail::make_child<typename Filter::Item>(detail::ChildAccess::tree(node), span.tree->children[p]);
}

/// The first child node of `kind`, or none (also for a none node).
inline SyntaxNode child_node(const SyntaxNode& node, NodeKind kind) {
  return first_child_where(node, child_filter::NodesOf<>{kind});
}
/// The first child node whose kind is in `kinds`, or none.
inline SyntaxNode child_node(const SyntaxNode& node, const NodeKindSet& kinds) {
  return first_child_where(node, child_filter::NodesIn<>{&kinds});
}
/// The first child token of `kind`, or none.
inline SyntaxToken child_token(const SyntaxNode& node, TokenKind kind) {
  return first_child_where(node, child_filter::TokensOf{kind});
}
/// The first child token whose kind is in `kinds`, or none.
inline SyntaxToken child_token(const SyntaxNode& node, const TokenKindSet& kinds) {
  return first_child_where(node, child_filter::TokensIn{&kinds});
}
/// Whether the node has a child node of `kind`, asked without making a handle.
inline bool has_child_node(const SyntaxNode& node, NodeKind kind) {
  const detail::ChildSpan span = detail::child_span(node);
  return detail::next_match(span, span.begin, child_filter::NodesOf<>{kind}) != span.end;
}

}  // namespace treelex
