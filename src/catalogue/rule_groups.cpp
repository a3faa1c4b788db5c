// Building the rule groups table from the built-in defaults.

#include "catalogue/rule_groups.hpp"

#include <algorithm>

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
    const auto& defaults = load_builtin_defaults();
    auto groups = defaults.find("groups");
    if (groups == defaults.end() || !groups->is_object()) return out;
    for (auto it = groups->begin(); it != groups->end(); ++it) {
      RuleGroupsTable::Row row;
      row.rule_id = it.key();
      if (it->is_array()) {
        for (const auto& item : *it) {
          if (item.is_string()) row.groups.emplace_back(item.get_ref<const std::string&>());
        }
      }
      out.rows.push_back(std::move(row));
    }
    // Later members win, so keep the last of equal ids.
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const auto& a, const auto& b) { return a.rule_id < b.rule_id; });
    std::vector<RuleGroupsTable::Row> unique;
    unique.reserve(out.rows.size());
    for (auto& row : out.rows) {
      if (!unique.empty() && unique.back().rule_id == row.rule_id) {
        unique.back() = std::move(row);
      } else {
        unique.push_back(std::move(row));
      }
    }
    out.rows = std::move(unique);
    return out;
  }();
  return table;
}

std::span<const std::string_view> groups_of_rule(std::string_view rule_id) {
  const auto* groups = load_rule_groups().find(rule_id);
  if (groups == nullptr) return {};
  return *groups;
}

}  // namespace dulko
