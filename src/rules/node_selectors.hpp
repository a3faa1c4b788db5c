// Ordered lists of nodes and tokens drawn from a rule run's nodes-by-kind index through
// the syntax accessors: interface names, ports by mode, subprogram specifications and
// bodies, declared object names and statement labels, plus the list steps they walk with.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "parser/node_kind.hpp"
#include "rules/declared_names.hpp"
#include "syntax/node.hpp"
#include "tokens/keywords.hpp"

namespace dulko {

class RuleContext;

/// For each indexed clause of `clause_kind`, the entries of `interface_list_names` of its
/// interface list.
std::vector<InterfaceName> clause_interface_names(const RuleContext& ctx, treelex::NodeKind clause_kind);

/// The port names whose mode is `mode`; a port without a mode counts as `In`.
std::vector<treelex::SyntaxToken> ports_of_mode(const RuleContext& ctx, treelex::Keyword mode);

/// The specifications of `spec_kind` of every subprogram body, then of every subprogram
/// declaration.
std::vector<treelex::SyntaxNode> subprogram_specifications(const RuleContext& ctx, treelex::NodeKind spec_kind);

/// The subprogram bodies whose header is of `spec_kind`.
std::vector<treelex::SyntaxNode> subprogram_bodies(const RuleContext& ctx, treelex::NodeKind spec_kind);

/// The `IdentifierList` names of every indexed declaration of `declaration_kind`.
std::vector<treelex::SyntaxToken> declared_object_names(const RuleContext& ctx, treelex::NodeKind declaration_kind);

/// The label of every indexed statement of `statement_kind`; unlabelled ones add nothing.
std::vector<treelex::SyntaxToken> statement_labels(const RuleContext& ctx, treelex::NodeKind statement_kind);

/// `first_identifier` of each node; nodes without one add nothing.
std::vector<treelex::SyntaxToken> identifiers_of_nodes(std::span<const treelex::SyntaxNode> nodes);

/// Per `InstantiatedEntity`: the last name identifier (library flag clear, at least one
/// part) or the first (flag set, at least two parts).
std::vector<treelex::SyntaxToken> next_entity_name_part(std::span<const treelex::SyntaxNode> nodes, bool library);

/// Per node with a subprogram header: its parameter names and the node itself.
std::vector<std::pair<std::vector<treelex::SyntaxToken>, treelex::SyntaxNode>> next_body_parameter_names(
    std::span<const treelex::SyntaxNode> nodes);

/// Per node: the children of `declaration_kind` of its first `InterfaceList` child.
std::vector<treelex::SyntaxNode> next_port_declaration(std::span<const treelex::SyntaxNode> nodes,
                                                       treelex::NodeKind declaration_kind);

/// The names of every interface list, list after list, then `further` in order.
std::vector<treelex::SyntaxToken> next_interface_list_names(std::span<const treelex::SyntaxNode> interface_lists,
                                                            std::span<const treelex::SyntaxToken> further);

/// Per node: the lowered names of every `InterfaceObjectDeclaration` below it (the tokens
/// before its colon, commas and `constant` skipped).
std::vector<std::string> next_interface_object_name(std::span<const treelex::SyntaxNode> nodes);

}  // namespace dulko
