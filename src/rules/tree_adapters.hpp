// Iteration steps over syntax trees and token lists that the formatter and the design
// lints share: children laid out in order, the value side of an assignment, the statements
// of a subprogram body and the statement lists of an if statement's branches.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "analysis/syntax_queries.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// One layout piece per child of `node`, in child order: `format_token(state, token)` for
/// a token child, `format_node(state, node)` for a node child. Nothing is skipped.
template <class State, class FormatToken, class FormatNode>
auto collect_formatted_children(const treelex::SyntaxNode& node, State& state, FormatToken&& format_token,
                                FormatNode&& format_node) {
  using Piece = decltype(format_token(state, std::declval<const treelex::SyntaxToken&>()));
  std::vector<Piece> pieces;
  auto it = treelex::children_with_tokens(node);
  for (auto child = treelex::children_with_tokens_next(it); !child.is_none();
       child = treelex::children_with_tokens_next(it)) {
    if (child.is_token()) {
      pieces.push_back(format_token(state, child.as_token()));
    } else {
      pieces.push_back(format_node(state, child.as_node()));
    }
  }
  return pieces;
}

/// A position in a token list, for the texts from the first assignment arrow after `offset`.
struct AssignedValueCursor {
  std::span<const treelex::SyntaxToken> tokens;
  /// Tokens whose text starts at or before this offset are skipped.
  std::uint64_t offset = 0;
  std::size_t position = 0;
  bool started = false;
};

/// The next lower-cased token text from the first "<=" or ":=" after the cursor's offset
/// on, that arrow included; nothing when no arrow follows.
std::optional<std::string> next_assigned_value_text(AssignedValueCursor& cursor);

/// The statement nodes of every `SubprogramStatementPart` child of a subprogram body, in order.
std::vector<treelex::SyntaxNode> subprogram_statements(const treelex::SyntaxNode& body);

/// The statement lists of an if statement's branches: `first`, then `branch_statements` of
/// each `IfStatementElsif` child in order, then `else_statements`.
template <class BranchStatements>
std::vector<std::vector<treelex::SyntaxNode>> if_branch_statement_lists(
    const treelex::SyntaxNode& if_statement, std::vector<treelex::SyntaxNode> first,
    std::vector<treelex::SyntaxNode> else_statements, BranchStatements&& branch_statements) {
  std::vector<std::vector<treelex::SyntaxNode>> lists;
  lists.push_back(std::move(first));
  auto it = treelex::children_with_tokens(if_statement);
  for (auto child = treelex::children_with_tokens_next(it); !child.is_none();
       child = treelex::children_with_tokens_next(it)) {
    if (child.is_node(treelex::NodeKind::IfStatementElsif)) {
      lists.push_back(branch_statements(child.as_node()));
    }
  }
  lists.push_back(std::move(else_statements));
  return lists;
}

}  // namespace dulko
