// Registers of clocked processes and the test of their names against literal and
// regular-expression affixes.
#include "analysis/design/register_names.hpp"

#include <set>
#include <string>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"
#include "config/wildcard.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::SyntaxNode;

// Tests the names of signals assigned in clocked processes against configured affixes and reports
// those that match none. The check goes process by process, cuts each target down to its base name
// and tries the suffixes, then the prefixes, through matches_affix. One match in a list is enough
// to satisfy it. The targets come from a table filled beforehand, so it must cover the
// architecture being checked.
bool matches_affix(const AffixPattern& pattern, std::string_view name, bool prefix) {
  if (pattern.regex) {
    for (const RegexMatch& match : pattern.regex->find_all(name)) {
      const RegexSpan whole = match.whole();
      // Later matches count too: "_r" as a suffix on "a_r_r" first ends at 3, then at 5, which is
      // the name's length.
      if (prefix ? whole.start == 0 : whole.end == name.size()) return true;
    }
    return false;
  }
  const std::string wildcard = prefix ? pattern.text + "*" : "*" + pattern.text;
  return wildcard_match(wildcard, name);
}

void registered_affix_message(LintFindings& out, std::string_view path, std::uint64_t line, std::uint64_t column,
                              std::string_view name, std::string_view rule, std::string_view word,
                              const std::vector<AffixPattern>& patterns) {
  std::string list;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    // The last separator differs, so two patterns read "'a' or 'b'" and a single one gets no
    // separator.
    if (i > 0) list += i + 1 == patterns.size() ? " or " : ", ";
    list += '\'';
    list += patterns[i].text;
    list += '\'';
  }
  LintFinding finding;
  finding.file = std::string(path);
  finding.message = "Registered signal '";
  finding.message += name;
  finding.message += "' does not have the ";
  finding.message += word;
  finding.message += ' ';
  finding.message += list;
  finding.rule = rule;
  finding.line = line;
  finding.column = column;
  out.push_back(std::move(finding));
}

void check_register_names(const Document& document, std::string_view path, const SyntaxNode& architecture,
                          const RegisterAffixes& affixes, const AssignmentTargetTable& targets,
                          LintFindings& out) {
  // With both lists empty nothing could be reported, so the tree walk is skipped.
  if (affixes.prefixes.empty() && affixes.suffixes.empty()) return;
  std::vector<SyntaxNode> processes;
  descendants_of_kind(architecture, NodeKind::ProcessStatement, processes);
  const auto matches_any = [](const std::vector<AffixPattern>& patterns, std::string_view name, bool prefix) {
    for (const AffixPattern& pattern : patterns) {
      if (matches_affix(pattern, name, prefix)) return true;
    }
    return false;
  };
  for (const SyntaxNode& process : processes) {
    // The test is for a clock edge, so a process that merely waits is not examined.
    if (!is_clock_condition(process)) continue;
    // The set is new for each process, so a signal assigned in two clocked processes can be
    // reported in both.
    std::set<std::string, std::less<>> examined;
    for (const TextAtOffset& target : targets.targets(process)) {
      std::string base = parse_target_path(target.text).base;
      // Targets "q(0)" and "q(1)" share the base "q", so q is examined once, at the position of
      // the first one listed.
      if (base.empty() || !examined.insert(base).second) continue;
      const auto [line, column] = offset_to_line_col(document, target.offset);
      // An empty list must be tested first, since no name matches it and every register would be
      // reported. Both rules can report the same signal.
      if (!affixes.suffixes.empty() && !matches_any(affixes.suffixes, base, false)) {
        registered_affix_message(out, path, line, column, base, "lint_602", "suffix", affixes.suffixes);
      }
      if (!affixes.prefixes.empty() && !matches_any(affixes.prefixes, base, true)) {
        registered_affix_message(out, path, line, column, base, "lint_603", "prefix", affixes.prefixes);
      }
    }
  }
}

}  // namespace dulko
