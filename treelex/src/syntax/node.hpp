// The immutable syntax tree: green records (what a subtree is) and red handles (where it
// stands: offset, index, parent). A tree lives in one arena shared by counted handles;
// every handle keeps the whole tree alive, so handles may be copied, read and dropped on
// any thread, and dropping the last one frees the tree without recursion.
#pragma once

#include "parser/node_kind.hpp"
#include "syntax/tree_data.hpp"
#include "tokens/token_kind.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace treelex {

class SyntaxNode;
class SyntaxToken;
class SyntaxElement;
class ChildrenWithTokens;
class TokenList;
SyntaxElement children_with_tokens_next(ChildrenWithTokens& it);
SyntaxNode children_next_node(ChildrenWithTokens& it);
namespace detail {
struct ChildAccess;
}

/// A byte range [start, end) of the source text.
struct TextRange {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

/// Tag of a `GreenElement` or `SyntaxElement`.
enum class ElementTag : std::uint8_t { Node = 0, Token = 1, None = 2 };

/// A counted handle to a green token: its leading trivia, interned text and kind.
class GreenToken {
 public:
  GreenToken() = default;
  GreenToken(detail::TreeRef tree, std::uint32_t id) : tree_(std::move(tree)), id_(id) {}

  bool is_none() const { return !tree_; }
  explicit operator bool() const { return static_cast<bool>(tree_); }

  TokenKind kind() const { return tree_.get()->token_kind(id_); }
  Symbol symbol() const { return record().symbol; }
  /// The token's leading trivia in source order.
  std::span<const Trivia> trivia() const { return tree_.get()->token_trivia(id_); }
  /// The token's text exactly as written.
  std::string_view text() const { return resolve_symbol(record().symbol); }
  /// Byte length of the trivia plus the text.
  std::uint64_t full_len() const { return tree_.get()->token_full_len(id_); }

 private:
  friend class SyntaxToken;
  const detail::TokenRecord& record() const { return tree_.get()->tokens[id_]; }
  detail::TreeRef tree_;
  std::uint32_t id_ = 0;
};

class GreenElement;

/// A counted handle to a green node: kind, full text length and children.
class GreenNode {
 public:
  GreenNode() = default;
  GreenNode(detail::TreeRef tree, std::uint32_t id) : tree_(std::move(tree)), id_(id) {}

  bool is_none() const { return !tree_; }
  explicit operator bool() const { return static_cast<bool>(tree_); }

  NodeKind kind() const { return tree_.get()->node_kind(id_); }
  /// Full length in bytes of all tokens below, their trivia included.
  std::uint64_t text_len() const { return tree_.get()->node_full_len(id_); }
  std::size_t child_count() const { return tree_.get()->child_count(id_); }
  /// Child `i` (below `child_count()`).
  GreenElement child(std::size_t i) const;

 private:
  detail::TreeRef tree_;
  std::uint32_t id_ = 0;
};

/// A green node or token.
class GreenElement {
 public:
  GreenElement() = default;
  GreenElement(ElementTag tag, detail::TreeRef tree, std::uint32_t id)
      : tree_(std::move(tree)), id_(id), tag_(tag) {}

  ElementTag tag() const { return tag_; }
  bool is_node() const { return tag_ == ElementTag::Node; }
  bool is_token() const { return tag_ == ElementTag::Token; }
  GreenNode as_node() const { return is_node() ? GreenNode(tree_, id_) : GreenNode(); }
  GreenToken as_token() const { return is_token() ? GreenToken(tree_, id_) : GreenToken(); }
  /// Full length of the node or token.
  std::uint64_t full_len() const;

 private:
  detail::TreeRef tree_;
  std::uint32_t id_ = 0;
  ElementTag tag_ = ElementTag::None;
};

/// A positioned, parent-linked handle to a node. Navigating twice to the same place gives
/// two handles with equal contents: compare positions (`==` does), not addresses.
class SyntaxNode {
 public:
  /// The none handle.
  SyntaxNode() = default;
  SyntaxNode(detail::TreeRef tree, std::uint32_t id) : tree_(std::move(tree)), id_(id) {}

  bool is_none() const { return !tree_; }
  explicit operator bool() const { return static_cast<bool>(tree_); }

