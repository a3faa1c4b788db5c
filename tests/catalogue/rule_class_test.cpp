// Rule classes and the layer a finding of a rule id counts in.
#include "catalogue/rule_class.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "rules/registry.hpp"

namespace dulko {
namespace {

// Checks how a rule id is mapped to the part of the program that runs it and to the layer its
// findings count in. The class tests compare the table with fixed totals, with the rule registry
// and with exact ids. An id without a row answers Formatter, so that value doubles as the
// fallback, and the layer test covers ids that have no row as well.
TEST(RuleClass, TableHoldsStructureLintAndCommandLineRows) {
  std::map<RunBy, int> counts;
  for (const auto& row : rule_class_table()) ++counts[row.run_by];
  // The total is the sum of the classes below, 52 + 139 + 1 = 192, so a new row changes two
  // numbers here.
  EXPECT_EQ(rule_class_table().size(), 192u);
  EXPECT_EQ(counts[RunBy::Structure], 52);
  EXPECT_EQ(counts[RunBy::Lint], 139);
  EXPECT_EQ(counts[RunBy::CommandLine], 1);
  // Indexing the map with a class that has no rows inserts a zero, which is what these two checks
  // compare with.
  EXPECT_EQ(counts[RunBy::Semantic], 0);
  EXPECT_EQ(counts[RunBy::Formatter], 0);
}

TEST(RuleClass, EveryRegistryRuleButLineLengthHasARow) {
  for (const auto& e : rule_registry()) {
    // The id is tested before the family, so length_001 expects the fallback whatever its family
    // is.
    const RunBy expected = e.rule_id == "length_001"                                       ? RunBy::Formatter
                           : e.family == RuleFamily::Structure || e.family == RuleFamily::Transform ? RunBy::Structure
                                                                                                   : RunBy::Lint;
    EXPECT_EQ(rule_class(e.rule_id), expected) << e.rule_id;
  }
}

TEST(RuleClass, AnswersByExactId) {
  struct Row {
    std::string_view id;
    RunBy run_by;
  };
  // The last rows show that matching neither folds case nor trims: port_012 is Structure, but its
  // upper-case form and the one with a trailing space fall back to Formatter.
  const Row rows[] = {
      {"port_012", RunBy::Structure},
      {"port_010", RunBy::Lint},
      {"interface_incomplete_type_declaration_501", RunBy::Lint},
      {"comment_011", RunBy::Lint},
      {"source_file_001", RunBy::CommandLine},
      {"length_001", RunBy::Formatter},
      {"whitespace_001", RunBy::Formatter},
      {"lint_600", RunBy::Formatter},
      {"", RunBy::Formatter},
      {"PORT_012", RunBy::Formatter},
      {"port_012 ", RunBy::Formatter},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.id));
    EXPECT_EQ(rule_class(row.id), row.run_by);
  }
}

TEST(RuleClass, DisplayTexts) {
  EXPECT_EQ(fmt_run_by(RunBy::Formatter), "formatter");
  EXPECT_EQ(fmt_run_by(RunBy::Structure), "structure");
  EXPECT_EQ(fmt_run_by(RunBy::Lint), "lint");
  EXPECT_EQ(fmt_run_by(RunBy::Semantic), "semantic");
  EXPECT_EQ(fmt_run_by(RunBy::CommandLine), "command line");
}

TEST(RuleClass, LayersOfFindings) {
  struct Row {
    std::string_view id;
    std::string_view layer;
  };
  // The prefix needs its underscore: lint_ counts as lint, while the bare word lint falls to
  // layout, as format does.
  const Row rows[] = {
      {"length_001", "layout"}, {"port_010", "style"}, {"port_012", "style"},
      {"whitespace_001", "layout"}, {"format", "layout"}, {"lint_740", "lint"},
      {"lint_", "lint"}, {"lint", "layout"}, {"source_file_001", "style"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.id));
    EXPECT_EQ(rule_layer(row.id), row.layer);
  }
}

}  // namespace
}  // namespace dulko
