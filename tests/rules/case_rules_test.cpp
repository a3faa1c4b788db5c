// The case rules through the rule fixture runner: every case rule shows a finding with its
// message and fix in tests/fixtures/rules/case, and the fixed text gives no fixable
// finding when it is checked again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rule_fixture_runner.hpp"
#include "rules/registry.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

const fs::path case_fixtures = fs::path(DULKO_FIXTURES) / "rules" / "case";

// Decides which registry rows the tests in this file cover. A further family of case rules has to
// be added here, or its rules are silently left out.
bool is_case_family(RuleFamily family) {
  return family == RuleFamily::CaseName || family == RuleFamily::CaseLabel || family == RuleFamily::CaseKeyword;
}

// The registry rows of the case rules, so other families' findings stay out of the reports.
std::span<const RuleEntry> case_rule_table() {
  // Built once, on the first call, and kept for the rest of the run. The function returns a span,
  // which owns nothing, so a vector local to the call would leave it dangling.
  static const std::vector<RuleEntry> table = [] {
    std::vector<RuleEntry> rows;
    for (const RuleEntry& entry : rule_registry()) {
      if (is_case_family(entry.family)) rows.push_back(entry);
    }
    return rows;
  }();
  return table;
}

std::string read_text(const fs::path& path) {
  // Binary mode keeps line ends as they are on disk, which matters because fixed text is compared
  // exactly. A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A case without a configuration file runs with the default Config. A configuration that cannot be
// read marks the test as failed but still returns a default, so the remaining cases run.
Config config_of(const testing::FixtureCase& c) {
  if (c.config.empty()) return Config{};
  std::string error;
  auto config = testing::fixture_config(read_text(c.config), &error);
  EXPECT_TRUE(config.has_value()) << error;
  return config ? std::move(*config) : Config{};
}

struct Report {
  std::vector<std::string> findings;
  std::string fixed;
};

// Cuts a rendered report at the marker line: what stands before it is split into findings, what
// follows is the fixed text, byte for byte. Without the marker the position is npos, so the whole
// report is read as findings and the fixed text stays empty.
Report split_report(const std::string& report) {
  Report out;
  const std::string marker = "--- fixed\n";
  const std::size_t at = report.find(marker);
  std::istringstream lines(report.substr(0, at));
  for (std::string line; std::getline(lines, line);) out.findings.push_back(line);
  if (at != std::string::npos) out.fixed = report.substr(at + marker.size());
  return out;
}

// Returns the second of the fields separated by spaces. For "4:1 rule_x text" the spaces are at 3
// and 10, so it takes 6 characters from index 4, "rule_x".
std::string rule_of(const std::string& finding) {
  const std::size_t a = finding.find(' ');
  const std::size_t b = finding.find(' ', a + 1);
  return finding.substr(a + 1, b - a - 1);
}

TEST(CaseRules, EveryCaseRuleHasACheck) {
  EXPECT_EQ(case_rule_table().size(), 64u);
  for (const RuleEntry& entry : case_rule_table()) {
    // An entry whose check is still pending_check counts as having none. The size check above
    // keeps this loop from passing on an empty table.
    EXPECT_NE(entry.check, pending_check) << entry.rule_id;
  }
}

TEST(CaseRules, FixturesMatchTheirExpectedReports) {
  // The runner returns a count, and the lower bound makes the test fail when the fixture directory
  // is empty instead of passing with nothing compared.
  EXPECT_GE(testing::run_rule_fixtures(case_fixtures, case_rule_table()), 4u);
}

TEST(CaseRules, EveryCaseRuleFiresWithAFixInSomeFixture) {
  // Collected over all the fixtures, so a rule needs a fixed finding in just one of them.
  std::set<std::string> fixed_rules;
  for (const auto& c : testing::find_fixture_cases(case_fixtures)) {
    const Report report = split_report(testing::render_rule_fixture(read_text(c.vhdl), config_of(c), case_rule_table()));
    for (const std::string& finding : report.findings) {
      if (finding.ends_with(" [fix]")) fixed_rules.insert(rule_of(finding));
    }
  }
  for (const RuleEntry& entry : case_rule_table()) {
    EXPECT_TRUE(fixed_rules.contains(std::string(entry.rule_id))) << entry.rule_id << " has no fixed finding";
  }
}

TEST(CaseRules, FixedTextGivesNoFixableFindingAgain) {
  for (const auto& c : testing::find_fixture_cases(case_fixtures)) {
    SCOPED_TRACE(c.vhdl.filename().string());
    const Config config = config_of(c);
    const std::string source = read_text(c.vhdl);
    const Report first = split_report(testing::render_rule_fixture(source, config, case_rule_table()));
    // The fixed text of the first run becomes the source of the second, under the same
    // configuration. Findings without a fix may remain, but one with a fix would mean that the
    // first run left work undone.
    const Report again = split_report(testing::render_rule_fixture(first.fixed, config, case_rule_table()));
    for (const std::string& finding : again.findings) {
      EXPECT_FALSE(finding.ends_with(" [fix]")) << finding;
      EXPECT_FALSE(finding.starts_with("!!")) << finding;
    }
    // Catches fixes that undo or repeat one another even where no finding shows it: the second run
    // has to leave the text as it is.
    EXPECT_EQ(again.fixed, first.fixed);
  }
}

}  // namespace
}  // namespace dulko
