// Costs that must grow about linearly with the input: each benchmark runs on generated
// legal (or deliberately broken) texts of n and 2n units, so the ratio of the two times
// shows how the cost grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/drivers.hpp"
#include "config/config.hpp"
#include "config/rule_settings.hpp"
#include "document/document.hpp"
#include "rules/registry.hpp"
#include "rules/rule_context.hpp"
#include "semantic/facility.hpp"
#include "syntax/subtree.hpp"

namespace {

// One architecture that drives each element of one vector in a statement of its own.
std::string element_drivers(int n) {
  std::string text = "entity e is\nend entity;\narchitecture a of e is\n  signal v : bit_vector(0 to " +
                     std::to_string(n - 1) + ");\nbegin\n";
  for (int i = 0; i < n; ++i) text += "  v(" + std::to_string(i) + ") <= '0';\n";
  return text + "end architecture;\n";
}

void BM_ConcurrentDriversOfOneVector(benchmark::State& state) {
  const dulko::Document doc = dulko::build_document(element_drivers(static_cast<int>(state.range(0))));
  std::vector<treelex::SyntaxNode> architectures;
  treelex::descendants_of_kind(doc.root, treelex::NodeKind::ArchitectureBody, architectures);
  for (auto _ : state) {
    dulko::LintFindings findings;
    // The targets are read per run, as a lint run reads them once per file.
    const dulko::AssignmentTargetTable targets(doc.root);
    dulko::check_concurrent_drivers(doc, "bench.vhd", architectures.front(), targets, findings);
    benchmark::DoNotOptimize(findings.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConcurrentDriversOfOneVector)->Arg(4000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// `n` entity and architecture pairs in one file; `broken` leaves one syntax error in each.
std::string unit_pairs(int n, bool broken) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    const std::string name = "e" + std::to_string(i);
    text += "entity " + name + " is\n  generic (width : natural := 8);\n  port (a : in bit; y : out bit);\nend entity;\n";
    text += "architecture rtl of " + name + " is\nbegin\n  y <= " + (broken ? "" : "a") + ";\nend architecture;\n";
  }
  return text;
}

void BM_AnalysisOfSyntaxErrors(benchmark::State& state) {
  const std::string text = unit_pairs(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    semantic::Project project;
    project.replace_source("bench.vhd", text, "work");
    benchmark::DoNotOptimize(project.analyse().size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AnalysisOfSyntaxErrors)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_DesignUnitsOfOneFile(benchmark::State& state) {
  semantic::Project project;
  project.replace_source("bench.vhd", unit_pairs(static_cast<int>(state.range(0)), false), "work");
  for (auto _ : state) benchmark::DoNotOptimize(project.design_units("work").size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DesignUnitsOfOneFile)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The declared-spelling rules that pair entities with the architectures of the file.
void BM_InterfaceSpellingRules(benchmark::State& state) {
  const dulko::Document doc = dulko::build_document(unit_pairs(static_cast<int>(state.range(0)), false));
  const dulko::Config config;
  std::vector<std::pair<dulko::RuleCheck, dulko::ResolvedRuleSettings>> rules;
  for (const dulko::RuleEntry& entry : dulko::rule_registry()) {
    if (entry.rule_id != "architecture_600" && entry.rule_id != "architecture_601") continue;
    if (auto settings = dulko::resolve_rule_settings(config, entry.rule_id)) rules.emplace_back(entry.check, *settings);
  }
  for (auto _ : state) {
    const auto ctx = dulko::build_rule_context(doc, config, dulko::RuleRunMode::Check);
    std::size_t count = 0;
    for (const auto& [check, settings] : rules) {
      dulko::Violations out;
      check(*ctx, settings, out);
      count += out.size();
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InterfaceSpellingRules)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
