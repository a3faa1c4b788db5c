// The style rule registry: order, families, groups and defaults of the 192 rules.
#include "rules/registry.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/style_rules.hpp"

namespace dulko {
namespace {

// Pins the contents of the rule table: its size and order, lookup by id, the groups of each
// family, the defaults and the descriptions, so a change to the table needs a matching change
// here. The tests walk the span from rule_registry or fetch one entry through find_rule_entry.
// Group lists are copied into string vectors before they are compared, which makes the order of
// groups within an entry count. The order of entries matters too, because the catalogue's rows are
// matched to them by index.
std::vector<std::string> groups_of(const RuleEntry& e) { return {e.groups.begin(), e.groups.end()}; }

TEST(RuleRegistry, HoldsAllRulesSortedByteWiseAndUnique) {
  const auto table = rule_registry();
  // Stops the test on a wrong size, so front() and back() below are not called on an empty table.
  ASSERT_EQ(table.size(), 192u);
  for (std::size_t i = 1; i < table.size(); ++i) {
    // A strict comparison of neighbours proves both the order and that no id occurs twice.
    EXPECT_LT(table[i - 1].rule_id, table[i].rule_id) << table[i].rule_id;
  }
  EXPECT_EQ(table.front().rule_id, "after_001");
  EXPECT_EQ(table.back().rule_id, "variable_assignment_006");
}

// The configuration resolves the rules' settings from the catalogue's rows, and the rule
// walk reads them by registry index: row i must be entry i.
TEST(RuleRegistry, CatalogueRowsMatchEntriesIndexForIndex) {
  const auto table = rule_registry();
  const auto rows = style_rule_groups();
  // This has to stop the test on a mismatch, because the loop indexes both tables with the size of
  // one.
  ASSERT_EQ(rows.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].rule_id);
    EXPECT_EQ(rows[i].rule_id, table[i].rule_id);
    EXPECT_EQ(std::vector<std::string>(rows[i].groups.begin(), rows[i].groups.end()), groups_of(table[i]));
    EXPECT_EQ(rows[i].error_by_default, table[i].error_by_default);
    EXPECT_EQ(rows[i].enabled_by_default, table[i].enabled_by_default);
  }
}

TEST(RuleRegistry, ByteWiseOrderPutsUnderscoreAfterDigits) {
  // Turns an id into its index by pointer subtraction. This holds only while find_rule_entry
  // returns a pointer into the array that rule_registry exposes, not to a copy.
  auto index_of = [](std::string_view id) {
    const auto* e = find_rule_entry(id);
    EXPECT_NE(e, nullptr) << id;
    return e - rule_registry().data();
  };
  // The ids first differ after "port_", where '0' (0x30) meets 'm' (0x6D), so the digit sorts
  // first. The two checks below turn on the same point, with '5' against 'c' and '6' against 'c'.
  EXPECT_LT(index_of("port_012"), index_of("port_map_002"));
  EXPECT_GT(index_of("procedure_call_001"), index_of("procedure_509"));
  EXPECT_LT(index_of("block_601"), index_of("block_comment_001"));
}

TEST(RuleRegistry, LooksUpOnlyStyleRules) {
  struct Row {
    std::string_view id;
    bool found;
  };
  // The misses include near hits: "PORT_012" differs only in case, and "port_01" is a mere prefix
  // of an existing id. A search that stops at the nearest entry must still compare the whole id.
  const Row rows[] = {
      {"port_012", true}, {"length_001", true}, {"after_001", true},
      {"variable_assignment_006", true}, {"whitespace_001", false}, {"lint_600", false},
      {"PORT_012", false}, {"", false}, {"port_01", false}, {"source_file_001", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.id));
    const auto* e = find_rule_entry(row.id);
    EXPECT_EQ(e != nullptr, row.found);
    if (e) {
      EXPECT_EQ(e->rule_id, row.id);
    }
  }
}

