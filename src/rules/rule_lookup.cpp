// Lookup of style rules by id; apart from the generated table so the table stays pure data.
#include <algorithm>

#include "rules/registry.hpp"

namespace dulko {

const RuleEntry* find_rule_entry(std::string_view rule_id) {
  const auto table = rule_registry();
  const auto it = std::lower_bound(table.begin(), table.end(), rule_id,
                                   [](const RuleEntry& e, std::string_view id) { return e.rule_id < id; });
  if (it == table.end() || it->rule_id != rule_id) return nullptr;
  return &*it;
}

}  // namespace dulko
