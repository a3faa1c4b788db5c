// The JSON report: key order and text against a golden file, the empty run, ordering,
// escaping, unreadable inputs, and a parse by jq.
#include "cli/report_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/report_common.hpp"
#include "report_test_support.hpp"

namespace dulko {
namespace {

using namespace report_test;

TEST(ReportJson, MatchesGoldenText) {
  const auto results = sample_results();
  expect_golden("sample.json", render_json_report(results) + "\n");
}

TEST(ReportJson, EmptyRunHasEmptyFileList) {
  EXPECT_EQ(render_json_report({}), "{\n  \"files\": []\n}");
}

TEST(ReportJson, CleanFileHasEmptyViolations) {
  FileResult clean;
  clean.name = "a.vhd";
  EXPECT_EQ(render_json_report(std::span(&clean, 1)),
            "{\n  \"files\": [\n    {\n      \"file_path\": \"a.vhd\",\n      \"violations\": []\n    }\n  ]\n}");
}

TEST(ReportJson, FindingsByRuleThenLineWithSeverityWords) {
  FileResult file;
  file.name = "a.vhd";
  file.violations = {finding("port_007", 3, 1, "warning", "p"), finding("case_001", 9, 1, "info", "c"),
                     finding("case_001", 2, 1, "Warning", "d")};
  const auto parsed = nlohmann::ordered_json::parse(render_json_report(std::span(&file, 1)));
  const auto& v = parsed["files"][0]["violations"];
  ASSERT_EQ(v.size(), 3U);
  EXPECT_EQ(v[0]["linenumber"], 2);
  EXPECT_EQ(v[0]["severity"], "Error");  // "Warning" is not exactly "warning"
  EXPECT_EQ(v[1]["rule"], "case_001");
  EXPECT_EQ(v[1]["severity"], "Error");  // "info" counts as an error
  EXPECT_EQ(v[2]["rule"], "port_007");
  EXPECT_EQ(v[2]["severity"], "Warning");
}

TEST(ReportJson, EscapesControlCharactersAndReplacesBrokenUtf8) {
  FileResult file;
  file.name = "a.vhd";
  file.violations = {finding("x_001", 1, 1, "error", "a\tb\x01\x1f/\"\\ \xff")};
  const std::string text = render_json_report(std::span(&file, 1));
  EXPECT_NE(text.find(R"("solution": "a\tb\u0001\u001f/\"\\ )" "\xef\xbf\xbd\""), std::string::npos) << text;
}

TEST(ReportJson, UnreadableFileIsReportedAsError) {
  FileResult file;
  file.name = "gone.vhd";
  file.error = "gone.vhd: No such file or directory";
  const auto parsed = nlohmann::ordered_json::parse(render_json_report(std::span(&file, 1)));
  const auto& v = parsed["files"][0]["violations"];
  ASSERT_EQ(v.size(), 1U);
  EXPECT_EQ(v[0]["rule"], "source_file_001");
  EXPECT_EQ(v[0]["severity"], "Error");
  EXPECT_EQ(v[0]["solution"], "gone.vhd: No such file or directory");
}

TEST(ReportJson, JqReadsTheReport) {
  if (!have_tool("jq")) {
    GTEST_SKIP() << "jq is not installed (Debian package jq)";
  }
  const auto dir = scratch_dir("json_jq");
  const auto results = sample_results();
  write_file(dir / "report.json", render_json_report(results) + "\n");
  const auto run = run_command("jq -r '[.files[] | .file_path + \"=\" + (.violations | length | tostring)] | join(\",\")' " +
                               shell_quote(dir / "report.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "src/top unit#1.vhd=7,clean.vhd=0,missing.vhd=1\n");
}

// The report is written out a file at a time; it reads as the one JSON document it would
// be when written whole: parsing it and writing it again gives the same text.
TEST(ReportJson, ReadsAsOneDocumentWrittenWhole) {
  std::vector<FileResult> files(3);
  files[0].name = "a.vhd";
  files[0].violations = {finding("port_007", 3, 1, "error", "two\nlines \"quoted\"")};
  files[1].name = "clean.vhd";
  files[2].name = "gone.vhd";
  files[2].error = "gone.vhd: No such file or directory";
  for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    SCOPED_TRACE(count);
    const std::string text = render_json_report(std::span(files.data(), count));
    EXPECT_EQ(report_json_text(nlohmann::ordered_json::parse(text)), text);
  }
}

}  // namespace
}  // namespace dulko
