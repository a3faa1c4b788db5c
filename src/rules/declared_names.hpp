// The names a construct declares or refers to, as the rule checks, the declaration tables
// and the design lints ask for them: the identifier that names a construct, a statement's
// label, the names and modes of an interface list, a subprogram's header and the formals
// of an association list. They only read the tree; a missing part gives a none handle or
// an empty list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "parser/node_kind.hpp"
#include "syntax/children.hpp"
#include "syntax/node.hpp"
#include "tokens/keywords.hpp"

namespace dulko {

/// One name declared by an interface list, with its mode keyword or none.
struct InterfaceName {
  treelex::SyntaxToken name;
  /// `In`, `Out`, `Inout`, `Buffer` or `Linkage`; none when the declaration states no mode.
  std::optional<treelex::Keyword> mode;
};

/// The first direct child token of kind `Identifier`, or none; child nodes are not entered.
treelex::SyntaxToken first_identifier(const treelex::SyntaxNode& node);

/// The first `Identifier` among all tokens below the first child of `kind`, or none.
treelex::SyntaxToken first_identifier_in_child(const treelex::SyntaxNode& node, treelex::NodeKind kind);

/// The first `Identifier` below `node` in document order, or none.
treelex::SyntaxToken first_identifier_below(const treelex::SyntaxNode& node);

/// The identifier of the node's `StmtLabel` child or, failing that, of the `StmtLabel` of
/// its `LoopStatementPreamble` child; none for an unlabelled statement.
treelex::SyntaxToken statement_label(const treelex::SyntaxNode& node);

/// The `Identifier` children of a `Name`'s `NameDesignatorPrefix` and `SelectedName`
/// children, in order; other tails, literals and `all` contribute nothing.
std::vector<treelex::SyntaxToken> name_identifiers(const treelex::SyntaxNode& name);

/// Appends what `name_identifiers` gives.
void append_name_identifiers(const treelex::SyntaxNode& name, std::vector<treelex::SyntaxToken>& out);

/// The `Identifier` children of the node's `IdentifierList` child.
std::vector<treelex::SyntaxToken> identifier_list_names(const treelex::SyntaxNode& node);

/// The first direct child token of kind `Colon`, or none.
treelex::SyntaxToken colon_token(const treelex::SyntaxNode& node);

/// The first token (the ":=") of the node's `InitialValue` child, or none.
treelex::SyntaxToken initial_value_first_token(const treelex::SyntaxNode& node);

/// The `InterfaceList` of a generic, port or subprogram-header generic clause, or of a
/// `ParameterList` (through its `ParenthesizedInterfaceList`); none for other kinds.
treelex::SyntaxNode clause_interface_list(const treelex::SyntaxNode& node);

/// The names an `InterfaceList` declares: every object declaration in order, then every
/// file declaration, each name with its declaration's mode.
std::vector<InterfaceName> interface_list_names(const treelex::SyntaxNode& interface_list);

/// The names of `interface_list_names`, in its order and without modes, appended to `out`.
void append_interface_list_names(const treelex::SyntaxNode& interface_list, std::vector<treelex::SyntaxToken>& out);

/// A subprogram's `FunctionSpecification` or `ProcedureSpecification`: through the
/// preamble of a `SubprogramBody`, else the node's first child node; none otherwise.
treelex::SyntaxNode subprogram_specification(const treelex::SyntaxNode& node);

/// The parameter names of a subprogram header's `ParameterList`.
std::vector<treelex::SyntaxToken> subprogram_parameter_names(const treelex::SyntaxNode& header);

/// For each named association of the node's `AssociationList`, the first name identifier
/// of its formal; positional associations contribute nothing.
std::vector<treelex::SyntaxToken> association_formal_names(const treelex::SyntaxNode& node);

/// Appends what `association_formal_names` gives.
void append_association_formal_names(const treelex::SyntaxNode& node, std::vector<treelex::SyntaxToken>& out);

/// The names (as UTF-8 text) declared by an entity's generic or port clause.
std::vector<std::string> entity_interface_names(const treelex::SyntaxNode& entity, treelex::NodeKind clause_kind);

/// Whether the token is the name being declared: its parent is one of the declaring kinds,
/// where the declared name is a direct token child.
bool is_declaring_token(const treelex::SyntaxToken& token);

/// The kinds whose direct `Identifier` child is the name they declare.
inline constexpr treelex::NodeKindSet declaring_name_kinds{
    treelex::NodeKind::AliasDeclaration,
    treelex::NodeKind::ArchitecturePreamble,
    treelex::NodeKind::AttributeDeclaration,
    treelex::NodeKind::ComponentDeclarationPreamble,
    treelex::NodeKind::ContextDeclarationPreamble,
    treelex::NodeKind::EntityDeclarationPreamble,
    treelex::NodeKind::EnumerationList,
    treelex::NodeKind::FullTypeDeclaration,
    treelex::NodeKind::FunctionSpecification,
    treelex::NodeKind::IdentifierList,
    treelex::NodeKind::IncompleteTypeDeclaration,
    treelex::NodeKind::InterfaceIncompleteTypeDeclaration,
    treelex::NodeKind::PackageBodyPreamble,
    treelex::NodeKind::PackageInstantiationPreamble,
    treelex::NodeKind::PackagePreamble,
    treelex::NodeKind::ParameterSpecification,
    treelex::NodeKind::PrimaryUnitDeclaration,
    treelex::NodeKind::ProcedureSpecification,
    treelex::NodeKind::SecondaryUnitDeclaration,
    treelex::NodeKind::StmtLabel,
    treelex::NodeKind::SubprogramInstantiationDeclarationPreamble,
    treelex::NodeKind::SubtypeDeclaration,
};

/// Whether a token whose parent is of `kind` declares a name (`is_declaring_token` of a
/// token whose parent is already at hand). Inline: the token walks ask it of every identifier.
inline bool is_declaring_kind(treelex::NodeKind kind) { return declaring_name_kinds.contains(kind); }

}  // namespace dulko
