// Sequential statements. A statement that begins with a name is opened before its kind
// is known and given its kind by the token after the target; conditional forms wrap the
// already parsed first expression or waveform, so nothing is parsed twice.
#include "parser/productions/sequential.hpp"

#include "parser/productions/concurrent.hpp"
#include "parser/productions/declarations.hpp"
#include "parser/productions/expressions.hpp"
#include "parser/productions/names.hpp"
#include "parser/util.hpp"

#include <array>
#include <optional>

namespace treelex {

namespace {

using NK = NodeKind;
using TK = TokenKind;

// Turns sequential statements into syntax nodes. The loop in `parse_sequential_statement` calls
// `parse_one_sequential_statement`, which looks past a label to choose a parser and leaves the
// label for that parser, so that it lands inside the statement's own node. Compound statements
// return to the loop through `parse_sequence_of_statements`, so nesting is recursion, and the
// enclosing parser consumes the keyword that stopped the inner loop. A node opened with
// `start_unknown` needs its kind from `resolve`, followed by `end_node`, or from `complete_node`,
// which does both.
constexpr std::array<TK, 16> statement_starters{
    TK::Wait, TK::Assert, TK::Report, TK::If,   TK::Case,   TK::For,
    TK::Loop, TK::While,  TK::Next,   TK::Exit, TK::Return, TK::Null,
    TK::With, TK::Identifier, TK::LeftPar, TK::LtLt};

// The semicolon belongs here because a name with nothing after it is a procedure call.
constexpr std::array<TK, 3> after_target{TK::LTE, TK::ColonEq, TK::SemiColon};
// Has no semicolon, since a target after `with ... select` must go on to an assignment.
constexpr std::array<TK, 2> after_selected_target{TK::LTE, TK::ColonEq};

// `when` counts because it opens the next case alternative. The `when` in `exit when c` never gets
// this far, as `parse_loop_control` consumes it within the statement.
bool ends_statements(TK t) {
  return t == TK::Else || t == TK::Elsif || t == TK::End || t == TK::When || t == TK::Eof;
}

// A node of `kind` around the current token and one expression (`until c`, `for t`).
void parse_keyword_clause(Parser& p, NK kind) {
  p.start_node(kind);
  // Taken without a check, so callers test for the keyword first.
  p.bump_token();
  parse_expression(p, 0);
  p.end_node();
}

// The three clauses are optional but ordered: `wait on a until b for t;` fills all of them, and
// `wait;` none.
void parse_wait_statement(Parser& p) {
  p.start_node(NK::WaitStatement);
  parse_optional_label(p);
  p.expect_token(TK::Wait);
  if (p.current() == TK::On) {
    p.start_node(NK::SensitivityClause);
    p.bump_token();
    parse_name_list_node(p, NK::SensitivityList);
    p.end_node();
  }
  if (p.current() == TK::Until) parse_keyword_clause(p, NK::ConditionClause);
  if (p.current() == TK::For) parse_keyword_clause(p, NK::TimeoutClause);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// Supplies the label and the semicolon, which `parse_assertion` leaves out so that other
// statements can share it.
void parse_assertion_statement(Parser& p) {
  p.start_node(NK::AssertionStatement);
  parse_optional_label(p);
  parse_assertion(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_report_statement(Parser& p) {
  p.start_node(NK::ReportStatement);
  parse_optional_label(p);
  p.expect_token(TK::Report);
  parse_expression(p, 0);
  if (p.current() == TK::Severity) parse_keyword_clause(p, NK::SeverityClause);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_if_statement(Parser& p) {
  p.start_node(NK::IfStatement);

  p.start_node(NK::IfStatementPreamble);
  parse_optional_label(p);
  p.expect_token(TK::If);
  parse_expression(p, 0);
  p.expect_token(TK::Then);
  p.end_node();

  // Stops at `elsif`, `else` or `end` without consuming it, which lets the loop below choose the
  // next branch.
  parse_sequence_of_statements(p, NK::SequenceOfStatements);
  for (;;) {
    if (p.current() == TK::Elsif) {
      p.start_node(NK::IfStatementElsif);
      p.bump_token();
      parse_expression(p, 0);
      p.expect_token(TK::Then);
      parse_sequence_of_statements(p, NK::SequenceOfStatements);
      p.end_node();
    } else if (p.current() == TK::Else) {
      p.start_node(NK::IfStatementElse);
      p.bump_token();
      parse_sequence_of_statements(p, NK::SequenceOfStatements);
      p.end_node();
      // Nothing but the epilogue may follow `else`, so a later `elsif` meets the expected `end`
      // instead of opening another branch.
      break;
    } else {
      break;
    }
  }

  p.start_node(NK::IfStatementEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::If);
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();

  p.end_node();
}

void parse_case_statement(Parser& p) {
  p.start_node(NK::CaseStatement);

  p.start_node(NK::CaseStatementPreamble);
  parse_optional_label(p);
  p.expect_token(TK::Case);
  // The question mark of a matching case, `case?`, is optional here and again in the epilogue.
  p.eat_token(TK::Que);
  parse_expression(p, 0);
  p.expect_token(TK::Is);
  p.end_node();

  // The first alternative is read without looking for `when`, so a case statement with no
  // alternatives still meets that expectation.
  parse_case_statement_alternative(p);
  while (p.current() == TK::When) parse_case_statement_alternative(p);

  p.start_node(NK::CaseStatementEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::Case);
  p.eat_token(TK::Que);
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();

  p.end_node();
}

void parse_loop_statement(Parser& p) {
  p.start_node(NK::LoopStatement);

  p.start_node(NK::LoopStatementPreamble);
  parse_optional_label(p);
  // With neither `for` nor `while` no scheme node is made, and the preamble of a plain `loop`
  // holds just the label and the keyword.
  if (p.current() == TK::For) {
    p.start_node(NK::ForScheme);
    p.bump_token();
    parse_parameter_specification(p);
    p.end_node();
  } else if (p.current() == TK::While) {
    parse_keyword_clause(p, NK::WhileScheme);
  }
  p.expect_token(TK::Loop);
  p.end_node();

  parse_sequence_of_statements(p, NK::SequenceOfStatements);

  p.start_node(NK::LoopStatementEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::Loop);
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();

  p.end_node();
}

// `next` and `exit`: an optional loop label and an optional `when` condition.
void parse_loop_control(Parser& p, NK kind, TK keyword) {
  p.start_node(kind);
  parse_optional_label(p);
  p.expect_token(keyword);
  // In `exit outer when done;` this takes `outer`; in `exit when done;` the next token is a
  // keyword and nothing is eaten.
  p.eat_token(TK::Identifier);
  if (p.current() == TK::When) parse_keyword_clause(p, NK::WhenClause);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_return_statement(Parser& p) {
  p.start_node(NK::ReturnStatement);
  parse_optional_label(p);
  p.expect_token(TK::Return);
  if (p.queue_empty() || p.current() != TK::SemiColon) parse_expression(p, 0);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_null_statement(Parser& p) {
  p.start_node(NK::NullStatement);
  parse_optional_label(p);
  p.expect_token(TK::Null);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// Wraps the first expression of a variable or force assignment, or opens an empty
// `WhenExpression` when there was none, and reads the else parts.
void parse_conditional_expressions(Parser& p, const std::optional<Expression>& first) {
  // For `b when c else d`, the node begins in front of the finished `b` and grows to cover `b when
  // c`. The caller has already seen `when`, which the bump takes.
  const Marker when =
      first ? p.precede(first->marker, NK::WhenExpression) : p.start_node(NK::WhenExpression);
  p.bump_token();
  parse_expression(p, 0);
  // Closing the when part yields the marker that the outer node is wrapped around, so
  // `ConditionalExpressions` starts at `b` and stays open for the else parts. The last `end_node`
  // closes it.
  p.precede(p.end_node(when), NK::ConditionalExpressions);
  parse_else_expressions(p);
  p.end_node();
}

// Same wrapping as for expressions, but `first` is not optional, because `parse_waveform` hands
// back a completed marker in any case.
void parse_conditional_waveforms(Parser& p, CompletedMarker first) {
  const Marker when = p.precede(first, NK::WhenWaveform);
  p.bump_token();
  parse_expression(p, 0);
  p.precede(p.end_node(when), NK::ConditionalWaveforms);
  parse_else_waveforms(p);
  p.end_node();
}

// The expression after `:=` or `<= force`, then the simple or conditional kind.
void parse_expression_assignment_rest(Parser& p, Marker statement, NK simple, NK conditional) {
  // The expression is read before the kind is settled, as only the token behind it, `when` or not,
  // tells the two forms apart. The caller still has to close `statement`.
  const std::optional<Expression> first = parse_expression(p, 0);
  if (p.current() == TK::When) {
    p.resolve(statement, conditional);
    parse_conditional_expressions(p, first);
  } else {
    p.resolve(statement, simple);
  }
}

void parse_name_started_statement(Parser& p) {
  const Marker statement = p.start_unknown();
  parse_optional_label(p);
  if (p.current() == TK::LeftPar) {
    p.start_node(NK::AggregateTarget);
    parse_aggregate(p);
    p.end_node();
  } else {
    // Read as a name and not as an expression, so that a following `<=` is left to be taken as the
    // assignment sign.
    const CompletedMarker name = parse_name_node(p);
    // Only an assignment gets the `NameTarget` wrapper. In `proc(a);` the name stays directly
    // under the statement, which is why `parse_target`, which wraps without looking ahead, is not
    // used.
    if (p.current() == TK::ColonEq || p.current() == TK::LTE) {
      p.precede(name, NK::NameTarget);
      p.end_node();
    }
  }

  switch (p.current()) {
    case TK::SemiColon:
      p.resolve(statement, NK::ProcedureCallStatement);
      break;
    case TK::ColonEq:
      p.bump_token();
      parse_expression_assignment_rest(p, statement, NK::SimpleVariableAssignment,
                                       NK::ConditionalVariableAssignment);
      break;
    case TK::LTE:
      // `release` and `force` are recognised one token past `<=`, before anything is consumed,
      // because they rule out a delay mechanism and a waveform. `s <= release;` then has no
      // expression at all.
      if (p.nth(1) == TK::Release) {
        p.bump_two_tokens();
        p.eat_one_of(TK::In, TK::Out);
        p.resolve(statement, NK::SimpleReleaseAssignment);
      } else if (p.nth(1) == TK::Force) {
        p.bump_two_tokens();
        p.eat_one_of(TK::In, TK::Out);
        parse_expression_assignment_rest(p, statement, NK::SimpleForceAssignment,
                                         NK::ConditionalForceAssignment);
      } else {
        p.bump_token();
        parse_delay_mechanism(p);
        const CompletedMarker waveform = parse_waveform(p);
        if (p.current() == TK::When) {
          p.resolve(statement, NK::ConditionalWaveformAssignment);
          parse_conditional_waveforms(p, waveform);
        } else {
          p.resolve(statement, NK::SimpleWaveformAssignment);
        }
      }
      break;
    default:
      // The kind is set before the mismatch is handled, so the open node has one on this path too.
      p.resolve(statement, NK::ProcedureCallStatement);
      p.expect_one_of(after_target);
      break;
  }
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// The kind depends on what follows the target, so the node stays unknown while the label, the
// selector preamble and the target are read.
void parse_selected_statement(Parser& p) {
  const Marker statement = p.start_unknown();
  parse_optional_label(p);
  parse_selected_assignment_preamble(p);
  parse_target(p);
  if (p.current() == TK::ColonEq) {
    p.resolve(statement, NK::SelectedVariableAssignment);
    p.bump_token();
    parse_selected_expressions(p);
  } else if (p.current() == TK::LTE && p.nth(1) == TK::Force) {
    // This test must come before the one for a plain `<=`, which would also match and read `force`
    // as part of a waveform.
    p.resolve(statement, NK::SelectedForceAssignment);
    p.bump_two_tokens();
    p.eat_one_of(TK::In, TK::Out);
    parse_selected_expressions(p);
  } else if (p.current() == TK::LTE) {
    p.resolve(statement, NK::SelectedWaveformAssignment);
    p.bump_token();
    parse_delay_mechanism(p);
    parse_selected_waveforms(p);
  } else {
    p.resolve(statement, NK::SelectedWaveformAssignment);
    p.expect_one_of(after_selected_target);
  }
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_one_sequential_statement(Parser& p) {
  // In `lbl : wait;` tokens 0 and 1 are the label and the colon, so token 2, `wait`, decides. In
  // `a := 1;` token 1 is `ColonEq`, not `Colon`, so `a` itself decides.
  const TK t = (p.current() == TK::Identifier && p.nth(1) == TK::Colon) ? p.nth(2) : p.current();
  switch (t) {
    case TK::Wait:
      parse_wait_statement(p);
      break;
    case TK::Assert:
      parse_assertion_statement(p);
      break;
    case TK::Report:
      parse_report_statement(p);
      break;
    case TK::If:
      parse_if_statement(p);
      break;
    case TK::Case:
      parse_case_statement(p);
      break;
    case TK::For:
    case TK::Loop:
    case TK::While:
      parse_loop_statement(p);
      break;
    case TK::Next:
      parse_loop_control(p, NK::NextStatement, TK::Next);
      break;
    case TK::Exit:
      parse_loop_control(p, NK::ExitStatement, TK::Exit);
      break;
    case TK::Return:
      parse_return_statement(p);
      break;
    case TK::Null:
      parse_null_statement(p);
      break;
    case TK::With:
      parse_selected_statement(p);
      break;
    case TK::Identifier:
    case TK::LeftPar:
    case TK::LtLt:
      parse_name_started_statement(p);
      break;
    case TK::StringLiteral:
      // A target or procedure declared in the body of an operator function ("+".v := 1).
      if (at_operator_symbol_name(p, p.current() == TK::StringLiteral ? 0 : 2)) {
        // The offset passed above is 2 when the literal stands behind a label, as in `lbl : "+".v
        // := 1;`, and 0 when it is the current token. A literal without a following parenthesis or
        // dot falls through to the default case.
        parse_name_started_statement(p);
        break;
      }
      [[fallthrough]];
    default:
      // A label before something that is no statement stays in the sequence node.
      parse_optional_label(p);
      p.expect_one_of(statement_starters);
      break;
  }
}

}  // namespace

// This ordinary definition wins over the weak one in pending_gram1.cpp at link time, so both must
// keep the same signature.
void parse_sequence_of_statements(Parser& p, NodeKind kind) {
  p.start_node(kind);
  parse_sequential_statement(p);
  p.end_node();
}

void parse_sequential_statement(Parser& p) {
  for (;;) {
    if (p.queue_empty() || ends_statements(p.current())) return;
    // Remembers the position to detect a turn that consumed nothing. Without the comparison below,
    // a token that no statement accepts would keep the loop running forever.
    const auto before = p.consumed();
    parse_one_sequential_statement(p);
    if (p.consumed() == before) return;
  }
}

void parse_target(Parser& p) {
  if (p.current() == TK::LeftPar) {
    p.start_node(NK::AggregateTarget);
    parse_aggregate(p);
  } else {
    p.start_node(NK::NameTarget);
    parse_name_node(p);
  }
  p.end_node();
}

// The statements end at the next `when` or at `end`, so the caller's loop finds either one as the
// current token.
void parse_case_statement_alternative(Parser& p) {
  p.start_node(NK::CaseStatementAlternative);
  p.start_node(NK::CaseStatementAlternativePreamble);
  p.expect_token(TK::When);
  parse_choices(p);
  p.expect_token(TK::RightArrow);
  p.end_node();
  parse_sequence_of_statements(p, NK::SequenceOfStatements);
  p.end_node();
}

// Takes neither label nor semicolon; the caller adds what its statement needs.
void parse_assertion(Parser& p) {
  p.start_node(NK::Assertion);
  p.expect_token(TK::Assert);
  parse_expression(p, 0);
  if (p.current() == TK::Report) parse_keyword_clause(p, NK::ReportClause);
  if (p.current() == TK::Severity) parse_keyword_clause(p, NK::SeverityClause);
  p.end_node();
}

void parse_selected_expressions(Parser& p) {
  p.start_node(NK::SelectedExpressions);
  do {
    // In `a when 0, b when 1` each item covers a value, `when` and its choices, while the comma
    // falls between items, directly in the list node.
    p.start_node(NK::SelectedExpressionItem);
    parse_expression(p, 0);
    p.expect_token(TK::When);
    parse_choices(p);
    p.end_node();
  } while (p.eat_token(TK::Comma));
  p.end_node();
}

// For `else c when d else e` the first turn makes an `ElseWhenExpression` and the second an
// `ElseExpression`. With no `else` present nothing is opened, so a conditional may end after its
// first condition.
void parse_else_expressions(Parser& p) {
  while (p.current() == TK::Else) {
    const Marker m = p.start_unknown();
    p.bump_token();
    parse_expression(p, 0);
    if (p.current() != TK::When) {
      // An else part without a condition is the last one, so a further `else` is left to the
      // caller.
      p.complete_node(m, NK::ElseExpression);
      return;
    }
    p.resolve(m, NK::ElseWhenExpression);
    p.bump_token();
    parse_expression(p, 0);
    p.end_node();
  }
}

}  // namespace treelex
