// The clause kinds whose rules ask for one line.
#include "config/same_line_actions.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace dulko {
namespace {

// Only the value under the "rule" key reaches read_rule_block, so a text without that key, such as
// the empty one used below, gives a default Config. Failures are reported with EXPECT because
// ASSERT cannot be used in a function that returns a value.
Config config_from_yaml(std::string_view yaml) {
  Config config;
  const auto parsed = parse_config_text(yaml);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  if (const ConfigValue* rule = parsed.value.find("rule")) {
    const auto failure = read_rule_block(config, *rule);
    EXPECT_FALSE(failure.has_value()) << *failure;
  }
  return config;
}

// Drains the cursor and returns the kinds in the order of the pairs, whatever the order in the
// YAML.
std::vector<int> same_line_kinds(const Config& config) {
  // The four pairs of the configuration compiler, with stand-in kinds.
  const std::pair<std::string_view, int> pairs[] = {
      {"generic_010", 1}, {"port_014", 2}, {"generic_map_004", 3}, {"port_map_004", 4}};
  // One cursor serves the whole loop, which ends at the first empty result.
  SameLineCursor<int> cursor{pairs};
  std::vector<int> out;
  while (auto kind = next_same_line_action(config, cursor)) out.push_back(*kind);
  return out;
}

TEST(SameLineActions, SameLineActions) {
  EXPECT_EQ(same_line_kinds(config_from_yaml("rule:\n  port_014:\n    action: same_line\n"
                                             "  port_map_004:\n    action: same_line\n")),
            (std::vector<int>{2, 4}));
  // A disabled rule asks for nothing, even with the action set.
  EXPECT_EQ(same_line_kinds(config_from_yaml("rule:\n  port_014:\n    action: same_line\n    disable: true\n")),
            std::vector<int>{});
  // The action's value is compared with its case.
  EXPECT_EQ(same_line_kinds(config_from_yaml("rule:\n  generic_010:\n    action: Same_Line\n")),
            std::vector<int>{});
  const std::pair<std::string_view, int> unknown[] = {{"no_such_rule_001", 9}};
  SameLineCursor<int> cursor{unknown};
  EXPECT_FALSE(next_same_line_action(config_from_yaml(""), cursor));
}

}  // namespace
}  // namespace dulko
