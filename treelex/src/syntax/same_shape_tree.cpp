#include "syntax/same_shape_tree.hpp"

#include "syntax/children.hpp"
#include "syntax/tree_data.hpp"

#include <memory>
#include <vector>

namespace treelex {

namespace {

using detail::NodeRecord;
using detail::token_bit;
using detail::TokenRecord;
using detail::TreeData;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Inlined into both loops: it runs once per token of every formatted text.
[[gnu::always_inline]] inline bool same_token(TokenKind kind_a, Symbol a, TokenKind kind_b, Symbol b) {
  if (kind_a != kind_b) return false;
  if (a == b) return true;
  if (!is_keyword(kind_a)) return false;
  const std::string_view ta = resolve_symbol(a);
  const std::string_view tb = resolve_symbol(b);
  if (ta.size() != tb.size()) return false;
  for (std::size_t i = 0; i < ta.size(); ++i) {
    if (lower(ta[i]) != lower(tb[i])) return false;
  }
  return true;
}

// Whether the table holds the shape's tokens (`kind_of`, `symbol_of`), the parent of each
// (`parent_of`) written into its record on the way: the tree takes the records as they
// are. A table's records have no parent (0), which a difference puts back.
template <class KindOf, class SymbolOf, class ParentOf>
bool take_parents_of_same_tokens(TokenTable& table, KindOf&& kind_of, SymbolOf&& symbol_of, ParentOf&& parent_of) {
  TokenRecord* const records = table.records.data();
  const std::size_t count = table.records.size();
  for (std::size_t t = 0; t < count; ++t) {
    if (!same_token(kind_of(t), symbol_of(t), table.records.kind(t), records[t].symbol)) [[unlikely]] {
      for (std::size_t u = 0; u < t; ++u) records[u].parent = 0;
      return false;
    }
    records[t].parent = parent_of(t);
  }
  return true;
}

// A tree over the table's token records, parents written, and trivia (the table is left
// empty); the caller supplies the nodes.
std::unique_ptr<TreeData> tree_over_tokens(TokenTable& table) {
  auto tree = std::make_unique<TreeData>();
  tree->tokens = std::move(table.records);
  tree->tokens.shrink_to_fit();
  tree->trivia = std::move(table.trivia);
  tree->comments = std::move(table.comments);
  tree->text_end = table.text_end;
  table = TokenTable{};
  return tree;
}

}  // namespace

SyntaxNode same_shape_tree(const SyntaxNode& root, TokenTable& table) {
  if (!root || root.parent()) return {};
  const TreeData& shape = *detail::ChildAccess::tree(root).get();
  const std::uint32_t root_id = detail::ChildAccess::id(root);
  const std::size_t token_count = shape.tokens.size();
  if (!table.diagnostics.empty() || table.records.size() != token_count) return {};
  const TokenRecord* const shape_tokens = shape.tokens.data();
  if (!take_parents_of_same_tokens(
          table, [&](std::size_t t) { return shape.tokens.kind(t); },
          [&](std::size_t t) { return shape_tokens[t].symbol; }, [&](std::size_t t) { return shape_tokens[t].parent; })) {
    return {};
  }

  auto tree = tree_over_tokens(table);
  // Nodes are named by their first and last tokens, so the shape's nodes hold as they are:
  // both trees read them in one arena.
  tree->hold_nodes(shape.node_arena());
  return SyntaxNode(detail::TreeRef(tree.release()), root_id);
}

bool tree_shape_takeable(const SyntaxNode& root) {
  if (!root || root.parent()) return false;
  // One handle left means no other can be made: nothing else reads the records taken.
  return detail::ChildAccess::tree(root).get()->refs.load(std::memory_order_acquire) == 1;
}

TreeShape take_tree_shape(SyntaxNode&& root) {
  SyntaxNode held = std::move(root);
  TreeShape shape;
  if (!tree_shape_takeable(held)) return shape;
  TreeData& tree = *detail::ChildAccess::tree(held).get();
  shape.root_ = detail::ChildAccess::id(held);
  tree.release_nodes_into(shape.nodes_, shape.node_kinds_, shape.children_);
  // The tree is at its largest here: what the shape keeps of the tokens is rewritten in
  // the block of their records instead of beside it.
  detail::PodArray<TokenRecord> records;
  tree.tokens.take_into(records, shape.token_kinds_);
  shape.token_links_ = std::move(records).repack<TreeShape::TokenLink>(
      [](const TokenRecord& r) { return TreeShape::TokenLink{r.parent, r.symbol}; });
  shape.taken_ = true;
  return shape;
}

SyntaxNode same_shape_tree(TreeShape& shape, TokenTable& table) {
  if (!shape) return {};
  const std::size_t token_count = shape.token_kinds_.size();
  if (!table.diagnostics.empty() || table.records.size() != token_count) return {};
  const TokenKind* const kinds = shape.token_kinds_.data();
  const TreeShape::TokenLink* const links = shape.token_links_.data();
  if (!take_parents_of_same_tokens(
          table, [&](std::size_t t) { return kinds[t]; }, [&](std::size_t t) { return links[t].symbol; },
          [&](std::size_t t) { return links[t].parent; })) {
    return {};
  }
  TreeShape used = std::move(shape);
  used.token_kinds_ = {};
  used.token_links_ = {};
  auto tree = tree_over_tokens(table);
  tree->hold_nodes(std::move(used.nodes_), std::move(used.node_kinds_), std::move(used.children_));
  return SyntaxNode(detail::TreeRef(tree.release()), used.root_);
}

bool respace_token_gaps(SyntaxNode& root, std::span<const GapRespacing> edits) {
  if (!root || root.parent()) return false;
  TreeData& tree = *detail::ChildAccess::tree(root).get();
  // One handle left means no other can read the records while they change.
  if (tree.refs.load(std::memory_order_acquire) != 1) return false;
  const std::size_t count = tree.tokens.size();
  // Offsets then fit the records' low words, and no token lies past a 4 GiB step.
  constexpr std::uint64_t limit = std::uint64_t{1} << 32;
  if (tree.text_end >= limit) return false;
  std::int64_t total = 0;
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const GapRespacing& e = edits[i];
    if (e.token >= count || (i > 0 && e.token <= previous) || e.spaces == 0 || e.spaces >= limit) return false;
    previous = e.token;
    const std::size_t begin = tree.tokens[e.token].trivia_begin;
    if (begin >= tree.trivia.size() || (e.token + 1 < count && tree.tokens[e.token + 1].trivia_begin == begin)) {
      return false;
    }
    const Trivia& first = tree.trivia[begin];
    if (first.kind() != TriviaKind::Spaces || first.count() != e.was) return false;
    total += static_cast<std::int64_t>(e.spaces) - static_cast<std::int64_t>(first.count());
  }
  if (static_cast<std::int64_t>(tree.text_end) + total >= static_cast<std::int64_t>(limit)) return false;

  // The tokens before the first gap stay. A respaced token's offset is where its trivia
  // begin, before its gap: the tokens after a gap, up to and with the next respaced one,
  // move by the shift of all gaps so far, in the low words (the text stays below 4 GiB).
  std::int64_t shift = 0;
  TokenRecord* const records = tree.tokens.data();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const GapRespacing& e = edits[i];
    Trivia& first = tree.trivia[records[e.token].trivia_begin];
    shift += static_cast<std::int64_t>(e.spaces) - static_cast<std::int64_t>(first.count());
    first = Trivia::run(TriviaKind::Spaces, e.spaces);
    const auto step = static_cast<std::uint32_t>(shift);
    const std::size_t end = i + 1 < edits.size() ? std::size_t{edits[i + 1].token} + 1 : count;
    for (std::size_t t = std::size_t{e.token} + 1; t < end; ++t) records[t].offset_low += step;
  }
  tree.text_end = static_cast<std::uint64_t>(static_cast<std::int64_t>(tree.text_end) + shift);
  return true;
}

}  // namespace treelex
