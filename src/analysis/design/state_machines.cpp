// The state-machine checks, per architecture body: machine table, literal assignments,
// never-entered literals and alternatives without exit.
#include "analysis/design/state_machines.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

// A signal assignment's base name and its value when the right-hand side is one token.
struct AssignedValue {
  std::string base;
  std::optional<std::string> value;
};

// Each target is paired with the texts that follow it in the node's token list. A target whose
// value can't be read as one token is still returned, with an empty value, so callers can tell
// "assigned something unreadable" from "not assigned at all".
std::vector<AssignedValue> collect_assigned_values(const treelex::SyntaxNode& node,
                                                   const AssignmentTargetTable& table) {
  std::vector<AssignedValue> out;
  const TargetList targets = table.targets(node);
  if (targets.empty()) return out;
  std::vector<treelex::SyntaxToken> tokens;
  subtree_tokens(node, tokens);
  // Token starts are kept in their own ascending list, so that each target finds its place by
  // binary search instead of a scan from the first token. With many targets in an architecture, a
  // scan for each one would grow with targets times tokens.
  std::vector<std::uint64_t> starts;
  starts.reserve(tokens.size());
  for (const treelex::SyntaxToken& t : tokens) starts.push_back(treelex::token_text_start(t));
  out.reserve(targets.size());
  for (const TextAtOffset& target : targets) {
    // `upper_bound` gives the first token that starts after the target's own offset. With starts
    // 0, 6, 9 and a target at 6 the position becomes 2, the token at 9.
    AssignedValueCursor cursor{tokens, target.offset, 0, false};
    // The cursor passes over the tokens up to the target; start it there directly.
    cursor.position = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), target.offset) -
                                               starts.begin());
    std::vector<std::string> texts;
    // Three texts are enough to decide: what stands before the value, the value itself, and
    // whatever follows it. Longer right-hand sides are not read further, since a third text other
    // than a semicolon already rules them out.
    while (texts.size() < 3) {
      std::optional<std::string> text = next_assigned_value_text(cursor);
      if (!text) break;
      texts.push_back(std::move(*text));
    }
    AssignedValue item{parse_target_path(target.text).base, std::nullopt};
    // The second text is the value if nothing follows it or a semicolon does. Texts `<=`, `idle`,
    // `;` give `idle`, while `<=`, `idle`, `when` leave the value empty, because a conditional
    // assignment may give something else.
    if (texts.size() >= 2 && (texts.size() < 3 || texts[2] == ";")) item.value = std::move(texts[1]);
    out.push_back(std::move(item));
  }
  return out;
}

// The literals of a machine sorted, for membership tests on machines of many states.
std::vector<std::string> sorted_literals(const StateMachine& machine) {
  std::vector<std::string> out = machine.literals;
  std::sort(out.begin(), out.end());
  return out;
}

// The list must come from `sorted_literals`. `StateMachine::literals` is in declaration order, and
// a binary search over it could miss literals that are there.
bool is_literal(const std::vector<std::string>& sorted, const std::string& text) {
  return std::binary_search(sorted.begin(), sorted.end(), text);
}

// Assignments to signals outside the machine are dropped, but an assignment to one of its signals
// is kept even when its value is no literal of the type; it then becomes an empty entry. So an
// empty result means that no signal of the machine is assigned, and an empty entry means that the
// next state is unknown.
std::vector<StateAssignment> state_assignments_of(const std::vector<AssignedValue>& values,
                                                  const StateMachine& machine,
                                                  const std::vector<std::string>& literals) {
  std::vector<StateAssignment> out;
  for (const AssignedValue& v : values) {
    if (!machine.signals.contains(v.base)) continue;
    out.push_back(v.value && is_literal(literals, *v.value) ? v.value : std::nullopt);
  }
  return out;
}

