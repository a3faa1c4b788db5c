// Navigation over the tree arena. Positions are stored per record, so every step is a
// constant-time read plus one count increment for the handle it returns.
#include "syntax/node.hpp"

#include "syntax/invariant.hpp"

#include <cstring>


namespace treelex {

namespace detail {

void fail_ref_overflow() { fail_invariant("reference count overflow"); }

void destroy_tree(TreeData* tree) noexcept { delete tree; }

void TreeData::release_nodes_into(PodArray<NodeRecord>& records, PodArray<NodeKind>& kinds,
                                  PodArray<std::uint32_t>& entries) {
  NodeArena* const arena = node_arena_;
  if (arena == nullptr) return;
  // No other tree can come to hold the arena meanwhile: that takes a handle to this one.
  if (arena->holders.load(std::memory_order_acquire) == 1) {
    records = std::move(arena->nodes);
    kinds = std::move(arena->node_kinds);
    entries = std::move(arena->children);
  } else {
    const auto copy = [](auto& to, const auto& from) {
      to = {};
      if (from.size() != 0) std::memcpy(to.append(from.size()), from.data(), from.size() * sizeof(from[0]));
    };
    copy(records, arena->nodes);
    copy(kinds, arena->node_kinds);
    copy(entries, arena->children);
  }
  let_nodes_go();
}

namespace {

// The tree this thread reads under a `TreeBorrow`, or null: its handles here leave the
// count alone, so threads reading one tree at once share no count.
constinit thread_local TreeData* borrowed_tree = nullptr;
// Handles of the borrowed tree made less those dropped on this thread since its borrow
// began: they must balance when it ends, else a handle left the borrow.
constinit thread_local std::int64_t borrowed_balance = 0;

}  // namespace

void retain_shared(TreeData* tree) noexcept {
  if (tree == borrowed_tree) {
    ++borrowed_balance;
    return;
  }
  const std::uint64_t after = tree->refs.fetch_add(1, std::memory_order_relaxed) + 1;
  if (static_cast<std::int64_t>(after) < 0) [[unlikely]] fail_ref_overflow();
}

void release_shared(TreeData* tree) noexcept {
  if (tree == borrowed_tree) {
    --borrowed_balance;
    return;
  }
  if (tree->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) [[unlikely]] destroy_tree(tree);
}

struct Access {
  static const TreeRef& tree(const SyntaxNode& n) { return n.tree_; }
  static std::uint32_t id(const SyntaxNode& n) { return n.id_; }
  static const TreeRef& tree(const SyntaxToken& t) { return t.tree_; }
  static std::uint32_t id(const SyntaxToken& t) { return t.id_; }
  static TreeRef&& take(SyntaxNode& n) { return std::move(n.tree_); }
  static TreeRef&& take(SyntaxToken& t) { return std::move(t.tree_); }
  static const TreeRef& tree(const SyntaxElement& e) { return e.tree_; }
  static std::uint32_t id(const SyntaxElement& e) { return e.id_; }
  static SyntaxElement element(TreeRef&& tree, std::uint32_t entry) { return SyntaxElement(std::move(tree), entry); }
};

}  // namespace detail

TreeBorrow::TreeBorrow(const SyntaxNode& root) {
  detail::TreeData* tree = detail::Access::tree(root).get();
  if (tree == nullptr || detail::only_this_thread() || tree == detail::borrowed_tree) return;
  // Counted before the borrow begins, so the tree outlives it.
  held_ = detail::Access::tree(root);
  outer_tree_ = detail::borrowed_tree;
  outer_balance_ = detail::borrowed_balance;
  detail::borrowed_tree = tree;
  detail::borrowed_balance = 0;
}

TreeBorrow::~TreeBorrow() {
  if (!held_) return;
  // An uneven count means a handle crossed the borrow's edge (to another thread, or out
  // of it): counts would go wrong once it is dropped, so nothing is left to run.
  if (detail::borrowed_balance != 0) fail_invariant("a handle of a borrowed tree outlived its borrow");
  detail::borrowed_tree = outer_tree_;
  detail::borrowed_balance = outer_balance_;
  // `held_` is dropped after this, counted again.
}

namespace {

using detail::Access;
using detail::NodeRecord;
using detail::token_bit;
using detail::TreeData;
using detail::TreeRef;

constexpr char never_empty[] = "invariant: a SyntaxNode is never empty";

SyntaxElement make_element(const TreeRef& tree, std::uint32_t entry) { return Access::element(TreeRef(tree), entry); }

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

// The first (or last) token below a node. Only a hand-made arena has an empty node.
std::uint32_t edge_token(const TreeData* tree, std::uint32_t node, bool last) {
  if (tree->child_count(node) == 0) [[unlikely]] fail_invariant(never_empty);
  const NodeRecord& r = tree->nodes[node];
  return last ? r.last_token : r.first_token;
}

}  // namespace

GreenElement GreenNode::child(std::size_t i) const {
  const std::uint32_t entry = child_entry(tree_.get(), id_, static_cast<std::uint32_t>(i));
  if (entry & token_bit) return GreenElement(ElementTag::Token, tree_, entry & ~token_bit);
  return GreenElement(ElementTag::Node, tree_, entry);
}

std::uint64_t GreenElement::full_len() const {
  switch (tag_) {
    case ElementTag::Node:
      return tree_.get()->node_full_len(id_);
    case ElementTag::Token:
      return tree_.get()->token_full_len(id_);
    case ElementTag::None:
      break;
  }
  return 0;
}

// The iterator's parent reference passes to the result, so nothing is counted.
SyntaxElement last_child_or_token(ChildrenWithTokens&& it) {
  SyntaxElement result;
  if (it.next_ < it.end_) {
    const std::uint32_t entry = Access::tree(it.parent_).get()->children[it.end_ - 1];
    it.next_ = it.end_;
    result = Access::element(Access::take(it.parent_), entry);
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

// The id of the first child node of `id`, or `no_parent` when it has none.
std::uint32_t first_child_id(const TreeData* tree, std::uint32_t id) {
  const NodeRecord& r = tree->nodes[id];
  const std::uint32_t count = tree->child_count(id);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t entry = tree->children[r.first_child + i];
    if (!(entry & token_bit)) return entry;
  }
  return detail::no_parent;
}

SyntaxNode first_child(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  const std::uint32_t child = first_child_id(tree.get(), Access::id(node));
  return child == detail::no_parent ? SyntaxNode() : SyntaxNode(tree, child);
}

SyntaxNode first_child(SyntaxNode&& node) {
  const std::uint32_t child = first_child_id(Access::tree(node).get(), Access::id(node));
  return child == detail::no_parent ? SyntaxNode() : SyntaxNode(Access::take(node), child);
}

SyntaxNode next_sibling(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  const NodeRecord& self = tree.get()->nodes[Access::id(node)];
  if (self.parent == detail::no_parent) return {};
  const std::uint32_t first = tree.get()->nodes[self.parent].first_child;
  const std::uint32_t count = tree.get()->child_count(self.parent);
  for (std::uint32_t i = tree.get()->child_position(self.parent, self.first_token) + 1; i < count; ++i) {
    const std::uint32_t entry = tree.get()->children[first + i];
    if (!(entry & token_bit)) return SyntaxNode(tree, entry);
  }
  return {};
}

SyntaxElement node_prev_sibling_or_token(const SyntaxNode& node) {
  const TreeRef& tree = Access::tree(node);
  const NodeRecord& self = tree.get()->nodes[Access::id(node)];
  if (self.parent == detail::no_parent) return {};
  return child_before(tree, self.parent, tree.get()->child_position(self.parent, self.first_token));
}

SyntaxElement token_prev_sibling_or_token(const SyntaxToken& token) {
  const TreeRef& tree = Access::tree(token);
  const std::uint32_t id = Access::id(token);
  return child_before(tree, tree.get()->tokens[id].parent, tree.get()->token_index(id));
}

SyntaxToken first_token(const SyntaxElement& element) {
  if (element.is_token()) return element.as_token();
  if (!element.is_node()) return {};
  const TreeRef& tree = Access::tree(element);
  return SyntaxToken(tree, edge_token(tree.get(), Access::id(element), false));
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
  if (!element.is_node()) return {};
  const TreeRef& tree = Access::tree(element);
  return SyntaxToken(tree, edge_token(tree.get(), Access::id(element), true));
}

// Tokens are stored in document order, so the previous token is the previous record.
SyntaxToken prev_token(const SyntaxToken& token) {
  const std::uint32_t id = Access::id(token);
  if (id == 0) return {};
  return SyntaxToken(Access::tree(token), id - 1);
}

SyntaxToken prev_token(SyntaxToken&& token) {
  const std::uint32_t id = Access::id(token);
  if (id == 0) return {};
  return SyntaxToken(Access::take(token), id - 1);
}

TextRange node_text_range(const SyntaxNode& node) {
  const TreeData* tree = Access::tree(node).get();
  const NodeRecord& r = tree->nodes[Access::id(node)];
  return {tree->token_end(r.first_token) - tree->token_text_len(r.first_token), tree->token_end(r.last_token)};
}

void release_syntax_node(SyntaxNode& node) { node = SyntaxNode(); }
void release_syntax_token(SyntaxToken& token) { token = SyntaxToken(); }
void release_syntax_element(SyntaxElement& element) { element = SyntaxElement(); }
void release_green_node(GreenNode& node) { node = GreenNode(); }
void release_green_token(GreenToken& token) { token = GreenToken(); }
void release_green_element(GreenElement& element) { element = GreenElement(); }

}  // namespace treelex
