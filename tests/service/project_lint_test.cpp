// A batch's lint findings reach the first result named by their file, under that file's
// rule section; without a library map the enabled findings of rules that need one are
// held back and counted; an analysis that did not run adds nothing and reorders nothing.
#include "service/project_lint.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../test_files.hpp"
#include "catalogue/lint_catalogue.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

fs::path lint_scratch(const std::string& name) { return dulko::testing::scratch_folder("project_lint_scratch", name); }

// The testbench section disables lint_100, the rtl section (the rest) keeps it.
Config bench_disables_lint_100(const std::string& name) {
  const fs::path file = lint_scratch(name) / "lint.yaml";
  dulko::testing::write_text_file(file, "dulko:\n  testbench:\n    rule:\n      lint_100: {disable: true}\n");
  const std::vector<fs::path> files{file};
  auto loaded = load_config_files(files);
  EXPECT_TRUE(std::holds_alternative<Config>(loaded));
  return std::move(std::get<Config>(loaded));
}

LintFinding finding(std::string file, std::string_view rule, std::uint64_t line) {
  LintFinding f;
  f.file = std::move(file);
  f.rule = rule;
  f.line = line;
  f.column = 1;
  f.message = std::string(rule) + " at " + std::to_string(line);
  return f;
}

RunFinding run_finding(std::string_view rule, std::uint64_t line) {
  RunFinding f;
  f.rule = std::string(rule);
  f.severity = "error";
  f.message = "own";
  f.line = line;
  f.column = 1;
  return f;
}

std::vector<FileResult> results_named(const std::vector<std::string>& names) {
  std::vector<FileResult> results(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) results[i].name = names[i];
  return results;
}

std::vector<std::string> rules_and_lines(const FileResult& result) {
  std::vector<std::string> out;
  for (const RunFinding& f : result.violations) out.push_back(std::string(f.rule.view()) + ":" + std::to_string(f.line));
  return out;
}

// The per-file lints of a.vhd (one finding) and of tb.vhd, a test bench.
std::vector<PerFile> file_lints() {
  std::vector<PerFile> files(2);
  files[0].found.emplace_back("a.vhd", run_finding("lint_730", 5));
  files[1].kind.emplace("tb.vhd", "declares an entity with no ports");
  return files;
}

TEST(ProjectLintFindings, AttachesEachFindingUnderItsFilesSection) {
  const Config config = bench_disables_lint_100("sections");
  std::vector<FileResult> results = results_named({"a.vhd", "tb.vhd", "a.vhd"});
  ProjectLintFindings found(config, results, false);
  std::vector<PerFile> files = file_lints();
  found.add_file_lints(files);
  ASSERT_EQ(found.testbenches().size(), 1u);
  EXPECT_EQ(found.testbenches().begin()->first, fs::path("tb.vhd"));

  AnalysisFindings analysis;
  analysis.available = true;
  analysis.library_map_found = true;
  analysis.findings = {finding("a.vhd", "lint_100", 7), finding("a.vhd", "lint_101", 2), finding("tb.vhd", "lint_100", 3),
                       finding("tb.vhd", "lint_101", 4), finding("other.vhd", "lint_003", 1)};
  const ProjectAnalysisSummary summary = found.add_analysis(analysis);
  EXPECT_FALSE(summary.error);
  EXPECT_EQ(summary.held_back, 0u);
  // Ordered by position with the per-file lints' findings; the second result of a path
  // gets nothing, and a file without a result drops its findings.
  EXPECT_EQ(rules_and_lines(results[0]), (std::vector<std::string>{"lint_101:2", "lint_730:5", "lint_100:7"}));
  EXPECT_EQ(rules_and_lines(results[1]), std::vector<std::string>{"lint_101:4"});
  EXPECT_TRUE(results[2].violations.empty());
}

