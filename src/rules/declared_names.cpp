// The names constructs declare, read from the syntax tree.
#include "rules/declared_names.hpp"

#include <algorithm>
#include <array>

#include "syntax/children.hpp"
#include "syntax/subtree.hpp"
#include "syntax/tree_view.hpp"
#include "config/path_text.hpp"
#include "tokens/token_kind.hpp"
#include "syntax/node_accessors.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace ast = treelex::ast;

namespace {

// An empty result means "not a mode", which is what lets append_declaration_names use this both as
// its test and as its value. An Identifier or a Colon, for instance, gives nullopt.
std::optional<treelex::Keyword> mode_keyword(TokenKind kind) {
  switch (kind) {
    case TokenKind::In: return treelex::Keyword::In;
    case TokenKind::Out: return treelex::Keyword::Out;
    case TokenKind::Inout: return treelex::Keyword::Inout;
    case TokenKind::Buffer: return treelex::Keyword::Buffer;
    case TokenKind::Linkage: return treelex::Keyword::Linkage;
    default: return std::nullopt;
  }
}

// The `Identifier` children of the first `IdentifierList` child of `node`, read by ids:
// the lists are walked for every declaration, and only the names kept get handles.
template <class Take>
void each_identifier_list_name(const treelex::TreeView& view, std::uint32_t node, Take&& take) {
  const std::uint32_t list = view.child_node(node, NodeKind::IdentifierList);
  if (list == treelex::TreeView::none) return;
  // Children mix token and node entries under one integer type. The token test has to come first,
  // because entry_id and token_kind below are meant for token entries.
  for (const std::uint32_t entry : view.children(list)) {
    if (!treelex::TreeView::is_token_entry(entry)) continue;
    const std::uint32_t token = treelex::TreeView::entry_id(entry);
    if (view.token_kind(token) == TokenKind::Identifier) take(view.token(token));
  }
}

// The mode is looked up before any name is appended, since every name of the declaration carries
// the same one: `a, b : in bit` appends a with In and b with In. Only direct tokens of the
// declaration are examined, so a keyword deeper in a child node is not taken for the mode.
void append_declaration_names(const treelex::TreeView& view, std::uint32_t declaration, std::vector<InterfaceName>& out) {
  std::optional<treelex::Keyword> mode;
  for (const std::uint32_t entry : view.children(declaration)) {
    if (!treelex::TreeView::is_token_entry(entry)) continue;
    // Each token overwrites the previous answer and the loop stops at the first mode, so running
    // off the end leaves nullopt.
    mode = mode_keyword(view.token_kind(treelex::TreeView::entry_id(entry)));
    if (mode) break;
  }
  each_identifier_list_name(view, declaration, [&](SyntaxToken name) { out.push_back({std::move(name), mode}); });
}


}  // namespace

SyntaxToken first_identifier(const SyntaxNode& node) { return treelex::child_token(node, TokenKind::Identifier); }

SyntaxToken first_identifier_below(const SyntaxNode& node) {
  SyntaxToken found;
  // The visitor's return value steers the walk: true goes on, false stops at the first match. With
  // no match, `found` keeps its default none value.
  visit_subtree_tokens(node, [&](const SyntaxToken& token) {
    if (token.kind() != TokenKind::Identifier) return true;
    found = token;
    return false;
  });
  return found;
}

SyntaxToken first_identifier_in_child(const SyntaxNode& node, NodeKind kind) {
  return first_identifier_below(treelex::child_node(node, kind));
}

SyntaxToken statement_label(const SyntaxNode& node) {
  SyntaxNode label = treelex::child_node(node, NodeKind::StmtLabel);
  // The loop preamble is consulted only when there is no direct StmtLabel, so a direct label takes
  // precedence.
  if (label.is_none()) {
    label = ast::LoopStatementPreamble(treelex::child_node(node, NodeKind::LoopStatementPreamble)).stmt_label().syntax();
  }
  return first_identifier(label);
}

void append_name_identifiers(const SyntaxNode& name, std::vector<SyntaxToken>& out) {
  // Both kinds are matched in one pass, which keeps the parts in source order: `lib.pkg.item`
  // gives lib, pkg, item. A separate pass per kind would group the parts by kind instead.
  static constexpr treelex::NodeKindSet named_parts{NodeKind::NameDesignatorPrefix, NodeKind::SelectedName};
  for (const SyntaxNode& part : treelex::child_nodes(name, named_parts)) {
    for (SyntaxToken identifier : treelex::child_tokens(part, TokenKind::Identifier)) out.push_back(std::move(identifier));
  }
}

std::vector<SyntaxToken> name_identifiers(const SyntaxNode& name) {
  std::vector<SyntaxToken> out;
  append_name_identifiers(name, out);
  return out;
}

std::vector<SyntaxToken> identifier_list_names(const SyntaxNode& node) {
  std::vector<SyntaxToken> out;
  if (node.is_none()) return out;
  const treelex::TreeView view(node);
  each_identifier_list_name(view, treelex::TreeView::id(node), [&](SyntaxToken name) { out.push_back(std::move(name)); });
  return out;
}

SyntaxToken colon_token(const SyntaxNode& node) { return treelex::child_token(node, TokenKind::Colon); }

SyntaxToken initial_value_first_token(const SyntaxNode& node) {
  const SyntaxNode value = treelex::child_node(node, NodeKind::InitialValue);
  if (!value) return {};
  return treelex::node_first_token(value);
}

