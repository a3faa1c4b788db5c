// The registry of style rules: one constant entry per rule, in byte-wise id order. The
// table itself is generated into registry.cpp from tools/gen/rule_registry.txt.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/violation.hpp"

namespace dulko {

class RuleContext;
struct ResolvedRuleSettings;

/// A rule check: reads the context and the rule's effective settings and only appends findings.
using RuleCheck = void (*)(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);

/// Marks a registry entry whose check is not written yet; the rule walk skips such entries.
inline constexpr RuleCheck pending_check = nullptr;

/// Which kind of check a rule is; decides its rule class and where its check lives.
enum class RuleFamily : std::uint8_t {
  CaseName,
  CaseLabel,
  DeclaredSpelling,
  CaseKeyword,
  Length,
  Affix,
  Naming,
  Structure,
  Transform,
};

/// One style rule.
struct RuleEntry {
  /// The check, or `pending_check` (null) while the rule has none.
  RuleCheck check;
  std::string_view rule_id;
  /// Configuration groups of the rule, in order (none, one or two).
  std::span<const std::string_view> groups;
  /// One sentence that says what the rule requires.
  std::string_view description;
  bool error_by_default;
  bool enabled_by_default;
  RuleFamily family;
};

/// The 192 style rules, ascending by rule id compared byte-wise.
std::span<const RuleEntry> rule_registry();

/// The entry of a style rule id, or null for any other id (formatter and lint rules among them).
const RuleEntry* find_rule_entry(std::string_view rule_id);

}  // namespace dulko
