// The rule walk: settings per rule, the check, fixable handling, then regions and order.
#include "rules/engine.hpp"

#include <optional>

#include "rules/length.hpp"
#include "rules/off_on_markers.hpp"
#include "rules/structure_common.hpp"
#include "util/shared_text.hpp"

namespace dulko {

Violations run_rule_table(const RuleContext& ctx, std::span<const RuleEntry> table) {
  Violations out;
  // The registry's settings were resolved with the configuration, in registry order; any
  // other table is resolved rule by rule.
  const bool registry = table.data() == rule_registry().data();
  const std::vector<ResolvedRuleSettings>& resolved = style_rule_settings(ctx.config()).rules;
  std::optional<ResolvedRuleSettings> own;
  const auto run = [&](std::size_t index) {
    const RuleEntry& entry = table[index];
    if (!registry) {
      own = apply_settings_layers(ctx.config(), entry.rule_id, entry.groups, entry.enabled_by_default,
                                  entry.error_by_default, {});
    }
    const ResolvedRuleSettings& settings = registry ? resolved[index] : *own;
    if (!settings.enabled) return;
    const std::size_t first = out.size();
    entry.check(ctx, settings, out);
    // A fix that deletes words of a comment loses information the rule cannot restore.
    mark_comment_removals_unsafe(ctx.document(), out, first);
    if (settings.fixable) return;
    for (std::size_t i = first; i < out.size(); ++i) {
      Violation& v = out[i];
      if (settings.fixable_set) {
        // The user switched the fixes off.
        v.fix.reset();
      } else if (v.fix) {
        // Not fixable by default: offered only on explicit request.
        v.unsafe_fix = true;
      }
    }
  };
  // When the document's tree may go to make the formatted document, the rules that read
  // the formatted document run last, once nothing else needs the tree. The findings are
  // sorted afterwards, so the order in which the rules ran does not show.
  const bool spendable = ctx.spendable();
  std::vector<std::size_t> readers;
  for (std::size_t index = 0; index < table.size(); ++index) {
    // A rule whose check is not written yet has nothing to run.
    if (table[index].check == pending_check) continue;
    if (spendable && table[index].check == check_length_001) {
      readers.push_back(index);
      continue;
    }
    run(index);
  }
  const auto markers = collect_off_on_markers(ctx.document());
  std::size_t unfiltered = 0;
  if (!readers.empty()) {
    // The findings so far wait through the formatter, the run's largest stage: without
    // those that off regions drop, and without the slack their list grew with.
    filter_off_regions(out, markers);
    unfiltered = out.size();
    out.shrink_to_fit();
    ctx.reach_formatted_readers();
    for (const std::size_t index : readers) run(index);
  }
  filter_off_regions(out, markers, unfiltered);
  sort_violations(out);
  // The findings' texts live as long as the findings, and no longer.
  forget_recent_texts();
  return out;
}

RuleCheckOutcome check_rules(const Document& document, const Config& config, const DeclaredSpellings* project,
                             const DocumentFormatter& formatter) {
  RuleContext ctx(document, config, RuleRunMode::Check, project, formatter);
  RuleCheckOutcome outcome;
  outcome.violations = run_rule_table(ctx);
  const FormattedDocument& formatted = ctx.formatted_document();
  if (const auto* doc = std::get_if<Document>(&formatted)) {
    outcome.formatted = doc->text;
  } else {
    outcome.formatted = std::get<FormatError>(formatted);
  }
  return outcome;
}

Violations run_rules(const Document& document, const Config& config, const DeclaredSpellings* project,
                     const DocumentFormatter& formatter) {
  RuleContext ctx(document, config, RuleRunMode::Check, project, formatter);
  return run_rule_table(ctx);
}

}  // namespace dulko
