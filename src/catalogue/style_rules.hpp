// The ids of the style rules and their configuration groups, without their checks, so the
// configuration can resolve settings without linking the rules. Generated from the same
// data file as the rule registry.
#pragma once

#include <span>
#include <string_view>

namespace dulko {

/// One style rule id with the configuration groups and the two defaults of its registry
/// entry.
struct StyleRuleGroups {
  std::string_view rule_id;
  /// None, one or two groups, in order.
  std::span<const std::string_view> groups;
  bool error_by_default;
  bool enabled_by_default;
};

/// The 192 style rules, ascending by rule id compared byte-wise.
std::span<const StyleRuleGroups> style_rule_groups();

/// The row of a style rule id, or null for any other id.
const StyleRuleGroups* find_style_rule_groups(std::string_view rule_id);

}  // namespace dulko
