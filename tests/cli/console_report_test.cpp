// The console layouts character for character: the text report's banner and table,
// the summary and syntastic lines, the statistics table, the failure counts.
#include "cli/console_report.hpp"

#include <gtest/gtest.h>

#include "config/config.hpp"

namespace dulko {
namespace {

// Builds a finding with column 1 and no related places; a test that needs those adds them to the
// stored finding afterwards.
RunFinding finding(std::uint64_t line, std::string rule, std::string severity, std::string message) {
  RunFinding d;
  d.line = line;
  d.column = 1;
  d.rule = std::move(rule);
  d.severity = std::move(severity);
  d.message = std::move(message);
  return d;
}

TEST(ConsoleReport, CleanFileHasBannerTotalsAndOneEmptyLine) {
  FileResult file;
  file.name = "a.vhd";
  std::string out;
  render_text_report(out, file, 12);
  const std::string bar(80, '=');
  EXPECT_EQ(out, bar + "\nFile:  a.vhd\n" + bar +
                     "\nPhase 1 of 1... Reporting\nTotal Rules Checked: 12\nTotal Violations:    0\n"
                     "  Error   :     0\n  Warning :     0\n\n");
}

TEST(ConsoleReport, TableOrdersByLineThenRuleWithRelatedRows) {
  FileResult file;
  file.name = "b.vhd";
  file.violations.push_back(finding(12, "case_001", "warning", "late"));
  file.violations.push_back(finding(3, "port_007", "error", "second"));
  file.violations.push_back(finding(3, "case_001", "Warning", "first"));
  file.violations.back().related.push_back({"b.vhd", 7, 1, "declared here"});
  std::string out;
  render_text_report(out, file, 5);
  // The first dash run is as wide as two spaces, the eight characters of case_001 and one space,
  // 11 in all, so it depends on the longest rule name used here.
  const std::string sep = std::string(11, '-') + "+------------+------------+" + std::string(38, '-') + "\n";
  const std::string expected_tail =
      "Total Violations:    3\n  Error   :     2\n  Warning :     1\n" + sep +
      "  Rule     |  severity  |  line(s)   | Solution\n" + sep +
      "  case_001 | Error      |          3 | first\n"
      "           |            |          7 |   declared here\n"
      "  port_007 | Error      |          3 | second\n"
      "  case_001 | Warning    |         12 | late\n" +
      sep + "NOTE: Refer to online documentation at https://kdr.example.org/en/latest/index.html for more information.\n";
  // This has to stop the test: with a shorter report the unsigned subtraction below would wrap
  // around and substr would throw.
  ASSERT_GE(out.size(), expected_tail.size());
  EXPECT_EQ(out.substr(out.size() - expected_tail.size()), expected_tail);
}

TEST(ConsoleReport, LineNumbersWiderThanTheColumnWidenTheirRow) {
  FileResult file;
  file.name = "w.vhd";
  // Twelve digits are one more than the column holds, so this row grows by one character, while
  // the eleven digits of 99999999999 fill the column exactly.
  file.violations.push_back(finding(123456789012, "case_001", "error", "wide"));
  file.violations.back().related.push_back({"w.vhd", 123456789013, 1, "there"});
  file.violations.push_back(finding(99999999999, "case_001", "warning", "eleven"));
  std::string out;
  render_text_report(out, file, 5);
  // The finding added last comes first, because lines are compared as numbers; compared as text,
  // 123456789012 would come before 99999999999.
  const std::string rows =
      "  case_001 | Warning    |99999999999 | eleven\n"
      "  case_001 | Error      |123456789012 | wide\n"
      "           |            |123456789013 |   there\n";
  EXPECT_NE(out.find(rows), std::string::npos) << out;
}

// Line numbers are written two digits a step: every count of digits, odd and even, with
// zeros inside and at the end, reads as the decimal text of the number.
TEST(ConsoleReport, LineNumbersOfEveryLengthReadAsTheirDecimalText) {
  // The lengths run from one digit to the twenty of the largest 64-bit value, and 11 and 12 digits
  // lie on both sides of the column width.
  const std::uint64_t lines[] = {0,     1,      7,       9,         10,         42,          99,
                                 100,   101,    909,     1000,      12345,      100000,      1234567,
                                 9999999, 10000000, 100000001, 9876543210, 99999999999, 100000000000,
                                 18446744073709551615u};
  for (const std::uint64_t line : lines) {
    SCOPED_TRACE(line);
    FileResult file;
    file.name = "n.vhd";
    file.violations.push_back(finding(line, "r", "error", "m"));
    std::string out;
    render_text_report(out, file, 1);
    std::string digits = std::to_string(line);
    // Shorter numbers are right-aligned to 11 characters, so 42 gets nine spaces. The size check
    // is needed because 11 minus a larger unsigned size would wrap to a huge count.
    if (digits.size() < 11) digits.insert(0, 11 - digits.size(), ' ');
    // The line breaks at both ends make the match cover a whole row. The one-letter rule is padded
    // to four characters, the width of the heading word Rule.
    EXPECT_NE(out.find("\n  r    | Error      |" + digits + " | m\n"), std::string::npos) << out;
  }
}

TEST(ConsoleReport, SummaryAndSyntasticLines) {
  FileResult file;
  file.name = "c.vhd";
  std::string out;
  summary_line(out, file, 9);
  syntastic_lines(out, file);
  EXPECT_EQ(out, "File: c.vhd OK (9 rules checked) [Error: 0] [Warning: 0]\n");
  file.violations.push_back(finding(4, "port_007", "warning", "w"));
  // Added second but expected first in the syntastic lines, so their order is not the order of
  // insertion.
  file.violations.push_back(finding(0, "source_file_001", "error", "Is a directory"));
  // Both functions append to the string, so the text of the clean file has to go before the second
  // comparison.
  out.clear();
  summary_line(out, file, 9);
  syntastic_lines(out, file);
  EXPECT_EQ(out,
            "File: c.vhd ERROR (9 rules checked) [Error: 1] [Warning: 1]\n"
            "ERROR: c.vhd(0)source_file_001 -- Is a directory\n"
            "WARNING: c.vhd(4)port_007 -- w\n");
}

TEST(ConsoleReport, StatisticsOfNoFindings) {
  const Config config;
  // Two results without findings still give 0 file(s) in the total: files are counted by their
  // findings, not by their presence.
  const std::vector<FileResult> results(2);
  EXPECT_EQ(render_statistics(results, config),
            "rule  violations  files  layer   --fix\n\n0 violation(s) of 0 rule(s) in 0 file(s)\n");
}

TEST(ConsoleReport, StatisticsCountsRowsFilesAndLayers) {
  const Config config;
  std::vector<FileResult> results(2);
  results[0].name = "a.vhd";
  results[1].name = "b.vhd";
  // Three format findings here and one in b.vhd make 4 violations in 2 files; the single lint_600
  // brings the total to 5.
  for (int i = 0; i < 3; ++i) results[0].violations.push_back(finding(1, "format", "error", "m"));
  results[1].violations.push_back(finding(1, "format", "error", "m"));
  results[1].violations.push_back(finding(2, "lint_600", "error", "m"));
  const std::string text = render_statistics(results, config);
  EXPECT_EQ(text,
            "rule      violations  files  layer   --fix\n"
            "format             4      2  layout  yes\n"
            "lint_600           1      1  lint    no\n"
            "\n5 violation(s) of 2 rule(s) in 2 file(s) (4 layout, 1 lint)\n");
}

TEST(ConsoleReport, FailingCountsIgnoreWarningsAndOtherLayers) {
  const std::vector<RunFinding> findings = {finding(1, "format", "error", ""), finding(1, "lint_600", "warning", ""),
                                            finding(2, "lint_601", "error", "")};
  // The errors of format and lint_601 count and the warning of lint_600 does not. Split by layer
  // below, each layer has one of the two.
  EXPECT_EQ(count_failing(findings), 2u);
  const std::vector<std::string> lint = {"lint"};
  EXPECT_EQ(count_failing_in_layers(findings, lint), 1u);
  const std::vector<std::string> layout = {"layout"};
  EXPECT_EQ(count_failing_in_layers(findings, layout), 1u);
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// A report handed on in pieces is the report made whole: the pieces join to the same
// bytes, each ends at a line's end, and the text left after the last piece is the tail.
TEST(ConsoleReport, SpilledReportsJoinToTheWholeText) {
  FileResult file;
  file.name = "big.vhd";
  for (std::uint64_t i = 0; i < 4000; ++i) {
    RunFinding d;
    // Lines run down from 4000 to 1, so the findings are stored in the reverse of line order.
    d.line = 4000 - i;
    d.column = 1;
    d.rule = i % 3 == 0 ? "port_007" : "loop_statement_200";
    d.severity = i % 7 == 0 ? "warning" : "error";
    d.message = "Change the number of spaces before x" + std::to_string(i) + " to 2";
    // Eight of the 4000 findings, at i = 0, 500 and so on up to 3500, get a related place.
    if (i % 500 == 0) d.related.push_back(Related{"big.vhd", i + 1, 3, "driven here"});
    file.violations.push_back(std::move(d));
  }
  using Render = void (*)(std::string&, const FileResult&, const ReportSpill*);
  const std::pair<const char*, Render> formats[] = {
      {"text", [](std::string& out, const FileResult& f, const ReportSpill* spill) {
         render_text_report(out, f, 42, spill);
       }},
      {"syntastic", [](std::string& out, const FileResult& f, const ReportSpill* spill) {
         syntastic_lines(out, f, spill);
       }},
  };
  for (const auto& [name, render] : formats) {
    SCOPED_TRACE(name);
    // Text already in the buffer must come through too, so both renderings start with the same
    // line and the joined pieces have to contain it once.
    std::string whole = "before\n";
    render(whole, file, nullptr);
    std::vector<std::string> pieces;
    const ReportSpill spill = [&pieces](std::string& text) {
      pieces.push_back(text);
      // The callback has to empty the buffer itself; text left in it would turn up again in a
      // later piece or in the rest.
      text.clear();
    };
    std::string rest = "before\n";
    render(rest, file, &spill);
    // With fewer than two pieces the comparison below would not test any join between them, so the
    // report must be long enough to spill repeatedly.
    ASSERT_GT(pieces.size(), 1u);
    std::string joined;
    for (const std::string& piece : pieces) {
      EXPECT_EQ(piece.back(), '\n');
      joined += piece;
    }
    EXPECT_EQ(joined + rest, whole);
  }
}

}  // namespace
}  // namespace dulko
