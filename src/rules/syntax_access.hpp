// The small questions every rule check asks of the syntax tree: a child of a kind, the
// identifier that names a construct, a statement's label, the names and modes of an
// interface list, a subprogram's header, the formals of an association list, and
// the line comments of a token list. They only read the tree; a missing part gives a none
// handle or an empty list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/syntax_queries.hpp"
#include "parser/node_kind.hpp"
#include "syntax/node.hpp"
#include "tokens/keywords.hpp"

namespace dulko {

/// One name declared by an interface list, with its mode keyword or none.
struct InterfaceName {
  treelex::SyntaxToken name;
  /// `In`, `Out`, `Inout`, `Buffer` or `Linkage`; none when the declaration states no mode.
  std::optional<treelex::Keyword> mode;
};

/// One line comment found in leading trivia.
struct LineComment {
  /// From the two dashes to the end of the line, as UTF-8 (invalid sequences replaced by
  /// U+FFFD), trailing white space removed.
  std::string text;
  /// Where the comment begins in the document text.
  std::uint64_t offset = 0;
  /// Index, in the searched token list, of the token whose leading trivia holds it.
  std::uint64_t token_index = 0;
  /// A token precedes the comment on its line.
  bool after_code = false;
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

/// Every line comment in the leading trivia of `tokens`, in order.
std::vector<LineComment> collect_line_comments(std::span<const treelex::SyntaxToken> tokens);

}  // namespace dulko
