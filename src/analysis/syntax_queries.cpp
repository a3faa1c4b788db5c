// Tree queries of the design lints that the style rules share.
#include "analysis/syntax_queries.hpp"

#include "config/path_text.hpp"
#include "tokens/token_kind.hpp"

#include <algorithm>

namespace dulko {

// Appends to `out` without clearing it, so a caller can gather several kinds or several subtrees
// into one vector, as `interface_object_names` does.
void descendants_of_kind(const treelex::SyntaxNode& node, treelex::NodeKind kind,
                         std::vector<treelex::SyntaxNode>& out) {
  visit_subtree(node, [&](const treelex::SyntaxElement& child) {
    if (child.is_node(kind)) out.push_back(child.as_node());
    // Answering true after a match as well keeps the walk going into the matching node, so nested
    // nodes of the same kind are found too.
    return true;
  });
}

std::vector<treelex::SyntaxNode> descendants_of_kind(const treelex::SyntaxNode& node, treelex::NodeKind kind) {
  std::vector<treelex::SyntaxNode> out;
  descendants_of_kind(node, kind, out);
  return out;
}

void append_token_text_lower(const treelex::SyntaxToken& token, std::string& out) {
  const std::string_view text = token.text();
  // Nearly every token is ASCII; only the others need the lossy decoding.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // Marks where this token's text begins: only that part is lowered below, and what `out` already
  // held stays as it was.
  const std::size_t from = out.size();
  if (ascii) {
    out.append(text);
  } else {
    out += utf8_lossy(text);
  }
  for (std::size_t i = from; i < out.size(); ++i) out[i] = ascii_lower(out[i]);
}

std::string token_text_lower(const treelex::SyntaxToken& token) {
  std::string text;
  append_token_text_lower(token, text);
  return text;
}

// With no separators, neighbouring words run together: `A and B` becomes "aandb". Two nodes that
// differ only in spacing or letter case therefore give the same text.
std::string compact_text_lower(const treelex::SyntaxNode& node) {
  std::string out;
  visit_subtree_tokens(node, [&](const treelex::SyntaxToken& token) {
    append_token_text_lower(token, out);
    return true;
  });
  return out;
}

// The result views the caller's buffer and is valid only as long as that is; a text of nothing but
// white space gives an empty view.
std::string_view trim_ascii_space(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<treelex::SyntaxNode> child_nodes(const treelex::SyntaxNode& node) {
  std::vector<treelex::SyntaxNode> out;
  if (node.is_none()) return out;
  auto it = treelex::children_with_tokens(node);
  for (treelex::SyntaxNode child = treelex::children_next_node(it); !child.is_none();
       child = treelex::children_next_node(it)) {
    out.push_back(std::move(child));
  }
  return out;
}


namespace {

// Unlike `child_nodes` this has no check for a none node, so callers test that first. It appends,
// which lets `branch_statements` join the children of several sequences in one list.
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
  // A flag of its own, because an empty `out` does not tell the two cases apart: a branch whose
  // sequence holds no statements must give an empty list, not fall back to all child nodes, which
  // would include the sequence node itself.
  bool has_sequence = false;
  for (const treelex::SyntaxNode& child : children) {
    if (child.kind() != treelex::NodeKind::SequenceOfStatements) continue;
    has_sequence = true;
    append_child_nodes(child, out);
  }
  if (!has_sequence) return children;
  return out;
}

// Entry 0 is the then-branch, present even when it has no statements, so an if with two elsif
// branches and an else gives four entries.
std::vector<std::vector<treelex::SyntaxNode>> if_statement_branches(const treelex::SyntaxNode& if_statement) {
  std::vector<std::vector<treelex::SyntaxNode>> out;
  if (if_statement.is_none()) return out;
  out.push_back(branch_statements(if_statement));
  // Held back until the loop is over, so that the else branch comes last whatever the order of the
  // children; only the first one met is kept.
  treelex::SyntaxNode else_branch;
  for (const treelex::SyntaxNode& child : child_nodes(if_statement)) {
    if (child.kind() == treelex::NodeKind::IfStatementElsif) out.push_back(branch_statements(child));
    if (child.kind() == treelex::NodeKind::IfStatementElse && else_branch.is_none()) else_branch = child;
  }
  if (!else_branch.is_none()) out.push_back(branch_statements(else_branch));
  return out;
}

std::vector<std::string> interface_object_names(std::span<const treelex::SyntaxNode> nodes) {
  std::vector<std::string> out;
  for (const treelex::SyntaxNode& node : nodes) {
    std::vector<treelex::SyntaxNode> declarations;
    // `descendants_of_kind` leaves out the node it starts from, so a declaration passed in
    // directly has to be added here.
    if (node.kind() == treelex::NodeKind::InterfaceObjectDeclaration) declarations.push_back(node);
    descendants_of_kind(node, treelex::NodeKind::InterfaceObjectDeclaration, declarations);
    for (const treelex::SyntaxNode& declaration : declarations) {
      visit_subtree_tokens(declaration, [&](const treelex::SyntaxToken& token) {
        std::string text = token_text_lower(token);
        // The first colon ends the names; stopping there keeps the mode, type and default value
        // out. `a, b : in bit` gives "a" and "b".
        if (text == ":") return false;
        if (text != "constant" && text != ",") out.push_back(std::move(text));
        return true;
      });
    }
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
