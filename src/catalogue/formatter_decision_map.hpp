// The formatter decision map: the rule id under which a formatting difference with a
// given decision key is reported. The table is generated from tools/gen/decision_map.txt.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace dulko {

/// One decision key and its rule id.
struct DecisionRule {
  std::string_view key;
  std::string_view rule_id;
};

/// All 410 rows, ascending by key compared byte-wise.
std::span<const DecisionRule> formatter_decision_rows();

/// The rule id of an exact, byte-wise match of a decision key, or nothing.
std::optional<std::string_view> decision_rule_for(std::string_view key);

}  // namespace dulko
