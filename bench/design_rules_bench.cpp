// The per-file design rules of suspension, flow, widths and ranges over 10 MB of VHDL: the
// clean designs of the lint fixtures repeated into one parsed document, and the same text
// as separate files of a few kilobytes each.
#include <benchmark/benchmark.h>

#include "analysis/design/suspension.hpp"
#include "analysis/design/value_ranges.hpp"
#include "analysis/flow/control_flow.hpp"
#include "analysis/width/vector_widths.hpp"
#include "bench_sources.hpp"
#include "document/document.hpp"

namespace {

constexpr std::size_t ten_megabytes = 10u << 20;

std::size_t run_design_rules(const dulko::Document& doc) {
  std::size_t count = 0;
  count += dulko::check_lint_740_741(doc, "bench.vhd").size();
  count += dulko::check_lint_770(doc, "bench.vhd").size();
  count += dulko::check_lint_780_782(doc, "bench.vhd").size();
  count += dulko::check_lint_771_772(doc, "bench.vhd").size();
  return count;
}

void BM_DesignRulesOneDocument(benchmark::State& state) {
  const std::string unit = bench_sources::joined("tests/fixtures/lint/clean");
  const dulko::Document doc = dulko::build_document(bench_sources::repeated(unit, ten_megabytes));
  for (auto _ : state) benchmark::DoNotOptimize(run_design_rules(doc));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.text.size()));
}
BENCHMARK(BM_DesignRulesOneDocument)->Unit(benchmark::kMillisecond);

// One rule group at a time over the one document, to see where the time goes.
template <dulko::LintFindings (*Check)(const dulko::Document&, std::string_view)>
void BM_DesignRuleGroup(benchmark::State& state) {
  const std::string unit = bench_sources::joined("tests/fixtures/lint/clean");
  const dulko::Document doc = dulko::build_document(bench_sources::repeated(unit, ten_megabytes));
  for (auto _ : state) benchmark::DoNotOptimize(Check(doc, "bench.vhd").size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.text.size()));
}
BENCHMARK_TEMPLATE(BM_DesignRuleGroup, dulko::check_lint_740_741)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DesignRuleGroup, dulko::check_lint_770)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DesignRuleGroup, dulko::check_lint_780_782)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DesignRuleGroup, dulko::check_lint_771_772)->Unit(benchmark::kMillisecond);

void BM_DesignRulesManyFiles(benchmark::State& state) {
  const std::vector<std::string> files = bench_sources::vhdl_files("tests/fixtures/lint/clean");
  std::vector<dulko::Document> docs;
  std::size_t bytes = 0;
  while (bytes < ten_megabytes) {
    for (const std::string& text : files) {
      docs.push_back(dulko::build_document(text));
      bytes += text.size();
    }
  }
  for (auto _ : state) {
    std::size_t count = 0;
    for (const dulko::Document& doc : docs) count += run_design_rules(doc);
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DesignRulesManyFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
