// The top of the grammar: the design file, design units, context clauses and the
// package productions that declarative parts reuse.
#pragma once

#include "parser/parser.hpp"

namespace treelex {

/// The grammar's entry point: all tokens as one `DesignFile` node.
void parse_design_file(Parser& p);

/// A `ContextClause` of library clauses, use clauses and context references; empty when
/// none follows (the tree builder then drops it).
void parse_context_clause(Parser& p);

/// A `UseClause`: `use`, a name list and the semicolon.
void parse_use_clause(Parser& p);

/// A `PackageDeclaration`; the caller opens and closes the wrapper node around it.
void parse_package_declaration(Parser& p);

/// A `PackageBody`; the caller opens and closes the wrapper node around it.
void parse_package_body(Parser& p);

/// A `PackageInstantiationDeclaration`; the caller opens and closes the wrapper node.
void parse_package_instantiation(Parser& p);

}  // namespace treelex
