// The per-file lint driver. Its entries form one table, in the order the findings come
// out; a new per-file lint is one row.
#include "lint/lint_driver.hpp"

#include <array>

#include "analysis/design/clock_domains.hpp"
#include "analysis/design/file_syntax_index.hpp"
#include "analysis/design/latches.hpp"
#include "analysis/design/resets.hpp"
#include "analysis/design/state_machines.hpp"
#include "analysis/design/suspension.hpp"
#include "analysis/design/value_ranges.hpp"
#include "analysis/design/when_others.hpp"
#include "analysis/flow/combinational_loops.hpp"
#include "analysis/flow/control_flow.hpp"
#include "analysis/scope/signal_scope.hpp"
#include "analysis/width/vector_widths.hpp"
#include "config/config.hpp"
#include "document/document.hpp"
#include "config/rule_settings.hpp"
#include "util/ascii_case.hpp"

namespace dulko {
namespace {

/// What every entry may read of the file being linted.
struct LintEntryInput {
  const Document& document;
  /// The index the rules of widths, suspension, ranges and control flow share.
  const FileSyntaxIndex& index;
  std::string_view path;
  const LintAffixOptions& affixes;
  std::span<const std::string> synchronizers;
};

using LintEntry = LintFindings (*)(const LintEntryInput&);

// In this order: latches and drivers, state machines, loops, clocks, resets, widths,
// `when others`, suspension, ranges, control flow, signal scope.
// An entry whose analysis is not built yet has no row; adding it is one line.
constexpr std::array<LintEntry, 11> lint_entries = {
    [](const LintEntryInput& in) { return check_lint_600_603(in.document, in.path, in.affixes); },
    [](const LintEntryInput& in) { return check_lint_710_711(in.document, in.path); },
    [](const LintEntryInput& in) { return check_lint_720(in.document, in.path); },
    [](const LintEntryInput& in) { return check_lint_700(in.document, in.path, in.synchronizers); },
    [](const LintEntryInput& in) { return check_lint_701_702(in.document, in.path); },
    [](const LintEntryInput& in) { return check_lint_740_741_indexed(in.index, in.path); },
    [](const LintEntryInput& in) { return check_lint_712_713(in.document, in.path); },
    [](const LintEntryInput& in) { return check_lint_770_indexed(in.index, in.path); },
    [](const LintEntryInput& in) { return check_lint_780_782_indexed(in.index, in.path); },
    [](const LintEntryInput& in) { return check_lint_771_772_indexed(in.index, in.path); },
    [](const LintEntryInput& in) { return check_lint_790(in.document, in.path); },
};

}  // namespace

LintFindings run_lint_analyses(const Document& document, std::string_view path, const LintAffixOptions& affixes,
                               std::span<const std::string> synchronizers) {
  const FileSyntaxIndex index(document);
  const LintEntryInput input{document, index, path, affixes, synchronizers};
  LintFindings findings;
  for (const LintEntry entry : lint_entries) {
    LintFindings found = entry(input);
    if (findings.empty()) {
      findings = std::move(found);
    } else {
      findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
  }
  return findings;
}

std::variant<std::vector<AffixPattern>, std::string> read_lint_affix_options(
    const Config& config, std::string_view rule, std::string_view option, std::span<const std::string_view> defaults) {
  const auto settings = resolve_rule_settings(config, rule);
  if (!settings || !settings->enabled) return std::vector<AffixPattern>{};
  std::vector<std::string> entries;
  for (const std::string_view entry : rule_option_list(settings->options, option)) entries.push_back(ascii_lower(entry));
  if (entries.empty()) entries.assign(defaults.begin(), defaults.end());
  AffixPatternList compiled = collect_affix_patterns(rule, entries);
  if (compiled.failure) return std::move(*compiled.failure);
  return std::move(compiled.patterns);
}

std::variant<LintAffixOptions, std::string> read_lint_affixes(const Config& config) {
  LintAffixOptions affixes;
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
  LintAffixOptions affixes;
  if (auto* options = std::get_if<LintAffixOptions>(&read)) affixes = std::move(*options);
  LintFindings findings = run_lint_analyses(document, path, affixes, config.synchronizers);
  std::erase_if(findings, [&](const LintFinding& finding) { return rule_known_and_disabled(config, finding.rule); });
  return findings;
}

}  // namespace dulko
