// What a style run does with its findings once the rules have run, over the findings of
// a 2 MB text made by repeating the example designs: ordering them, turning them into
// lines and columns, and writing the text report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/console_report.hpp"
#include "config/config.hpp"
#include "document/document.hpp"
#include "rules/engine.hpp"
#include "rules/off_on_markers.hpp"
#include "rules/registry.hpp"
#include "rules/rule_context.hpp"
#include "service/diagnostic.hpp"

#include "bench_sources.hpp"

namespace {

struct Findings {
  dulko::Document document;
  // In the order the rules produce them: grouped by rule, each group in text order.
  dulko::Violations by_rule;
  dulko::FileResult result;
};

const Findings& findings() {
  static const Findings f = [] {
    Findings out;
    out.document = dulko::build_document(bench_sources::repeated(bench_sources::joined("examples"), 2'000'000));
    const dulko::Config config;
    const auto ctx = dulko::build_rule_context(out.document, config, dulko::RuleRunMode::Check);
    out.by_rule = dulko::run_rule_table(*ctx);
    std::stable_sort(out.by_rule.begin(), out.by_rule.end(),
                     [](const dulko::Violation& a, const dulko::Violation& b) { return a.rule_id < b.rule_id; });
    out.result.name = "examples.vhd";
    for (const dulko::Violation& v : out.by_rule) out.result.violations.push_back(dulko::build_diagnostic(out.document, v));
    return out;
  }();
  return f;
}

void BM_SortViolations(benchmark::State& state) {
  const Findings& f = findings();
  for (auto _ : state) {
    state.PauseTiming();
    dulko::Violations copy = f.by_rule;
    state.ResumeTiming();
    dulko::sort_violations(copy);
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["findings"] = static_cast<double>(f.by_rule.size());
}

void BM_BuildDiagnostics(benchmark::State& state) {
  const Findings& f = findings();
  for (auto _ : state) {
    std::vector<dulko::RunFinding> out;
    out.reserve(f.by_rule.size());
    for (const dulko::Violation& v : f.by_rule) out.push_back(dulko::build_diagnostic(f.document, v));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["findings"] = static_cast<double>(f.by_rule.size());
}

void BM_RenderTextReport(benchmark::State& state) {
  const Findings& f = findings();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string report;
    dulko::render_text_report(report, f.result, dulko::rule_registry().size());
    bytes = report.size();
    benchmark::DoNotOptimize(report.data());
  }
  state.counters["findings"] = static_cast<double>(f.result.violations.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

}  // namespace

BENCHMARK(BM_SortViolations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDiagnostics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTextReport)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
