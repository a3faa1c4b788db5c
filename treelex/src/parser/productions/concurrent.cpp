// Concurrent statements and the productions around them. The statement loop decides by
// looking past an optional label and `postponed`; each production then reads its own
// label. Statements that begin with a name get their kind only after the name.
#include "parser/productions/concurrent.hpp"

#include "parser/productions/declarations.hpp"
#include "parser/productions/expressions.hpp"
#include "parser/productions/names.hpp"
#include "parser/productions/sequential.hpp"
#include "parser/productions/subprograms.hpp"
#include "syntax/invariant.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace treelex {

namespace {

using NK = NodeKind;
using TK = TokenKind;

// Only the fallback arm of `parse_one_concurrent_statement` uses this list: `expect_one_of`
// reports an error and skips ahead, but leaves the starter it finds for the next pass to dispatch
// on. Keep the array size equal to the number of entries, since spare places would be filled with
// value-initialised kinds.
constexpr std::array<TK, 14> statement_starters{
    TK::Block, TK::Process, TK::Component, TK::Configuration, TK::Entity,
    TK::For,   TK::If,      TK::Case,      TK::Assert,        TK::With,
    TK::Identifier, TK::LtLt, TK::StringLiteral, TK::CharacterLiteral};

// These tokens belong to whatever encloses the statements: `else` and `elsif` to an if-generate,
// `when` to a case-generate, `end` to an epilogue. They are left unconsumed, and that is how
// control returns to those productions.
bool ends_statements(TK t) {
  return t == TK::Else || t == TK::Elsif || t == TK::End || t == TK::When || t == TK::Eof;
}

// Keyword-form statements take `postponed` only to report it.
void reject_postponed(Parser& p) {
  // The token is consumed before the error is recorded, so it stays in the tree and the
  // production's next `expect_token` sees its own keyword instead of failing a second time.
  if (p.eat_token(TK::Postponed)) p.push_error(ParseErrorKind::unexpected_token(TK::Postponed));
}

void parse_declaration_statement_separator(Parser& p) {
  p.start_node(NK::DeclarationStatementSeparator);
  p.expect_token(TK::Begin);
  p.end_node();
}

// The label is a direct child of the statement, outside the preamble. `postponed` is legal here,
// at the start and again after `end`, so it is eaten without an error; the two places are not
// compared, nor is the closing name with the label.
void parse_process_statement(Parser& p) {
  p.start_node(NK::ProcessStatement);
  parse_optional_label(p);

  p.start_node(NK::ProcessPreamble);
  p.eat_token(TK::Postponed);
  p.expect_token(TK::Process);
  if (p.current() == TK::LeftPar) {
    p.start_node(NK::ParenthesizedProcessSensitivityList);
    p.bump_token();
    // `all` must be tested first because it is a keyword, not a name; anything else in the
    // parentheses is read as a list of names.
    if (p.current() == TK::All) {
      p.start_node_and_bump(NK::AllSensitivityList);
    } else {
      parse_name_list_node(p, NK::SensitivityList);
    }
    p.expect_token(TK::RightPar);
    p.end_node();
  }
  p.eat_token(TK::Is);
  p.end_node();

  parse_declaration(p, NK::ProcessDeclarativePart,
                    choice_layout(ChoiceList::BodyDeclarativeItems).choices);
  parse_declaration_statement_separator(p);
  parse_sequence_of_statements(p, NK::ProcessStatementPart);

  p.start_node(NK::ProcessEpilogue);
  p.expect_token(TK::End);
  p.eat_token(TK::Postponed);
  p.expect_token(TK::Process);
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();

  p.end_node();
}

// `GenericMap` and `PortMap` of a block header: the aspect only before `map`.
void parse_header_map(Parser& p, NK kind, NK aspect, TK keyword) {
  p.start_node(kind);
  // Callers have checked only the keyword. If `map` does not follow, the keyword stays current and
  // the `;` expected next reports the error.
  if (p.current() == keyword && p.nth(1) == TK::Map) parse_map_aspect(p, aspect, keyword);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// The header node is opened for every block. With neither `generic` nor `port` it stays empty and
// so never reaches the tree. The order is fixed: generic clause, generic map, port clause, port
// map, where a map is looked for only after its clause.
void parse_block_header(Parser& p) {
  p.start_node(NK::BlockHeader);
  if (p.current() == TK::Generic) {
    p.start_node(NK::GenericPart);
    parse_interface_clause(p, NK::GenericClause, TK::Generic);
    if (p.current() == TK::Generic) {
      parse_header_map(p, NK::GenericMap, NK::GenericMapAspect, TK::Generic);
    }
    p.end_node();
  }
  if (p.current() == TK::Port) {
    p.start_node(NK::PortPart);
    parse_interface_clause(p, NK::PortClause, TK::Port);
    if (p.current() == TK::Port) parse_header_map(p, NK::PortMap, NK::PortMapAspect, TK::Port);
    p.end_node();
  }
  p.end_node();
}

void parse_block_statement(Parser& p) {
  p.start_node(NK::BlockStatement);
  // The label is mandatory for a block, unlike a process, so a missing one is reported here.
  parse_label(p);
  reject_postponed(p);

  p.start_node(NK::BlockPreamble);
  p.expect_token(TK::Block);
  if (p.current() == TK::LeftPar) {
    p.start_node(NK::ParenthesizedCondition);
    p.bump_token();
    parse_expression(p, 0);
    p.expect_token(TK::RightPar);
    p.end_node();
  }
  p.eat_token(TK::Is);
  p.end_node();

  parse_block_header(p);
  parse_declaration(p, NK::BlockDeclarativePart,
                    choice_layout(ChoiceList::BlockDeclarativeItems).choices);
  parse_declaration_statement_separator(p);
  parse_statement_part(p, NK::BlockStatementPart, choice_layout(ChoiceList::ConcurrentStatements));

  p.start_node(NK::BlockEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::Block);
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();

  p.end_node();
}

void parse_for_generate_statement(Parser& p) {
  p.start_node(NK::ForGenerateStatement);
  parse_label(p);
  reject_postponed(p);
  p.start_node(NK::ForGeneratePreamble);
  p.expect_token(TK::For);
  parse_parameter_specification(p);
  p.expect_token(TK::Generate);
  p.end_node();
  parse_generate_statement_body(p);
  parse_generate_epilogue(p);
  p.end_node();
}

// There is one `if` branch, any number of `elsif` branches and at most one `else`. Each branch
// node holds its keyword, optional label, condition (none for `else`), `generate` and body. The
// body stops at `elsif`, `else` or `end`, which the tests between the branches rely on. An `elsif`
// after the `else` fails at the epilogue's `end`.
void parse_if_generate_statement(Parser& p) {
  p.start_node(NK::IfGenerateStatement);
  parse_label(p);
  reject_postponed(p);

  p.start_node(NK::IfGenerateIf);
  p.expect_token(TK::If);
  // This label names the branch, not the statement. In `if fast: a = b generate` it takes `fast:`;
  // in `if a = b generate` the second token is no colon, so `a` is left to the expression.
  parse_optional_label(p);
  parse_expression(p, 0);
  p.expect_token(TK::Generate);
  parse_generate_statement_body(p);
  p.end_node();

  while (p.current() == TK::Elsif) {
    p.start_node(NK::IfGenerateElsif);
    p.bump_token();
    parse_optional_label(p);
    parse_expression(p, 0);
    p.expect_token(TK::Generate);
    parse_generate_statement_body(p);
    p.end_node();
  }
  if (p.current() == TK::Else) {
    p.start_node(NK::IfGenerateElse);
    p.bump_token();
    parse_optional_label(p);
    p.expect_token(TK::Generate);
    parse_generate_statement_body(p);
    p.end_node();
  }

  parse_generate_epilogue(p);
  p.end_node();
}

void parse_case_generate_statement(Parser& p) {
  p.start_node(NK::CaseGenerateStatement);
  parse_label(p);
  reject_postponed(p);
  p.start_node(NK::CaseGeneratePreamble);
  p.expect_token(TK::Case);
  parse_expression(p, 0);
  p.expect_token(TK::Generate);
  p.end_node();
  // The first alternative is parsed without a test, so a case-generate with no `when` gets an
  // error from `expect_token`; later ones are optional.
  parse_case_generate_alternative(p);
  while (p.current() == TK::When) parse_case_generate_alternative(p);
  parse_generate_epilogue(p);
  p.end_node();
}

void parse_keyword_instantiation(Parser& p) {
  p.start_node(NK::ComponentInstantiationStatement);
  parse_label(p);
  reject_postponed(p);
  switch (p.current()) {
    case TK::Entity:
      p.start_node(NK::InstantiatedEntity);
      p.bump_token();
      parse_name_node(p);
      p.end_node();
      break;
    case TK::Configuration:
      p.start_node(NK::InstantiatedConfiguration);
      p.bump_token();
      parse_name_node(p);
      p.end_node();
      break;
    // Besides `component`, this arm takes whatever token is current after recovery from a missing
    // label; `eat_token` keeps that from adding another error for the keyword.
    default:
      p.start_node(NK::InstantiatedComponent);
      p.eat_token(TK::Component);
      parse_name_node(p);
      p.end_node();
      break;
  }
  parse_instantiation_map_aspects(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_concurrent_assertion(Parser& p) {
  p.start_node(NK::ConcurrentAssertionStatement);
  parse_optional_label(p);
  p.eat_token(TK::Postponed);
  parse_assertion(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_concurrent_selected_assignment(Parser& p) {
  p.start_node(NK::ConcurrentSelectedSignalAssignment);
  parse_optional_label(p);
  p.eat_token(TK::Postponed);
  parse_selected_assignment_preamble(p);
  parse_target(p);
  p.expect_token(TK::LTE);
  p.eat_token(TK::Guarded);
  parse_delay_mechanism(p);
  parse_selected_waveforms(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// A name followed by a map aspect is an instantiation, by `<=` an assignment, and by
// anything else a call or an instantiation without aspects, which share one kind.
NK parse_name_started_statement(Parser& p) {
  // The statement opens without a kind, and each branch below must resolve it before the closing
  // `end_node`. In the `<=` branch `parse_concurrent_assignment_rest` does so.
  const Marker statement = p.start_unknown();
  parse_optional_label(p);
  p.eat_token(TK::Postponed);
  const CompletedMarker name = parse_name_node(p);
  NK kind;
  const TK t = p.current();
  if (t == TK::Generic || t == TK::Port) {
    // The name is already finished, so it is wrapped afterwards and the wrapper closed at once: in
    // `u1: foo port map (x);` the `InstantiatedComponent` holds just `foo`, and the map aspect
    // becomes its sibling.
    p.precede(name, NK::InstantiatedComponent);
    p.end_node();
    kind = NK::ComponentInstantiationStatement;
    // Resolving before the map aspects are parsed lets error recovery inside them see this
    // statement among the known open kinds.
    p.resolve(statement, kind);
    parse_instantiation_map_aspects(p);
  } else if (t == TK::LTE) {
    // The target is closed before `<=` is consumed, so the operator becomes a child of the
    // statement and not of the target.
    p.precede(name, NK::NameTarget);
    p.end_node();
    p.bump_token();
    kind = parse_concurrent_assignment_rest(p, statement);
  } else {
    kind = NK::ConcurrentProcedureCallOrComponentInstantiationStatement;
    p.resolve(statement, kind);
  }
  p.expect_token(TK::SemiColon);
  p.end_node();
  return kind;
}

// The opening parenthesis already settles that this is an assignment, so the target node is opened
// directly. The statement's kind still waits, because simple and conditional assignments differ
// only after the first waveform. `<=` has not been seen yet, hence `expect_token` rather than a
// plain bump.
NK parse_aggregate_target_assignment(Parser& p) {
  const Marker statement = p.start_unknown();
  parse_optional_label(p);
  p.eat_token(TK::Postponed);
  p.start_node(NK::AggregateTarget);
  parse_aggregate(p);
  p.end_node();
  p.expect_token(TK::LTE);
  const NK kind = parse_concurrent_assignment_rest(p, statement);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return kind;
}

// One pass of the statement loop: the statement's kind, or none on the error path.
std::optional<NK> parse_one_concurrent_statement(Parser& p) {
  // `at` is an offset for peeking only; nothing is consumed, because each production reads its own
  // label. For `p1: postponed process` it goes from 2 to 3 and finds `process`; for `a <= b` it
  // stays 0. Beyond the end `nth` gives `Eof`, which leads to the default arm.
  std::size_t at = (p.current() == TK::Identifier && p.nth(1) == TK::Colon) ? 2 : 0;
  if (p.nth(at) == TK::Postponed) ++at;
  switch (p.nth(at)) {
    case TK::Process:
      parse_process_statement(p);
      return NK::ProcessStatement;
    case TK::Block:
      parse_block_statement(p);
      return NK::BlockStatement;
    case TK::For:
      parse_for_generate_statement(p);
      return NK::ForGenerateStatement;
    case TK::If:
      parse_if_generate_statement(p);
      return NK::IfGenerateStatement;
    case TK::Case:
      parse_case_generate_statement(p);
      return NK::CaseGenerateStatement;
    case TK::Component:
    case TK::Entity:
    case TK::Configuration:
      parse_keyword_instantiation(p);
      return NK::ComponentInstantiationStatement;
    case TK::Assert:
      parse_concurrent_assertion(p);
      return NK::ConcurrentAssertionStatement;
    case TK::With:
      parse_concurrent_selected_assignment(p);
      return NK::ConcurrentSelectedSignalAssignment;
    case TK::Identifier:
    case TK::LtLt:
    case TK::StringLiteral:
    case TK::CharacterLiteral:
      return parse_name_started_statement(p);
    case TK::LeftPar:
      return parse_aggregate_target_assignment(p);
    default:
      // A label and `postponed` met here stay in the enclosing node.
      parse_optional_label(p);
      p.eat_token(TK::Postponed);
      p.expect_one_of(statement_starters);
      // No statement node was built, so the caller has no kind to check against its allowed list.
      return std::nullopt;
  }
}

}  // namespace

void parse_concurrent_statement(Parser& p, std::span<const NodeKind> allowed) {
  for (;;) {
    if (p.queue_empty() || ends_statements(p.current())) return;
    const auto before = p.consumed();
    const std::optional<NK> kind = parse_one_concurrent_statement(p);
    // A statement that is not allowed here is still parsed in full and kept in the tree; the error
    // is recorded after it, once its kind is known.
    if (kind && std::find(allowed.begin(), allowed.end(), *kind) == allowed.end()) {
      p.push_error(ParseErrorKind::unexpected_node(*kind));
    }
    // A pass that consumed nothing would repeat forever on the same token, so the loop gives up
    // and leaves that token to the caller.
    if (p.consumed() == before) return;
  }
}

void parse_label(Parser& p) {
  p.start_node(NK::StmtLabel);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Colon);
  p.end_node();
}

void parse_optional_label(Parser& p) {
  // Both tokens are checked because an identifier alone may begin a name or an expression. After
  // this test `bump_two_tokens` takes exactly the identifier and the colon.
  if (p.current() == TK::Identifier && p.nth(1) == TK::Colon) {
    p.start_node(NK::StmtLabel);
    p.bump_two_tokens();
    p.end_node();
  }
}

void parse_generate_statement_body(Parser& p) {
  p.start_node(NK::GenerateStatementBody);
  parse_generate_body_items(p);
  p.end_node();
}

void parse_generate_body_items(Parser& p) {
  // The declarations node is opened only on a token that can begin a declaration, or on a bare
  // `begin`. An unlabelled `for` or `component` goes to the declarations; a labelled generate or
  // instantiation begins with an identifier and goes to the statements. Once the node is open,
  // `begin` is required.
  switch (p.current()) {
    case TK::Alias: case TK::Attribute: case TK::Begin: case TK::Component:
    case TK::Constant: case TK::Disconnect: case TK::File: case TK::For:
    case TK::Function: case TK::Group: case TK::Impure: case TK::Package:
    case TK::Procedure: case TK::Pure: case TK::Signal: case TK::Shared:
    case TK::Subtype: case TK::Type: case TK::Use: case TK::Variable: case TK::View:
      p.start_node(NK::GenerateBodyDeclarations);
      parse_declaration(p, NK::BlockDeclarativePart,
                        choice_layout(ChoiceList::BlockDeclarativeItems).choices);
      parse_declaration_statement_separator(p);
      p.end_node();
      break;
    default:
      break;
  }
  parse_concurrent_statement(p, choice_layout(ChoiceList::ConcurrentStatements).choices);
  // One more token tells the body's own end from that of the whole generate statement. In `end
  // alt; end generate g;` the first three tokens are taken here, while `end generate` is left for
  // `parse_generate_epilogue`.
  if (p.current() == TK::End && p.nth(1) != TK::Generate) {
    p.start_node(NK::GenerateBodyEpilogue);
    p.bump_token();
    p.eat_token(TK::Identifier);
    p.expect_token(TK::SemiColon);
    p.end_node();
  }
}

void parse_case_generate_alternative(Parser& p) {
  p.start_node(NK::CaseGenerateAlternative);
  p.expect_token(TK::When);
  parse_optional_label(p);
  parse_choices(p);
  p.expect_token(TK::RightArrow);
  parse_generate_statement_body(p);
  p.end_node();
}

void parse_generate_epilogue(Parser& p) {
  p.start_node(NK::GenerateEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::Generate);
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// Both aspects are optional, but the order is fixed: a generic map after the port map is left for
// the caller, whose expected `;` then reports it.
void parse_instantiation_map_aspects(Parser& p) {
  if (p.current() == TK::Generic && p.nth(1) == TK::Map) {
    parse_map_aspect(p, NK::GenericMapAspect, TK::Generic);
  }
  if (p.current() == TK::Port && p.nth(1) == TK::Map) {
    parse_map_aspect(p, NK::PortMapAspect, TK::Port);
  }
}

// The caller has consumed `<=` and passes a statement still open without a kind. Both paths
// resolve it but leave it open; the `;` and the final `end_node` are the caller's.
NodeKind parse_concurrent_assignment_rest(Parser& p, Marker statement) {
  p.eat_token(TK::Guarded);
  parse_delay_mechanism(p);
  const CompletedMarker waveform = parse_waveform(p);
  if (p.current() != TK::When) {
    p.resolve(statement, NK::ConcurrentSimpleSignalAssignment);
    return NK::ConcurrentSimpleSignalAssignment;
  }
  p.resolve(statement, NK::ConcurrentConditionalSignalAssignment);
  // For `s <= a when c else b;` the finished waveform `a` is wrapped in `WhenWaveform`, which
  // takes in `when c`. That node, once ended, is wrapped in `ConditionalWaveforms`, where the
  // `else` part joins it as a sibling. The last `end_node` closes `ConditionalWaveforms`, not the
  // statement.
  const Marker when = p.precede(waveform, NK::WhenWaveform);
  p.bump_token();
  parse_expression(p, 0);
  p.precede(p.end_node(when), NK::ConditionalWaveforms);
  parse_else_waveforms(p);
  p.end_node();
  return NK::ConcurrentConditionalSignalAssignment;
}

void parse_selected_assignment_preamble(Parser& p) {
  p.start_node(NK::SelectedAssignmentPreamble);
  p.expect_token(TK::With);
  parse_expression(p, 0);
  p.expect_token(TK::Select);
  p.eat_token(TK::Que);
  p.end_node();
}

void parse_delay_mechanism(Parser& p) {
  switch (p.current()) {
    case TK::Transport:
      p.start_node_and_bump(NK::TransportDelayMechanism);
      break;
    case TK::Inertial:
      p.start_node_and_bump(NK::InertialDelayMechanism);
      break;
    case TK::Reject:
      // `reject t inertial` gives the same node kind as plain `inertial`, with a `RejectClause` as
      // its first child. The clause is closed before `inertial`, which belongs to the outer node.
      p.start_node(NK::InertialDelayMechanism);
      p.start_node(NK::RejectClause);
      p.bump_token();
      parse_expression(p, 0);
      p.end_node();
      p.expect_token(TK::Inertial);
      p.end_node();
      break;
    default:
      break;
  }
}

// The completed marker is returned so that a caller can still wrap the waveform when a `when`
// turns up behind it. Unless it is `unaffected`, at least one element is parsed, and the commas
// become children of the list.
CompletedMarker parse_waveform(Parser& p) {
  if (p.current() == TK::Unaffected) {
    const Marker m = p.start_node(NK::UnaffectedWaveform);
    p.bump_token();
    return p.end_node(m);
  }
  const Marker m = p.start_node(NK::WaveformElements);
  do {
    p.start_node(NK::WaveformElement);
    parse_expression(p, 0);
    if (p.current() == TK::After) {
      p.start_node(NK::AfterClause);
      p.bump_token();
      parse_expression(p, 0);
      p.end_node();
    }
    p.end_node();
  } while (p.eat_token(TK::Comma));
  return p.end_node(m);
}

void parse_else_waveforms(Parser& p) {
  while (p.current() == TK::Else) {
    // Whether a condition follows is known only after the waveform. In `else b when d else c` the
    // first pass resolves to `ElseWhenWaveform` and loops; the second completes an `ElseWaveform`
    // and returns, since an unconditional `else` ends the chain.
    const Marker m = p.start_unknown();
    p.bump_token();
    parse_waveform(p);
    if (p.current() != TK::When) {
      p.complete_node(m, NK::ElseWaveform);
      return;
    }
    p.resolve(m, NK::ElseWhenWaveform);
    p.bump_token();
    parse_expression(p, 0);
    p.end_node();
  }
}

// Commas have two roles here. In `a, b when 0, c when 1` the first is eaten by `parse_waveform` as
// part of a two-element waveform; the second comes after the choices, so this loop eats it and
// starts a new item.
void parse_selected_waveforms(Parser& p) {
  p.start_node(NK::SelectedWaveforms);
  do {
    p.start_node(NK::SelectedWaveformItem);
    parse_waveform(p);
    p.expect_token(TK::When);
    parse_choices(p);
    p.end_node();
  } while (p.eat_token(TK::Comma));
  p.end_node();
}

}  // namespace treelex
