// Subprogram declarations, bodies and instantiations, and the interface lists of
// generic clauses, port clauses and parameter lists.
#pragma once

#include "parser/parser.hpp"

namespace treelex {

/// A subprogram item of a declarative part, starting at `function`, `procedure`, `pure`
/// or `impure`; returns `SubprogramInstantiationDeclaration`, `SubprogramDeclaration` or
/// `SubprogramBody`.
NodeKind parse_subprogram(Parser& p);

/// One `InterfaceList`; the caller consumes the brackets around it.
void parse_interface_list(Parser& p);

/// An optional `parameter`, then a `ParenthesizedInterfaceList`.
void parse_parenthesized_interface_list(Parser& p);

/// A `GenericClause` (keyword `generic`) or a `PortClause` (keyword `port`).
void parse_interface_clause(Parser& p, NodeKind clause, TokenKind keyword);

}  // namespace treelex
