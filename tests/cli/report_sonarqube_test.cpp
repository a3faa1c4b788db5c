// The SonarQube report: key order against a golden file, the empty run, columns, types
// and the severity ladder.
#include "cli/report_sonarqube.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/report_common.hpp"
#include "report_test_support.hpp"

namespace dulko {
namespace {

using namespace report_test;

// Renders hand-made findings as SonarQube issue JSON and checks the result at two levels. Whole
// reports from render_sonar_report are compared with a golden file, with a literal for an empty
// run, through jq, and by parsing and writing them again. Single issues from sonar_issue are
// checked field by field for column, type and severity. The findings come from the shared test
// support, so changing sample_results also changes the golden text and the rule list jq prints.
TEST(ReportSonar, MatchesGoldenText) {
  const auto results = sample_results();
  expect_golden("sample.sonar.json", render_sonar_report(results) + "\n");
}

TEST(ReportSonar, EmptyRunHasEmptyIssues) {
  EXPECT_EQ(render_sonar_report({}), "{\n  \"issues\": []\n}");
}

// Column 1 becomes startColumn 0. Column 0 means the finding has no column, so the key is omitted
// while startLine stays 3.
TEST(ReportSonar, StartColumnCountsFromZeroAndIsLeftOutWithoutColumn) {
  const auto with_column = sonar_issue("a.vhd", finding("port_007", 3, 1, "error", "m"));
  EXPECT_EQ(with_column["primaryLocation"]["textRange"]["startColumn"], 0);
  const auto without = sonar_issue("a.vhd", finding("port_007", 3, 0, "error", "m"));
  EXPECT_FALSE(without["primaryLocation"]["textRange"].contains("startColumn"));
  EXPECT_EQ(without["primaryLocation"]["textRange"]["startLine"], 3);
}

TEST(ReportSonar, TypeAndSeverity) {
  struct Row {
    const char* rule;
    const char* severity;
    bool fixable;
    const char* type;
    const char* expected;
  };
  // A fixable finding is INFO even at error severity. Otherwise a warning gives MINOR, and an
  // error gives CRITICAL for the two lint rules but MAJOR for port_007.
  const Row rows[] = {
      {"port_007", "error", true, "CODE_SMELL", "INFO"},
      {"lint_770", "warning", false, "BUG", "MINOR"},
      {"lint_770", "error", false, "BUG", "CRITICAL"},
      {"lint_601", "error", false, "CODE_SMELL", "CRITICAL"},
      {"port_007", "error", false, "CODE_SMELL", "MAJOR"},
      {"port_007", "info", false, "CODE_SMELL", "MAJOR"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.rule) + " " + row.severity);
    const auto issue = sonar_issue("a.vhd", finding(row.rule, 1, 1, row.severity, "m", row.fixable));
    EXPECT_EQ(issue["type"], row.type);
    EXPECT_EQ(issue["severity"], row.expected);
    EXPECT_EQ(issue["engineId"], "dulko");
  }
}

TEST(ReportSonar, JqReadsTheReport) {
  if (!have_tool("jq")) {
    GTEST_SKIP() << "jq is not installed (Debian package jq)";
  }
  const auto dir = scratch_dir("sonar_jq");
  const auto results = sample_results();
  write_file(dir / "sonar.json", render_sonar_report(results) + "\n");
  const auto run = run_command("jq -r '[.issues[] | .ruleId] | join(\",\")' " + shell_quote(dir / "sonar.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  // The seven findings of the first input come out sorted by rule, not in insertion order;
  // source_file_001 follows for the unreadable input.
  EXPECT_EQ(run.output,
            "case_001,comment_010,lint_602,lint_770,my_local_001,port_007,whitespace_003,source_file_001\n");
}

// The report is written out an issue at a time.
TEST(ReportSonar, ReadsAsOneDocumentWrittenWhole) {
  const std::vector<FileResult> files = streamed_results();
  expect_reads_as_one_document(files, {0, 1, 2, 3}, 1, [](std::span<const FileResult> part) { return render_sonar_report(part); });
}

}  // namespace
}  // namespace dulko
