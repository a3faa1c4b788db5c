// The lint fixture runner: renders findings and compares them with the expected file.
#include "lint_fixture_runner.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../rules/rule_fixture_runner.hpp"
#include "../test_files.hpp"

namespace dulko::testing {

namespace fs = std::filesystem;

// Turns the findings of a lint analysis into text and compares that text with the expected file
// beside each case. run_lint_fixtures reads a case and passes it to render_lint_fixture, which
// runs the analysis, gets the finding lines from render_lint_findings and appends "!! " lines for
// broken rules. Those lines are part of the report, so they fail the comparison unless the
// expected file holds them too.
std::string render_lint_findings(const LintFindings& findings, std::string_view path) {
  std::string out;
  for (const LintFinding& f : findings) {
    out += std::to_string(f.line) + ":" + std::to_string(f.column) + " " + std::string(f.rule) + " " + f.message + "\n";
    for (const LintRelated& r : f.related) {
      out += "  related " + std::to_string(r.line) + ":" + std::to_string(r.column) + " " + r.message;
      if (r.file != path) out += " in " + r.file;
      out += "\n";
    }
  }
  return out;
}

std::string render_lint_fixture(std::string_view vhdl, const LintAnalysis& analysis) {
  constexpr std::string_view path = "case.vhd";
  const Document doc = build_document(std::string(vhdl));
  const LintFindings findings = analysis(doc, path);
  std::string report = render_lint_findings(findings, path);
  for (const LintFinding& f : findings) {
    if (f.file != path) report += "!! a finding names the file " + f.file + "\n";
    if (!f.rule.starts_with("lint_")) report += "!! a finding has the rule " + std::string(f.rule) + "\n";
  }
  // Starting at 1 leaves an empty or single-entry list without a pair to compare. Equal positions
  // pass: 3:5 after 3:5 is in order, 3:2 after 3:5 is not.
  for (std::size_t i = 1; i < findings.size(); ++i) {
    const LintFinding& a = findings[i - 1];
    const LintFinding& b = findings[i];
    if (a.line > b.line || (a.line == b.line && a.column > b.column)) {
      report += "!! findings are not in position order\n";
      break;
    }
  }
  const Document again = build_document(std::string(vhdl));
  if (analysis(again, path) != findings) report += "!! a second run gives other findings\n";
  return report;
}

std::size_t run_lint_fixtures(const fs::path& dir, const LintAnalysis& analysis) {
  const bool update = fixture_mode_from_environment() == FixtureMode::Update;
  const auto cases = find_fixture_cases(dir);
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.vhdl.string());
    const std::string vhdl = read_file(c.vhdl);
    const std::string actual = render_lint_fixture(vhdl, analysis);
    if (update) {
      // Binary mode keeps the "\n" line ends as rendered on every platform.
      std::ofstream(c.expected, std::ios::binary) << actual;
      continue;
    }
    if (!fs::exists(c.expected)) {
      ADD_FAILURE() << "no expected file " << c.expected << " (run with DULKO_UPDATE_FIXTURES=1)";
      continue;
    }
    EXPECT_EQ(read_file(c.expected), actual);
  }
  // The count lets a caller demand a minimum; a directory without cases would otherwise pass
  // unnoticed.
  return cases.size();
}

}  // namespace dulko::testing
