// Node helpers shared by the grammar: identifier lists, name lists and statement parts.
// The last two run grammar productions, which are declared here and defined with the
// productions.
#pragma once

#include "parser/node_kind.hpp"
#include "parser/node_layout.hpp"
#include "parser/parser.hpp"
#include "tokens/token_kind.hpp"

#include <span>

namespace treelex {

/// A node of `kind`: `Identifier` expected, then again after each `separator` eaten.
/// Used for `IdentifierList`, `LogicalNameList`, `InstantiationListList` (Comma) and
/// `PackagePath` (Dot).
void parse_identifier_list(Parser& p, NodeKind kind, TokenKind separator);

/// A node of `kind` around the comma-separated list of `Name` nodes (`parse_name_list`).
/// Used for `SensitivityList`, `SignalListList`, `VerificationUnitList` and `NameList`.
void parse_name_list_node(Parser& p, NodeKind kind);

/// A node of `kind` around the concurrent statement loop with the kinds of `choice` as
/// the allowed statements. A layout that is not a choice stops the program.
void parse_statement_part(Parser& p, NodeKind kind, const NodeLayout& choice);

// Grammar productions the helpers above run (defined in productions/).

/// `Name`, then another `Name` after each `Comma` eaten.
void parse_name_list(Parser& p);
/// Concurrent statements of the `allowed` kinds until the statement loop ends.
void parse_concurrent_statement(Parser& p, std::span<const NodeKind> allowed);

}  // namespace treelex
