// The statement lists of compound statements and subprogram bodies.
#include "navigation/statement_lists.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;

// Collects statement nodes from a syntax tree as flat lists, so that callers need not know how the
// tree nests them. if_statement_branches applies branch_statements to the if node itself and then
// to its elsif and else nodes. A none node gives an empty list, and so does an empty
// SequenceOfStatements: the fallback to all children depends on whether a sequence exists, not on
// whether statements were found.
std::vector<SyntaxNode> branch_statements(const SyntaxNode& node) {
  std::vector<SyntaxNode> out;
  if (node.is_none()) return out;
  bool has_sequence = false;
  for (const SyntaxNode& sequence : treelex::child_nodes(node, NodeKind::SequenceOfStatements)) {
    has_sequence = true;
    for (SyntaxNode statement : treelex::child_nodes(sequence)) out.push_back(std::move(statement));
  }
  if (!has_sequence) return treelex::child_nodes(node).to_vector();
  return out;
}

std::vector<std::vector<SyntaxNode>> if_statement_branches(const SyntaxNode& if_statement) {
  std::vector<std::vector<SyntaxNode>> out;
  if (if_statement.is_none()) return out;
  out.push_back(branch_statements(if_statement));
  // The first else node is held back and added after the loop, so its list comes last. Without an
  // else nothing is added: an if with two elsif branches gives three lists.
  SyntaxNode else_branch;
  for (const SyntaxNode& child : treelex::child_nodes(if_statement)) {
    if (child.kind() == NodeKind::IfStatementElsif) out.push_back(branch_statements(child));
    if (child.kind() == NodeKind::IfStatementElse && else_branch.is_none()) else_branch = child;
  }
  if (!else_branch.is_none()) out.push_back(branch_statements(else_branch));
  return out;
}

// A body without a statement part gives an empty list; unlike branch_statements there is no
// fallback.
std::vector<SyntaxNode> subprogram_statements(const SyntaxNode& body) {
  std::vector<SyntaxNode> out;
  for (const SyntaxNode& part : treelex::child_nodes(body, NodeKind::SubprogramStatementPart)) {
    for (SyntaxNode statement : treelex::child_nodes(part)) out.push_back(std::move(statement));
  }
  return out;
}

bool is_declarative_part(treelex::NodeKind k) {
  switch (k) {
    case treelex::NodeKind::ArchitectureDeclarativePart:
    case treelex::NodeKind::BlockDeclarativePart:
    case treelex::NodeKind::EntityDeclarativePart:
    case treelex::NodeKind::PackageBodyDeclarativePart:
    case treelex::NodeKind::PackageDeclarativePart:
    case treelex::NodeKind::ProcessDeclarativePart:
    case treelex::NodeKind::ProtectedTypeBodyDeclarativePart:
    case treelex::NodeKind::ProtectedTypeDeclarativePart:
    case treelex::NodeKind::SubprogramDeclarativePart: return true;
    default: return false;
  }
}

}  // namespace dulko
