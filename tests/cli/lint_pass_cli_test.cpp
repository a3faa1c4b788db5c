// The lint pass end to end through the built program: findings at their lines and
// columns in the reports, exit codes with and without --fail_on, rule sections for test
// benches, --lint_configuration, waivers, and a design split over files against the
// same design in one file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "cli_runner.hpp"
#include "sarif_findings.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::Finding;
using testing::read_whole;
using testing::run_dulko;
using testing::sarif_findings;
using testing::TempDir;

const fs::path split_dir = fs::path(DULKO_FIXTURES) / "lint_layer" / "split";
const std::vector<std::string> split_files = {"fifo_ent.vhd", "fifo_pkg.vhd", "fifo_rtl.vhd", "tb_fifo.vhd"};

constexpr const char* cross_file_rules_on = "rule:\n  lint_730: {disable: false}\n  lint_750: {disable: false}\n";

// Copies the split design into `dir` with the given configuration beside it.
void copy_split(const TempDir& dir, const std::string& config) {
  for (const auto& name : split_files) dir.write(name, read_whole(split_dir / name));
  dir.write("combined.vhd", read_whole(split_dir.parent_path() / "combined.vhd"));
  dir.write("dulko.yaml", config);
}


const std::string mode_message =
    "Component 'ram' does not match entity 'ram': it gives a different mode to dout. An instance binds to the "
    "component, so the two disagreeing means the design connects something other than it reads like.";

