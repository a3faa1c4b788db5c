// The lint driver: it runs the checks of the generated tables (lint_entries_table.cpp)
// in their order; a new lint is one row of tools/gen/lint_rules.txt.
#include "lint/lint_driver.hpp"

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/file_syntax_index.hpp"
#include "config/config.hpp"
#include "document/document.hpp"
#include "config/rule_settings.hpp"
#include "lint/lint_entries.hpp"
#include "util/ascii_case.hpp"

#include <algorithm>
#include <optional>

namespace dulko {
namespace {

// Order is kept: what `found` holds goes after what is already there. While nothing has been
// collected, the whole vector is taken over instead of moved element by element.
void append_findings(LintFindings& findings, LintFindings&& found) {
  if (findings.empty()) {
    findings = std::move(found);
  } else {
    findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
}

// Without a configuration nothing counts as disabled, so every check runs. One enabled rule is
// enough to keep a check: with two rules, one disabled and one enabled, this gives false. An empty
// rule list gives true under a configuration, so a table row without rules would then be skipped.
bool all_disabled(const Config* config, std::span<const std::string_view> rules) {
  if (config == nullptr) return false;
  return std::all_of(rules.begin(), rules.end(),
                     [&](std::string_view rule) { return rule_known_and_disabled(*config, rule); });
}

}  // namespace

LintFindings run_lint_analyses(const Document& document, std::string_view path, const LintAffixOptions& affixes,
                               std::span<const std::string> synchronizers, const Config* enabled_in) {
  const std::span<const FileLintEntry> entries = file_lint_entries();
  // Which checks run is settled before the first one starts, because the shared index and targets
  // are built once, ahead of the input that points to them.
  std::vector<char> runs(entries.size(), 0);
  bool index_read = false;
  bool targets_read = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    runs[i] = all_disabled(enabled_in, entries[i].rules) ? 0 : 1;
    index_read = index_read || (runs[i] != 0 && entries[i].reads_index);
    targets_read = targets_read || (runs[i] != 0 && entries[i].reads_targets);
  }
  std::optional<FileSyntaxIndex> index;
  if (index_read) index.emplace(document);
  std::optional<AssignmentTargetTable> targets;
  if (targets_read) targets.emplace(document.root);
  // A null pointer here means that no running check declared the need. A check that reads `index`
  // or `targets` must therefore set `reads_index` or `reads_targets` in its row, or it may be
  // handed null.
  const LintEntryInput input{document, index ? &*index : nullptr, targets ? &*targets : nullptr, path, affixes,
                             synchronizers};
  LintFindings findings;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (runs[i] != 0) append_findings(findings, entries[i].run(input));
  }
  return findings;
}

LintFindings run_design_lints(const Document& document, std::string_view path, const Design& design,
                              const Config* enabled_in) {
  LintFindings findings;
  for (const DesignLintEntryRow& entry : design_lint_entries()) {
    if (!all_disabled(enabled_in, entry.rules)) append_findings(findings, entry.run(document, path, design));
  }
  return findings;
}

std::variant<std::vector<AffixPattern>, std::string> read_lint_affix_options(
    const Config& config, std::string_view rule, std::string_view option, std::span<const std::string_view> defaults) {
  const auto settings = resolve_rule_settings(config, rule);
  if (!settings || !settings->enabled) return std::vector<AffixPattern>{};
  std::vector<std::string> entries;
  for (const std::string_view entry : rule_option_list(settings->options, option)) entries.push_back(ascii_lower(entry));
  // An empty option list counts as absent, so it brings the defaults back rather than silencing
  // the rule. The defaults skip the lower-casing above and must be written in lower case.
  if (entries.empty()) entries.assign(defaults.begin(), defaults.end());
  AffixPatternList compiled = collect_affix_patterns(rule, entries);
  if (compiled.failure) return std::move(*compiled.failure);
  return std::move(compiled.patterns);
}

std::variant<LintAffixOptions, std::string> read_lint_affixes(const Config& config) {
  LintAffixOptions affixes;
  // Suffixes are read first, so when both options are bad the caller sees only the suffix error.
  auto suffixes = read_lint_affix_options(config, "lint_602", "suffixes", lint_602_default_suffixes);
  if (auto* error = std::get_if<std::string>(&suffixes)) return std::move(*error);
  affixes.suffixes = std::move(std::get<std::vector<AffixPattern>>(suffixes));
  auto prefixes = read_lint_affix_options(config, "lint_603", "prefixes", lint_603_default_prefixes);
  if (auto* error = std::get_if<std::string>(&prefixes)) return std::move(*error);
  affixes.prefixes = std::move(std::get<std::vector<AffixPattern>>(prefixes));
  return affixes;
}

LintFindings run_file_lints(const Document& document, std::string_view path, const Config& config) {
  // The servers report a file's syntax errors in place of any lint finding.
  if (!document.parse_messages.empty()) return {};
  auto read = read_lint_affixes(config);
  // Stays empty when either option is bad, so a bad suffix entry also drops prefixes that
  // compiled.
  LintAffixOptions affixes;
  if (auto* options = std::get_if<LintAffixOptions>(&read)) affixes = std::move(*options);
  LintFindings findings = run_lint_analyses(document, path, affixes, config.synchronizers, &config);
  // Still needed after the skipping above: a check that runs for one enabled rule can also report
  // under a disabled one.
  drop_disabled_lints(findings, config);
  return findings;
}

// Uses the same test as `all_disabled`, so skipping a check never loses a finding that this filter
// would keep.
void drop_disabled_lints(LintFindings& findings, const Config& config) {
  std::erase_if(findings, [&](const LintFinding& finding) { return rule_known_and_disabled(config, finding.rule); });
}

}  // namespace dulko
