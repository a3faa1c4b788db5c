// Path coverage of sequential statements and the lint_600 check of combinational
// processes; also the entry that runs lint_600 to lint_603 over every architecture.
#include "analysis/design/latches.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "analysis/design/drivers.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "analysis/token_texts.hpp"
#include "analysis/statement_lists.hpp"
#include "syntax/node_accessors.hpp"
#include "rules/node_selectors.hpp"
#include "tokens/token_kind.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;

namespace {

constexpr std::array<NodeKind, 3> variable_assignment_kinds{
    NodeKind::SimpleVariableAssignment, NodeKind::ConditionalVariableAssignment, NodeKind::SelectedVariableAssignment};

void intersect_into(NameSet& into, const NameSet& other) {
  std::erase_if(into, [&](const std::string& text) { return other.find(text) == other.end(); });
}

// The intersection of the sets of each branch, added to `result`.
void add_intersection(NameSet& result, const std::vector<NameSet>& branches) {
  if (branches.empty()) return;
  NameSet common = branches.front();
  for (std::size_t i = 1; i < branches.size() && !common.empty(); ++i) intersect_into(common, branches[i]);
  result.insert(common.begin(), common.end());
}

// Whether the condition of an `if` without `else` names a generic before its `then`.
bool condition_names_generic(const SyntaxNode& statement, const NameSet& generics) {
  bool generic = false;
  visit_subtree_tokens(statement, [&](const SyntaxToken& token) {
    const std::string text = token_text_lower(token);
    if (text == "then") return false;
    if (generics.find(text) != generics.end()) {
      generic = true;
      return false;
    }
    return true;
  });
  return generic;
}

void add_statement(NameSet& result, const SyntaxNode& statement, std::span<const NodeKind> kinds,
                   const NameSet& generics) {
  switch (statement.kind()) {
    case NodeKind::CaseStatement: {
      const auto alternatives = treelex::ast::CaseStatement(statement).case_statement_alternatives();
      const bool has_others = std::ranges::any_of(alternatives, [](const auto& alternative) {
        return compact_text_lower(alternative.syntax()).starts_with("whenothers");
      });
      if (!has_others) return;
      std::vector<NameSet> branches;
      for (const auto& alternative : alternatives) {
        branches.push_back(assigned_on_all_paths(branch_statements(alternative.syntax()), kinds, generics));
      }
      add_intersection(result, branches);
      return;
    }
    case NodeKind::IfStatement: {
      const treelex::ast::IfStatement if_statement(statement);
      if (const auto otherwise = if_statement.if_statement_else()) {
        std::vector<NameSet> branches;
        branches.push_back(assigned_on_all_paths(branch_statements(statement), kinds, generics));
        for (const auto& elsif : if_statement.if_statement_elsifs()) {
          branches.push_back(assigned_on_all_paths(branch_statements(elsif.syntax()), kinds, generics));
        }
        branches.push_back(assigned_on_all_paths(branch_statements(otherwise.syntax()), kinds, generics));
        add_intersection(result, branches);
        return;
      }
      if (generics.empty() || !condition_names_generic(statement, generics)) return;
      const NameSet then_branch = assigned_on_all_paths(branch_statements(statement), kinds, generics);
      result.insert(then_branch.begin(), then_branch.end());
      return;
    }
    case NodeKind::LoopStatement: {
      bool for_loop = false;
      const auto preamble = treelex::ast::LoopStatement(statement).loop_statement_preamble();
      if (treelex::has_child_node(preamble.syntax(), NodeKind::ForScheme)) for_loop = true;
      if (!for_loop) return;
      const NameSet body = assigned_on_all_paths(branch_statements(statement), kinds, generics);
      result.insert(body.begin(), body.end());
      return;
    }
    default:
      if (std::find(kinds.begin(), kinds.end(), statement.kind()) == kinds.end()) return;
      if (std::optional<TextAtOffset> target = assignment_target(statement)) result.insert(std::move(target->text));
      return;
  }
}

// Covered by an assignment of the whole text, or of a part of it that ends before a "."
// or "(": an assignment to x covers x(3) and x.f.
bool is_covered(const std::string& text, const NameSet& assigned) {
  if (assigned.find(text) != assigned.end()) return true;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if ((text[i] == '.' || text[i] == '(') && assigned.find(std::string_view(text).substr(0, i)) != assigned.end()) {
      return true;
    }
  }
  return false;
}

