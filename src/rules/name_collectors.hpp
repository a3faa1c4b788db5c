// The name collectors of the case and naming rules: each picks one kind of name out of a
// rule run (port names, process labels, the name after `end entity` ...) as a fixed
// combination of the selectors with constant arguments.
#pragma once

#include <span>
#include <vector>

#include "syntax/node.hpp"

namespace dulko {

class RuleContext;

/// The formal names of the associations of every node (each with an `AssociationList`).
std::vector<treelex::SyntaxToken> collect_map_formals(std::span<const treelex::SyntaxNode> nodes);

/// The parameter of every for-generate (`in_generate`) or for-loop parameter (`ParameterSpecification`).
std::vector<treelex::SyntaxToken> collect_for_parameter_names(const RuleContext& ctx, bool in_generate);

/// The designator of every alias declaration.
std::vector<treelex::SyntaxToken> collect_alias_designators(const RuleContext& ctx);

/// The name of every architecture.
std::vector<treelex::SyntaxToken> collect_architecture_names(const RuleContext& ctx);

/// The name of every attribute declaration.
std::vector<treelex::SyntaxToken> collect_attribute_names(const RuleContext& ctx);

/// The designator of every `AttributeSpecification`.
std::vector<treelex::SyntaxToken> collect_attribute_designators(const RuleContext& ctx);

/// The name of every component declaration.
std::vector<treelex::SyntaxToken> collect_component_names(const RuleContext& ctx);

/// The name of every context declaration.
std::vector<treelex::SyntaxToken> collect_context_names(const RuleContext& ctx);

/// The name of every entity declaration.
std::vector<treelex::SyntaxToken> collect_entity_names(const RuleContext& ctx);

/// The name of every full type declaration.
std::vector<treelex::SyntaxToken> collect_full_type_names(const RuleContext& ctx);

/// The name of every generic type.
std::vector<treelex::SyntaxToken> collect_generic_type_names(const RuleContext& ctx);

/// The name of every package declaration.
std::vector<treelex::SyntaxToken> collect_package_names(const RuleContext& ctx);

/// The name of every package body.
std::vector<treelex::SyntaxToken> collect_package_body_names(const RuleContext& ctx);

/// The name of every package instantiation.
std::vector<treelex::SyntaxToken> collect_package_instance_names(const RuleContext& ctx);

/// The parameter of every for loop and for-generate statement.
std::vector<treelex::SyntaxToken> collect_parameter_specification_names(const RuleContext& ctx);

/// The name of every subprogram instantiation.
std::vector<treelex::SyntaxToken> collect_subprogram_instance_names(const RuleContext& ctx);

/// The name of every subtype declaration.
std::vector<treelex::SyntaxToken> collect_subtype_names(const RuleContext& ctx);

/// Every name declared by a constant declaration.
std::vector<treelex::SyntaxToken> collect_constant_names(const RuleContext& ctx);

/// Every name declared by a signal declaration.
std::vector<treelex::SyntaxToken> collect_signal_names(const RuleContext& ctx);

/// Every name declared by a variable declaration.
std::vector<treelex::SyntaxToken> collect_variable_names(const RuleContext& ctx);

/// Every name declared by a file declaration.
std::vector<treelex::SyntaxToken> collect_file_names(const RuleContext& ctx);

/// The label of every BlockStatement.
std::vector<treelex::SyntaxToken> collect_block_labels(const RuleContext& ctx);

/// The labels of for, then if, then case generate statements.
std::vector<treelex::SyntaxToken> collect_generate_labels(const RuleContext& ctx);

/// The label of every ComponentInstantiationStatement.
std::vector<treelex::SyntaxToken> collect_instance_labels(const RuleContext& ctx);

/// The label of every LoopStatement.
std::vector<treelex::SyntaxToken> collect_loop_labels(const RuleContext& ctx);

/// The label of every ProcedureCallStatement.
std::vector<treelex::SyntaxToken> collect_procedure_call_labels(const RuleContext& ctx);

/// The label of every ProcessStatement.
std::vector<treelex::SyntaxToken> collect_process_labels(const RuleContext& ctx);

/// The name after `end` of every ArchitectureBody.
std::vector<treelex::SyntaxToken> collect_architecture_end_names(const RuleContext& ctx);

/// The name after `end` of every BlockStatement.
std::vector<treelex::SyntaxToken> collect_block_end_labels(const RuleContext& ctx);

/// The name after `end` of every ComponentDeclaration.
std::vector<treelex::SyntaxToken> collect_component_end_names(const RuleContext& ctx);

/// The name after `end` of every ContextDeclaration.
std::vector<treelex::SyntaxToken> collect_context_end_names(const RuleContext& ctx);

/// The name after `end` of every EntityDeclaration.
std::vector<treelex::SyntaxToken> collect_entity_end_names(const RuleContext& ctx);

/// The name after `end` of every LoopStatement.
std::vector<treelex::SyntaxToken> collect_loop_end_labels(const RuleContext& ctx);

/// The name after `end` of every PackageDeclaration.
std::vector<treelex::SyntaxToken> collect_package_end_names(const RuleContext& ctx);

/// The name after `end` of every PackageBody.
std::vector<treelex::SyntaxToken> collect_package_body_end_names(const RuleContext& ctx);

/// The name after `end` of every ProcessStatement.
std::vector<treelex::SyntaxToken> collect_process_end_labels(const RuleContext& ctx);

/// The entity name of every architecture.
std::vector<treelex::SyntaxToken> collect_architecture_entity_names(const RuleContext& ctx);

/// The type mark of every attribute declaration.
std::vector<treelex::SyntaxToken> collect_attribute_type_marks(const RuleContext& ctx);

/// The name of every instantiated component.
std::vector<treelex::SyntaxToken> collect_instantiated_component_names(const RuleContext& ctx);

/// The package name after `new`.
std::vector<treelex::SyntaxToken> collect_uninstantiated_package_names(const RuleContext& ctx);

/// The subprogram name after `new`.
std::vector<treelex::SyntaxToken> collect_uninstantiated_subprogram_names(const RuleContext& ctx);

/// The designator of every `FunctionSpecification`, bodies first.
std::vector<treelex::SyntaxToken> collect_function_designators(const RuleContext& ctx);

/// The designator of every `ProcedureSpecification`, bodies first.
std::vector<treelex::SyntaxToken> collect_procedure_designators(const RuleContext& ctx);

/// The label after `end generate` of for, if and case generate statements.
std::vector<treelex::SyntaxToken> collect_generate_end_labels(const RuleContext& ctx);

/// The designator after `end` of every function body.
std::vector<treelex::SyntaxToken> collect_function_end_designators(const RuleContext& ctx);

/// The designator after `end` of every procedure body.
std::vector<treelex::SyntaxToken> collect_procedure_end_designators(const RuleContext& ctx);

/// Every name declared in a generic clause.
std::vector<treelex::SyntaxToken> collect_generic_names(const RuleContext& ctx);

/// Every name declared in a port clause.
std::vector<treelex::SyntaxToken> collect_port_names(const RuleContext& ctx);

/// Ports of mode `in` and ports without a mode.
std::vector<treelex::SyntaxToken> collect_in_port_names(const RuleContext& ctx);

/// Ports of mode `out`.
std::vector<treelex::SyntaxToken> collect_out_port_names(const RuleContext& ctx);

/// Ports of mode `inout`.
std::vector<treelex::SyntaxToken> collect_inout_port_names(const RuleContext& ctx);

/// Ports of mode `buffer`.
std::vector<treelex::SyntaxToken> collect_buffer_port_names(const RuleContext& ctx);

/// Ports of mode `linkage`.
std::vector<treelex::SyntaxToken> collect_linkage_port_names(const RuleContext& ctx);

/// The parameter names of every `FunctionSpecification`.
std::vector<treelex::SyntaxToken> collect_function_parameter_names(const RuleContext& ctx);

/// The parameter names of every `ProcedureSpecification`.
std::vector<treelex::SyntaxToken> collect_procedure_parameter_names(const RuleContext& ctx);

/// The formal names of every port map.
std::vector<treelex::SyntaxToken> collect_port_map_formals(const RuleContext& ctx);

/// The first part of every use-clause name.
std::vector<treelex::SyntaxToken> collect_use_clause_libraries(const RuleContext& ctx);

/// The second part of every use-clause name of three parts or more.
std::vector<treelex::SyntaxToken> collect_use_clause_packages(const RuleContext& ctx);

/// The last part of every use-clause name of two parts or more.
std::vector<treelex::SyntaxToken> collect_use_clause_items(const RuleContext& ctx);

/// The first part of every context-reference name of two parts or more.
std::vector<treelex::SyntaxToken> collect_context_ref_libraries(const RuleContext& ctx);

/// The last part of every context-reference name of two parts or more.
std::vector<treelex::SyntaxToken> collect_context_ref_contexts(const RuleContext& ctx);

/// The entity name of every direct entity instantiation.
std::vector<treelex::SyntaxToken> collect_instantiated_entity_names(const RuleContext& ctx);

/// The library name of every direct entity instantiation that has one.
std::vector<treelex::SyntaxToken> collect_instantiated_entity_libraries(const RuleContext& ctx);

/// The parameters of for-generate statements.
std::vector<treelex::SyntaxToken> collect_generate_parameter_names(const RuleContext& ctx);

/// The parameters of for loops.
std::vector<treelex::SyntaxToken> collect_loop_parameter_names(const RuleContext& ctx);

/// The formal names of every generic map.
std::vector<treelex::SyntaxToken> collect_generic_map_formals(const RuleContext& ctx);

/// The identifier literals of every enumeration type.
std::vector<treelex::SyntaxToken> collect_enumeration_literals(const RuleContext& ctx);

}  // namespace dulko