// A none node gives a none list, and the interface list readers below turn that into no names, so
// callers can chain these calls without testing each step.
SyntaxNode clause_interface_list(const SyntaxNode& node) {
  if (node.is_none()) return {};
  switch (node.kind()) {
    case NodeKind::GenericClause: return ast::GenericClause(node).generic_list().syntax();
    case NodeKind::PortClause: return ast::PortClause(node).port_list().syntax();
    case NodeKind::SubprogramHeaderGenericClause: return ast::SubprogramHeaderGenericClause(node).generic_list().syntax();
    case NodeKind::ParameterList:
      return ast::ParameterList(node).parenthesized_interface_list().formal_parameter_list().syntax();
    default:
      return {};
  }
}

std::vector<InterfaceName> interface_list_names(const SyntaxNode& interface_list) {
  std::vector<InterfaceName> out;
  if (interface_list.is_none()) return out;
  const treelex::TreeView view(interface_list);
  const std::span<const std::uint32_t> children = view.children(treelex::TreeView::id(interface_list));
  // The kind loop is the outer one, so the children are scanned once per kind and files follow all
  // objects whatever the source order: object a, file f, object b gives a, b, f. Declarations of
  // other kinds are passed over.
  for (NodeKind kind : {NodeKind::InterfaceObjectDeclaration, NodeKind::InterfaceFileDeclaration}) {
    for (const std::uint32_t entry : children) {
      // A node entry serves directly as a node id, but only once token entries are ruled out, so
      // the order of the two tests matters.
      if (treelex::TreeView::is_token_entry(entry) || view.kind(entry) != kind) continue;
      append_declaration_names(view, entry, out);
    }
  }
  return out;
}

void append_interface_list_names(const SyntaxNode& interface_list, std::vector<SyntaxToken>& out) {
  if (interface_list.is_none()) return;
  const treelex::TreeView view(interface_list);
  const std::span<const std::uint32_t> children = view.children(treelex::TreeView::id(interface_list));
  // Keep these kinds and their order in step with interface_list_names, whose order this function
  // promises to follow.
  for (NodeKind kind : {NodeKind::InterfaceObjectDeclaration, NodeKind::InterfaceFileDeclaration}) {
    for (const std::uint32_t entry : children) {
      if (treelex::TreeView::is_token_entry(entry) || view.kind(entry) != kind) continue;
      each_identifier_list_name(view, entry, [&](SyntaxToken name) { out.push_back(std::move(name)); });
    }
  }
}

SyntaxNode subprogram_specification(const SyntaxNode& node) {
  if (node.is_none()) return {};
  // A body holds its specification one level down, inside the preamble; any other node is searched
  // directly.
  const SyntaxNode holder =
      node.kind() == NodeKind::SubprogramBody ? ast::SubprogramBody(node).subprogram_body_preamble().syntax() : node;
  if (holder.is_none()) return {};
  // Only the first child node is considered. If it is of another kind the result is none, even if
  // a specification follows later.
  SyntaxNode spec = treelex::first_child(holder);
  if (spec.is_none()) return {};
  if (spec.kind() != NodeKind::FunctionSpecification && spec.kind() != NodeKind::ProcedureSpecification) return {};
  return spec;
}

std::vector<SyntaxToken> subprogram_parameter_names(const SyntaxNode& header) {
  std::vector<SyntaxToken> out;
  append_interface_list_names(clause_interface_list(treelex::child_node(header, NodeKind::ParameterList)), out);
  return out;
}

void append_association_formal_names(const SyntaxNode& node, std::vector<SyntaxToken>& out) {
  const ast::AssociationList list(treelex::child_node(node, NodeKind::AssociationList));
  // One buffer serves all elements and must be cleared for each; otherwise front() would keep
  // returning the first formal's name. For `a => x, b.c => y, z` the result is a, b: the selected
  // part c is dropped and the positional z has no formal.
  std::vector<SyntaxToken> parts;
  for (const ast::AssociationElement& element : list.association_elements()) {
    const ast::Formal formal = element.formal();
    if (!formal) continue;
    parts.clear();
    append_name_identifiers(formal.formal_part().syntax(), parts);
    if (!parts.empty()) out.push_back(parts.front());
  }
}

std::vector<SyntaxToken> association_formal_names(const SyntaxNode& node) {
  std::vector<SyntaxToken> out;
  append_association_formal_names(node, out);
  return out;
}

// The names come in interface_list_names order, objects before files, and are returned as strings
// of their own rather than as token handles.
std::vector<std::string> entity_interface_names(const SyntaxNode& entity, NodeKind clause_kind) {
  std::vector<std::string> out;
  const SyntaxNode header = ast::EntityDeclaration(entity).entity_header().syntax();
  const SyntaxNode list = clause_interface_list(treelex::child_node(header, clause_kind));
  for (const InterfaceName& entry : interface_list_names(list)) out.push_back(utf8_lossy(entry.name.text()));
  return out;
}

bool is_declaring_token(const SyntaxToken& token) {
  if (token.is_none()) return false;
  // Only the direct parent's kind decides, and the token's own kind is not examined, so the answer
  // is meaningful for Identifier tokens. One directly inside an IdentifierList gives true; one
  // wrapped in a further node is judged by that node.
  return is_declaring_kind(token.parent().kind());
}

}  // namespace dulko
