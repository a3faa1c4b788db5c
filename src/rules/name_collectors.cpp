// The name collectors shared by the case rules and the prefix and suffix naming rules.
#include "rules/name_collectors.hpp"

#include <initializer_list>

#include "rules/case_selectors.hpp"
#include "rules/node_selectors.hpp"
#include "rules/rule_context.hpp"
#include "rules/declared_names.hpp"
#include "tokens/token_kind.hpp"
#include "syntax/children.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

// Appends the lists one after another without sorting or removing duplicates, so the result is
// grouped by argument and need not follow the order of the text.
std::vector<SyntaxToken> concat(std::initializer_list<std::vector<SyntaxToken>> lists) {
  std::vector<SyntaxToken> out;
  for (const auto& list : lists) out.insert(out.end(), list.begin(), list.end());
  return out;
}

}  // namespace

// One output list is handed through all nodes, so the formals come out in the order of `nodes`.
// The caller decides which maps are read: `collect_port_map_formals` and
// `collect_generic_map_formals` differ only in the node kind they pass.
std::vector<SyntaxToken> collect_map_formals(std::span<const SyntaxNode> nodes) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : nodes) append_association_formal_names(node, out);
  return out;
}

// Splits the `ParameterSpecification` nodes by their parent: those under a `ForGeneratePreamble`
// belong to generates, the rest to loops. Calling it with true and with false therefore covers
// each node exactly once.
std::vector<SyntaxToken> collect_for_parameter_names(const RuleContext& ctx, bool in_generate) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& node : ctx.nodes(NodeKind::ParameterSpecification)) {
    const SyntaxNode parent = node.parent();
    // The test for a missing parent has to come before `kind()` is asked. A specification without
    // a parent counts as a loop parameter.
    const bool under_generate = !parent.is_none() && parent.kind() == NodeKind::ForGeneratePreamble;
    if (under_generate != in_generate) continue;
    SyntaxToken name = first_identifier(node);
    // A specification in which no identifier is found adds nothing, so callers never receive an
    // empty token from here.
    if (!name.is_none()) out.push_back(std::move(name));
  }
  return out;
}

// From here to `collect_subtype_names` the node kind is the only thing that varies;
// `identifiers_of_nodes` does the picking. A wrong kind would still compile and quietly feed a
// rule the wrong names.
std::vector<SyntaxToken> collect_alias_designators(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::AliasDeclaration));
}

// Reads the opening part of the architecture only. The name repeated after `end` sits in the
// epilogue and is left to `collect_architecture_end_names`, so a rule can treat the two
// separately.
std::vector<SyntaxToken> collect_architecture_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::ArchitecturePreamble));
}

std::vector<SyntaxToken> collect_attribute_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::AttributeDeclaration));
}

// A specification gives an already declared attribute a value, as in `attribute keep of s : signal
// is true;`, whereas `collect_attribute_names` reads the declaration that introduces the
// attribute.
std::vector<SyntaxToken> collect_attribute_designators(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::AttributeSpecification));
}

std::vector<SyntaxToken> collect_component_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::ComponentDeclarationPreamble));
}

std::vector<SyntaxToken> collect_context_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::ContextDeclarationPreamble));
}

std::vector<SyntaxToken> collect_entity_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::EntityDeclarationPreamble));
}

std::vector<SyntaxToken> collect_full_type_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::FullTypeDeclaration));
}

// A generic type is written `type t` inside a generic clause and has its own node kind, so
// `collect_full_type_names` does not pick it up.
std::vector<SyntaxToken> collect_generic_type_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::InterfaceIncompleteTypeDeclaration));
}

std::vector<SyntaxToken> collect_package_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::PackagePreamble));
}

std::vector<SyntaxToken> collect_package_body_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::PackageBodyPreamble));
}

// Gives the new name: `package p is new g` yields `p` here, while
// `collect_uninstantiated_package_names` reads the same node kind for `g`.
std::vector<SyntaxToken> collect_package_instance_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::PackageInstantiationPreamble));
}

// The parent is not looked at, unlike in `collect_for_parameter_names`, so a parameter found here
// can also be found by the loop or the generate collector.
std::vector<SyntaxToken> collect_parameter_specification_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::ParameterSpecification));
}

