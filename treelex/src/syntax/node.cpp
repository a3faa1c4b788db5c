// Navigation over the tree arena. Positions are stored per record, so every step is a
// constant-time read plus one count increment for the handle it returns.
#include "syntax/node.hpp"

#include "syntax/invariant.hpp"


namespace treelex {

namespace detail {

void fail_ref_overflow() { fail_invariant("reference count overflow"); }

void destroy_tree(TreeData* tree) noexcept { delete tree; }

struct Access {
  static const TreeRef& tree(const SyntaxNode& n) { return n.tree_; }
  static std::uint32_t id(const SyntaxNode& n) { return n.id_; }
  static const TreeRef& tree(const SyntaxToken& t) { return t.tree_; }
  static std::uint32_t id(const SyntaxToken& t) { return t.id_; }
};

}  // namespace detail

namespace {

using detail::Access;
using detail::NodeRecord;
using detail::token_bit;
using detail::TreeData;
using detail::TreeRef;

constexpr char never_empty[] = "invariant: a SyntaxNode is never empty";

SyntaxElement make_element(const TreeRef& tree, std::uint32_t entry) {
  if (entry & token_bit) return SyntaxToken(tree, entry & ~token_bit);
  return SyntaxNode(tree, entry);
}

// The child entry at `index` of node `id`, which must exist.
std::uint32_t child_entry(const TreeData* tree, std::uint32_t id, std::uint32_t index) {
  const NodeRecord& r = tree->nodes[id];
  return tree->children[r.first_child + index];
}

// The child before position `index` of node `parent`, or none.
SyntaxElement child_before(const TreeRef& tree, std::uint32_t parent, std::uint64_t index) {
  if (index == 0) return {};
  return make_element(tree, child_entry(tree.get(), parent, static_cast<std::uint32_t>(index - 1)));
}

// Descends through first (or last) children until a token.
std::uint32_t edge_token(const TreeData* tree, std::uint32_t node, bool last) {
  for (;;) {
    const NodeRecord& r = tree->nodes[node];
    const std::uint32_t count = tree->child_count(node);
    if (count == 0) fail_invariant(never_empty);
    const std::uint32_t entry = tree->children[r.first_child + (last ? count - 1 : 0)];
    if (entry & token_bit) return entry & ~token_bit;
    node = entry;
  }
}

}  // namespace

std::span<const Trivia> GreenToken::trivia() const {
  return tree_.get()->token_trivia(id_);
}

GreenElement GreenNode::child(std::size_t i) const {
  const std::uint32_t entry = child_entry(tree_.get(), id_, static_cast<std::uint32_t>(i));
  if (entry & token_bit) return GreenElement(ElementTag::Token, tree_, entry & ~token_bit);
  return GreenElement(ElementTag::Node, tree_, entry);
}

std::uint64_t GreenElement::full_len() const {
  switch (tag_) {
    case ElementTag::Node:
      return tree_.get()->nodes[id_].text_len;
    case ElementTag::Token:
      return tree_.get()->token_full_len(id_);
    case ElementTag::None:
      break;
  }
  return 0;
}

SyntaxNode SyntaxNode::parent() const {
  const std::uint32_t p = record().parent;
  if (p == detail::no_parent) return {};
  return SyntaxNode(tree_, p);
}

std::span<const Trivia> SyntaxToken::trivia() const {
  return tree_.get()->token_trivia(id_);
}

std::uint64_t SyntaxElement::offset() const {
  switch (tag_) {
    case ElementTag::Node:
      return tree_.get()->nodes[id_].offset;
    case ElementTag::Token:
      return tree_.get()->tokens[id_].offset;
    case ElementTag::None:
      break;
  }
  return 0;
}

std::uint64_t SyntaxElement::index() const {
  switch (tag_) {
    case ElementTag::Node:
      return tree_.get()->nodes[id_].index;
    case ElementTag::Token:
      return tree_.get()->tokens[id_].index;
    case ElementTag::None:
      break;
  }
  return 0;
}

ChildrenWithTokens::ChildrenWithTokens(SyntaxNode parent) : parent_(std::move(parent)) {
  if (parent_) end_ = parent_.tree_.get()->child_count(parent_.id_);
}

ChildrenWithTokens children_with_tokens(const SyntaxNode& node) { return ChildrenWithTokens(node); }

SyntaxElement children_with_tokens_next(ChildrenWithTokens& it) {
  if (it.next_ >= it.end_) return {};
  const TreeRef& tree = Access::tree(it.parent_);
  const std::uint32_t entry = child_entry(tree.get(), Access::id(it.parent_), it.next_);
  ++it.next_;
  return make_element(tree, entry);
}

SyntaxElement last_child_or_token(ChildrenWithTokens&& it) {
  SyntaxElement result;
  if (it.next_ < it.end_) {
    const TreeRef& tree = Access::tree(it.parent_);
    result = make_element(tree, child_entry(tree.get(), Access::id(it.parent_), it.end_ - 1));
    it.next_ = it.end_;
  }
  release_syntax_node(it.parent_);
  return result;
}

SyntaxElement first_child_or_token(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  const NodeRecord& r = tree.get()->nodes[Access::id(node)];
  if (tree.get()->child_count(Access::id(node)) == 0) fail_invariant(never_empty);
  return make_element(tree, tree.get()->children[r.first_child]);
}

SyntaxNode first_child(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  const NodeRecord& r = tree.get()->nodes[Access::id(node)];
  const std::uint32_t count = tree.get()->child_count(Access::id(node));
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t entry = tree.get()->children[r.first_child + i];
    if (!(entry & token_bit)) return SyntaxNode(tree, entry);
  }
  return {};
}

