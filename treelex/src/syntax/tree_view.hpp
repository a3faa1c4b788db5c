// The arena of one tree read by ids, for walks over many nodes that make no counted
// handles: a node is named by its id, a token by its id, which is its position in
// document order. Handles are made only for what a caller keeps.
#pragma once

#include "syntax/children.hpp"
#include "syntax/node.hpp"
#include "syntax/tree_data.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace treelex {

/// A read-only view of the tree that a node belongs to. It holds a handle, so the tree
/// lives while the view does.
class TreeView {
 public:
  /// The entry of a child that is a token has this bit set; the rest is the id.
  static constexpr std::uint32_t token_entry_bit = detail::token_bit;

  TreeView() = default;
  explicit TreeView(const SyntaxNode& node)
      : node_(node), tree_(node ? detail::ChildAccess::tree(node).get() : nullptr) {}

  bool is_none() const { return tree_ == nullptr; }
  /// The id of a node of this tree.
  static std::uint32_t id(const SyntaxNode& node) { return detail::ChildAccess::id(node); }

  static bool is_token_entry(std::uint32_t entry) { return (entry & token_entry_bit) != 0; }
  static std::uint32_t entry_id(std::uint32_t entry) { return entry & ~token_entry_bit; }

  /// Nodes are numbered in the order they end: a node's descendants come just before it
  /// and the root is last.
  std::size_t node_count() const { return tree_->nodes.size(); }
  NodeKind kind(std::uint32_t node) const { return tree_->node_kind(node); }
  /// The child entries of a node in source order (see `token_entry_bit`).
  std::span<const std::uint32_t> children(std::uint32_t node) const {
    const std::uint32_t begin = tree_->nodes[node].first_child;
    return {tree_->children.data() + begin, tree_->child_count(node)};
  }
  /// The first child node of `kind`, or `none`.
  std::uint32_t child_node(std::uint32_t node, NodeKind kind) const {
    for (const std::uint32_t entry : children(node)) {
      if (!is_token_entry(entry) && tree_->node_kind(entry) == kind) return entry;
    }
    return none;
  }
  /// The first node of `node`'s subtree to end: its ids run from there to `node`.
  std::uint32_t first_in_subtree(std::uint32_t node) const {
    for (bool deeper = true; deeper;) {
      deeper = false;
      for (const std::uint32_t entry : children(node)) {
        if (is_token_entry(entry)) continue;
        node = entry;
        deeper = true;
        break;
      }
    }
    return node;
  }
  /// The parent of a node, or `none` for the root.
  std::uint32_t parent(std::uint32_t node) const { return tree_->nodes[node].parent; }
  /// The node a token belongs to.
  std::uint32_t token_parent(std::uint32_t token) const { return tree_->tokens[token].parent; }
  /// The first and the last token below a node (nodes are never empty).
  std::uint32_t first_token(std::uint32_t node) const { return tree_->nodes[node].first_token; }
  std::uint32_t last_token(std::uint32_t node) const { return tree_->nodes[node].last_token; }

  std::size_t token_count() const { return tree_->tokens.size(); }
  TokenKind token_kind(std::uint32_t token) const { return tree_->token_kind(token); }
  /// The token's text exactly as written, and its symbol.
  std::string_view token_text(std::uint32_t token) const { return resolve_symbol(tree_->tokens[token].symbol); }
  Symbol token_symbol(std::uint32_t token) const { return tree_->tokens[token].symbol; }
  /// The token's leading trivia in source order.
  std::span<const Trivia> token_trivia(std::uint32_t token) const { return tree_->token_trivia(token); }
  /// Where the token's leading trivia starts.
  std::uint64_t token_offset(std::uint32_t token) const { return tree_->token_offset(token); }
  /// Where the token's text starts, after its leading trivia.
  std::uint64_t token_text_start(std::uint32_t token) const {
    return token_text_end(token) - token_text(token).size();
  }
  /// Where the token's text ends.
  std::uint64_t token_text_end(std::uint32_t token) const { return tree_->token_end(token); }
  /// A node's text range: from its first token's text to its last token's end.
  TextRange node_text_range(std::uint32_t node) const {
    return {token_text_start(first_token(node)), token_text_end(last_token(node))};
  }

  /// Handles to a node or token of this tree.
  SyntaxNode node(std::uint32_t id) const { return SyntaxNode(detail::ChildAccess::tree(node_), id); }
  SyntaxToken token(std::uint32_t id) const { return SyntaxToken(detail::ChildAccess::tree(node_), id); }

  static constexpr std::uint32_t none = 0xFFFF'FFFFu;

 private:
  SyntaxNode node_;
  const detail::TreeData* tree_ = nullptr;
};

}  // namespace treelex
