// Tree queries of the design lints that the style rules share.
#include "analysis/syntax_queries.hpp"

#include "config/path_text.hpp"
#include "tokens/token_kind.hpp"

namespace dulko {

void descendants_of_kind(const treelex::SyntaxNode& node, treelex::NodeKind kind,
                         std::vector<treelex::SyntaxNode>& out) {
  visit_subtree(node, [&](const treelex::SyntaxElement& child) {
    if (child.is_node(kind)) out.push_back(child.as_node());
    return true;
  });
}

std::string token_text_lower(const treelex::SyntaxToken& token) {
  std::string text = utf8_lossy(token.text());
  for (char& c : text) c = ascii_lower(c);
  return text;
}

std::string compact_text_lower(const treelex::SyntaxNode& node) {
  std::string out;
  visit_subtree_tokens(node, [&](const treelex::SyntaxToken& token) {
    out += token_text_lower(token);
    return true;
  });
  return out;
}

namespace {

void append_child_nodes(const treelex::SyntaxNode& node, std::vector<treelex::SyntaxNode>& out) {
  auto it = treelex::children_with_tokens(node);
  for (treelex::SyntaxNode child = treelex::children_next_node(it); !child.is_none();
       child = treelex::children_next_node(it)) {
    out.push_back(std::move(child));
  }
}

}  // namespace

std::vector<treelex::SyntaxNode> branch_statements(const treelex::SyntaxNode& node) {
  std::vector<treelex::SyntaxNode> out;
  if (node.is_none()) return out;
  std::vector<treelex::SyntaxNode> children;
  append_child_nodes(node, children);
  bool has_sequence = false;
  for (const treelex::SyntaxNode& child : children) {
    if (child.kind() != treelex::NodeKind::SequenceOfStatements) continue;
    has_sequence = true;
    append_child_nodes(child, out);
  }
  if (!has_sequence) return children;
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
