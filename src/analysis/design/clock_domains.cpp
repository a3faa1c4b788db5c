// The clock-domain crossing check and the clock edge check, per architecture body.
#include "analysis/design/clock_domains.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "syntax/tree_view.hpp"
#include "navigation/token_texts.hpp"
#include "config/wildcard.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

// Only reads inside these assignment statements of a clocked process can become crossings, since
// the search below visits no other statement kinds.
constexpr std::array<NodeKind, 3> reading_statement_kinds{
    NodeKind::SimpleWaveformAssignment, NodeKind::ConditionalWaveformAssignment,
    NodeKind::SelectedWaveformAssignment};

bool is_edge_word(std::string_view word) { return word == "rising_edge" || word == "falling_edge"; }

// The names a synchroniser instance touches: everything it reads or drives through its
// maps, so that none of them counts as a crossing anywhere in the architecture.
void add_synchronizer_names(const treelex::SyntaxNode& architecture, std::span<const std::string> patterns,
                            const AssignmentTargetTable& targets, std::set<std::string>& names) {
  // Names are gathered over the whole architecture before any process is looked at, so the order
  // of instances and processes does not matter. An instance counts as soon as one pattern matches
  // its unit name.
  std::vector<treelex::SyntaxNode> instances;
  descendants_of_kind(architecture, NodeKind::ComponentInstantiationStatement, instances);
  for (const treelex::SyntaxNode& instance : instances) {
    const std::string unit = instantiated_unit_name(instance).value_or(std::string());
    const bool matches = std::any_of(patterns.begin(), patterns.end(),
                                     [&](const std::string& pattern) { return wildcard_match(pattern, unit); });
    if (!matches) continue;
    std::vector<TextAtOffset> reads;
    collect_read_names(instance, reads);
    for (TextAtOffset& r : reads) names.insert(std::move(r.text));
    for (const TextAtOffset& t : targets.targets(instance)) names.insert(parse_target_path(t.text).base);
  }
}

}  // namespace

// Works in two passes. The first maps each register's base name to the clocks of the processes
// that assign it; the second looks up the names read in each clocked process and keeps those owned
// by another clock. The map must be complete before the second pass, because a reader may come
// before the process that writes the register.
std::vector<DomainCrossing> find_domain_crossings(
    const treelex::SyntaxNode& architecture,
    std::optional<std::string> (*domain_of)(const treelex::SyntaxNode& process),
    const std::set<std::string>& ignored, const AssignmentTargetTable& targets) {
  std::vector<DomainCrossing> crossings;
  std::vector<treelex::SyntaxNode> processes;
  descendants_of_kind(architecture, NodeKind::ProcessStatement, processes);
  std::vector<std::optional<std::string>> domains;
  domains.reserve(processes.size());
  std::map<std::string, std::set<std::string>> register_domains;
  for (const treelex::SyntaxNode& process : processes) {
    // An entry is pushed even for a process without a clock, so that `domains[p]` stays paired
    // with `processes[p]` in the second pass.
    domains.push_back(domain_of(process));
    if (!domains.back()) continue;
    for (const TextAtOffset& target : targets.targets(process)) {
      // Keyed by the base of the target path, so targets that share a base count as one register.
      register_domains[parse_target_path(target.text).base].insert(*domains.back());
    }
  }
  // A register written in two domains belongs to neither.
  std::erase_if(register_domains, [](const auto& entry) { return entry.second.size() >= 2; });
  std::set<std::string> domain_names;
  // Each set left holds exactly one clock: it got at least one on insertion, and those with two or
  // more were just erased. That makes `*set.begin()` the register's domain, here and in the second
  // pass.
  for (const auto& [name, set] : register_domains) domain_names.insert(*set.begin());
  if (domain_names.size() < 2) return crossings;

  for (std::size_t p = 0; p < processes.size(); ++p) {
    if (!domains[p]) continue;
    const std::string& domain = *domains[p];
    // Going kind by kind means crossings do not come out in text order; `check_lint_700` sorts the
    // findings at the end.
    for (NodeKind kind : reading_statement_kinds) {
      std::vector<treelex::SyntaxNode> statements;
      descendants_of_kind(processes[p], kind, statements);
      for (const treelex::SyntaxNode& statement : statements) {
        std::vector<TextAtOffset> reads;
        collect_read_names(statement, reads);
        // Filled at the first read that is a candidate crossing and then reused for the
        // statement's other reads, so statements without a candidate never pay for joining their
        // words.
        std::optional<std::vector<std::string>> words;
        for (const TextAtOffset& read : reads) {
          if (read.text == domain || ignored.contains(read.text)) continue;
          auto reg = register_domains.find(read.text);
          if (reg == register_domains.end()) continue;
          const std::string& register_domain = *reg->second.begin();
          if (register_domain == domain) continue;
          if (!words) words = token_words(statement);
          // A bare copy such as `meta <= d` is accepted as the first stage of a synchroniser,
          // whereas `meta <= d and en` goes on to be reported.
          if (is_plain_copy(*words, read.text)) continue;
          crossings.push_back({read.text, read.offset, register_domain, domain});
        }
      }
    }
  }
  return crossings;
}

