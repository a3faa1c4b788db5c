// The blank-line rule table: its size, order, defaults and the fixed fields of every row.
#include "catalogue/blank_line_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace dulko {
namespace {

// Pins the contents of the blank-line rule table that blank_line_rules returns. The tests check
// its size and order, the fields that all rows share, and the default policies, both as totals and
// for a few chosen rules. An intended change to the table therefore needs the matching numbers
// here changed with it.
TEST(BlankLineRuleTable, HoldsEightyThreeSortedUniqueRows) {
    const auto rules = blank_line_rules();
    // Must stop the test on a wrong size, because front() and back() need a table that isn't
    // empty.
    ASSERT_EQ(rules.size(), 83U);
    EXPECT_EQ(rules.front().rule_id, "architecture_003");
    EXPECT_EQ(rules.back().rule_id, "type_200");
    // A strict "less than" between neighbours proves both the order and that no id occurs twice.
    for (std::size_t i = 1; i < rules.size(); ++i)
        EXPECT_LT(rules[i - 1].rule_id, rules[i].rule_id) << i;
}

TEST(BlankLineRuleTable, EveryRowSharesGroupDescriptionAndSeverity) {
    for (const BlankLineRule& rule : blank_line_rules()) {
        SCOPED_TRACE(std::string(rule.rule_id));
        // Fatal, since groups[0] below may be read only when there is a group.
        ASSERT_EQ(rule.groups.size(), 1U);
        EXPECT_EQ(rule.groups[0], "blank_line");
        EXPECT_EQ(rule.description, "Blank line policy (applied by the formatter).");
        EXPECT_TRUE(rule.error_by_default);
    }
}

TEST(BlankLineRuleTable, DefaultsMatchTheRuleCatalogue) {
    std::map<BlankLineStyle, int> by_policy;
    std::vector<std::string> off;
    for (const BlankLineRule& rule : blank_line_rules()) {
        ++by_policy[rule.default_policy];
        if (!rule.enabled_by_default) off.emplace_back(rule.rule_id);
    }
    // The four totals add up to the 83 rows (11 + 10 + 7 + 55), so no row can have another policy.
    EXPECT_EQ(by_policy[BlankLineStyle::NoBlankLine], 11);
    EXPECT_EQ(by_policy[BlankLineStyle::NoCode], 10);
    EXPECT_EQ(by_policy[BlankLineStyle::NoStyle], 7);
    EXPECT_EQ(by_policy[BlankLineStyle::RequireBlankLine], 55);
    // The ids were collected in table order, so this comparison depends on the order too.
    EXPECT_EQ(off, (std::vector<std::string>{"constant_200", "signal_200", "subtype_200", "type_200"}));

    auto policy_of = [](std::string_view id) {
        // Held in one variable so that begin() and end() belong to the same object.
        const auto rules = blank_line_rules();
        const auto it = std::find_if(rules.begin(), rules.end(),
                                     [&](const BlankLineRule& r) { return r.rule_id == id; });
        EXPECT_NE(it, rules.end()) << id;
        return it->default_policy;
    };
    EXPECT_EQ(policy_of("context_024"), BlankLineStyle::NoCode);
    EXPECT_EQ(policy_of("if_007"), BlankLineStyle::NoStyle);
    EXPECT_EQ(policy_of("process_021"), BlankLineStyle::NoBlankLine);
    EXPECT_EQ(policy_of("library_003"), BlankLineStyle::RequireBlankLine);
    EXPECT_EQ(static_cast<int>(BlankLineStyle::NoStyle), 255);
}

}  // namespace
}  // namespace dulko
