// A tree for a text that holds the same tokens as a parsed one and differs only in the
// white space, comments and keyword case between them. The parser decides by token kinds
// and the texts of non-keywords alone, so such a text parses into the same nodes; only
// positions and trivia move, and they are recomputed here in one pass instead of parsing.
#pragma once

#include "syntax/node.hpp"
#include "syntax/tree_data.hpp"
#include "tokens/token_table.hpp"

#include <cstdint>
#include <span>
#include <utility>

namespace treelex {

/// The tree that parsing `table`'s text would give, built from the nodes of `root`'s tree
/// (`root` must be a root), when `table` holds that tree's tokens in the same order: the
/// same kinds, and the same texts but for the case of keywords. None (and the table is
/// left as it is) when the tokens differ or the table has token diagnostics.
SyntaxNode same_shape_tree(const SyntaxNode& root, TokenTable& table);

/// The nodes of a tree and what its tokens tell the parser, taken out of the tree so that
/// the tree's token records and trivia can go before a new text is tokenised: a large
/// file's two trees then never live at once.
class TreeShape {
 public:
  TreeShape() = default;
  /// A moved-from shape is none.
  TreeShape(TreeShape&& other) noexcept { *this = std::move(other); }
  TreeShape& operator=(TreeShape&& other) noexcept {
    nodes_ = std::move(other.nodes_);
    node_kinds_ = std::move(other.node_kinds_);
    children_ = std::move(other.children_);
    token_links_ = std::move(other.token_links_);
    token_kinds_ = std::move(other.token_kinds_);
    root_ = other.root_;
    taken_ = std::exchange(other.taken_, false);
    return *this;
  }
  explicit operator bool() const { return taken_; }
  /// The number of tokens of the tree the shape was taken from.
  std::size_t token_count() const { return token_kinds_.size(); }
  /// The kind and the text of token `t` of that tree.
  TokenKind token_kind(std::size_t t) const { return token_kinds_[t]; }
  Symbol token_symbol(std::size_t t) const { return token_links_[t].symbol; }

 private:
  friend TreeShape take_tree_shape(SyntaxNode&& root);
  friend SyntaxNode same_shape_tree(TreeShape& shape, TokenTable& table);
  detail::PodArray<detail::NodeRecord> nodes_;
  detail::PodArray<NodeKind> node_kinds_;
  detail::PodArray<std::uint32_t> children_;
  // Per token, its parent and text, packed into the block of the tree's token records.
  struct TokenLink {
    std::uint32_t parent;
    Symbol symbol;
  };
  detail::PodArray<TokenLink> token_links_;
  detail::PodArray<TokenKind> token_kinds_;
  std::uint32_t root_ = 0;
  bool taken_ = false;
};

/// Whether `take_tree_shape` would take the shape of `root`'s tree: `root` is a root and
/// the last handle to its tree.
bool tree_shape_takeable(const SyntaxNode& root);

/// The shape of `root`'s tree, which is freed: only when `tree_shape_takeable(root)`
/// (else none, and `root` is dropped as it is).
TreeShape take_tree_shape(SyntaxNode&& root);

/// `same_shape_tree` over a taken shape, which is used up by the tree made; when none is
/// made the shape is left as it was, so that its tokens can still be read.
SyntaxNode same_shape_tree(TreeShape& shape, TokenTable& table);

/// The run of `was` spaces that begins a token's leading trivia, set to `spaces` (at
/// least 1).
struct GapRespacing {
  std::uint32_t token = 0;
  std::uint64_t was = 1;
  std::uint64_t spaces = 1;
};

/// Rewrites `root`'s tree in place for a text that differs only in the runs of spaces
/// that begin the trivia of the listed tokens (ascending, each once): those runs take the
/// new counts and every later position moves. Refused, with nothing changed, unless `root`
/// is a root and the last handle to its tree, each listed token's trivia begin with a run
/// of `was` spaces, and the text stays below 4 GiB.
bool respace_token_gaps(SyntaxNode& root, std::span<const GapRespacing> edits);

}  // namespace treelex
