// Lookup in the generated style rule table.
#include "catalogue/style_rules.hpp"

#include <algorithm>

namespace dulko {

const StyleRuleGroups* find_style_rule_groups(std::string_view rule_id) {
  const auto table = style_rule_groups();
  // Gives the first row not below the id, which for an unlisted id is its next larger neighbour,
  // hence the equality test.
  const auto it = std::lower_bound(table.begin(), table.end(), rule_id,
                                   [](const StyleRuleGroups& e, std::string_view id) { return e.rule_id < id; });
  // The end test comes first, since an id above every row leaves nothing to dereference.
  if (it == table.end() || it->rule_id != rule_id) return nullptr;
  return &*it;
}

}  // namespace dulko