TEST(RuleRegistry, FamiliesHaveTheirSizesAndGroups) {
  struct Expect {
    std::size_t count;
    std::set<std::vector<std::string>> groups;
  };
  // The counts add up to 192, the size of the table, so a rule of a family not listed here would
  // make one of them fall short. A groups value of {{}} is a set holding one empty list, meaning
  // that the family's rules carry no group; it is not an empty set.
  const std::map<RuleFamily, Expect> expected = {
      {RuleFamily::CaseName, {51, {{"case", "case::name"}}}},
      {RuleFamily::CaseLabel, {10, {{"case", "case::label"}}}},
      {RuleFamily::DeclaredSpelling, {14, {{}}}},
      {RuleFamily::CaseKeyword, {3, {{"case", "case::keyword"}}}},
      {RuleFamily::Length, {1, {{"length"}}}},
      {RuleFamily::Affix, {52, {{"naming"}}}},
      {RuleFamily::Naming, {9, {{"naming"}, {"structure"}, {}}}},
      {RuleFamily::Structure, {27, {{"structure", "structure::optional"}, {"structure"}}}},
      {RuleFamily::Transform, {25, {{"structure"}}}},
  };
  std::map<RuleFamily, std::size_t> counts;
  std::map<RuleFamily, std::set<std::vector<std::string>>> seen;
  for (const auto& e : rule_registry()) {
    ++counts[e.family];
    seen[e.family].insert(groups_of(e));
  }
  for (const auto& [family, want] : expected) {
    SCOPED_TRACE(static_cast<int>(family));
    // Indexing creates a missing entry, so a family without rules shows up as a count of 0 rather
    // than being skipped.
    EXPECT_EQ(counts[family], want.count);
    EXPECT_EQ(seen[family], want.groups);
  }
}

TEST(RuleRegistry, GroupsOfSingleRules) {
  struct Row {
    std::string_view id;
    std::vector<std::string> groups;
  };
  const Row rows[] = {
      {"port_010", {"case", "case::name"}},
      {"signal_014", {}},
      {"attribute_500", {"case", "case::keyword"}},
      {"process_017", {"case", "case::label"}},
      {"reserved_001", {"naming"}},
      {"comment_011", {"structure"}},
      {"comment_012", {}},
      {"block_comment_002", {}},
      {"architecture_010", {"structure", "structure::optional"}},
      {"record_type_definition_005", {"structure", "structure::optional"}},
      {"if_002", {"structure"}},
      {"port_012", {"structure"}},
      {"instantiation_033", {"structure"}},
      {"context_ref_009", {"structure"}},
      {"length_001", {"length"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.id));
    const auto* e = find_rule_entry(row.id);
    // Ends the whole test, not just this row, since the entry is dereferenced next.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(groups_of(*e), row.groups);
  }
}

TEST(RuleRegistry, DefaultsOffAndWarnings) {
  std::set<std::string_view> off, warnings;
  for (const auto& e : rule_registry()) {
    if (!e.enabled_by_default) off.insert(e.rule_id);
    if (!e.error_by_default) warnings.insert(e.rule_id);
  }
  // The total catches a changed default in rules that are not named below.
  EXPECT_EQ(off.size(), 65u);
  EXPECT_EQ(warnings, (std::set<std::string_view>{"comment_012", "length_001"}));
  for (std::string_view id : {"architecture_025", "library_012", "use_clause_001", "comment_011",
                              "block_comment_001", "block_comment_002", "block_comment_003",
                              "loop_statement_006", "loop_statement_007", "after_001", "after_003",
                              "process_029", "comment_012", "port_011", "variable_600"}) {
    EXPECT_TRUE(off.count(id)) << id;
  }
  // Every prefix and suffix rule is off; reserved_001 is the only naming rule that is on.
  for (const auto& e : rule_registry()) {
    if (e.family == RuleFamily::Affix) {
      EXPECT_FALSE(e.enabled_by_default) << e.rule_id;
    }
    // Picks the rules outside the Affix family whose sole group is "naming". The size test comes
    // first because groups may be empty, and then groups[0] must not be read.
    if (e.groups.size() == 1 && e.groups[0] == "naming" && e.family != RuleFamily::Affix) {
      EXPECT_EQ(e.enabled_by_default, e.rule_id == "reserved_001") << e.rule_id;
    }
  }
  // length_001 is a warning and yet on: severity and enablement are separate defaults.
  EXPECT_FALSE(off.count("length_001"));
  EXPECT_FALSE(off.count("process_016"));
}

TEST(RuleRegistry, DescriptionsAreSentences) {
  for (const auto& e : rule_registry()) {
    SCOPED_TRACE(std::string(e.rule_id));
    // back() on an empty description would be undefined, so the test ends here instead.
    ASSERT_FALSE(e.description.empty());
    EXPECT_EQ(e.description.back(), '.');
  }
  // alias_declaration_600 speaks of a prefix and block_600 of a suffix, so the number in an id
  // does not tell which side is checked.
  EXPECT_EQ(find_rule_entry("alias_declaration_600")->description, "Alias designators have a valid prefix.");
  EXPECT_EQ(find_rule_entry("block_600")->description, "Block labels have a valid suffix.");
  EXPECT_EQ(find_rule_entry("length_001")->description,
            "Lines must not be longer than the configured length.");
  EXPECT_EQ(find_rule_entry("architecture_010")->description,
            "`end` of an architecture includes the `architecture` keyword.");
}

}  // namespace
}  // namespace dulko
