// The rule groups table, from the generated table of the built-in defaults.

#include "catalogue/rule_groups.hpp"

#include <algorithm>
#include <optional>

#include "catalogue/kdr_defaults.hpp"

namespace dulko {

const std::vector<std::string_view>* RuleGroupsTable::find(std::string_view rule_id) const {
  auto it = std::lower_bound(rows.begin(), rows.end(), rule_id,
                             [](const Row& row, std::string_view id) { return row.rule_id < id; });
  if (it == rows.end() || it->rule_id != rule_id) return nullptr;
  return &it->groups;
}

const RuleGroupsTable& load_rule_groups() {
  static const RuleGroupsTable table = [] {
    RuleGroupsTable out;
    const std::span<const std::string_view> ids = builtin_default_rule_ids();
    out.rows.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::span<const std::string_view> groups = builtin_rule_groups(i);
      out.rows.push_back(RuleGroupsTable::Row{ids[i], {groups.begin(), groups.end()}});
    }
    return out;
  }();
  return table;
}

std::span<const std::string_view> groups_of_rule(std::string_view rule_id) {
  // The generated table holds the same lists as the table above, without building it.
  const std::optional<std::size_t> position = builtin_rule_position(rule_id);
  if (!position) return {};
  return builtin_rule_groups(*position);
}

}  // namespace dulko
