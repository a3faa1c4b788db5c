// The rule groups table: every rule id of the built-in defaults with its group names,
// as the defaults' "groups" object lists them. Settings resolution reads it to find the
// group layers of a rule.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace dulko {

/// Rule id -> group names, both borrowed from the built-in defaults (they live as long as
/// the process). Sorted by id for lookups.
struct RuleGroupsTable {
  struct Row {
    std::string_view rule_id;
    std::vector<std::string_view> groups;
  };
  std::vector<Row> rows;

  /// The groups of an id, or null when the table has no entry.
  const std::vector<std::string_view>* find(std::string_view rule_id) const;
};

/// Builds the table from the generated table of the built-in defaults, which holds for
/// every id of the "groups" object its string items in order. Built once; read-only
/// afterwards.
const RuleGroupsTable& load_rule_groups();

/// The groups of a rule id in the order of the defaults' list; empty for an id without an
/// entry.
std::span<const std::string_view> groups_of_rule(std::string_view rule_id);

}  // namespace dulko