std::vector<SyntaxToken> collect_subprogram_instance_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::SubprogramInstantiationDeclarationPreamble));
}

std::vector<SyntaxToken> collect_subtype_names(const RuleContext& ctx) {
  return identifiers_of_nodes(ctx.nodes(NodeKind::SubtypeDeclaration));
}

// Object declarations go through `declared_object_names` because one declaration may introduce
// several names: `constant a, b : integer := 0;` has to yield both `a` and `b`.
std::vector<SyntaxToken> collect_constant_names(const RuleContext& ctx) {
  return declared_object_names(ctx, NodeKind::ConstantDeclaration);
}

std::vector<SyntaxToken> collect_signal_names(const RuleContext& ctx) {
  return declared_object_names(ctx, NodeKind::SignalDeclaration);
}

std::vector<SyntaxToken> collect_variable_names(const RuleContext& ctx) {
  return declared_object_names(ctx, NodeKind::VariableDeclaration);
}

std::vector<SyntaxToken> collect_file_names(const RuleContext& ctx) {
  return declared_object_names(ctx, NodeKind::FileDeclaration);
}

std::vector<SyntaxToken> collect_block_labels(const RuleContext& ctx) {
  return statement_labels(ctx, NodeKind::BlockStatement);
}

// The grouping by statement kind is visible to callers: the label of a for generate comes before
// that of an if generate even when the if generate stands first in the text.
std::vector<SyntaxToken> collect_generate_labels(const RuleContext& ctx) {
  return concat({statement_labels(ctx, NodeKind::ForGenerateStatement),
                 statement_labels(ctx, NodeKind::IfGenerateStatement),
                 statement_labels(ctx, NodeKind::CaseGenerateStatement)});
}

std::vector<SyntaxToken> collect_instance_labels(const RuleContext& ctx) {
  return statement_labels(ctx, NodeKind::ComponentInstantiationStatement);
}

std::vector<SyntaxToken> collect_loop_labels(const RuleContext& ctx) {
  return statement_labels(ctx, NodeKind::LoopStatement);
}

std::vector<SyntaxToken> collect_procedure_call_labels(const RuleContext& ctx) {
  return statement_labels(ctx, NodeKind::ProcedureCallStatement);
}

std::vector<SyntaxToken> collect_process_labels(const RuleContext& ctx) {
  return statement_labels(ctx, NodeKind::ProcessStatement);
}

// The end collectors pass two kinds that belong together: the whole construct and the epilogue
// inside it that carries the closing name. Change one and the other must follow.
std::vector<SyntaxToken> collect_architecture_end_names(const RuleContext& ctx) {
  return collect_end_names(ctx, NodeKind::ArchitectureBody, NodeKind::ArchitectureEpilogue);
}

std::vector<SyntaxToken> collect_block_end_labels(const RuleContext& ctx) {
  return collect_end_names(ctx, NodeKind::BlockStatement, NodeKind::BlockEpilogue);
}

std::vector<SyntaxToken> collect_component_end_names(const RuleContext& ctx) {
  return collect_end_names(ctx, NodeKind::ComponentDeclaration, NodeKind::ComponentDeclarationEpilogue);
}

std::vector<SyntaxToken> collect_context_end_names(const RuleContext& ctx) {
  return collect_end_names(ctx, NodeKind::ContextDeclaration, NodeKind::ContextDeclarationEpilogue);
}

std::vector<SyntaxToken> collect_entity_end_names(const RuleContext& ctx) {
  return collect_end_names(ctx, NodeKind::EntityDeclaration, NodeKind::EntityDeclarationEpilogue);
}

// Uses the same `LoopStatement` kind as `collect_loop_labels`, but the two lists cannot be paired
// by index, since VHDL lets a labelled loop omit the label after `end loop`.
std::vector<SyntaxToken> collect_loop_end_labels(const RuleContext& ctx) {
  return collect_end_names(ctx, NodeKind::LoopStatement, NodeKind::LoopStatementEpilogue);
}

std::vector<SyntaxToken> collect_package_end_names(const RuleContext& ctx) {
  return collect_end_names(ctx, NodeKind::PackageDeclaration, NodeKind::PackageEpilogue);
}

