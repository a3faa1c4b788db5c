// The SARIF report: the log against a golden file, merged formatter results, the rules
// list, artifact addresses, and validation by the SARIF multitool.
#include "cli/report_sarif.hpp"

#include <gtest/gtest.h>

#include "cli/report_common.hpp"
#include "report_test_support.hpp"

namespace dulko {
namespace {

using namespace report_test;
using Json = nlohmann::ordered_json;

// Renders findings as a SARIF log and mostly parses it back, so that the checks look at values
// instead of layout. file_of wraps findings in a file, render turns files into a parsed log, and
// region_text shortens a result's region for comparison. Much of the work is on formatter
// findings, which the log merges into "format" results spanning neighbouring lines, while other
// findings keep a result each. This fixed project directory makes the artifact addresses
// independent of where the tests run; the last two tests leave it out and use the renderer's
// default.
const std::optional<std::filesystem::path> project_dir = std::filesystem::path("/work/proj");

// Json::parse throws on malformed text, so each test that goes through here also checks that the
// log is valid JSON. The ordered type keeps the keys as written, which the dump() comparisons
// further down depend on.
Json render(const std::vector<FileResult>& files) {
  return Json::parse(render_sarif_report(files, project_dir));
}

// The name is relative and the same for each file built here, so a test with two files must rename
// one.
FileResult file_of(std::vector<RunFinding> findings) {
  FileResult file;
  file.name = "a.vhd";
  file.violations = std::move(findings);
  return file;
}

std::string region_text(const Json& result) {
  const auto& region = result["locations"][0]["physicalLocation"]["region"];
  return std::to_string(region["startLine"].get<int>()) + "-" + std::to_string(region["endLine"].get<int>()) + ":" +
         std::to_string(region["startColumn"].get<int>());
}

// The number plays no part: comment_010 belongs to the formatter and port_010 does not. An id the
// program does not know, such as my_local_001, counts as an ordinary rule and therefore is not
// merged.
TEST(ReportSarif, FormatterRulesOfTheExamples) {
  EXPECT_TRUE(is_formatter_rule("format"));
  EXPECT_TRUE(is_formatter_rule("whitespace_003"));
  EXPECT_TRUE(is_formatter_rule("comment_010"));
  EXPECT_FALSE(is_formatter_rule("length_001"));
  EXPECT_FALSE(is_formatter_rule("port_010"));
  EXPECT_FALSE(is_formatter_rule("lint_770"));
  EXPECT_FALSE(is_formatter_rule("source_file_001"));
  EXPECT_FALSE(is_formatter_rule("global"));
  EXPECT_FALSE(is_formatter_rule("my_local_001"));
}

TEST(ReportSarif, MatchesGoldenText) {
  const auto results = sample_results();
  expect_golden("sample.sarif", render_sarif_report(results, project_dir) + "\n");
}

TEST(ReportSarif, EmptyRunHasEmptyRulesAndResults) {
  const Json log = render({});
  EXPECT_EQ(log["version"], "2.1.0");
  EXPECT_TRUE(log["$schema"].get<std::string>().ends_with("/sarif-2.1.0.json"));
  EXPECT_EQ(log["runs"][0]["tool"]["driver"]["rules"], Json::array());
  EXPECT_EQ(log["runs"][0]["results"], Json::array());
  // Looks at the raw text because parsing would hide how the empty list is laid out.
  EXPECT_NE(render_sarif_report({}, project_dir).find("\"rules\": []"), std::string::npos);
}

TEST(ReportSarif, AdjacentFormatterFindingsMerge) {
  const Json log = render({file_of({finding("whitespace_003", 8, 4, "warning", "a"),
                                    finding("whitespace_003", 5, 2, "warning", "b"),
                                    finding("comment_010", 6, 3, "warning", "c")})});
  const auto& results = log["runs"][0]["results"];
  ASSERT_EQ(results.size(), 2U);
  EXPECT_EQ(results[0]["ruleId"], "format");
  EXPECT_EQ(results[0]["message"]["text"], "Reformat lines 5-6 (dulko --fix); KDR rules: comment_010, whitespace_003");
  EXPECT_EQ(region_text(results[0]), "5-6:1");
  EXPECT_EQ(results[1]["message"]["text"], "Reformat line 8 (dulko --fix); KDR rules: whitespace_003");
  EXPECT_EQ(region_text(results[1]), "8-8:1");
  EXPECT_EQ(results[0]["level"], "warning");
}

TEST(ReportSarif, MergedRunCases) {
  struct Row {
    const char* name;
    std::vector<RunFinding> findings;
    std::vector<std::string> expected;  // "ruleId level message region"
  };
  const Row rows[] = {
      {"same line, ids sorted",
       {finding("whitespace_003", 7, 1, "warning", "w"), finding("comment_010", 7, 1, "warning", "c")},
       {"format warning Reformat line 7 (dulko --fix); KDR rules: comment_010, whitespace_003 7-7:1"}},
      {"only format members",
       {finding("format", 2, 1, "warning", "x"), finding("format", 3, 1, "warning", "y")},
       {"format warning Reformat lines 2-3 (dulko --fix) 2-3:1"}},
      {"one error member",
       {finding("whitespace_003", 2, 1, "warning", "x"), finding("comment_010", 3, 1, "error", "y"),
        finding("whitespace_003", 4, 1, "warning", "z")},
       {"format error Reformat lines 2-4 (dulko --fix); KDR rules: comment_010, whitespace_003 2-4:1"}},
      {"style finding comes first",
       {finding("whitespace_003", 3, 1, "warning", "x"), finding("port_010", 4, 5, "Warning", "style"),
        finding("comment_010", 4, 1, "warning", "y")},
       {"port_010 error style 4-4:5",
        "format warning Reformat lines 3-4 (dulko --fix); KDR rules: comment_010, whitespace_003 3-4:1"}},
      {"gap of a line splits",
       {finding("format", 3, 1, "warning", "x"), finding("format", 5, 1, "warning", "y")},
       {"format warning Reformat line 3 (dulko --fix) 3-3:1", "format warning Reformat line 5 (dulko --fix) 5-5:1"}},
      {"line and column 0 become 1",
       {finding("port_010", 0, 0, "error", "dir")},
       {"port_010 error dir 1-1:1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Json log = render({file_of(row.findings)});
    std::vector<std::string> actual;
    for (const auto& result : log["runs"][0]["results"]) {
      actual.push_back(result["ruleId"].get<std::string>() + " " + result["level"].get<std::string>() + " " +
                       result["message"]["text"].get<std::string>() + " " + region_text(result));
    }
    // Comparing whole vectors checks the number and order of results along with their text.
    EXPECT_EQ(actual, row.expected);
  }
}

TEST(ReportSarif, RunsNeverSpanFiles) {
  FileResult second = file_of({finding("format", 2, 1, "warning", "x")});
  second.name = "b.vhd";
  const Json log = render({file_of({finding("format", 1, 1, "warning", "x")}), second});
  const auto& results = log["runs"][0]["results"];
  ASSERT_EQ(results.size(), 2U);
  EXPECT_EQ(results[1]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"], "b.vhd");
}

TEST(ReportSarif, RulesList) {
  // Three findings give three entries sorted by id, not in the order of the findings.
  // whitespace_003 does not appear under its own id: it is reported as "format", so that is the
  // entry it brings in.
  const Json log = render({file_of({finding("port_010", 2, 1, "error", "p"), finding("whitespace_003", 3, 1, "warning", "w"),
                                    finding("lint_770", 4, 1, "error", "l")})});
  const auto& rules = log["runs"][0]["tool"]["driver"]["rules"];
  ASSERT_EQ(rules.size(), 3U);
  EXPECT_EQ(rules[0]["id"], "format");
  EXPECT_EQ(rules[0]["shortDescription"]["text"], "Layout that differs from the formatted file (run --fix)");
  EXPECT_FALSE(rules[0].contains("properties"));
  EXPECT_FALSE(rules[0].contains("helpUri"));
  EXPECT_EQ(rules[1]["id"], "lint_770");
  EXPECT_EQ(rules[1]["properties"]["tags"], Json::array({"definite error"}));
  EXPECT_FALSE(rules[1].contains("helpUri"));
  // A lint rule must not fall back to the text shared by the formatter's rules.
  EXPECT_NE(rules[1]["shortDescription"]["text"], "Layout checked by the formatter (run --fix)");
  EXPECT_EQ(rules[2]["id"], "port_010");
  EXPECT_EQ(rules[2]["name"], "port_010");
  EXPECT_FALSE(rules[2].contains("properties"));
  // The address is derived from the id: the part before the number names the page,
  // port_rules.html, and the whole id with a hyphen for the underscore is the anchor, port-010.
  EXPECT_TRUE(rules[2]["helpUri"].get<std::string>().ends_with("/en/latest/port_rules.html#port-010"));
}

TEST(ReportSarif, RuleDescriptions) {
  EXPECT_EQ(sarif_rule_description("length_001"), "Lines must not be longer than the configured length.");
  EXPECT_EQ(sarif_rule_description("source_file_001"), "Input files exist and can be read");
  EXPECT_EQ(sarif_rule_description("whitespace_003"), "Layout checked by the formatter (run --fix)");
  // Only the difference from the formatter's text is checked for these two, so their wording can
  // change without touching this test.
  EXPECT_NE(sarif_rule_description("lint_602"), sarif_rule_description("whitespace_003"));
  EXPECT_NE(sarif_rule_description("my_local_001"), sarif_rule_description("whitespace_003"));
}

TEST(ReportSarif, UnreadableFileIsAnErrorResult) {
  FileResult gone;
  gone.name = "gone.vhd";
  gone.error = "gone.vhd: No such file or directory";
  // The file has no violations, only an error text, and still yields one result: the error becomes
  // a finding of source_file_001 with that text as its message.
  const Json log = render({gone});
  const auto& run = log["runs"][0];
  ASSERT_EQ(run["results"].size(), 1U);
  EXPECT_EQ(run["results"][0]["ruleId"], "source_file_001");
  EXPECT_EQ(run["results"][0]["level"], "error");
  EXPECT_EQ(run["results"][0]["message"]["text"], "gone.vhd: No such file or directory");
  EXPECT_EQ(run["tool"]["driver"]["rules"][0]["shortDescription"]["text"], "Input files exist and can be read");
  // The page name keeps its underscores while the anchor turns them into hyphens, and only the
  // last part of the id is taken as the number.
  EXPECT_TRUE(run["tool"]["driver"]["rules"][0]["helpUri"].get<std::string>().ends_with(
      "/en/latest/source_file_rules.html#source-file-001"));
}

TEST(ReportSarif, FixAndRelatedLocations) {
  RunFinding d = finding("port_010", 3, 2, "error", "m");
  // The numbers are start line, start column, end line and end column. SARIF's end column is one
  // past the last character, so 2 to 5 covers columns 2, 3 and 4. The second replacement is all
  // zeros, and each 0 must come out as 1 because SARIF counts lines and columns from 1.
  d.fix = {Replacement{3, 2, 3, 5, "abc"}, Replacement{0, 0, 0, 0, ""}};
  // The path lies in the project directory, so it must come out as plain b.vhd; column 0 becomes 1
  // here as well.
  d.related = {Related{"/work/proj/b.vhd", 7, 0, "here"}};
  const Json result = render({file_of({d})})["runs"][0]["results"][0];
  ASSERT_EQ(result["fixes"].size(), 1U);
  const auto& fix = result["fixes"][0];
  EXPECT_EQ(fix["description"]["text"], "Apply the port_010 fix (dulko --fix)");
  ASSERT_EQ(fix["artifactChanges"].size(), 1U);
  const auto& replacements = fix["artifactChanges"][0]["replacements"];
  ASSERT_EQ(replacements.size(), 2U);
  // Comparing the dumped text also fixes the order of the keys and shows that no further key is
  // present.
  EXPECT_EQ(replacements[0].dump(),
            R"({"deletedRegion":{"startLine":3,"startColumn":2,"endLine":3,"endColumn":5},"insertedContent":{"text":"abc"}})");
  EXPECT_EQ(replacements[1]["deletedRegion"].dump(), R"({"startLine":1,"startColumn":1,"endLine":1,"endColumn":1})");
  EXPECT_EQ(result["relatedLocations"][0].dump(),
            R"({"physicalLocation":{"artifactLocation":{"uri":"b.vhd"},"region":{"startLine":7,"startColumn":1}},)"
            R"("message":{"text":"here"}})");
}

TEST(ReportSarif, ArtifactUri) {
  // Paths under the project directory become relative and others become file addresses. The
  // directory has to match by whole components, so /work/projx is outside /work/proj. Repeated
  // leading "./" parts are removed. A percent sign is itself encoded, as %25, so it cannot be
  // taken for the start of an escape, and a non-ASCII letter is encoded byte by byte. A colon is
  // encoded in a relative address but kept in a file address.
  const std::pair<std::string, std::string> rows[] = {
      {"/work/proj/src/top.vhd", "src/top.vhd"},
      {"./src/top.vhd", "src/top.vhd"},
      {"././a.vhd", "a.vhd"},
      {"/lib/pkg.vhd", "file:///lib/pkg.vhd"},
      {"/work/projx/a.vhd", "file:///work/projx/a.vhd"},
      {"/work/proj/a b#1%?.vhd", "a%20b%231%25%3F.vhd"},
      {"src/a:b.vhd", "src/a%3Ab.vhd"},
      {"/work/other/a:b.vhd", "file:///work/other/a:b.vhd"},
      {"caf\xc3\xa9.vhd", "caf%C3%A9.vhd"},
  };
  for (const auto& [path, expected] : rows) {
    SCOPED_TRACE(path);
    EXPECT_EQ(sarif_artifact_uri(path, project_dir), expected);
  }
  // With no project directory there is nothing to be relative to, so the same path keeps its full
  // address.
  EXPECT_EQ(sarif_artifact_uri("/work/proj/a.vhd", std::nullopt), "file:///work/proj/a.vhd");
}

// Installs the multitool from npm under the build tree once; empty when it cannot be had.
std::string sarif_multitool() {
  const std::filesystem::path prefix = std::filesystem::path(DULKO_BINARY_DIR) / "report_tools";
  const std::filesystem::path tool = prefix / "node_modules" / ".bin" / "sarif-multitool";
  // The build tree keeps the tool between runs, so the slow download happens only while it is
  // absent.
  if (!std::filesystem::exists(tool)) {
    if (!have_tool("npm")) {
      return {};
    }
    // The command's result is not looked at. The exists test at the end decides, so a failed or
    // timed-out install gives an empty path and the caller skips.
    run_command("timeout 300 npm install --prefix " + shell_quote(prefix) +
                " --no-audit --no-fund --loglevel=error @microsoft/sarif-multitool");
  }
  // The package marks its binary executable in an install script, which npm may skip.
  run_command("chmod u+x " + shell_quote(prefix) + "/node_modules/@microsoft/sarif-multitool-*/Sarif.Multitool");
  return std::filesystem::exists(tool) ? tool.string() : std::string{};
}

TEST(ReportSarif, MultitoolValidatesTheLog) {
  // The log is the same in every build; the outside tool is slow to start, so only the
  // plain build runs it.
  if (::dulko::testing::program_sanitized()) {
    GTEST_SKIP() << "the plain build validates the log";
  }
  const std::string tool = sarif_multitool();
  if (tool.empty()) {
    GTEST_SKIP() << "npm package @microsoft/sarif-multitool could not be installed under build/report_tools";
  }
  const auto dir = scratch_dir("sarif_multitool");
  auto results = sample_results();
  // An absolute path under the current directory, with a space and a # that need encoding. The
  // next file lies outside it and has a question mark, so the tool sees both kinds of address.
  results[0].name = (std::filesystem::current_path() / "src/top unit#1.vhd").string();
  results[1].name = "/elsewhere/clean?.vhd";
  // Column 0 is not allowed in SARIF, so this finding puts the raise to 1 before the validator.
  results[1].violations.push_back(finding("format", 2, 0, "warning", "x"));
  write_file(dir / "report.sarif", render_sarif_report(results) + "\n");
  const auto run = run_command("timeout 300 " + shell_quote(tool) + " validate " + shell_quote(dir / "report.sarif") +
                               " --output " + shell_quote(dir / "validation.sarif") + " --log ForceOverwrite");
  ASSERT_EQ(run.status, 0) << run.output;
  // The last argument turns exceptions off: bad JSON gives a discarded value, and the assertion
  // below can then print the tool's own output.
  const Json validation = Json::parse(read_file(dir / "validation.sarif"), nullptr, false);
  ASSERT_FALSE(validation.is_discarded()) << run.output;
  std::string problems;
  for (const auto& result : validation["runs"][0]["results"]) {
    // The tool's findings are themselves a SARIF log, where a result without a level counts as a
    // warning. Only errors fail the test, and all of them are gathered so that one run shows the
    // full list.
    if (result.value("level", "warning") == "error") {
      problems += result.dump() + "\n";
    }
  }
  EXPECT_EQ(problems, "") << run.output;
}

// The log is written out a result at a time.
TEST(ReportSarif, ReadsAsOneDocumentWrittenWhole) {
  std::vector<FileResult> files = streamed_results();
  // The insertion moves the later files up by one, so index 2 below means the new entry. It holds
  // a single formatter finding, which puts a merged result in the middle of the log.
  files.insert(files.begin() + 2, FileResult{});
  files[2].name = "b.vhd";
  files[2].violations = {finding("format", 4, 1, "error", "File is not formatted")};
  files[0].violations[1].line = 3;
  expect_reads_as_one_document(files, {1, 2, 4}, 1,
                               [](std::span<const FileResult> part) { return render_sarif_report(part); });
}

}  // namespace
}  // namespace dulko