  NodeKind kind() const { return tree_.get()->node_kind(id_); }
  /// Where the node's full text begins (the leading trivia of its first token).
  std::uint64_t offset() const { return tree_.get()->node_offset(id_); }
  /// Position among the parent's children, tokens and nodes counted together.
  std::uint64_t index() const { return tree_.get()->node_index(id_); }
  /// Full length: all tokens below, their trivia included.
  std::uint64_t full_len() const { return tree_.get()->node_full_len(id_); }
  /// The parent, or none for the root.
  SyntaxNode parent() const& {
    const std::uint32_t p = record().parent;
    return p == detail::no_parent ? SyntaxNode() : SyntaxNode(tree_, p);
  }
  /// The parent, taking over this handle's reference: `n = std::move(n).parent()` climbs
  /// without touching the count.
  SyntaxNode parent() && {
    const std::uint32_t p = record().parent;
    if (p == detail::no_parent) return SyntaxNode();
    return SyntaxNode(std::move(tree_), p);
  }
  GreenNode green() const { return GreenNode(tree_, id_); }

  /// Same tree and same place.
  friend bool operator==(const SyntaxNode& a, const SyntaxNode& b) {
    return a.tree_.get() == b.tree_.get() && (a.is_none() || a.id_ == b.id_);
  }

 private:
  friend class SyntaxToken;
  friend class SyntaxElement;
  friend class ChildrenWithTokens;
  friend class TokenList;
  friend struct detail::Access;
  friend struct detail::ChildAccess;
  friend SyntaxElement children_with_tokens_next(ChildrenWithTokens& it);
  friend SyntaxNode children_next_node(ChildrenWithTokens& it);
  const detail::NodeRecord& record() const { return tree_.get()->nodes[id_]; }
  detail::TreeRef tree_;
  std::uint32_t id_ = 0;
};

/// A positioned handle to a token; it always has a parent.
class SyntaxToken {
 public:
  /// The none handle.
  SyntaxToken() = default;
  SyntaxToken(detail::TreeRef tree, std::uint32_t id) : tree_(std::move(tree)), id_(id) {}

  bool is_none() const { return !tree_; }
  explicit operator bool() const { return static_cast<bool>(tree_); }

  TokenKind kind() const { return tree_.get()->token_kind(id_); }
  Symbol symbol() const { return record().symbol; }
  std::span<const Trivia> trivia() const { return tree_.get()->token_trivia(id_); }
  /// The token's text exactly as written (`resolve_symbol` of its symbol).
  std::string_view text() const { return resolve_symbol(record().symbol); }
  /// Where the token's leading trivia begins.
  std::uint64_t offset() const { return tree_.get()->token_offset(id_); }
  /// Position among the parent's children.
  std::uint64_t index() const { return tree_.get()->token_index(id_); }
  /// Trivia plus text length.
  std::uint64_t full_len() const { return tree_.get()->token_full_len(id_); }
  /// Byte length of the leading trivia.
  std::uint64_t trivia_len() const { return tree_.get()->token_trivia_len(id_); }
  SyntaxNode parent() const& { return SyntaxNode(tree_, record().parent); }
  /// The parent, taking over this handle's reference.
  SyntaxNode parent() && {
    const std::uint32_t p = record().parent;
    return SyntaxNode(std::move(tree_), p);
  }
  GreenToken green() const { return GreenToken(tree_, id_); }

  friend bool operator==(const SyntaxToken& a, const SyntaxToken& b) {
    return a.tree_.get() == b.tree_.get() && (a.is_none() || a.id_ == b.id_);
  }

 private:
  friend class SyntaxElement;
  friend class TokenList;
  friend struct detail::Access;
  const detail::TokenRecord& record() const { return tree_.get()->tokens[id_]; }
  detail::TreeRef tree_;
  std::uint32_t id_ = 0;
};

/// A node, a token, or none.
class SyntaxElement {
 public:
  SyntaxElement() = default;
  SyntaxElement(SyntaxNode node)  // NOLINT: a node is an element
      : tree_(std::move(node.tree_)), id_(node.id_),
        tag_(tree_ ? ElementTag::Node : ElementTag::None) {}
  SyntaxElement(SyntaxToken token)  // NOLINT: a token is an element
      : tree_(std::move(token.tree_)), id_(token.id_),
        tag_(tree_ ? ElementTag::Token : ElementTag::None) {}