// Package bodies have an epilogue kind of their own, which keeps their closing names apart from
// those of `collect_package_end_names`.
std::vector<SyntaxToken> collect_package_body_end_names(const RuleContext& ctx) {
  return collect_end_names(ctx, NodeKind::PackageBody, NodeKind::PackageBodyEpilogue);
}

std::vector<SyntaxToken> collect_process_end_labels(const RuleContext& ctx) {
  return collect_end_names(ctx, NodeKind::ProcessStatement, NodeKind::ProcessEpilogue);
}

// Shares its node kind with `collect_architecture_names`; the selector makes the difference. For
// `architecture rtl of fifo is` this one yields `fifo` and the other `rtl`.
std::vector<SyntaxToken> collect_architecture_entity_names(const RuleContext& ctx) {
  return collect_kind_name_tokens(ctx, NodeKind::ArchitecturePreamble);
}

// For `attribute keep : boolean;` this yields `boolean`, the type, while `collect_attribute_names`
// yields `keep` from the same declaration.
std::vector<SyntaxToken> collect_attribute_type_marks(const RuleContext& ctx) {
  return collect_kind_name_tokens(ctx, NodeKind::AttributeDeclaration);
}

// Covers instantiations that name a component. Those written with `entity` are read by
// `collect_instantiated_entity_names`.
std::vector<SyntaxToken> collect_instantiated_component_names(const RuleContext& ctx) {
  return collect_kind_name_tokens(ctx, NodeKind::InstantiatedComponent);
}

std::vector<SyntaxToken> collect_uninstantiated_package_names(const RuleContext& ctx) {
  return collect_kind_name_tokens(ctx, NodeKind::PackageInstantiationPreamble);
}

std::vector<SyntaxToken> collect_uninstantiated_subprogram_names(const RuleContext& ctx) {
  return collect_kind_name_tokens(ctx, NodeKind::SubprogramInstantiationDeclarationPreamble);
}

// The nodes come from `subprogram_specifications` and not straight from `ctx.nodes`, and its
// order, not that of the text, carries over to the result.
std::vector<SyntaxToken> collect_function_designators(const RuleContext& ctx) {
  return identifiers_of_nodes(subprogram_specifications(ctx, NodeKind::FunctionSpecification));
}

std::vector<SyntaxToken> collect_procedure_designators(const RuleContext& ctx) {
  return identifiers_of_nodes(subprogram_specifications(ctx, NodeKind::ProcedureSpecification));
}

// The three statement kinds share `GenerateEpilogue`, so the first argument alone tells them
// apart. The groups come in the same order as in `collect_generate_labels`, yet entries do not
// match by index because the closing label is optional.
std::vector<SyntaxToken> collect_generate_end_labels(const RuleContext& ctx) {
  return concat({collect_end_names(ctx, NodeKind::ForGenerateStatement, NodeKind::GenerateEpilogue),
                 collect_end_names(ctx, NodeKind::IfGenerateStatement, NodeKind::GenerateEpilogue),
                 collect_end_names(ctx, NodeKind::CaseGenerateStatement, NodeKind::GenerateEpilogue)});
}

// Functions and procedures are told apart by the kind of their specification, so that kind is
// passed here and not one for a body or an epilogue.
std::vector<SyntaxToken> collect_function_end_designators(const RuleContext& ctx) {
  return collect_end_designators(ctx, NodeKind::FunctionSpecification);
}

std::vector<SyntaxToken> collect_procedure_end_designators(const RuleContext& ctx) {
  return collect_end_designators(ctx, NodeKind::ProcedureSpecification);
}

std::vector<SyntaxToken> collect_generic_names(const RuleContext& ctx) {
  return collect_interface_names(ctx, NodeKind::GenericClause);
}

std::vector<SyntaxToken> collect_port_names(const RuleContext& ctx) {
  return collect_interface_names(ctx, NodeKind::PortClause);
}

// VHDL gives a port without a mode the mode `in`, so in `port (clk : bit; d : in bit)` both `clk`
// and `d` belong here.
std::vector<SyntaxToken> collect_in_port_names(const RuleContext& ctx) {
  return ports_of_mode(ctx, treelex::Keyword::In);
}

