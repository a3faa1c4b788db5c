// The names constructs declare, read from the syntax tree.
#include "rules/declared_names.hpp"

#include <algorithm>
#include <array>

#include "syntax/subtree.hpp"
#include "config/path_text.hpp"
#include "tokens/token_kind.hpp"
#include "syntax/children.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxElement;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

namespace {

// Calls `visit(element)` for each direct child until it answers false.
template <class Visit>
void visit_children(const SyntaxNode& node, Visit&& visit) {
  auto it = treelex::children_with_tokens(node);
  for (SyntaxElement child = treelex::children_with_tokens_next(it); !child.is_none();
       child = treelex::children_with_tokens_next(it)) {
    if (!visit(child)) return;
  }
}

SyntaxToken first_child_token_of_kind(const SyntaxNode& node, TokenKind kind) {
  SyntaxToken found;
  if (node.is_none()) return found;
  visit_children(node, [&](const SyntaxElement& child) {
    if (child.is_token(kind)) {
      found = child.as_token();
      return false;
    }
    return true;
  });
  return found;
}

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

void append_declaration_names(const SyntaxNode& declaration, std::vector<InterfaceName>& out) {
  std::optional<treelex::Keyword> mode;
  visit_children(declaration, [&](const SyntaxElement& child) {
    if (child.is_token()) mode = mode_keyword(child.as_token().kind());
    return !mode.has_value();
  });
  for (SyntaxToken& name : identifier_list_names(declaration)) out.push_back({std::move(name), mode});
}

constexpr std::array<NodeKind, 22> declaring_kinds{
    NodeKind::AliasDeclaration,
    NodeKind::ArchitecturePreamble,
    NodeKind::AttributeDeclaration,
    NodeKind::ComponentDeclarationPreamble,
    NodeKind::ContextDeclarationPreamble,
    NodeKind::EntityDeclarationPreamble,
    NodeKind::EnumerationList,
    NodeKind::FullTypeDeclaration,
    NodeKind::FunctionSpecification,
    NodeKind::IdentifierList,
    NodeKind::IncompleteTypeDeclaration,
    NodeKind::InterfaceIncompleteTypeDeclaration,
    NodeKind::PackageBodyPreamble,
    NodeKind::PackageInstantiationPreamble,
    NodeKind::PackagePreamble,
    NodeKind::ParameterSpecification,
    NodeKind::PrimaryUnitDeclaration,
    NodeKind::ProcedureSpecification,
    NodeKind::SecondaryUnitDeclaration,
    NodeKind::StmtLabel,
    NodeKind::SubprogramInstantiationDeclarationPreamble,
    NodeKind::SubtypeDeclaration,
};

}  // namespace

SyntaxToken first_identifier(const SyntaxNode& node) { return first_child_token_of_kind(node, TokenKind::Identifier); }

SyntaxToken first_identifier_below(const SyntaxNode& node) {
  SyntaxToken found;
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
  if (label.is_none()) label = treelex::child_node(treelex::child_node(node, NodeKind::LoopStatementPreamble), NodeKind::StmtLabel);
  return first_identifier(label);
}

void append_name_identifiers(const SyntaxNode& name, std::vector<SyntaxToken>& out) {
  if (name.is_none()) return;
  visit_children(name, [&](const SyntaxElement& child) {
    if (!child.is_node()) return true;
    const SyntaxNode part = child.as_node();
    if (part.kind() == NodeKind::NameDesignatorPrefix || part.kind() == NodeKind::SelectedName) {
      visit_children(part, [&](const SyntaxElement& item) {
        if (item.is_token(TokenKind::Identifier)) out.push_back(item.as_token());
        return true;
      });
    }
    return true;
  });
}

std::vector<SyntaxToken> name_identifiers(const SyntaxNode& name) {
  std::vector<SyntaxToken> out;
  append_name_identifiers(name, out);
  return out;
}

std::vector<SyntaxToken> identifier_list_names(const SyntaxNode& node) {
  std::vector<SyntaxToken> out;
  const SyntaxNode list = treelex::child_node(node, NodeKind::IdentifierList);
  if (list.is_none()) return out;
  visit_children(list, [&](const SyntaxElement& child) {
    if (child.is_token(TokenKind::Identifier)) out.push_back(child.as_token());
    return true;
  });
  return out;
}