namespace {

// With no synchroniser patterns the ignored set stays empty and every crossing found is reported.
// Findings are appended, so results for several architectures gather in one list.
void check_architecture_crossings(const Document& document, std::string_view path,
                                  const treelex::SyntaxNode& architecture,
                                  std::span<const std::string> synchronizers, const AssignmentTargetTable& targets,
                                  LintFindings& findings) {
  std::set<std::string> synchronized;
  if (!synchronizers.empty()) add_synchronizer_names(architecture, synchronizers, targets, synchronized);
  for (const DomainCrossing& crossing :
       find_domain_crossings(architecture, process_clock_name, synchronized, targets)) {
    findings.push_back(make_lint_finding(document, path, "lint_700", crossing.offset,
                                         "Signal '" + crossing.name + "' is registered on '" +
                                             crossing.register_domain + "' and used in logic on '" +
                                             crossing.reader_domain + "': an unsynchronised clock domain crossing"));
  }
}

// First offset of each edge word per clock; an ordered map keeps clocks in byte order.
using ClockUses = std::map<std::string, std::map<std::string, std::uint64_t>>;

// Adds one process's edge calls to `uses`, which the caller shares between the processes of an
// architecture so that opposite edges in different processes meet under one clock. Edge calls
// inside wait statements are left out.
void collect_process_edges(const treelex::SyntaxNode& process, ClockUses& uses) {
  const treelex::TreeView view(process);
  if (view.is_none()) return;
  const std::uint32_t id = treelex::TreeView::id(process);
  if (view.children(id).empty()) return;
  // A node's tokens are one run of token ids.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> wait_spans;
  std::vector<treelex::SyntaxNode> waits;
  descendants_of_kind(process, NodeKind::WaitStatement, waits);
  for (const treelex::SyntaxNode& wait : waits) {
    const std::uint32_t w = treelex::TreeView::id(wait);
    if (view.children(w).empty()) continue;
    // Both ends are starts of tokens, and so is the position tested against them, which is why
    // that test includes both ends.
    wait_spans.emplace_back(view.token_text_start(view.first_token(w)), view.token_text_start(view.last_token(w)));
  }
  const std::uint32_t last = view.last_token(id);
  std::string word;
  for (std::uint32_t t = view.first_token(id); t <= last; ++t) {
    word.clear();
    append_text_lower(view.token_text(t), word);
    if (!is_edge_word(word)) continue;
    const std::uint64_t at = view.token_text_start(t);
    const bool in_wait = std::any_of(wait_spans.begin(), wait_spans.end(),
                                     [&](const auto& span) { return span.first <= at && at <= span.second; });
    // At least two tokens must follow the edge word, the parenthesis and the start of the clock
    // name. `t` never exceeds `last`, so the unsigned subtraction cannot wrap.
    if (in_wait || last - t < 2) continue;
    std::string clock;
    // For `rising_edge(clk)` with the edge word at token 10, reading starts at token 12 and stops
    // at the `)` in token 13, giving `clk`.
    for (std::uint32_t j = t + 2; j <= last && view.token_text(j) != ")"; ++j) append_text_lower(view.token_text(j), clock);
    if (clock.empty()) continue;
    // `emplace` leaves an existing entry alone, so a later use of the same edge does not replace
    // the offset already stored.
    uses[std::move(clock)].emplace(word, at);
  }
}

}  // namespace

// Gives the node's tokens in lower case, in order and without semicolons; a missing node or one
// without children gives an empty list. `is_plain_copy` counts on the semicolon being dropped.
std::vector<std::string> token_words(const treelex::SyntaxNode& node) {
  std::vector<std::string> words;
  const treelex::TreeView view(node);
  if (view.is_none()) return words;
  const std::uint32_t id = treelex::TreeView::id(node);
  if (view.children(id).empty()) return words;
  // A node's tokens are one run of token ids.
  for (std::uint32_t t = view.first_token(id); t <= view.last_token(id); ++t) {
    const std::string_view text = view.token_text(t);
    if (text == ";") continue;
    append_text_lower(text, words.emplace_back());
  }
  return words;
}

