// Lookup in the generated decision table; a binary search over the sorted keys.
#include "catalogue/formatter_decision_map.hpp"

#include <algorithm>

namespace dulko {

std::optional<std::string_view> decision_rule_for(std::string_view key) {
  const auto rows = formatter_decision_rows();
  const auto it = std::lower_bound(rows.begin(), rows.end(), key,
                                   [](const DecisionRule& r, std::string_view k) { return r.key < k; });
  if (it == rows.end() || it->key != key) return std::nullopt;
  return it->rule_id;
}

}  // namespace dulko
