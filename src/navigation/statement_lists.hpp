// The statement lists of compound statements and subprogram bodies, as the design lints
// and the style rules walk them, and which node kinds are declarative parts.
#pragma once

#include <utility>
#include <vector>

#include "parser/node_kind.hpp"
#include "syntax/children.hpp"

namespace dulko {

/// The statements of a branch (an if statement's then-branch, an elsif or else branch, a
/// case alternative, a loop): the children of its `SequenceOfStatements` children, or,
/// without such a child, all child nodes of the node itself.
std::vector<treelex::SyntaxNode> branch_statements(const treelex::SyntaxNode& node);

/// The branches of an if statement in order: the then-branch, each elsif branch, the else
/// branch; each as its `branch_statements`.
std::vector<std::vector<treelex::SyntaxNode>> if_statement_branches(const treelex::SyntaxNode& if_statement);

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
  for (const treelex::SyntaxNode& elsif : treelex::child_nodes(if_statement, treelex::NodeKind::IfStatementElsif)) {
    lists.push_back(branch_statements(elsif));
  }
  lists.push_back(std::move(else_statements));
  return lists;
}

/// Whether `k` is the declarative part of a design unit, block, process, subprogram or
/// protected type.
bool is_declarative_part(treelex::NodeKind k);

}  // namespace dulko
