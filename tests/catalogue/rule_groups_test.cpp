// The rule groups table built from the built-in defaults.

#include "catalogue/rule_groups.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace dulko {
namespace {

// Looks up the groups of single rules and then counts how the whole table is divided among group
// lists. The helper copies the looked-up names into owned strings, so the first test can compare
// them with plain vectors, order included. The second test loads the table itself and builds one
// text key per row.
std::vector<std::string> groups(std::string_view id) {
  auto g = groups_of_rule(id);
  return {g.begin(), g.end()};
}

TEST(RuleGroupsTest, GroupsOfRules) {
  EXPECT_EQ(groups("port_010"), (std::vector<std::string>{"case", "case::name"}));
  EXPECT_EQ(groups("signal_014"), (std::vector<std::string>{"case"}));
  EXPECT_EQ(groups("port_007"), (std::vector<std::string>{"whitespace"}));
  EXPECT_EQ(groups("reserved_001"), (std::vector<std::string>{"structure"}));
  EXPECT_EQ(groups("instantiation_033"),
            (std::vector<std::string>{"structure", "structure::optional"}));
  EXPECT_TRUE(groups("context_ref_009").empty());
  // An unknown id gives an empty list, not an error, so a caller cannot take an empty answer as
  // proof that the rule exists.
  EXPECT_TRUE(groups("no_such_rule").empty());
  EXPECT_TRUE(groups("lint_600").empty());
}

TEST(RuleGroupsTest, GroupListsInUse) {
  const RuleGroupsTable& table = load_rule_groups();
  ASSERT_EQ(table.rows.size(), 972u);
  std::map<std::string, std::size_t> counts;
  for (const auto& row : table.rows) {
    std::string key;
    // Each name is closed with a semicolon, so case followed by case::name becomes
    // "case;case::name;" and a row without groups keeps the empty key.
    for (auto g : row.groups) key += std::string(g) + ";";
    ++counts[key];
  }
  // The whole map is compared, so a new combination of groups fails as well as a changed count.
  // The counts add up to the 972 rows checked above.
  EXPECT_EQ(counts, (std::map<std::string, std::size_t>{
                        {"whitespace;", 191},
                        {"case;case::keyword;", 182},
                        {"structure;", 162},
                        {"indent;", 102},
                        {"blank_line;", 91},
                        {"alignment;", 77},
                        {"naming;", 55},
                        {"case;case::name;", 54},
                        {"structure;structure::optional;", 25},
                        {"case;", 14},
                        {"case;case::label;", 10},
                        {"", 6},
                        {"length;", 3},
                    }));
}

}  // namespace
}  // namespace dulko