TEST(LintPassCli, CrossFileFindingsAtTheirPlaces) {
  TempDir dir;
  copy_split(dir, cross_file_rules_on);
  std::vector<std::string> args = {"lint", "--sarif", "out.sarif"};
  args.insert(args.end(), split_files.begin(), split_files.end());
  const CliResult result = run_dulko(args, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  const std::vector<Finding> expected = {
      {"fifo_pkg.vhd", 6, 3, "lint_750", mode_message},
      {"fifo_rtl.vhd", 7, 10, "lint_730", "Signal 'addr' is read but nothing drives it"},
      {"tb_fifo.vhd", 10, 10, "lint_730", "Signal 'done' is read but nothing drives it"},
  };
  EXPECT_EQ(sarif_findings(dir.path() / "out.sarif"), expected);
  EXPECT_NE(result.out.find("lint_730"), std::string::npos) << result.out;
  EXPECT_EQ(result.err.find("need semantic analysis"), std::string::npos) << result.err;

  // --fail_on style ignores the lint findings.
  args.insert(args.begin() + 1, {"--fail_on", "style"});
  EXPECT_EQ(run_dulko(args, {.cwd = dir.path()}).exit_code, 0);
}

TEST(LintPassCli, SplitDesignGivesTheFindingsOfOneFile) {
  TempDir dir;
  copy_split(dir, cross_file_rules_on);
  std::vector<std::string> split_args = {"lint", "--sarif", "split.sarif"};
  split_args.insert(split_args.end(), split_files.begin(), split_files.end());
  run_dulko(split_args, {.cwd = dir.path()});
  run_dulko({"lint", "--sarif", "one.sarif", "combined.vhd"}, {.cwd = dir.path()});
  std::multiset<std::pair<std::string, std::string>> split;
  for (const auto& f : sarif_findings(dir.path() / "split.sarif")) split.emplace(std::get<3>(f), std::get<4>(f));
  std::multiset<std::pair<std::string, std::string>> one;
  for (const auto& f : sarif_findings(dir.path() / "one.sarif")) one.emplace(std::get<3>(f), std::get<4>(f));
  EXPECT_EQ(split.size(), 3u);
  EXPECT_EQ(split, one);
}

TEST(LintPassCli, TestbenchSectionAndDisabledRules) {
  TempDir dir;
  copy_split(dir, std::string(cross_file_rules_on) + "dulko:\n  testbench:\n    rule:\n      lint_730: {disable: true}\n");
  std::vector<std::string> args = {"lint", "--debug", "--sarif", "out.sarif"};
  args.insert(args.end(), split_files.begin(), split_files.end());
  const CliResult result = run_dulko(args, {.cwd = dir.path()});
  std::set<std::string> files;
  for (const auto& f : sarif_findings(dir.path() / "out.sarif")) files.insert(std::get<0>(f) + ":" + std::get<3>(f));
  EXPECT_EQ(files, (std::set<std::string>{"fifo_pkg.vhd:lint_750", "fifo_rtl.vhd:lint_730"}));
  EXPECT_NE(result.err.find("DEBUG: 1 file(s) treated as testbench:\n\tDEBUG:   tb_fifo.vhd (declares an entity with no ports)\n"),
            std::string::npos)
      << result.err;

  // Off by default (advisory): nothing, and the run passes.
  dir.write("dulko.yaml", "{}\n");
  const CliResult quiet = run_dulko({"lint", "--sarif", "quiet.sarif", "fifo_rtl.vhd", "fifo_ent.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(quiet.exit_code, 0) << quiet.err;
  EXPECT_TRUE(sarif_findings(dir.path() / "quiet.sarif").empty());
}

TEST(LintPassCli, LintConfigurationAppliesToTheLintLayerOnly) {
  TempDir dir;
  copy_split(dir, "{}\n");
  dir.write("lint.yaml", "rule: {lint_750: {disable: false, severity: warning}}\n");
  const CliResult result = run_dulko({"--check", "style,lint", "--lint_configuration", "lint.yaml", "--sarif",
                                      "out.sarif", "fifo_pkg.vhd", "fifo_ent.vhd"},
                                     {.cwd = dir.path()});
  const auto found = sarif_findings(dir.path() / "out.sarif");
  std::size_t lint = 0;
  for (const auto& f : found) lint += std::get<3>(f) == "lint_750" ? 1 : 0;
  EXPECT_EQ(lint, 1u);
  // A warning does not fail the run by itself.
  const CliResult only_lint = run_dulko({"lint", "fifo_pkg.vhd", "fifo_ent.vhd", "--lint_configuration", "lint.yaml"},
                                        {.cwd = dir.path()});
  EXPECT_EQ(only_lint.exit_code, 0) << only_lint.err;

  dir.write("bad.yaml", "rule: [\n");
  const CliResult broken = run_dulko({"fifo_ent.vhd", "--lint_configuration", "bad.yaml"}, {.cwd = dir.path()});
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_NE(broken.err.find("ERROR: bad.yaml"), std::string::npos) << broken.err;
}

TEST(LintPassCli, BadRegisterPatternEndsTheRun) {
  TempDir dir;
  dir.write("a.vhd", "entity a is end;\n");
  dir.write("dulko.yaml", "rule: {lint_602: {disable: false, suffixes: ['re:(']}}\n");
  const CliResult result = run_dulko({"lint", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("ERROR: lint_602: `re:(` is not a regular expression: "), std::string::npos) << result.err;
}

TEST(LintPassCli, WaiversAndStandardInput) {
  TempDir dir;
  copy_split(dir, cross_file_rules_on);
  dir.write("waivers.yaml", "waivers:\n  - rule: lint_730\n    files: fifo_rtl.vhd\n");
  const CliResult waived = run_dulko({"lint", "--waivers", "waivers.yaml", "--show_waived", "fifo_rtl.vhd", "fifo_ent.vhd"},
                                     {.cwd = dir.path()});
  EXPECT_EQ(waived.exit_code, 0) << waived.out << waived.err;
  EXPECT_NE(waived.out.find("WAIVED: fifo_rtl.vhd(7)lint_730"), std::string::npos) << waived.out;

  const CliResult piped = run_dulko({"lint", "--stdin", "-of", "syntastic"},
                                    {.cwd = dir.path(), .stdin_text = read_whole(dir.path() / "fifo_rtl.vhd")});
  // Without a design index the instance's unit is unknown, so it may drive anything.
  EXPECT_EQ(piped.exit_code, 0) << piped.out << piped.err;
}

TEST(LintPassCli, BrokenFileDoesNotHideOtherFiles) {
  TempDir dir;
  copy_split(dir, cross_file_rules_on);
  dir.write("broken.vhd", "architecture x of y is\n  signal s : bit;\nbegin\n  z <= s\nend;\n");
  const CliResult result =
      run_dulko({"lint", "--sarif", "out.sarif", "broken.vhd", "fifo_rtl.vhd", "fifo_ent.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("ERROR: broken.vhd:"), std::string::npos) << result.err;
  bool rtl_found = false;
  for (const auto& f : sarif_findings(dir.path() / "out.sarif")) rtl_found |= std::get<0>(f) == "fifo_rtl.vhd";
  EXPECT_TRUE(rtl_found);
}

// A lint run formats nothing: a file in PSL gets its syntax errors, not the
// formatter's message about files it leaves unchanged.
TEST(LintPassCli, SyntaxErrorsOfALintRunAreSyntaxErrors) {
  TempDir dir;
  dir.write("props.vhd", "vunit v (e) {\n  default clock is rising_edge(clk);\n  assert always a |-> b;\n}\n");
  const CliResult result = run_dulko({"lint", "props.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("ERROR: props.vhd: "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(" syntax error(s) (first at "), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("cannot format"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("left unchanged"), std::string::npos) << result.err;
  // The style run still says why it leaves the file alone.
  const CliResult style = run_dulko({"props.vhd"}, {.cwd = dir.path()});
  EXPECT_NE(style.err.find("written in PSL"), std::string::npos) << style.err;
}

// A tree with syntax errors is never linted: no report names a lint rule for the file,
// though the same design without the error has a process that never suspends and a
// division by zero.
TEST(LintPassCli, AFileWithSyntaxErrorsGetsNoLintFindings) {
  const std::string design =
      "entity e is\nend entity e;\narchitecture a of e is\n  signal s : bit;\n  signal n : integer;\nbegin\n"
      "  process\n  begin\n    s <= not s;\n  end process;\n  n <= 4 / 0;\n";
  TempDir dir;
  dir.write("good.vhd", design + "end architecture a;\n");
  dir.write("broken.vhd", design + "  z <= s\nend architecture a;\n");
  const CliResult good = run_dulko({"lint", "--sarif", "good.sarif", "good.vhd"}, {.cwd = dir.path()});
  std::set<std::string> good_rules;
  for (const auto& f : sarif_findings(dir.path() / "good.sarif")) good_rules.insert(std::get<3>(f));
  EXPECT_TRUE(good_rules.contains("lint_770")) << good.out;
  EXPECT_TRUE(good_rules.contains("lint_781")) << good.out;

  const CliResult text = run_dulko({"lint", "broken.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(text.exit_code, 1);
  EXPECT_NE(text.err.find("ERROR: broken.vhd:"), std::string::npos) << text.err;
  EXPECT_EQ(text.out.find("lint_"), std::string::npos) << text.out;
  const CliResult json = run_dulko({"lint", "-of", "json", "broken.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(json.out.find("lint_"), std::string::npos) << json.out;
  run_dulko({"lint", "--sarif", "broken.sarif", "broken.vhd"}, {.cwd = dir.path()});
  for (const auto& f : sarif_findings(dir.path() / "broken.sarif")) {
    EXPECT_FALSE(std::get<3>(f).starts_with("lint_")) << std::get<3>(f) << " " << std::get<4>(f);
  }
}

// The report without its rule-count lines, which say how many rules ran.
std::string without_rule_counts(const std::string& report) {
  std::string out;
  std::size_t pos = 0;
  while (pos < report.size()) {
    std::size_t end = report.find('\n', pos);
    end = end == std::string::npos ? report.size() : end + 1;
    const std::string line = report.substr(pos, end - pos);
    if (!line.starts_with("Total Rules Checked: ")) out += line;
    pos = end;
  }
  return out;
}

// A library map that cannot be read is reported in the set-up's words; the run reports the
// findings it has, as without a map, and then fails: the lint layer it was asked for did
// not run whole.
TEST(LintPassCli, UnreadableLibraryMapIsReportedAndFailsTheRun) {
  TempDir dir;
  copy_split(dir, cross_file_rules_on);
  const std::vector<std::string> args = {"lint", "fifo_rtl.vhd", "fifo_ent.vhd"};
  const CliResult without = run_dulko(args, {.cwd = dir.path()});
  const struct {
    const char* map;
    const char* warning;
  } cases[] = {
      {"[libraries]\nWork.files = ['*.vhd']\n",
       "WARNING: the lint layer did not run: The 'Work' library is not a valid library.\nHint: To use a library "
       "that contains all files, use a common name for all libraries, i.e., 'defaultlib'\n"},
      {"standard = 2008\n[libraries]\n", "WARNING: the lint layer did not run: standard must be a string\n"},
      {"[libraries]\nlib.files = ['\xff.vhd']\n",
       "WARNING: the lint layer did not run: libmap.toml: stream did not contain valid UTF-8\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    dir.write("libmap.toml", c.map);
    const CliResult result = run_dulko(args, {.cwd = dir.path()});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(without_rule_counts(result.out), without_rule_counts(without.out));
    EXPECT_NE(result.err.find(c.warning), std::string::npos) << result.err;
    // Generating a baseline then fails too: the file would lack the lint findings.
    const CliResult generated = run_dulko({"lint", "fifo_rtl.vhd", "--generate_waivers", "w.yaml"}, {.cwd = dir.path()});
    EXPECT_EQ(generated.exit_code, 1) << generated.err;
  }
  // A map that reads says nothing of the kind.
  dir.write("libmap.toml", "[libraries]\nlib.files = ['*.vhd']\n");
  EXPECT_EQ(run_dulko(args, {.cwd = dir.path()}).err.find("did not run:"), std::string::npos);
}

// The rule count of the report covers the layers that ran and follows their settings.
TEST(LintPassCli, TotalRulesCheckedCountsTheRulesOfTheRun) {
  TempDir dir;
  dir.write("a.vhd", "entity a is\n  port (clk : in bit);\nend entity a;\n");
  const auto count = [&](std::vector<std::string> args, const std::string& config) {
    dir.write("dulko.yaml", config);
    args.push_back("a.vhd");
    const CliResult result = run_dulko(args, {.cwd = dir.path()});
    const std::size_t at = result.out.find("Total Rules Checked: ");
    EXPECT_NE(at, std::string::npos) << result.out << result.err;
    return at == std::string::npos ? std::size_t{0} : std::stoul(result.out.substr(at + 21));
  };
  const std::size_t style = count({}, "");
  const std::size_t lint = count({"lint"}, "");
  EXPECT_GT(lint, 0u);
  EXPECT_LT(lint, style);
  EXPECT_EQ(count({"--check", "style,lint"}, ""), style + lint);
  EXPECT_EQ(count({"lint"}, "rule:\n  lint_730: {disable: false}\n"), lint + 1);
  EXPECT_EQ(count({"lint"}, "rule:\n  group:\n    lint: {disable: true}\n"), 0u);
  EXPECT_EQ(count({}, "rule:\n  group:\n    lint: {disable: true}\n"), style);
}

// With threads to spare the analysis runs beside the per-file lints over the documents
// the index pass kept; the report, the notices and the exit code are those of one thread.
TEST(LintPassCli, AnalysisBesideThePerFileLintsGivesTheReportOfOneThread) {
  TempDir dir;
  copy_split(dir, std::string(cross_file_rules_on) + "  lint_001: {disable: false}\n");
  dir.write("incomplete.vhd",
            "entity g is\n  port (a, b : in bit; y : out bit);\nend entity g;\n\n"
            "architecture rtl of g is\nbegin\n  p : process (a)\n  begin\n    y <= a and b;\n  end process p;\n"
            "end architecture rtl;\n");
  std::vector<std::string> files = split_files;
  files.push_back("incomplete.vhd");
  for (const std::vector<std::string> layers : {std::vector<std::string>{"lint"},
                                                std::vector<std::string>{"--check", "style,lint"}}) {
    std::vector<std::string> args = layers;
    args.insert(args.end(), files.begin(), files.end());
    std::vector<std::string> one = args;
    one.insert(one.end(), {"--jobs", "1"});
    std::vector<std::string> four = args;
    four.insert(four.end(), {"--jobs", "4"});
    const CliResult alone = run_dulko(one, {.cwd = dir.path()});
    EXPECT_NE(alone.out.find("lint_730"), std::string::npos) << alone.out;
    EXPECT_NE(alone.out.find("lint_001"), std::string::npos) << alone.out;
    for (int round = 0; round < 3; ++round) {
      const CliResult beside = run_dulko(four, {.cwd = dir.path()});
      EXPECT_EQ(beside.out, alone.out);
      EXPECT_EQ(beside.err, alone.err);
      EXPECT_EQ(beside.exit_code, alone.exit_code);
    }
  }
}

}  // namespace
}  // namespace dulko