// The first clock test in token order decides: `clk'event` gives the word before the tick, and
// `rising_edge(clk)` the words up to the closing parenthesis. If that first test yields no name,
// the result is none and the search does not go on.
std::optional<std::string> process_clock_name(const treelex::SyntaxNode& process) {
  const std::vector<std::string> w = token_words(process);
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (w[i] == "'" && i + 1 < w.size() && w[i + 1] == "event") {
      if (i == 0) return std::nullopt;
      return w[i - 1];
    }
    if (is_edge_word(w[i])) {
      std::string clock;
      for (std::size_t j = i + 2; j < w.size() && w[j] != ")"; ++j) clock += w[j];
      if (clock.empty()) return std::nullopt;
      return clock;
    }
  }
  return std::nullopt;
}

// Expects words from `token_words`: `q <= d;` becomes `q`, `<=`, `d` and matches `d`. An indexed
// target or a delay adds words and so fails the size test. `name` must be in lower case like the
// words.
bool is_plain_copy(std::span<const std::string> statement_words, std::string_view name) {
  return statement_words.size() == 3 && statement_words[1] == "<=" && statement_words[2] == name;
}

// Compacts in place, comparing each finding only with the last one kept, so it needs the sort
// first to bring repeats together. With four findings where the second repeats the first, the
// third moves to index 1, the fourth to index 2, and the list shrinks to three.
void sort_and_drop_repeats_on_line(LintFindings& findings) {
  if (findings.size() < 2) return;
  sort_findings_by_position(findings);
  std::size_t kept = 1;
  for (std::size_t i = 1; i < findings.size(); ++i) {
    const LintFinding& last = findings[kept - 1];
    if (findings[i].line == last.line && findings[i].message == last.message) continue;
    // The index test avoids moving an element onto itself while nothing has been dropped yet.
    if (kept != i) findings[kept] = std::move(findings[i]);
    ++kept;
  }
  findings.resize(kept);
}

LintFindings check_lint_700(const Document& document, std::string_view path,
                            std::span<const std::string> synchronizers) {
  // The table is built over the document root, so it can answer for any node of the tree, and the
  // temporary lives until the call returns.
  return check_lint_700(document, path, synchronizers, AssignmentTargetTable(document.root));
}

LintFindings check_lint_700(const Document& document, std::string_view path,
                            std::span<const std::string> synchronizers, const AssignmentTargetTable& targets) {
  LintFindings findings;
  std::vector<treelex::SyntaxNode> architectures;
  descendants_of_kind(document.root, NodeKind::ArchitectureBody, architectures);
  for (const treelex::SyntaxNode& architecture : architectures) {
    check_architecture_crossings(document, path, architecture, synchronizers, targets, findings);
  }
  // The edge check adds to the same list before the sort, so both rules' findings come back merged
  // by position.
  check_lint_703(document, path, findings);
  sort_and_drop_repeats_on_line(findings);
  return findings;
}

// Appends without sorting or dropping repeats; that is left to the caller.
void check_lint_703(const Document& document, std::string_view path, LintFindings& findings) {
  std::vector<treelex::SyntaxNode> architectures;
  descendants_of_kind(document.root, NodeKind::ArchitectureBody, architectures);
  for (const treelex::SyntaxNode& architecture : architectures) {
    // Made afresh for each architecture, so the same clock name in two architectures is never
    // combined.
    ClockUses uses;
    std::vector<treelex::SyntaxNode> processes;
    descendants_of_kind(architecture, NodeKind::ProcessStatement, processes);
    for (const treelex::SyntaxNode& process : processes) collect_process_edges(process, uses);
    for (const auto& [clock, edges] : uses) {
      if (edges.size() < 2) continue;
      // The inner map has at most two keys, one per edge word, so here it has both. The finding
      // goes to the later of the two first uses: with rising at 120 and falling at 340 it is
      // placed at 340, where the second edge comes in.
      const std::uint64_t at = std::max(edges.begin()->second, std::next(edges.begin())->second);
      findings.push_back(make_lint_finding(document, path, "lint_703", at,
                                           "Clock '" + clock +
                                               "' is used on both edges in this architecture, which leaves half "
                                               "a cycle between registers on one edge and those on the other"));
    }
  }
}

}  // namespace dulko