SyntaxToken colon_token(const SyntaxNode& node) { return first_child_token_of_kind(node, TokenKind::Colon); }

SyntaxToken initial_value_first_token(const SyntaxNode& node) {
  const SyntaxNode value = treelex::child_node(node, NodeKind::InitialValue);
  if (value.is_none()) return {};
  return treelex::node_first_token(value);
}

SyntaxNode clause_interface_list(const SyntaxNode& node) {
  if (node.is_none()) return {};
  switch (node.kind()) {
    case NodeKind::GenericClause:
    case NodeKind::PortClause:
    case NodeKind::SubprogramHeaderGenericClause:
      return treelex::child_node(node, NodeKind::InterfaceList);
    case NodeKind::ParameterList:
      return treelex::child_node(treelex::child_node(node, NodeKind::ParenthesizedInterfaceList),
                                 NodeKind::InterfaceList);
    default:
      return {};
  }
}

std::vector<InterfaceName> interface_list_names(const SyntaxNode& interface_list) {
  std::vector<InterfaceName> out;
  if (interface_list.is_none()) return out;
  for (NodeKind kind : {NodeKind::InterfaceObjectDeclaration, NodeKind::InterfaceFileDeclaration}) {
    visit_children(interface_list, [&](const SyntaxElement& child) {
      if (child.is_node(kind)) append_declaration_names(child.as_node(), out);
      return true;
    });
  }
  return out;
}

SyntaxNode subprogram_specification(const SyntaxNode& node) {
  if (node.is_none()) return {};
  const SyntaxNode holder =
      node.kind() == NodeKind::SubprogramBody ? treelex::child_node(node, NodeKind::SubprogramBodyPreamble) : node;
  if (holder.is_none()) return {};
  SyntaxNode spec = treelex::first_child(holder);
  if (spec.is_none()) return {};
  if (spec.kind() != NodeKind::FunctionSpecification && spec.kind() != NodeKind::ProcedureSpecification) return {};
  return spec;
}

std::vector<SyntaxToken> subprogram_parameter_names(const SyntaxNode& header) {
  std::vector<SyntaxToken> out;
  const SyntaxNode list = clause_interface_list(treelex::child_node(header, NodeKind::ParameterList));
  for (InterfaceName& entry : interface_list_names(list)) out.push_back(std::move(entry.name));
  return out;
}

void append_association_formal_names(const SyntaxNode& node, std::vector<SyntaxToken>& out) {
  const SyntaxNode list = treelex::child_node(node, NodeKind::AssociationList);
  if (list.is_none()) return;
  std::vector<SyntaxToken> parts;
  visit_children(list, [&](const SyntaxElement& child) {
    if (!child.is_node(NodeKind::AssociationElement)) return true;
    const SyntaxNode formal = treelex::child_node(child.as_node(), NodeKind::Formal);
    if (formal.is_none()) return true;
    parts.clear();
    append_name_identifiers(treelex::child_node(formal, NodeKind::Name), parts);
    if (!parts.empty()) out.push_back(parts.front());
    return true;
  });
}

std::vector<SyntaxToken> association_formal_names(const SyntaxNode& node) {
  std::vector<SyntaxToken> out;
  append_association_formal_names(node, out);
  return out;
}

std::vector<std::string> entity_interface_names(const SyntaxNode& entity, NodeKind clause_kind) {
  std::vector<std::string> out;
  const SyntaxNode header = treelex::child_node(entity, NodeKind::EntityHeader);
  const SyntaxNode list = clause_interface_list(treelex::child_node(header, clause_kind));
  for (const InterfaceName& entry : interface_list_names(list)) out.push_back(utf8_lossy(entry.name.text()));
  return out;
}

bool is_declaring_token(const SyntaxToken& token) {
  if (token.is_none()) return false;
  const NodeKind kind = token.parent().kind();
  return std::find(declaring_kinds.begin(), declaring_kinds.end(), kind) != declaring_kinds.end();
}

}  // namespace dulko