SyntaxNode next_sibling(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  const NodeRecord& self = tree.get()->nodes[Access::id(node)];
  if (self.parent == detail::no_parent) return {};
  const std::uint32_t first = tree.get()->nodes[self.parent].first_child;
  const std::uint32_t count = tree.get()->child_count(self.parent);
  for (std::uint32_t i = self.index + 1; i < count; ++i) {
    const std::uint32_t entry = tree.get()->children[first + i];
    if (!(entry & token_bit)) return SyntaxNode(tree, entry);
  }
  return {};
}

SyntaxElement node_prev_sibling_or_token(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  const NodeRecord& self = tree.get()->nodes[Access::id(node)];
  if (self.parent == detail::no_parent) return {};
  return child_before(tree, self.parent, self.index);
}

SyntaxElement token_prev_sibling_or_token(const SyntaxToken& token) {
  const TreeRef& tree = Access::tree(token);
  const auto& self = tree.get()->tokens[Access::id(token)];
  return child_before(tree, self.parent, self.index);
}

SyntaxToken first_token(const SyntaxElement& element) {
  if (element.is_token()) return element.as_token();
  if (element.is_node()) return node_first_token(element.as_node());
  return {};
}

SyntaxToken node_first_token(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  return SyntaxToken(tree, edge_token(tree.get(), Access::id(node), false));
}

SyntaxToken last_token(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  return SyntaxToken(tree, edge_token(tree.get(), Access::id(node), true));
}

SyntaxToken element_last_token(const SyntaxElement& element) {
  if (element.is_token()) return element.as_token();
  if (element.is_node()) return last_token(element.as_node());
  return {};
}

// Tokens are stored in document order, so the previous token is the previous record.
SyntaxToken prev_token(const SyntaxToken& token) {
  const std::uint32_t id = Access::id(token);
  if (id == 0) return {};
  return SyntaxToken(Access::tree(token), id - 1);
}

TextRange token_text_range(const SyntaxToken& token) {
  const std::uint64_t start = token_text_start(token);
  return {start, start + token.full_len() - token.trivia_len()};
}

std::uint64_t token_text_start(const SyntaxToken& token) { return token.offset() + token.trivia_len(); }

TextRange node_text_range(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  const NodeRecord& r = tree.get()->nodes[Access::id(node)];
  const std::uint64_t trivia = tree.get()->token_trivia_len(edge_token(tree.get(), Access::id(node), false));
  return {r.offset + trivia, r.offset + r.text_len};
}

void release_syntax_node(SyntaxNode& node) { node = SyntaxNode(); }
void release_syntax_token(SyntaxToken& token) { token = SyntaxToken(); }
void release_syntax_element(SyntaxElement& element) { element = SyntaxElement(); }
void release_green_node(GreenNode& node) { node = GreenNode(); }
void release_green_token(GreenToken& token) { token = GreenToken(); }
void release_green_element(GreenElement& element) { element = GreenElement(); }

}  // namespace treelex
