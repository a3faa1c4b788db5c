// Small tree queries shared by the design lints and the style rules: nodes of one kind
// below a node, the statements of a branch and the lowered texts of tokens. Kept here, with the design analyses,
// because both layers ask exactly the same questions and must get the same answers.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parser/node_kind.hpp"
#include "syntax/node.hpp"
#include "rules/tree_adapters.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

/// Calls `visit(element)` for every node and token below `node` (the node itself excluded)
/// in document order, a node before what it holds, until it answers false. Allocates
/// nothing but its walk stack.
template <class Visit>
void visit_subtree(const treelex::SyntaxNode& node, Visit&& visit) {
  if (node.is_none()) return;
  // An explicit stack keeps deep trees (long operator chains) off the thread's stack.
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.push_back(treelex::children_with_tokens(node));
  while (!stack.empty()) {
    treelex::SyntaxElement child = treelex::children_with_tokens_next(stack.back());
    if (child.is_none()) {
      stack.pop_back();
      continue;
    }
    if (!visit(child)) return;
    if (child.is_node()) stack.emplace_back(std::move(child).as_node());
  }
}

/// Calls `visit(token)` for every token below `node` in document order, until it answers
/// false. Allocates nothing but its walk stack.
template <class Visit>
void visit_subtree_tokens(const treelex::SyntaxNode& node, Visit&& visit) {
  visit_subtree(node, [&](const treelex::SyntaxElement& child) { return !child.is_token() || visit(child.as_token()); });
}

/// Appends every node of `kind` below `node` (the node itself excluded) in document order,
/// descending into matching nodes too.
void descendants_of_kind(const treelex::SyntaxNode& node, treelex::NodeKind kind,
                         std::vector<treelex::SyntaxNode>& out);

/// The nodes of `kind` below `node` (the node itself excluded), in document order.
std::vector<treelex::SyntaxNode> descendants_of_kind(const treelex::SyntaxNode& node, treelex::NodeKind kind);

/// `text` without leading and trailing ASCII white space.
std::string_view trim_ascii_space(std::string_view text);

/// The child nodes of `node` in order, tokens skipped.
std::vector<treelex::SyntaxNode> child_nodes(const treelex::SyntaxNode& node);

/// Appends the lowered text of a token (as `token_text_lower`) to `out`.
void append_token_text_lower(const treelex::SyntaxToken& token, std::string& out);

/// The token's text as UTF-8 (invalid sequences replaced by U+FFFD) with A to Z lowered.
std::string token_text_lower(const treelex::SyntaxToken& token);

/// The `token_text_lower` texts of all tokens below `node`, joined without separators, so
/// trivia (white space, comments, line breaks) vanishes.
std::string compact_text_lower(const treelex::SyntaxNode& node);

/// The statements of a branch (an if statement's then-branch, an elsif or else branch, a
/// case alternative, a loop): the children of its `SequenceOfStatements` children, or,
/// without such a child, all child nodes of the node itself.
std::vector<treelex::SyntaxNode> branch_statements(const treelex::SyntaxNode& node);

/// The branches of an if statement in order: the then-branch, each elsif branch, the else
/// branch; each as its `branch_statements`.
std::vector<std::vector<treelex::SyntaxNode>> if_statement_branches(const treelex::SyntaxNode& if_statement);

/// The names declared by the `InterfaceObjectDeclaration` nodes below `nodes`, in document
/// order: each token before a declaration's first ":", lowered, except "constant" and ",".
std::vector<std::string> interface_object_names(std::span<const treelex::SyntaxNode> nodes);

/// Whether `k` is the declarative part of a design unit, block, process, subprogram or
/// protected type.
bool is_declarative_part(treelex::NodeKind k);

}  // namespace dulko
