// Fixture cases of the declared-spelling, naming, line-length and comment rules: each
// directory holds small VHDL files with a configuration and the expected report and
// fixed text (rewrite them with DULKO_UPDATE_FIXTURES=1).
#include <gtest/gtest.h>

#include "rule_fixture_runner.hpp"

namespace dulko {
namespace {

TEST(RuleFixtures, NamingCases) {
  EXPECT_GT(testing::run_rule_fixtures(DULKO_FIXTURES "/rules/naming"), 0u);
}

TEST(RuleFixtures, LengthCases) {
  EXPECT_GT(testing::run_rule_fixtures(DULKO_FIXTURES "/rules/length"), 0u);
}

TEST(RuleFixtures, CommentCases) {
  EXPECT_GT(testing::run_rule_fixtures(DULKO_FIXTURES "/rules/comment"), 0u);
}

}  // namespace
}  // namespace dulko