  ElementTag tag() const { return tag_; }
  bool is_node() const { return tag_ == ElementTag::Node; }
  bool is_token() const { return tag_ == ElementTag::Token; }
  bool is_none() const { return tag_ == ElementTag::None; }
  /// Whether this is a node of `kind`, asked without making a handle.
  bool is_node(NodeKind kind) const { return is_node() && tree_.get()->node_kind(id_) == kind; }
  /// Whether this is a token of `kind`, asked without making a handle.
  bool is_token(TokenKind kind) const { return is_token() && tree_.get()->token_kind(id_) == kind; }
  /// The node, or none when this is not a node.
  SyntaxNode as_node() const& { return is_node() ? SyntaxNode(tree_, id_) : SyntaxNode(); }
  /// The node, taking over the element's reference (the element is left none); none,
  /// with the element left as it is, when this is not a node.
  SyntaxNode as_node() && {
    if (!is_node()) return SyntaxNode();
    tag_ = ElementTag::None;
    return SyntaxNode(std::move(tree_), id_);
  }
  /// The token, or none when this is not a token.
  SyntaxToken as_token() const& { return is_token() ? SyntaxToken(tree_, id_) : SyntaxToken(); }
  /// The token, taking over the element's reference (the element is left none); none,
  /// with the element left as it is, when this is not a token.
  SyntaxToken as_token() && {
    if (!is_token()) return SyntaxToken();
    tag_ = ElementTag::None;
    return SyntaxToken(std::move(tree_), id_);
  }
  /// Offset of the element's full text.
  std::uint64_t offset() const {
    if (is_node()) return tree_.get()->node_offset(id_);
    if (is_token()) return tree_.get()->token_offset(id_);
    return 0;
  }
  std::uint64_t index() const {
    if (is_node()) return tree_.get()->node_index(id_);
    if (is_token()) return tree_.get()->token_index(id_);
    return 0;
  }

  friend bool operator==(const SyntaxElement& a, const SyntaxElement& b) {
    return a.tag_ == b.tag_ && a.tree_.get() == b.tree_.get() && (a.is_none() || a.id_ == b.id_);
  }

 private:
  friend struct detail::Access;
  friend SyntaxElement children_with_tokens_next(ChildrenWithTokens& it);
  /// Takes over `tree`; `entry` is a child entry of the arena.
  SyntaxElement(detail::TreeRef&& tree, std::uint32_t entry)
      : tree_(std::move(tree)), id_(entry & ~detail::token_bit),
        tag_(entry & detail::token_bit ? ElementTag::Token : ElementTag::Node) {}
  detail::TreeRef tree_;
  std::uint32_t id_ = 0;
  ElementTag tag_ = ElementTag::None;
};

/// Iterator over the children of a node, tokens and nodes together, in source order.
class ChildrenWithTokens {
 public:
  explicit ChildrenWithTokens(SyntaxNode parent) : parent_(std::move(parent)) {
    if (parent_) {
      const detail::TreeData* tree = parent_.tree_.get();
      next_ = tree->nodes[parent_.id_].first_child;
      end_ = next_ + tree->child_count(parent_.id_);
    }
  }
  /// The parent whose children are iterated.
  const SyntaxNode& parent() const { return parent_; }
  /// Index of the next child.
  std::uint64_t next_index() const {
    return parent_ ? next_ - parent_.tree_.get()->nodes[parent_.id_].first_child : 0;
  }

