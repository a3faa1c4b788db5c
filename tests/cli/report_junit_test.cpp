// The JUnit report: text against a golden file, escaping and dropped characters, host
// name and timestamp rules, and validation by xmllint against a JUnit schema.
#include "cli/report_junit.hpp"

#include <gtest/gtest.h>

#include "report_test_support.hpp"

namespace dulko {
namespace {

using namespace report_test;
using std::chrono::system_clock;

// Tests the JUnit renderer together with xml_escape, junit_host_name and junit_timestamp. The
// tests that compare text pass the host name and time in, which keeps the result the same on every
// machine. The last test leaves both out, so the values the renderer finds for itself also go
// through the schema check.
TEST(ReportJunit, MatchesGoldenText) {
  const auto results = sample_results();
  expect_golden("sample.junit.xml", render_junit_report(results, "build-host", "2026-03-04T05:06:07"));
}

TEST(ReportJunit, EmptyRunHasNoTestCase) {
  EXPECT_EQ(render_junit_report({}, "h", "1970-01-01T00:00:00"),
            "<?xml version=\"1.0\" ?>\n"
            "<testsuite errors=\"0\" hostname=\"h\" failures=\"0\" timestamp=\"1970-01-01T00:00:00\" tests=\"0\" "
            "time=\"0\" name=\"kedron-rulebook\">\n"
            "  <properties>\n  </properties>\n  <system-out>\n  </system-out>\n  <system-err>\n  </system-err>\n"
            "</testsuite>\n");
}

TEST(ReportJunit, CleanFileHasNoFailureBlock) {
  FileResult clean;
  clean.name = "a\"b.vhd";
  const std::string text = render_junit_report(std::span(&clean, 1), "h", "t");
  EXPECT_NE(text.find("failures=\"0\""), std::string::npos);
  EXPECT_NE(text.find("  <testcase name=\"a&quot;b.vhd\" time=\"0\">\n  </testcase>\n"), std::string::npos) << text;
}

TEST(ReportJunit, FailureLinesByRule) {
  FileResult file;
  file.name = "a.vhd";
  file.violations = {finding("port_007", 3, 1, "warning", "p"), finding("case_001", 9, 1, "error", "c & <d>")};
  const std::string text = render_junit_report(std::span(&file, 1), "h", "t");
  EXPECT_NE(text.find("    <failure type=\"Failure\">\n      case_001: 9 : c &amp; &lt;d&gt;\n      port_007: 3 : p\n"
                      "    </failure>\n"),
            std::string::npos)
      << text;
}

TEST(ReportJunit, XmlEscape) {
  // Text that already looks escaped is escaped again, and an apostrophe stays as it is. Control
  // characters other than tab, line feed and carriage return are dropped, as are U+FFFE and
  // U+FFFF, while each broken UTF-8 byte becomes U+FFFD. The NUL row gives its length, 13, because
  // a plain literal would end at the NUL; its literal is split after \x07 because the e of "esc"
  // would be read as another hex digit.
  const std::pair<std::string, std::string> rows[] = {
      {"a & b", "a &amp; b"},
      {"&amp;", "&amp;amp;"},
      {"<x>\"'", "&lt;x&gt;&quot;'"},
      {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},
      {std::string("nul\0bell\x07" "esc\x1b", 13), "nulbellesc"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
      {"bad \xff\xfe!", "bad \xef\xbf\xbd\xef\xbf\xbd!"},
      {"nonchar \xef\xbf\xbe\xef\xbf\xbf.", "nonchar ."},
  };
  for (const auto& [input, expected] : rows) {
    SCOPED_TRACE(input);
    EXPECT_EQ(xml_escape(input), expected);
  }
}

TEST(ReportJunit, HostName) {
  using Opt = std::optional<std::string_view>;
  struct Row {
    Opt hostname, computername, file;
    std::string expected;
  };
  // The sources are tried from left to right. A host name that is set but blank ends the search
  // with localhost, whereas one that is not valid UTF-8 is passed over for the next source.
  // Trimming also covers the no-break space and the ideographic space.
  const Row rows[] = {
      {"ci-01", "win", "file", "ci-01"},
      {"  ci-01 \t", std::nullopt, std::nullopt, "ci-01"},
      {"   ", "win", "file", "localhost"},
      {"", "win", "file", "localhost"},
      {std::nullopt, " win ", "file", "win"},
      {"\xff", "win", "file", "win"},
      {std::nullopt, std::nullopt, "box\n", "box"},
      {std::nullopt, std::nullopt, "\xc2\xa0h\xe3\x80\x80", "h"},
      {std::nullopt, std::nullopt, "\xff", "localhost"},
      {std::nullopt, std::nullopt, std::nullopt, "localhost"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(junit_host_name(row.hostname, row.computername, row.file), row.expected);
  }
}

TEST(ReportJunit, Timestamp) {
  EXPECT_EQ(junit_timestamp(system_clock::time_point{}), "1970-01-01T00:00:00");
  // Times before 1970 are held at the epoch.
  EXPECT_EQ(junit_timestamp(system_clock::time_point{std::chrono::seconds(-5)}), "1970-01-01T00:00:00");
  // The 999 milliseconds are cut off, not rounded up into the next day. The row below lies one day
  // and one second later, past February 29, since 2000 is a leap year.
  EXPECT_EQ(junit_timestamp(system_clock::time_point{std::chrono::seconds(951782399)} + std::chrono::milliseconds(999)),
            "2000-02-28T23:59:59");
  EXPECT_EQ(junit_timestamp(system_clock::time_point{std::chrono::seconds(951868800)}), "2000-03-01T00:00:00");
}

TEST(ReportJunit, XmllintValidatesAgainstSchema) {
  if (!have_tool("xmllint")) {
    GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
  }
  const auto dir = scratch_dir("junit_xmllint");
  auto results = sample_results();
  // Markup in the rule id, and a NUL, a control byte and a broken UTF-8 byte in the message, would
  // each make the XML malformed if written raw.
  results[0].violations.push_back(finding("x<y>", 1, 1, "error", std::string("nul\0 \x02 \xff end", 11)));
  results.push_back(FileResult{"odd <&> \"name\"\x03.vhd", {}, std::nullopt, std::nullopt});
  write_file(dir / "report.xml", render_junit_report(results) + "\n");
  const auto run = run_command("xmllint --noout --schema " +
                               shell_quote(std::filesystem::path(DULKO_FIXTURES) / "reports" / "junit.xsd") + " " +
                               shell_quote(dir / "report.xml"));
  EXPECT_EQ(run.status, 0) << run.output;
  const auto count = run_command("xmllint --xpath 'count(//testcase)' " + shell_quote(dir / "report.xml"));
  // Three sample files and the one added above make 4. The substr drops the trailing line feed; on
  // empty output npos + 1 wraps to 0 and gives an empty string, so the comparison fails cleanly.
  EXPECT_EQ(count.output.substr(0, count.output.find_last_not_of("\n") + 1), "4");
}

}  // namespace
}  // namespace dulko
