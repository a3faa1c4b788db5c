// The analysis a run starts on a thread of its own while its style work is on worker
// processes: the same findings as the analysis the lint pass runs itself, the documents
// it parsed kept for the lint run once parsed, and no start where the lint pass must
// decide alone or where a lint run alone parses on the pool.
#include "run/lint_run.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../cli/cli_runner.hpp"

namespace dulko {
namespace {

using testing::TempDir;

// A process whose sensitivity list misses a signal it reads, which the analysis reports
// with or without a library map.
constexpr const char* incomplete_list =
    "library ieee;\nuse ieee.std_logic_1164.all;\n\n"
    "entity e is\n  port (a, b : in std_logic; y : out std_logic);\nend entity e;\n\n"
    "architecture rtl of e is\nbegin\n  p : process (a)\n  begin\n    y <= a and b;\n  end process p;\n"
    "end architecture rtl;\n";
constexpr const char* clean_unit = "entity f is\nend entity f;\n";

RunState style_and_lint_run(const std::vector<std::filesystem::path>& inputs) {
  RunState run;
  run.inputs = inputs;
  run.layers.style_selected = true;
  run.layers.lint_selected = true;
  return run;
}

TEST(EarlyAnalysis, GivesTheFindingsOfTheAnalysisRunInPlaceAndKeepsTheParsedFiles) {
  TempDir dir;
  const RunState run =
      style_and_lint_run({dir.write("e.vhd", incomplete_list), dir.write("f.vhd", clean_unit), dir.path()});
  std::optional<ProjectAnalysis> early = start_early_analysis(run);
  ASSERT_TRUE(early.has_value());
  // The documents are there once the parse is over, before the findings are asked for.
  early->wait_until_parsed();
  ASSERT_NE(early->document(0), nullptr);
  EXPECT_EQ(early->document(0)->text, incomplete_list);
  auto found = early->take();

  std::vector<AnalysisInput> inputs;
  for (const auto& input : run.inputs) inputs.emplace_back(input, std::nullopt);
  auto expected = ProjectAnalysis::analyse_in_place(inputs, run.config);
  ASSERT_EQ(found.index(), expected.index());
  ASSERT_TRUE(std::holds_alternative<AnalysisFindings>(found)) << std::get<std::string>(found);
  const AnalysisFindings& got = std::get<AnalysisFindings>(found);
  const AnalysisFindings& want = std::get<AnalysisFindings>(expected);
  EXPECT_FALSE(want.findings.empty());
  EXPECT_EQ(got.findings, want.findings);
  EXPECT_EQ(got.available, want.available);
  EXPECT_EQ(got.library_map_found, want.library_map_found);
  EXPECT_EQ(got.unanalysed, want.unanalysed);
  EXPECT_EQ(got.warnings, want.warnings);

  ASSERT_NE(early->document(1), nullptr);
  EXPECT_EQ(early->document(1)->text, clean_unit);
  // A directory cannot be read, so the lint run reads it (and fails) as it would alone.
  EXPECT_EQ(early->document(2), nullptr);
  EXPECT_EQ(early->document(3), nullptr);
}

TEST(EarlyAnalysis, DoesNotStartWhereTheLintPassDecidesAlone) {
  TempDir dir;
  const auto file = dir.write("e.vhd", incomplete_list);
  RunState style_only = style_and_lint_run({file});
  style_only.layers.lint_selected = false;
  EXPECT_FALSE(start_early_analysis(style_only).has_value());

  // Without the style layer the index pass parses the inputs on the pool and keeps them,
  // and the analysis starts from those.
  RunState lint_only = style_and_lint_run({file});
  lint_only.layers.style_selected = false;
  EXPECT_FALSE(start_early_analysis(lint_only).has_value());

  RunState from_stdin = style_and_lint_run({file});
  from_stdin.args.use_stdin = true;
  EXPECT_FALSE(start_early_analysis(from_stdin).has_value());

  // The lint pass reports a configuration that does not load; the early start stays out.
  RunState broken = style_and_lint_run({file});
  broken.args.lint_configuration.push_back(dir.path() / "missing.yaml");
  EXPECT_FALSE(start_early_analysis(broken).has_value());
}

}  // namespace
}  // namespace dulko