 private:
  friend SyntaxElement children_with_tokens_next(ChildrenWithTokens& it);
  friend SyntaxNode children_next_node(ChildrenWithTokens& it);
  friend SyntaxElement last_child_or_token(ChildrenWithTokens&& it);
  SyntaxNode parent_;
  // Positions in the arena's child entries: the next one and the end.
  std::uint32_t next_ = 0;
  std::uint32_t end_ = 0;
};

// Navigation. Every result is a new handle owned by the caller.

/// An iterator positioned before the first child.
inline ChildrenWithTokens children_with_tokens(const SyntaxNode& node) { return ChildrenWithTokens(node); }
/// An iterator positioned before the first child, taking over the node's reference.
inline ChildrenWithTokens children_with_tokens(SyntaxNode&& node) { return ChildrenWithTokens(std::move(node)); }
/// The next child, or none at the end.
inline SyntaxElement children_with_tokens_next(ChildrenWithTokens& it) {
  if (it.next_ >= it.end_) return {};
  const detail::TreeRef& tree = it.parent_.tree_;
  return SyntaxElement(detail::TreeRef(tree), tree.get()->children[it.next_++]);
}
/// The next child that is a node, or none at the end; the tokens before it are stepped
/// over without making handles for them.
inline SyntaxNode children_next_node(ChildrenWithTokens& it) {
  const detail::TreeData* tree = it.parent_.tree_.get();
  while (it.next_ < it.end_) {
    const std::uint32_t entry = tree->children[it.next_++];
    if (!(entry & detail::token_bit)) return SyntaxNode(it.parent_.tree_, entry);
  }
  return {};
}
/// The last remaining child, or none if nothing remains; the iterator is used up.
SyntaxElement last_child_or_token(ChildrenWithTokens&& it);
/// The first child; a node without children stops the program.
SyntaxElement first_child_or_token(const SyntaxNode& node);
/// The first child that is a node, or none.
SyntaxNode first_child(const SyntaxNode& node);
/// The first child that is a node, taking over the node's reference; none, with the
/// node left as it is, when it has no child node.
SyntaxNode first_child(SyntaxNode&& node);
/// The next sibling that is a node (tokens skipped), or none; none for the root.
SyntaxNode next_sibling(const SyntaxNode& node);
/// The child of the parent just before this node; none for a first child and the root.
SyntaxElement node_prev_sibling_or_token(const SyntaxNode& node);
/// The child of the parent just before this token; none for a first child.
SyntaxElement token_prev_sibling_or_token(const SyntaxToken& token);
/// A token: itself; a node: the first token below it.
SyntaxToken first_token(const SyntaxElement& element);
/// The first token below a node.
SyntaxToken node_first_token(const SyntaxNode& node);
/// The last token below a node.
SyntaxToken last_token(const SyntaxNode& node);
/// A token: itself; a node: the last token below it.
SyntaxToken element_last_token(const SyntaxElement& element);
/// The token just before this one in document order, or none for the first token.
SyntaxToken prev_token(const SyntaxToken& token);
/// The token just before this one, taking over its reference; none, with the token left
/// as it is, for the first token.
SyntaxToken prev_token(SyntaxToken&& token);
/// Start of the token's text: offset plus trivia length.
inline std::uint64_t token_text_start(const SyntaxToken& token) { return token.offset() + token.trivia_len(); }
/// The token's text range, trivia excluded.
inline TextRange token_text_range(const SyntaxToken& token) {
  const std::uint64_t start = token_text_start(token);
  return {start, start + token.full_len() - token.trivia_len()};
}
/// The node's text range: the leading trivia of its first token is outside.
TextRange node_text_range(const SyntaxNode& node);

/// Lets this thread read the tree of `root` without counting: while the borrow lives, the
/// handles of that tree that this thread makes and drops leave its count alone, and so
/// threads reading one tree at once, each under a borrow of its own, share no count. The
/// borrow holds one counted reference, which keeps the tree. What is taken out of the
/// borrow are offsets and texts: a handle of the tree made under it must be dropped
/// under it, on this thread, else the program stops when the borrow ends. A thread
/// alone in its process counts cheaply already and borrows nothing; a borrow of the tree
/// this thread borrows already does nothing more.
class TreeBorrow {
 public:
  explicit TreeBorrow(const SyntaxNode& root);
  ~TreeBorrow();
  TreeBorrow(const TreeBorrow&) = delete;
  TreeBorrow& operator=(const TreeBorrow&) = delete;

  /// Whether handles of the tree go uncounted on this thread now.
  bool active() const { return held_.get() != nullptr; }

 private:
  detail::TreeRef held_;
  detail::TreeData* outer_tree_ = nullptr;
  std::int64_t outer_balance_ = 0;
};

// Release. Handles also release themselves when they are destroyed; these drop one
// reference now and leave the handle none.

void release_syntax_node(SyntaxNode& node);
void release_syntax_token(SyntaxToken& token);
void release_syntax_element(SyntaxElement& element);
void release_green_node(GreenNode& node);
void release_green_token(GreenToken& token);
void release_green_element(GreenElement& element);

}  // namespace treelex