TEST(ProjectLintFindings, WithoutALibraryMapHoldsBackTheEnabledFindingsThatNeedOne) {
  const Config config = bench_disables_lint_100("held_back");
  std::vector<FileResult> results = results_named({"a.vhd", "tb.vhd"});
  ProjectLintFindings found(config, results, false);
  std::vector<PerFile> files = file_lints();
  found.add_file_lints(files);
  AnalysisFindings analysis;
  analysis.findings = {finding("a.vhd", "lint_003", 1), finding("a.vhd", "lint_100", 2), finding("tb.vhd", "lint_100", 3),
                       finding("tb.vhd", "lint_101", 4)};
  analysis.warnings = {"cache not written"};
  analysis.unanalysed = {"gone.vhd"};
  const ProjectAnalysisSummary summary = found.add_analysis(analysis);
  // tb.vhd's lint_100 is disabled, so it is dropped without being counted.
  EXPECT_EQ(summary.held_back, 2u);
  EXPECT_EQ(rules_and_lines(results[0]), (std::vector<std::string>{"lint_003:1", "lint_730:5"}));
  EXPECT_TRUE(results[1].violations.empty());
  std::size_t needing = 0;
  for (const LintCatalogueRow& row : lint_rules()) needing += row.needs_library_map ? 1 : 0;
  EXPECT_EQ(summary.rules_needing_map, needing);
  EXPECT_EQ(summary.rule_total, lint_rules().size());
  EXPECT_EQ(summary.warnings, std::vector<std::string>{"cache not written"});
  EXPECT_EQ(summary.unanalysed, std::vector<std::string>{"gone.vhd"});
}

TEST(ProjectLintFindings, AnAnalysisThatDidNotRunAddsAndReordersNothing) {
  const Config config = bench_disables_lint_100("not_run");
  std::vector<FileResult> results = results_named({"a.vhd"});
  results[0].violations.push_back(run_finding("signal_004", 9));
  ProjectLintFindings found(config, results, false);
  std::vector<PerFile> files = file_lints();
  found.add_file_lints(files);
  const ProjectAnalysisSummary failed = found.add_analysis(std::string("no project"));
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(*failed.error, "no project");
  EXPECT_EQ(rules_and_lines(results[0]), (std::vector<std::string>{"signal_004:9", "lint_730:5"}));

  // The facility's rules count only when it ran, and those needing a map only with one.
  std::vector<FileResult> other = results_named({"a.vhd"});
  AnalysisFindings unmapped;
  AnalysisFindings mapped;
  mapped.library_map_found = true;
  const std::size_t without_map = ProjectLintFindings(config, other, false).add_analysis(unmapped).rules_checked;
  const std::size_t with_map = ProjectLintFindings(config, other, false).add_analysis(mapped).rules_checked;
  EXPECT_LT(failed.rules_checked, without_map);
  EXPECT_LT(without_map, with_map);
}

TEST(ProjectLintFindings, StandardInputTakesEveryFinding) {
  const Config config = bench_disables_lint_100("stdin");
  std::vector<FileResult> results = results_named({"stdin"});
  ProjectLintFindings found(config, results, true);
  AnalysisFindings analysis;
  analysis.library_map_found = true;
  analysis.findings = {finding("stdin.vhd", "lint_100", 2), finding("elsewhere.vhd", "lint_101", 1)};
  found.add_analysis(analysis);
  EXPECT_EQ(rules_and_lines(results[0]), (std::vector<std::string>{"lint_101:1", "lint_100:2"}));
}

TEST(ProjectLint, LibraryMapIsCoveredWhenEveryFileItNamesIsAnInput) {
  const fs::path dir = lint_scratch("covered");
  dulko::testing::write_text_file(dir / "a.vhd", "entity a is end;\n");
  dulko::testing::write_text_file(dir / "b.vhd", "entity b is end;\n");
  const FileLibraries table{{fs::canonical(dir / "a.vhd"), {"work"}}, {fs::canonical(dir / "b.vhd"), {"work"}}};
  EXPECT_FALSE(library_map_covered({}, {dir / "a.vhd"}));
  EXPECT_FALSE(library_map_covered(table, {dir / "a.vhd"}));
  // Inputs are compared by their canonical paths.
  EXPECT_TRUE(library_map_covered(table, {dir / "." / "a.vhd", dir / "b.vhd", dir / "c.vhd"}));
}

}  // namespace
}  // namespace dulko