// This and the remaining mode collectors pass the keyword that must be written out; a port without
// a mode appears in none of them.
std::vector<SyntaxToken> collect_out_port_names(const RuleContext& ctx) {
  return ports_of_mode(ctx, treelex::Keyword::Out);
}

std::vector<SyntaxToken> collect_inout_port_names(const RuleContext& ctx) {
  return ports_of_mode(ctx, treelex::Keyword::Inout);
}

std::vector<SyntaxToken> collect_buffer_port_names(const RuleContext& ctx) {
  return ports_of_mode(ctx, treelex::Keyword::Buffer);
}

std::vector<SyntaxToken> collect_linkage_port_names(const RuleContext& ctx) {
  return ports_of_mode(ctx, treelex::Keyword::Linkage);
}

std::vector<SyntaxToken> collect_function_parameter_names(const RuleContext& ctx) {
  return collect_parameter_names(ctx, NodeKind::FunctionSpecification);
}

std::vector<SyntaxToken> collect_procedure_parameter_names(const RuleContext& ctx) {
  return collect_parameter_names(ctx, NodeKind::ProcedureSpecification);
}

std::vector<SyntaxToken> collect_port_map_formals(const RuleContext& ctx) {
  return collect_map_formals(ctx.nodes(NodeKind::PortMapAspect));
}

// The three use-clause collectors split one name: `ieee.numeric_std.unsigned` gives `ieee` here,
// `numeric_std` as package and `unsigned` as item. With `work.pkg` there is no package part, and
// `pkg` counts as the item.
std::vector<SyntaxToken> collect_use_clause_libraries(const RuleContext& ctx) {
  return collect_use_clause_parts(ctx, UseClausePart::Library);
}

std::vector<SyntaxToken> collect_use_clause_packages(const RuleContext& ctx) {
  return collect_use_clause_parts(ctx, UseClausePart::Package);
}

std::vector<SyntaxToken> collect_use_clause_items(const RuleContext& ctx) {
  return collect_use_clause_parts(ctx, UseClausePart::Item);
}

// The flag selects the library: for `context ieee.ieee_std_context;` true gives `ieee`, and false,
// as in `collect_context_ref_contexts`, gives `ieee_std_context`.
std::vector<SyntaxToken> collect_context_ref_libraries(const RuleContext& ctx) {
  return collect_context_ref_parts(ctx, true);
}

std::vector<SyntaxToken> collect_context_ref_contexts(const RuleContext& ctx) {
  return collect_context_ref_parts(ctx, false);
}

// False asks for the entity and true for its library: `entity work.fifo` gives `fifo` here and
// `work` in `collect_instantiated_entity_libraries`.
std::vector<SyntaxToken> collect_instantiated_entity_names(const RuleContext& ctx) {
  return collect_entity_instantiation_parts(ctx, false);
}

std::vector<SyntaxToken> collect_instantiated_entity_libraries(const RuleContext& ctx) {
  return collect_entity_instantiation_parts(ctx, true);
}

std::vector<SyntaxToken> collect_generate_parameter_names(const RuleContext& ctx) {
  return collect_for_parameter_names(ctx, true);
}

std::vector<SyntaxToken> collect_loop_parameter_names(const RuleContext& ctx) {
  return collect_for_parameter_names(ctx, false);
}

std::vector<SyntaxToken> collect_generic_map_formals(const RuleContext& ctx) {
  return collect_map_formals(ctx.nodes(NodeKind::GenericMapAspect));
}

// Looks only at the direct children of each list. Character literals are not identifier tokens and
// are passed over, so `(idle, '0', run)` yields `idle` and `run`.
std::vector<SyntaxToken> collect_enumeration_literals(const RuleContext& ctx) {
  std::vector<SyntaxToken> out;
  for (const SyntaxNode& list : ctx.nodes(NodeKind::EnumerationList)) {
    for (treelex::SyntaxElement child : treelex::children(list)) {
      // The kind test guards `as_token`, since a child may also be a node or punctuation. Moving
      // out of `child` is fine because the loop holds its own copy.
      if (child.is_token(treelex::TokenKind::Identifier)) out.push_back(std::move(child).as_token());
    }
  }
  return out;
}

}  // namespace dulko
