// The code-quality report: the fingerprint's worked value, key order against a golden
// file, severities and categories, and a parse by jq.
#include "cli/report_quality.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "cli/report_common.hpp"
#include "report_test_support.hpp"

namespace dulko {
namespace {

using namespace report_test;

// The issue of a finding alone in the report, in a file of its own.
nlohmann::ordered_json lone_issue(const std::string& file_name, const RunFinding& finding) {
  FileResult file;
  file.name = file_name;
  file.violations.push_back(finding);
  return nlohmann::ordered_json::parse(render_quality_report(std::span(&file, 1))).at(0);
}

TEST(ReportQuality, FingerprintOfAbc) {
  EXPECT_EQ(quality_fingerprint("abc"), "e71fa2190541574b8d0bd4f74b1d724c");
}

TEST(ReportQuality, FingerprintIsZeroFilledAndDependsOnEveryPart) {
  EXPECT_EQ(quality_fingerprint("").size(), 32U);
  EXPECT_EQ(quality_fingerprint(""), "cbf29ce48422232584222325cbf29ce4");
  const auto base = lone_issue("a.vhd", finding("port_007", 3, 1, "warning", "m"));
  EXPECT_EQ(base["fingerprint"], quality_fingerprint("a.vhd:port_007:3:m"));
  EXPECT_EQ(base["fingerprint"], lone_issue("a.vhd", finding("port_007", 3, 9, "error", "m"))["fingerprint"]);
  EXPECT_NE(base["fingerprint"], lone_issue("a.vhd", finding("port_007", 3, 1, "warning", "n"))["fingerprint"]);
  EXPECT_NE(base["fingerprint"], lone_issue("b.vhd", finding("port_007", 3, 1, "warning", "m"))["fingerprint"]);
}

// signal_014 twice on one line, with the same message, gave one fingerprint, and the
// consumer kept only one of the two issues.
TEST(ReportQuality, RepeatedFindingsGetUniqueStableFingerprints) {
  std::vector<FileResult> files(2);
  files[0].name = "a.vhd";
  files[1].name = "b.vhd";
  for (int i = 0; i < 3; ++i) {
    files[0].violations.push_back(finding("signal_014", 4, 3 + i, "error", "Change \"x\" to \"X\""));
  }
  files[0].violations.push_back(finding("signal_014", 5, 3, "error", "Change \"x\" to \"X\""));
  files[1].violations.push_back(finding("signal_014", 4, 3, "error", "Change \"x\" to \"X\""));
  const std::string text = render_quality_report(files);
  const auto issues = nlohmann::ordered_json::parse(text);
  ASSERT_EQ(issues.size(), 5U);
  std::set<std::string> fingerprints;
  for (const auto& issue : issues) {
    fingerprints.insert(issue["fingerprint"].get<std::string>());
  }
  EXPECT_EQ(fingerprints.size(), 5U);
  // The first occurrence keeps the fingerprint a lone finding has; the repeats fold in
  // their occurrence number.
  const std::string source = "a.vhd:signal_014:4:Change \"x\" to \"X\"";
  EXPECT_EQ(issues[0]["fingerprint"], quality_fingerprint(source));
  EXPECT_EQ(issues[1]["fingerprint"], quality_fingerprint(source + ":2"));
  EXPECT_EQ(issues[2]["fingerprint"], quality_fingerprint(source + ":3"));
  EXPECT_EQ(issues[3]["fingerprint"], lone_issue("a.vhd", files[0].violations[3])["fingerprint"]);
  EXPECT_EQ(issues[4]["fingerprint"], lone_issue("b.vhd", files[1].violations[0])["fingerprint"]);
  EXPECT_EQ(render_quality_report(files), text);
}

// A finding whose own source text equals a repeat's folded text still gets a fingerprint
// of its own.
TEST(ReportQuality, FoldedFingerprintNeverMeetsAnotherFinding) {
  std::vector<FileResult> files(1);
  files[0].name = "a.vhd";
  files[0].violations.push_back(finding("port_007", 3, 1, "error", "m"));
  files[0].violations.push_back(finding("port_007", 3, 2, "error", "m"));
  files[0].violations.push_back(finding("port_007", 3, 3, "error", "m:2"));
  const auto issues = nlohmann::ordered_json::parse(render_quality_report(files));
  ASSERT_EQ(issues.size(), 3U);
  std::set<std::string> fingerprints;
  for (const auto& issue : issues) {
    fingerprints.insert(issue["fingerprint"].get<std::string>());
  }
  EXPECT_EQ(fingerprints.size(), 3U);
}

TEST(ReportQuality, MatchesGoldenText) {
  const auto results = sample_results();
  expect_golden("sample.quality.json", render_quality_report(results) + "\n");
}

TEST(ReportQuality, EmptyRunIsEmptyArray) {
  FileResult clean;
  clean.name = "a.vhd";
  EXPECT_EQ(render_quality_report({}), "[]");
  EXPECT_EQ(render_quality_report(std::span(&clean, 1)), "[]");
}

TEST(ReportQuality, SeverityAndCategory) {
  struct Row {
    const char* rule;
    const char* severity;
    bool fixable;
    const char* expected_severity;
    const char* category;
  };
  const Row rows[] = {
      {"lint_770", "error", false, "critical", "Bug Risk"},
      {"lint_601", "warning", false, "minor", "Clarity"},
      {"lint_600", "error", false, "critical", "Clarity"},
      {"lint_603", "error", false, "critical", "Style"},
      {"port_007", "error", true, "critical", "Style"},  // fixable does not lower it
      {"port_007", "Warning", false, "critical", "Style"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.rule) + " " + row.severity);
    const auto issue = lone_issue("a.vhd", finding(row.rule, 1, 1, row.severity, "m", row.fixable));
    EXPECT_EQ(issue["severity"], row.expected_severity);
    EXPECT_EQ(issue["categories"], nlohmann::ordered_json::array({row.category}));
    EXPECT_EQ(issue["description"], std::string(row.rule) + " :: m");
  }
}

TEST(ReportQuality, JqReadsTheReport) {
  if (!have_tool("jq")) {
    GTEST_SKIP() << "jq is not installed (Debian package jq)";
  }
  const auto dir = scratch_dir("quality_jq");
  const auto results = sample_results();
  write_file(dir / "quality.json", render_quality_report(results) + "\n");
  const auto run = run_command(
      "jq -r 'map(.location.path + \":\" + (.location.lines.begin | tostring) + \":\" + .fingerprint[0:4]) | "
      "join(\",\")' " + shell_quote(dir / "quality.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), ','), 7) << run.output;
  EXPECT_EQ(run.output.rfind("src/top unit#1.vhd:9:", 0), 0U) << run.output;
}

// The report is written out an issue at a time.
TEST(ReportQuality, ReadsAsOneDocumentWrittenWhole) {
  const std::vector<FileResult> files = streamed_results();
  expect_reads_as_one_document(files, {0, 1, 2, 3}, 1, [](std::span<const FileResult> part) { return render_quality_report(part); });
}

}  // namespace
}  // namespace dulko
