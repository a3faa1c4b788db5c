// The end of a parse: the one node left waiting becomes the root, and the parser's
// tokens, nodes and children become the tree's arena as they are.
#include "parser/builder.hpp"

#include "syntax/invariant.hpp"

#include <memory>
#include <string>

namespace treelex {

ParseResult build_tree(Parser&& parser) {
  // The parser is used up here, whatever the caller keeps of the moved-from object.
  Parser p = std::move(parser);
  if (p.stack_size_ != 1) {
    fail_invariant("assertion `left == right` failed: expected exactly one root node\n  left: " +
                   std::to_string(p.stack_size_) + "\n right: 1");
  }
  if (p.stack_[0] & detail::token_bit) fail_invariant("the root must be a node, not a token");
  const std::uint32_t root = p.stack_[0];
  auto tree = std::make_unique<detail::TreeData>();
  TokenTable& table = p.tokens_;
  // The tokens the parser left unconsumed are not part of the tree.
  if (p.consumed_ < table.size()) {
    const auto taken = static_cast<std::size_t>(p.consumed_);
    const std::uint64_t end = table.records.offset(taken);
    const std::size_t trivia_end = table.records[taken].trivia_begin;
    table.trivia.erase(table.trivia.begin() + static_cast<std::ptrdiff_t>(trivia_end), table.trivia.end());
    table.records.truncate(taken);
    table.text_end = end;
  }
  tree->tokens = std::move(table.records);
  tree->trivia = std::move(table.trivia);
  tree->comments = std::move(table.comments);
  tree->text_end = table.text_end;
  tree->tokens.shrink_to_fit();
  p.nodes_[root].parent = detail::no_parent;
  p.nodes_.shrink_to_fit();
  p.node_kinds_.shrink_to_fit();
  p.children_.shrink_to_fit();
  tree->hold_nodes(std::move(p.nodes_), std::move(p.node_kinds_), std::move(p.children_));
  ParseResult result;
  result.root = SyntaxNode(detail::TreeRef(tree.release()), root);
  result.errors = std::move(p.errors_);
  return result;
}

}  // namespace treelex
