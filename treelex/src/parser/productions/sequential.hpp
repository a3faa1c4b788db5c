// Sequential statements: statement sequences, every statement kind, their conditional
// and selected forms, and the target and assertion productions shared with concurrent
// statements.
#pragma once

#include "parser/parser.hpp"

namespace treelex {

/// A statement sequence node of `kind` (`SequenceOfStatements`, `ProcessStatementPart`
/// or `SubprogramStatementPart`).
void parse_sequence_of_statements(Parser& p, NodeKind kind);

/// Sequential statements until `else`, `elsif`, `end`, `when` or the end; opens no node.
void parse_sequential_statement(Parser& p);

/// A `NameTarget` or, at a left parenthesis, an `AggregateTarget`.
void parse_target(Parser& p);

/// One `CaseStatementAlternative`.
void parse_case_statement_alternative(Parser& p);

/// One `Assertion`: the condition and the optional report and severity clauses.
void parse_assertion(Parser& p);

/// A `SelectedExpressions` list.
void parse_selected_expressions(Parser& p);

/// The else parts after a `WhenExpression`, inside an open `ConditionalExpressions`.
void parse_else_expressions(Parser& p);

}  // namespace treelex
