// Sequential statements: kinds decided after the target, conditional and selected
// forms, control statements and the recovery of statement sequences.
#include "parse_helpers.hpp"

#include <gtest/gtest.h>

namespace treelex {
namespace {

using NK = NodeKind;
using testing::GrammarCase;

// A process whose statement part is `statements`; they begin at offset 43.
std::string proc(const std::string& statements) {
  // The prefix is 43 characters long, so an expected offset is 43 plus the position in the
  // statement text: in "foo bar;" the second name starts at 4 and is reported at 47..50. Changing
  // the prefix shifts every error offset in these tables. The space before "end process" keeps the
  // last word of a statement without a semicolon apart from "end".
  return "architecture a of e is begin process begin " + statements + " end process; end;";
}

// Errors are compared as whole strings, so both the set of tokens that can start a statement and
// their order in the message matter. A new kind of statement with its own first keyword would have
// to appear here too.
const char* const no_statement_message =
    "expected 'wait', 'assert', 'report', 'if', 'case', 'for', 'loop', 'while', 'next', "
    "'exit', 'return', 'null', 'with', Identifier, '(' or '<<'";

// A target reads the same whatever follows it, so the rows vary what comes after. ":=" gives a
// variable assignment and "<=" a waveform, force or release one. A "when" after the first value
// makes it conditional, even with no "else", while a leading "with" makes it selected. A
// conditional force holds ConditionalExpressions, not ConditionalWaveforms, since its values are
// plain expressions.
TEST(SequentialGrammar, Assignments) {
  // An outline lists direct children only, so a token missing from it sits one level deeper: the
  // "?" of "select?" is inside SelectedAssignmentPreamble. In the row without an operator, the ";"
  // at 58..59 stands where the operator belongs. It is kept as an unexpected token, so the
  // statement's own semicolon is then reported missing at 59, and the node falls back to the
  // waveform kind.
  const std::vector<GrammarCase> rows = {
      {"variable assignment", proc("x := a;"),
       {{NK::SimpleVariableAssignment, "NameTarget ':=' NameExpression ';'"}}, {}},
      {"signal assignment", proc("s <= a after 1 ns;"),
       {{NK::SimpleWaveformAssignment, "NameTarget '<=' WaveformElements ';'"}}, {}},
      {"signal assignment with delay", proc("lbl : s <= transport a;"),
       {{NK::SimpleWaveformAssignment,
         "StmtLabel NameTarget '<=' TransportDelayMechanism WaveformElements ';'"}},
       {}},
      {"conditional variable assignment", proc("x := a when c else b when d else e;"),
       {{NK::ConditionalVariableAssignment, "NameTarget ':=' ConditionalExpressions ';'"},
        {NK::ConditionalExpressions, "WhenExpression ElseWhenExpression ElseExpression"},
        {NK::WhenExpression, "NameExpression 'when' NameExpression"},
        {NK::ElseWhenExpression, "'else' NameExpression 'when' NameExpression"},
        {NK::ElseExpression, "'else' NameExpression"}},
       {}},
      {"conditional without else", proc("x := a when c;"),
       {{NK::ConditionalExpressions, "WhenExpression"}}, {}},
      {"conditional signal assignment", proc("s <= a when c else unaffected;"),
       {{NK::ConditionalWaveformAssignment, "NameTarget '<=' ConditionalWaveforms ';'"},
        {NK::ConditionalWaveforms, "WhenWaveform ElseWaveform"},
        {NK::ElseWaveform, "'else' UnaffectedWaveform"}},
       {}},
      {"force with a mode", proc("s <= force in '1';"),
       {{NK::SimpleForceAssignment, "NameTarget '<=' 'force' 'in' LiteralExpression ';'"}}, {}},
      {"conditional force", proc("s <= force a when c else b;"),
       {{NK::ConditionalForceAssignment, "NameTarget '<=' 'force' ConditionalExpressions ';'"}},
       {}},
      {"release", proc("s <= release;"),
       {{NK::SimpleReleaseAssignment, "NameTarget '<=' 'release' ';'"}}, {}},
      {"release with a mode", proc("s <= release out;"),
       {{NK::SimpleReleaseAssignment, "NameTarget '<=' 'release' 'out' ';'"}}, {}},
      {"selected variable assignment", proc("with sel select x := a when '0', b when others;"),
       {{NK::SelectedVariableAssignment,
         "SelectedAssignmentPreamble NameTarget ':=' SelectedExpressions ';'"},
        {NK::SelectedExpressions, "SelectedExpressionItem ',' SelectedExpressionItem"},
        {NK::SelectedExpressionItem, "NameExpression 'when' Choices"}},
       {}},
      {"selected force", proc("with sel select s <= force out a when others;"),
       {{NK::SelectedForceAssignment,
         "SelectedAssignmentPreamble NameTarget '<=' 'force' 'out' SelectedExpressions ';'"}},
       {}},
      {"selected signal assignment", proc("l : with sel select? (a, b) <= reject 1 ns inertial c when others;"),
       {{NK::SelectedWaveformAssignment,
         "StmtLabel SelectedAssignmentPreamble AggregateTarget '<=' InertialDelayMechanism "
         "SelectedWaveforms ';'"}},
       {}},
      {"selected assignment without an operator", proc("with s select x;"),
       {{NK::SelectedWaveformAssignment, "SelectedAssignmentPreamble NameTarget ';'"}},
       {"unexpected ';'@58..59", "expected ';'@59"}},
      {"aggregate target", proc("(a, b) := c;"),
       {{NK::SimpleVariableAssignment, "AggregateTarget ':=' NameExpression ';'"}}, {}},
      {"external name target", proc("<<signal .tb.s : bit>> <= '1';"),
       {{NK::SimpleWaveformAssignment, "NameTarget '<=' WaveformElements ';'"}}, {}},
  };
  // Each outline is checked against the first node of its kind in document order. With two
  // SelectedExpressionItem nodes in a row, only the one for "a when '0'" is compared, so a kind
  // that occurs twice needs its interesting case first.
  for (const GrammarCase& row : rows) testing::run_grammar_case(row);
}

// With no assignment operator after it, a target becomes a procedure call. A plain name is then
// held as Name rather than NameTarget, but a bracketed list stays an AggregateTarget.
TEST(SequentialGrammar, CallsAndErrors) {
  // Two forms of error appear here. A missing token has an empty range where the previous token
  // ends: "x := a" ends at 49, so the semicolon is expected there and not at "end", which starts
  // at 50. An unexpected token is reported with its full range and stays in the tree, as "bar"
  // does inside the call and "begin" does beside the null statement that still parses after it. A
  // label with no statement stays directly in the statement part.
  const std::vector<GrammarCase> rows = {
      {"call with arguments", proc("proc(a, b);"),
       {{NK::ProcedureCallStatement, "Name ';'"}, {NK::ParenthesizedName, "'(' AssociationList ')'"}},
       {}},
      {"call without arguments", proc("proc;"),
       {{NK::ProcedureCallStatement, "Name ';'"}}, {}},
      {"aggregate as a call", proc("(a, b);"),
       {{NK::ProcedureCallStatement, "AggregateTarget ';'"}}, {}},
      {"name followed by a name", proc("foo bar;"),
       {{NK::ProcedureCallStatement, "Name 'bar' ';'"}},
       {"unexpected Identifier@47..50"}},
      {"missing semicolon before end", proc("x := a"),
       {{NK::SimpleVariableAssignment, "NameTarget ':=' NameExpression"}},
       {"expected ';'@49"}},
      {"label before the end of a sequence", proc("lbl:"),
       {{NK::ProcessStatementPart, "StmtLabel"}},
       {std::string(no_statement_message) + "@47"}},
      {"stray keyword in a sequence", proc("begin null;"),
       {{NK::ProcessStatementPart, "'begin' NullStatement"}},
       {"unexpected 'begin'@43..48"}},
  };
  // Rows with errors go through the same tree checks as the others, so recovery may not drop or
  // move text: the tokens must still give back the whole source.
  for (const GrammarCase& row : rows) testing::run_grammar_case(row);
}

// Compound statements keep their label inside the preamble and the closing label inside the
// epilogue, while simple ones such as "return" and "null" hold StmtLabel directly.
TEST(SequentialGrammar, ControlStatements) {
  // An empty branch has no SequenceOfStatements child, because every node must have at least one
  // child. The last two rows show how recovery depends on the next token. Before "x", the preamble
  // ends and only "then" is reported, at 47. Before "null", the preamble takes in "null" and ";"
  // as unexpected tokens, with no separate error for the missing "then", and the statement is not
  // parsed as a NullStatement.
  const std::vector<GrammarCase> rows = {
      {"labelled if", proc("lbl: if c then null; end if lbl;"),
       {{NK::IfStatement, "IfStatementPreamble SequenceOfStatements IfStatementEpilogue"},
        {NK::IfStatementPreamble, "StmtLabel 'if' NameExpression 'then'"},
        {NK::IfStatementEpilogue, "'end' 'if' 'lbl' ';'"}},
       {}},
      {"empty branches", proc("if c then elsif d then else end if;"),
       {{NK::IfStatement,
         "IfStatementPreamble IfStatementElsif IfStatementElse IfStatementEpilogue"},
        {NK::IfStatementElsif, "'elsif' NameExpression 'then'"},
        {NK::IfStatementElse, "'else'"}},
       {}},
      {"case", proc("case x is when 1 => null; when others => end case;"),
       {{NK::CaseStatement,
         "CaseStatementPreamble CaseStatementAlternative CaseStatementAlternative "
         "CaseStatementEpilogue"},
        {NK::CaseStatementAlternative, "CaseStatementAlternativePreamble SequenceOfStatements"},
        {NK::CaseStatementAlternativePreamble, "'when' Choices '=>'"}},
       {}},
      {"matching case", proc("lc : case? x is when \"1-\" => end case? lc;"),
       {{NK::CaseStatementPreamble, "StmtLabel 'case' '?' NameExpression 'is'"},
        {NK::CaseStatementEpilogue, "'end' 'case' '?' 'lc' ';'"}},
       {}},
      {"case without alternatives", proc("case x is end case;"),
       {{NK::CaseStatementPreamble, "'case' NameExpression 'is'"}},
       {"expected CaseStatementAlternative@52"}},
      {"for loop", proc("for i in 0 to 7 loop null; end loop;"),
       {{NK::LoopStatement, "LoopStatementPreamble SequenceOfStatements LoopStatementEpilogue"},
        {NK::ForScheme, "'for' ParameterSpecification"},
        {NK::ParameterSpecification, "'i' 'in' BinaryExpression"},
        {NK::BinaryExpression, "LiteralExpression 'to' LiteralExpression"}},
       {}},
      {"while loop with label", proc("l : while c loop next l when d; exit; end loop l;"),
       {{NK::LoopStatementPreamble, "StmtLabel WhileScheme 'loop'"},
        {NK::SequenceOfStatements, "NextStatement ExitStatement"},
        {NK::NextStatement, "'next' 'l' WhenClause ';'"},
        {NK::ExitStatement, "'exit' ';'"},
        {NK::LoopStatementEpilogue, "'end' 'loop' 'l' ';'"}},
       {}},
      {"bare loop", proc("loop exit when c; end loop;"),
       {{NK::LoopStatementPreamble, "'loop'"}, {NK::ExitStatement, "'exit' WhenClause ';'"}}, {}},
      {"return without a value", proc("return;"), {{NK::ReturnStatement, "'return' ';'"}}, {}},
      {"return with a value", proc("r : return x;"),
       {{NK::ReturnStatement, "StmtLabel 'return' NameExpression ';'"}}, {}},
      {"wait with every clause", proc("wait on a, b until c for 10 ns;"),
       {{NK::WaitStatement, "'wait' SensitivityClause ConditionClause TimeoutClause ';'"},
        {NK::SensitivityClause, "'on' SensitivityList"},
        {NK::SensitivityList, "Name ',' Name"}},
       {}},
      {"bare wait", proc("wait;"), {{NK::WaitStatement, "'wait' ';'"}}, {}},
      {"assertion and report", proc("assert a report \"x\"; report \"y\" severity note;"),
       {{NK::AssertionStatement, "Assertion ';'"},
        {NK::Assertion, "'assert' NameExpression ReportClause"},
        {NK::ReportStatement, "'report' LiteralExpression SeverityClause ';'"}},
       {}},
      {"null with label", proc("n : null;"), {{NK::NullStatement, "StmtLabel 'null' ';'"}}, {}},
      {"missing then before a statement", proc("if c x := 1; end if;"),
       {{NK::IfStatementPreamble, "'if' NameExpression"},
        {NK::SequenceOfStatements, "SimpleVariableAssignment"}},
       {"expected 'then'@47"}},
      {"missing then before a keyword the preamble cannot stop at", proc("if c null; end if;"),
       {{NK::IfStatementPreamble, "'if' NameExpression 'null' ';'"}},
       {"unexpected 'null'@48..52", "unexpected ';'@52..53"}},
  };
  // The rows leave errors_prefix unset, so the error list must match in full. An extra follow-on
  // error fails a row just as a missing one does, and an empty list demands a parse without
  // errors.
  for (const GrammarCase& row : rows) testing::run_grammar_case(row);
}

}  // namespace
}  // namespace treelex
