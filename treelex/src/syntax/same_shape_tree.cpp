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

bool same_token(const TokenRecord& a, const TokenRecord& b) {
  if (a.kind != b.kind) return false;
  if (a.symbol == b.symbol) return true;
  if (!is_keyword(a.kind)) return false;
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
    if (!same_token(shape.tokens[t], table.records[t])) return {};
  }

  auto tree = std::make_unique<TreeData>();
  tree->tokens = std::move(table.records);
  tree->trivia = std::move(table.trivia);
  tree->text_end = table.text_end;
  table = TokenTable{};
  TokenRecord* const tokens = tree->tokens.data();
  for (std::size_t t = 0; t < token_count; ++t) {
    tokens[t].parent = shape.tokens[t].parent;
    tokens[t].index = shape.tokens[t].index;
  }
  const std::size_t child_entries = shape.children.size();
  if (child_entries != 0) {
    std::memcpy(tree->children.append(child_entries), shape.children.data(), child_entries * sizeof(std::uint32_t));
  }

  // Children come before their parents, so each node's first and last entries are placed
  // by the time the node is.
  const std::size_t node_count = shape.nodes.size();
  NodeRecord* const nodes = tree->nodes.append(node_count);
  std::vector<std::uint64_t> ends(node_count);
  const auto token_end = [&](std::uint32_t t) {
    return t + 1 < token_count ? tokens[t + 1].offset() : tree->text_end;
  };
  for (std::uint32_t n = 0; n < node_count; ++n) {
    NodeRecord record = shape.nodes[n];
    const std::uint32_t first = tree->children[record.first_child];
    const std::uint32_t last = tree->children[record.first_child + shape.child_count(n) - 1];
    const std::uint64_t offset = (first & token_bit) ? tokens[first & ~token_bit].offset() : nodes[first].offset();
    const std::uint64_t end = (last & token_bit) ? token_end(last & ~token_bit) : ends[last];
    const std::uint64_t len = end - offset;
    record.offset_low = static_cast<std::uint32_t>(offset);
    record.offset_high = static_cast<std::uint16_t>(offset >> 32);
    record.stored_len = len < detail::long_text ? static_cast<std::uint32_t>(len) : detail::long_text;
    nodes[n] = record;
    ends[n] = end;
  }
  return SyntaxNode(detail::TreeRef(tree.release()), root_id);
}

}  // namespace treelex
