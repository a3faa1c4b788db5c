// The analysis model: the built-in libraries and clean designs analyse without a finding.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

namespace semantic {
namespace {

std::string describe(const std::vector<Diagnostic>& diagnostics) {
  std::string out;
  for (const Diagnostic& d : diagnostics) {
    out += d.range.file.filename().string() + ":" + std::to_string(d.range.start.line + 1) + ":" +
           std::to_string(d.range.start.character + 1) + ": " + std::string(code_name(d.code)) +
           ": " + d.message + "\n";
  }
  return out;
}

TEST(AnalysisModel, BuiltInLibrariesAnalyseWithoutFindings) {
  Project project = testing::std_project();
  const std::vector<Diagnostic> diagnostics = project.analyse();
  EXPECT_EQ(describe(diagnostics), "");
  const AnalysisStatistics statistics = project.statistics();
  EXPECT_GT(statistics.design_units, 20u);
  EXPECT_GT(statistics.resolved_names, 1000u);
}

}  // namespace
}  // namespace semantic
