// The rule walk: every registered style rule over one document, with its settings
// resolved through the configuration, its fixes marked or dropped by `fixable`, the
// `kdr_off` regions applied and the findings sorted by position.
#pragma once

#include <span>
#include <variant>

#include "rules/registry.hpp"
#include "rules/rule_context.hpp"
#include "rules/violation.hpp"

namespace dulko {

/// What `check_rules` answers: the sorted findings, and the formatted text of the
/// document or why the formatter gave none.
struct RuleCheckOutcome {
  Violations violations;
  FormatResult formatted;
};

/// Runs the rules of `table` (the registry by default) over the context's document and
/// returns the findings, filtered by `kdr_off` regions and sorted by start, rule id, end.
Violations run_rule_table(const RuleContext& ctx, std::span<const RuleEntry> table = rule_registry());

/// The command line's and the language server's style check: the findings of a check-mode
/// run and the formatted text (formatting if no rule asked for it).
RuleCheckOutcome check_rules(const Document& document, const Config& config, const DeclaredSpellings* project,
                             const DocumentFormatter& formatter);

/// The findings of a check-mode run, for code actions.
Violations run_rules(const Document& document, const Config& config, const DeclaredSpellings* project,
                     const DocumentFormatter& formatter);

}  // namespace dulko
