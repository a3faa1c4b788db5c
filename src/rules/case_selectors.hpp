// The parameterised selectors behind the case rules' collectors (names after `end`, name
// parts of use clauses, context references and entity instantiations, interface and
// parameter names, type names) and the collectors of the keyword and special case rules.
#pragma once

#include <vector>

#include "parser/node_kind.hpp"
#include "syntax/node.hpp"

namespace dulko {

class RuleContext;

/// Which part of a use clause's selected names a selector takes.
enum class UseClausePart : std::uint8_t { Library = 0, Package = 1, Item = 2 };

/// For every construct of `construct_kind`, the first identifier below its first child of
/// `epilogue_kind`: the name or label after `end`.
std::vector<treelex::SyntaxToken> collect_end_names(const RuleContext& ctx, treelex::NodeKind construct_kind,
                                                    treelex::NodeKind epilogue_kind);

/// Every name identifier of the first `Name` child of every node of `kind`.
std::vector<treelex::SyntaxToken> collect_kind_name_tokens(const RuleContext& ctx, treelex::NodeKind kind);

/// Per node of `kind`, per `Name` of its first `NameList`, the name's parts: prefix and
/// selected suffix tokens without the dots.
std::vector<std::vector<treelex::SyntaxToken>> selected_name_parts(const RuleContext& ctx, treelex::NodeKind kind);

/// One part of every selected name of every use clause (library: first of at least one;
/// package: second of at least three; item: last of at least two).
std::vector<treelex::SyntaxToken> collect_use_clause_parts(const RuleContext& ctx, UseClausePart part);

/// The first (library) or last (context) part of every context-reference name of at
/// least two parts.
std::vector<treelex::SyntaxToken> collect_context_ref_parts(const RuleContext& ctx, bool library);

/// The names declared by every clause of `clause_kind`.
std::vector<treelex::SyntaxToken> collect_interface_names(const RuleContext& ctx, treelex::NodeKind clause_kind);

/// The parameter names of every subprogram header of `spec_kind`, bodies first.
std::vector<treelex::SyntaxToken> collect_parameter_names(const RuleContext& ctx, treelex::NodeKind spec_kind);

/// The first identifier of the closing of every subprogram body of `spec_kind`.
std::vector<treelex::SyntaxToken> collect_end_designators(const RuleContext& ctx, treelex::NodeKind spec_kind);

/// The entity (last) or library (first of at least two) name part of every
/// `InstantiatedEntity`.
std::vector<treelex::SyntaxToken> collect_entity_instantiation_parts(const RuleContext& ctx, bool library);

/// The names of every full and incomplete type declaration, by text start.
std::vector<treelex::SyntaxToken> collect_type_names(const RuleContext& ctx);

/// The designators of predefined attributes (`'event`, `'high` ...).
std::vector<treelex::SyntaxToken> collect_predefined_attributes(const RuleContext& ctx);

/// The tokens `read_mode`, `write_mode` and `append_mode` in file open kinds.
std::vector<treelex::SyntaxToken> collect_file_open_kinds(const RuleContext& ctx);

/// The identifiers of every library clause.
std::vector<treelex::SyntaxToken> collect_library_clause_names(const RuleContext& ctx);

/// The formal names of the named associations of procedure calls.
std::vector<treelex::SyntaxToken> collect_call_formals(const RuleContext& ctx);

/// Type marks of subtype indications and function return types that name no type or
/// subtype declared in the file.
std::vector<treelex::SyntaxToken> collect_foreign_type_marks(const RuleContext& ctx);

}  // namespace dulko
