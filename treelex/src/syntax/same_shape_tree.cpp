#include "syntax/same_shape_tree.hpp"

#include "syntax/children.hpp"
#include "syntax/tree_data.hpp"

#include <cstring>
#include <memory>
#include <vector>

namespace treelex {

namespace {

using detail::NodeRecord;
using detail::token_bit;
using detail::TokenRecord;
using detail::TreeData;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_token(TokenKind kind_a, const TokenRecord& a, TokenKind kind_b, const TokenRecord& b) {
  if (kind_a != kind_b) return false;
  if (a.symbol == b.symbol) return true;
  if (!is_keyword(kind_a)) return false;
  const std::string_view ta = resolve_symbol(a.symbol);
  const std::string_view tb = resolve_symbol(b.symbol);
  if (ta.size() != tb.size()) return false;
  for (std::size_t i = 0; i < ta.size(); ++i) {
    if (lower(ta[i]) != lower(tb[i])) return false;
  }
  return true;
}

}  // namespace

SyntaxNode same_shape_tree(const SyntaxNode& root, TokenTable& table) {
  if (!root || root.parent()) return {};
  const TreeData& shape = *detail::ChildAccess::tree(root).get();
  const std::uint32_t root_id = detail::ChildAccess::id(root);
  const std::size_t token_count = shape.tokens.size();
  if (!table.diagnostics.empty() || table.records.size() != token_count) return {};
  for (std::size_t t = 0; t < token_count; ++t) {
    if (!same_token(shape.tokens.kind(t), shape.tokens[t], table.records.kind(t), table.records[t])) return {};
  }

  auto tree = std::make_unique<TreeData>();
  tree->tokens = std::move(table.records);
  tree->tokens.shrink_to_fit();
  tree->trivia = std::move(table.trivia);
  tree->text_end = table.text_end;
  table = TokenTable{};
  TokenRecord* const tokens = tree->tokens.data();
  for (std::size_t t = 0; t < token_count; ++t) tokens[t].parent = shape.tokens[t].parent;
  // Nodes are named by their first and last tokens, so the shape's records hold as they are.
  const auto copy = [](auto& to, const auto& from) {
    if (from.size() != 0) std::memcpy(to.append(from.size()), from.data(), from.size() * sizeof(from[0]));
  };
  copy(tree->children, shape.children);
  copy(tree->nodes, shape.nodes);
  copy(tree->node_kinds, shape.node_kinds);
  return SyntaxNode(detail::TreeRef(tree.release()), root_id);
}

}  // namespace treelex
