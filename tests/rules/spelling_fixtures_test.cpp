// Fixture cases of the declared-spelling, naming, line-length and comment rules: each
// directory holds small VHDL files with a configuration and the expected report and
// fixed text (rewrite them with DULKO_UPDATE_FIXTURES=1).
#include <gtest/gtest.h>

#include <vector>

#include "rule_fixture_runner.hpp"
#include "rules/registry.hpp"

namespace dulko {
namespace {

// The case, spelling, length, naming and comment rules; structure and transform rules
// would only add their own findings to these cases.
std::span<const RuleEntry> naming_rule_table() {
  static const std::vector<RuleEntry> table = [] {
    std::vector<RuleEntry> rows;
    for (const RuleEntry& entry : rule_registry()) {
      if (entry.family != RuleFamily::Structure && entry.family != RuleFamily::Transform) rows.push_back(entry);
    }
    return rows;
  }();
  return table;
}

TEST(RuleFixtures, NamingCases) {
  EXPECT_GT(testing::run_rule_fixtures(DULKO_FIXTURES "/rules/naming", naming_rule_table()), 0u);
}

TEST(RuleFixtures, LengthCases) {
  EXPECT_GT(testing::run_rule_fixtures(DULKO_FIXTURES "/rules/length", naming_rule_table()), 0u);
}

TEST(RuleFixtures, CommentCases) {
  EXPECT_GT(testing::run_rule_fixtures(DULKO_FIXTURES "/rules/comment", naming_rule_table()), 0u);
}

}  // namespace
}  // namespace dulko