// Tells enumeration literals from the parentheses and commas between them. Character literals such
// as '0' start with a quote and fail too, so a type made of those alone collects no literals and
// never becomes a machine.
bool starts_like_identifier(std::string_view text) {
  if (text.empty()) return false;
  const char c = text[0];
  return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The type's name is the first token of the declaration that is not `type`, and the literals are
// the identifier-like tokens of its enumeration definition. Both are lowered, because later
// lookups compare lowered texts. The signals stay empty until `read_state_signals` fills them.
void read_enumeration_type(const treelex::SyntaxNode& declaration, std::map<std::string, StateMachine>& table) {
  std::vector<treelex::SyntaxNode> definitions;
  descendants_of_kind(declaration, NodeKind::EnumerationTypeDefinition, definitions);
  if (definitions.empty()) return;
  std::vector<treelex::SyntaxToken> tokens;
  subtree_tokens(declaration, tokens);
  std::string name;
  for (const treelex::SyntaxToken& t : tokens) {
    std::string text = token_text_lower(t);
    if (text != "type") {
      name = std::move(text);
      break;
    }
  }
  StateMachine machine;
  tokens.clear();
  subtree_tokens(definitions.front(), tokens);
  for (const treelex::SyntaxToken& t : tokens) {
    std::string text = token_text_lower(t);
    if (starts_like_identifier(text)) machine.literals.push_back(std::move(text));
  }
  // A type such as `(idle, run)` has two literals and is left out; `(idle, run, done)` is entered.
  // Signals of a type left out here find no entry later, so they are ignored without a further
  // test.
  if (machine.literals.size() < 3) return;
  // A second type of the same name below the same architecture replaces the first, so the table
  // holds one machine for each name.
  table.insert_or_assign(std::move(name), std::move(machine));
}

std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Adds the declared names to the machine of their type, so the types must have been read before.
// For `signal cur, nxt : state_t := idle;` the first colon splits names from type, the type is cut
// to `state_t`, and `cur` and `nxt` are added to that machine. A type that is not in the table
// leaves everything unchanged.
void read_state_signals(const treelex::SyntaxNode& declaration, std::map<std::string, StateMachine>& table) {
  const std::string text = compact_text_lower(declaration);
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return;
  std::string_view type = std::string_view(text).substr(colon + 1);
  while (type.ends_with(';')) type.remove_suffix(1);
  // Cuts at the colon of a default value or at the parenthesis of a constraint, whichever comes
  // first. Without this, `state_t := idle` would be looked up whole and never match.
  type = type.substr(0, type.find_first_of(":("));
  auto machine = table.find(std::string(trim_blanks(type)));
  if (machine == table.end()) return;
  std::string_view names = std::string_view(text).substr(0, colon);
  if (names.starts_with("signal")) names.remove_prefix(6);
  while (true) {
    // At the last name there is no comma, and `substr` with `npos` takes the rest of the text. The
    // test for leaving the loop therefore comes after the name has been added, or the last name
    // would be lost.
    const std::size_t comma = names.find(',');
    std::string_view piece = trim_blanks(names.substr(0, comma));
    if (!piece.empty()) machine->second.signals.emplace(piece);
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
}

// The selector's first token: the first after "case" that is not "is".
std::string case_selector_word(const treelex::SyntaxNode& case_statement) {
  // A case nested inside this one brings its own preamble into the list, so just the front one is
  // read. The empty string returned when there is no preamble or no selector matches no signal
  // name, and the case is then passed over.
  std::vector<treelex::SyntaxNode> preambles;
  descendants_of_kind(case_statement, NodeKind::CaseStatementPreamble, preambles);
  if (preambles.empty()) return {};
  std::vector<treelex::SyntaxToken> tokens;
  subtree_tokens(preambles.front(), tokens);
  bool after_case = false;
  for (const treelex::SyntaxToken& t : tokens) {
    std::string text = token_text_lower(t);
    if (!after_case) {
      after_case = text == "case";
    } else if (text != "is") {
      return text;
    }
  }
  return {};
}

// What is needed of one process, read once so that each machine can be tested against it without
// walking the process again.
struct ProcessFacts {
  bool clocked = false;
  std::vector<std::string> target_bases;
};

struct ArchitectureFacts {
  treelex::SyntaxNode architecture;
  std::vector<ProcessFacts> processes;
  std::vector<AssignedValue> values;
  std::vector<treelex::SyntaxNode> case_statements;
  // Runs parallel to `case_statements`: `selectors[i]` belongs to `case_statements[i]`.
  // `check_exits` indexes both with one counter, so an entry must be added for each case, even
  // when its selector is empty.
  std::vector<std::string> selectors;
  std::vector<treelex::SyntaxToken> tokens;
};

// A machine is judged only if a clocked process assigns one of its signals. Signals of an
// enumeration type that are driven by unclocked logic alone are not treated as a state register.
bool has_clocked_writer(const ArchitectureFacts& facts, const StateMachine& machine) {
  for (const ProcessFacts& p : facts.processes) {
    if (!p.clocked) continue;
    for (const std::string& base : p.target_bases) {
      if (machine.signals.contains(base)) return true;
    }
  }
  return false;
}

// The name a procedure call statement calls, lowered, its label passed over.
std::string called_procedure(const std::vector<treelex::SyntaxToken>& tokens) {
  // In `step1 : advance(x);` the second token is the colon, so the name is at index 2; in
  // `advance(x);` it is at index 0. A lone token has no label, and an empty list gives an empty
  // name.
  std::size_t at = tokens.size() > 1 && token_text_lower(tokens[1]) == ":" ? 2 : 0;
  return at < tokens.size() ? token_text_lower(tokens[at]) : std::string();
}

// Whether the procedures an alternative calls may leave the state `choice`: one declared
// in the architecture assigns another state (or a value the check cannot read), calls on
// in turn included; or a call hands a signal of the machine to the procedure.
bool calls_leave_state(const treelex::SyntaxNode& alternative, const StateMachine& machine,
                       const std::vector<std::string>& literals, const std::string& choice,
                       const std::multimap<std::string, treelex::SyntaxNode>& procedures,
                       const AssignmentTargetTable& table) {
  // A work list that starts with the alternative and grows by the body of each procedure called,
  // so calls are followed to any depth without recursion.
  std::vector<treelex::SyntaxNode> pending{alternative};
  std::set<std::string> seen;
  std::vector<treelex::SyntaxNode> calls;
  std::vector<treelex::SyntaxToken> tokens;
  while (!pending.empty()) {
    const treelex::SyntaxNode node = std::move(pending.back());
    pending.pop_back();
    calls.clear();
    descendants_of_kind(node, NodeKind::ProcedureCallStatement, calls);
    for (const treelex::SyntaxNode& call : calls) {
      tokens.clear();
      subtree_tokens(call, tokens);
      // This test comes before the check on names already seen. A procedure may be called first
      // without a signal of the machine and later with one, and that second call has to count as
      // well.
      for (const treelex::SyntaxToken& t : tokens) {
        if (machine.signals.contains(token_text_lower(t))) return true;
      }
      std::string name = called_procedure(tokens);
      // Each name is followed once. This also ends the walk when procedures call themselves or
      // each other.
      if (!seen.insert(name).second) continue;
      // Overloads share a name, and the call is not matched to one of them by its arguments. All
      // are examined, so if one may leave the state, the alternative is not reported. A name with
      // no body in the architecture adds nothing.
      const auto [from, to] = procedures.equal_range(name);
      for (auto it = from; it != to; ++it) {
        for (const StateAssignment& item : state_assignments_of(collect_assigned_values(it->second, table), machine, literals)) {
          if (!item || *item != choice) return true;
        }
        pending.push_back(it->second);
      }
    }
  }
  return false;
}

// The procedure bodies below the architecture, by lowered name.
std::multimap<std::string, treelex::SyntaxNode> procedure_bodies(const treelex::SyntaxNode& architecture) {
  // A multimap, so that overloaded procedures are all kept. The name is the token after
  // `procedure`, and bodies in which no procedure specification is found, such as plain functions,
  // are skipped.
  std::multimap<std::string, treelex::SyntaxNode> out;
  std::vector<treelex::SyntaxNode> bodies;
  descendants_of_kind(architecture, NodeKind::SubprogramBody, bodies);
  std::vector<treelex::SyntaxNode> specifications;
  std::vector<treelex::SyntaxToken> tokens;
  for (const treelex::SyntaxNode& body : bodies) {
    specifications.clear();
    descendants_of_kind(body, NodeKind::ProcedureSpecification, specifications);
    if (specifications.empty()) continue;
    tokens.clear();
    subtree_tokens(specifications.front(), tokens);
    if (tokens.size() < 2) continue;
    out.emplace(token_text_lower(tokens[1]), body);
  }
  return out;
}

// Expects a machine whose assignments are all known literals, which the caller checks first. An
// alternative is reported when it stands for exactly one state, assigns no other state, and calls
// no procedure that might do so.
void check_exits(const Document& document, std::string_view path, const std::string& type,
                 const StateMachine& machine, const std::vector<std::string>& literals,
                 const ArchitectureFacts& facts, const AssignmentTargetTable& table, LintFindings& findings) {
  // Built when the first alternative without a direct exit turns up, then shared by the remaining
  // cases. Most of the cost is avoided where each state has a visible exit.
  std::optional<std::multimap<std::string, treelex::SyntaxNode>> procedures;
  for (std::size_t c = 0; c < facts.case_statements.size(); ++c) {
    if (!machine.signals.contains(facts.selectors[c])) continue;
    const treelex::SyntaxNode& case_statement = facts.case_statements[c];
    // A case over the state that assigns none of its signals decodes outputs.
    if (state_assignments_of(collect_assigned_values(case_statement, table), machine, literals).empty()) continue;
    std::vector<treelex::SyntaxNode> alternatives;
    descendants_of_kind(case_statement, NodeKind::CaseStatementAlternative, alternatives);
    for (const treelex::SyntaxNode& alternative : alternatives) {
      std::vector<treelex::SyntaxNode> preambles;
      descendants_of_kind(alternative, NodeKind::CaseStatementAlternativePreamble, preambles);
      if (preambles.empty()) continue;
      std::vector<treelex::SyntaxToken> tokens;
      subtree_tokens(preambles.front(), tokens);
      std::vector<std::string> choices;
      for (const treelex::SyntaxToken& t : tokens) {
        std::string text = token_text_lower(t);
        if (is_literal(literals, text)) choices.push_back(std::move(text));
      }
      // `when idle | done =>` yields two choices, and an assignment of `done` there leaves one
      // state but not the other, so such alternatives are not judged. A choice that is no literal
      // of the type yields none.
      if (choices.size() != 1) continue;
      if (compact_text_lower(preambles.front()).find("others") != std::string::npos) continue;
      const std::vector<StateAssignment> items = state_assignments_of(collect_assigned_values(alternative, table), machine, literals);
      // Assigning the same state again is no exit: under `when idle =>`, an assignment of `idle`
      // doesn't count but one of `run` does, even if it stands under an inner condition.
      const bool exits = std::any_of(items.begin(), items.end(),
                                     [&](const StateAssignment& item) { return item && *item != choices.front(); });
      if (exits) continue;
      if (!procedures) procedures = procedure_bodies(facts.architecture);
      if (calls_leave_state(alternative, machine, literals, choices.front(), *procedures, table)) continue;
      findings.push_back(make_lint_finding(document, path, "lint_711", treelex::token_text_start(tokens.front()),
                                           "State '" + choices.front() + "' of '" + type +
                                               "' has no exit: its alternative never assigns another state"));
    }
  }
}

// The steps build on each other: types give the machines, signals attach to them, and types
// without signals are dropped. The facts are gathered once after that, since walking the
// architecture is pointless when no machine is left.
void check_architecture_machines(const Document& document, std::string_view path,
                                 const treelex::SyntaxNode& architecture, const AssignmentTargetTable& targets,
                                 LintFindings& findings) {
  std::map<std::string, StateMachine> table;
  std::vector<treelex::SyntaxNode> nodes;
  descendants_of_kind(architecture, NodeKind::FullTypeDeclaration, nodes);
  for (const treelex::SyntaxNode& declaration : nodes) read_enumeration_type(declaration, table);
  if (table.empty()) return;
  nodes.clear();
  descendants_of_kind(architecture, NodeKind::SignalDeclaration, nodes);
  for (const treelex::SyntaxNode& declaration : nodes) read_state_signals(declaration, table);
  std::erase_if(table, [](const auto& entry) { return entry.second.signals.empty(); });
  if (table.empty()) return;

  ArchitectureFacts facts;
  facts.architecture = architecture;
  nodes.clear();
  descendants_of_kind(architecture, NodeKind::ProcessStatement, nodes);
  if (nodes.empty()) return;
  for (const treelex::SyntaxNode& process : nodes) {
    ProcessFacts p;
    p.clocked = is_clock_condition(process);
    for (const TextAtOffset& target : targets.targets(process)) {
      p.target_bases.push_back(parse_target_path(target.text).base);
    }
    facts.processes.push_back(std::move(p));
  }
  // Values are read from the whole architecture, so assignments outside processes count as entries
  // into a state too.
  facts.values = collect_assigned_values(architecture, targets);
  descendants_of_kind(architecture, NodeKind::CaseStatement, facts.case_statements);
  for (const treelex::SyntaxNode& c : facts.case_statements) facts.selectors.push_back(case_selector_word(c));
  subtree_tokens(architecture, facts.tokens);
  std::optional<std::map<std::string, std::uint64_t>> first_offsets;

  for (const auto& [type, machine] : table) {
    if (!has_clocked_writer(facts, machine)) continue;
    const std::vector<std::string> literals = sorted_literals(machine);
    const std::vector<StateAssignment> items = state_assignments_of(facts.values, machine, literals);
    // One unreadable value is enough to give up the machine, as it could be any literal. With `cur
    // <= nxt;` the value is a signal rather than a literal, so neither rule is applied to that
    // type.
    if (items.empty() || std::any_of(items.begin(), items.end(), [](const StateAssignment& i) { return !i; })) {
      continue;
    }
    std::set<std::string> assigned;
    for (const StateAssignment& item : items) assigned.insert(*item);
    for (const std::string& literal : machine.literals) {
      if (assigned.contains(literal)) continue;
      // The offsets are gathered at the first literal found unassigned and reused for later
      // machines. `emplace` keeps an existing entry, so each text maps to its first place in the
      // architecture.
      if (!first_offsets) {
        first_offsets.emplace();
        for (const treelex::SyntaxToken& t : facts.tokens) {
          first_offsets->emplace(token_text_lower(t), treelex::token_text_start(t));
        }
      }
      auto at = first_offsets->find(literal);
      if (at == first_offsets->end()) continue;
      findings.push_back(make_lint_finding(document, path, "lint_710", at->second,
                                           "State '" + literal + "' of '" + type + "' is never entered: nothing assigns it"));
    }
    check_exits(document, path, type, machine, literals, facts, targets, findings);
  }
}

}  // namespace

// Reads the targets of this node alone and sorts the literals anew on each call. For repeated
// questions about one document, the checks below share a single target table instead.
std::vector<StateAssignment> collect_state_assignments(const treelex::SyntaxNode& node, const StateMachine& machine) {
  return state_assignments_of(collect_assigned_values(node, AssignmentTargetTable(node)), machine,
                              sorted_literals(machine));
}

LintFindings check_lint_710_711(const Document& document, std::string_view path) {
  return check_lint_710_711(document, path, AssignmentTargetTable(document.root));
}

LintFindings check_lint_710_711(const Document& document, std::string_view path,
                                const AssignmentTargetTable& targets) {
  LintFindings findings;
  std::vector<treelex::SyntaxNode> architectures;
  descendants_of_kind(document.root, NodeKind::ArchitectureBody, architectures);
  // Each architecture gets its own machine table, so types or signals of equal name in two
  // architectures are never mixed.
  for (const treelex::SyntaxNode& architecture : architectures) {
    check_architecture_machines(document, path, architecture, targets, findings);
  }
  // Findings arrive machine by machine in the order of type names, and within one machine all of
  // lint_710 before lint_711, so the promised order has to be made here.
  sort_findings_by_position_and_rule(findings);
  return findings;
}

}  // namespace dulko