bool starts_like_name(std::string_view text) {
  if (text.empty()) return false;
  const char c = text.front();
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Variables of the process declared without an initial value.
NameSet candidate_variables(const SyntaxNode& process) {
  NameSet out;
  std::vector<SyntaxNode> declarations;
  descendants_of_kind(process, NodeKind::VariableDeclaration, declarations);
  for (const SyntaxNode& declaration : declarations) {
    if (compact_text_lower(declaration).find(":=") != std::string::npos) continue;
    visit_subtree_tokens(declaration, [&](const SyntaxToken& token) {
      if (token.kind() == treelex::TokenKind::Colon) return false;
      std::string text = token_text_lower(token);
      if (starts_like_name(text) && text != "shared" && text != "variable") out.insert(std::move(text));
      return true;
    });
  }
  return out;
}

// The variables each top-level statement reads before an earlier statement assigned them
// on every path, at their first such read.
void add_variables_read_first(const std::vector<SyntaxNode>& statements, const SyntaxNode& process,
                              std::map<std::string, std::uint64_t, std::less<>>& unassigned) {
  const NameSet candidates = candidate_variables(process);
  if (candidates.empty()) return;
  NameSet assigned;
  std::map<std::string, std::uint64_t, std::less<>> first_reads;
  const NameSet no_generics;
  std::vector<TextAtOffset> reads;
  for (const SyntaxNode& statement : statements) {
    reads.clear();
    collect_read_names(statement, reads);
    for (TextAtOffset& read : reads) {
      if (candidates.find(read.text) == candidates.end() || assigned.find(read.text) != assigned.end()) continue;
      first_reads.emplace(std::move(read.text), read.offset);
    }
    const std::array<SyntaxNode, 1> one{statement};
    for (const std::string& text : assigned_on_all_paths(one, variable_assignment_kinds, no_generics)) {
      assigned.insert(parse_target_path(text).base);
    }
  }
  for (auto& [name, offset] : first_reads) unassigned.emplace(name, offset);
}

NameSet generic_names(const Document& document) {
  std::vector<SyntaxNode> clauses;
  descendants_of_kind(document.root, NodeKind::GenericClause, clauses);
  NameSet out;
  for (std::string& name : next_interface_object_name(clauses)) out.insert(std::move(name));
  return out;
}

}  // namespace

NameSet assigned_on_all_paths(std::span<const SyntaxNode> statements, std::span<const NodeKind> kinds,
                              const NameSet& generics) {
  NameSet result;
  for (const SyntaxNode& statement : statements) add_statement(result, statement, kinds, generics);
  return result;
}

void check_latches(const Document& document, std::string_view path, const SyntaxNode& architecture,
                   const NameSet& generics, LintFindings& out) {
  std::vector<SyntaxNode> processes;
  descendants_of_kind(architecture, NodeKind::ProcessStatement, processes);
  std::vector<SyntaxNode> parts;
  for (const SyntaxNode& process : processes) {
    if (is_sequential_process(process)) continue;
    parts.clear();
    descendants_of_kind(process, NodeKind::ProcessStatementPart, parts);
    std::vector<SyntaxNode> statements;
    for (const SyntaxNode& part : parts) {
      std::vector<SyntaxNode> more = branch_statements(part);
      statements.insert(statements.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    const NameSet assigned = assigned_on_all_paths(statements, signal_assignment_kinds, generics);
    std::map<std::string, std::uint64_t, std::less<>> unassigned;
    for (TextAtOffset& target : assignment_targets(process)) {
      if (!is_covered(target.text, assigned)) unassigned.emplace(std::move(target.text), target.offset);
    }
    add_variables_read_first(statements, process, unassigned);
    for (const auto& [text, offset] : unassigned) {
      out.push_back(make_lint_finding(
          document, path, "lint_600", offset,
          "Signal '" + text + "' is not assigned on every path of this combinational process, which infers a latch"));
    }
  }
}

LintFindings check_lint_600_603(const Document& document, std::string_view path, const RegisterAffixes& affixes) {
  const NameSet generics = generic_names(document);
  LintFindings findings;
  std::vector<SyntaxNode> architectures;
  descendants_of_kind(document.root, NodeKind::ArchitectureBody, architectures);
  for (const SyntaxNode& architecture : architectures) {
    check_concurrent_drivers(document, path, architecture, findings);
    check_register_names(document, path, architecture, affixes, findings);
    check_latches(document, path, architecture, generics, findings);
  }
  sort_findings_by_position_and_rule(findings);
  return findings;
}

}  // namespace dulko
