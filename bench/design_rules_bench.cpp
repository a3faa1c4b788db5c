// The per-file design rules of suspension, flow, widths and ranges over 10 MB of VHDL: the
// clean designs of the lint fixtures repeated into one parsed document, and the same text
// as separate files of a few kilobytes each. Each run builds the file's shared index once
// and runs every rule over it, as the lint driver does.
#include <benchmark/benchmark.h>

#include "analysis/design/file_syntax_index.hpp"
#include "analysis/design/suspension.hpp"
#include "analysis/design/value_ranges.hpp"
#include "analysis/flow/control_flow.hpp"
#include "analysis/width/vector_widths.hpp"
#include "bench_sources.hpp"
#include "document/document.hpp"

namespace {

constexpr std::size_t ten_megabytes = 10u << 20;

std::size_t run_design_rules(const dulko::Document& doc) {
  const dulko::FileSyntaxIndex index(doc);
  std::size_t count = 0;
  count += dulko::check_lint_740_741_indexed(index, "bench.vhd").size();
  count += dulko::check_lint_770_indexed(index, "bench.vhd").size();
  count += dulko::check_lint_780_782_indexed(index, "bench.vhd").size();
  count += dulko::check_lint_771_772_indexed(index, "bench.vhd").size();
  return count;
}

const dulko::Document& one_document() {
  static const dulko::Document doc = dulko::build_document(
      bench_sources::repeated(bench_sources::joined("tests/fixtures/lint/clean"), ten_megabytes));
  return doc;
}

void BM_DesignRulesOneDocument(benchmark::State& state) {
  const dulko::Document& doc = one_document();
  for (auto _ : state) benchmark::DoNotOptimize(run_design_rules(doc));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.text.size()));
}
BENCHMARK(BM_DesignRulesOneDocument)->Unit(benchmark::kMillisecond);

// The index alone, and one rule group at a time over a prepared index, to see where the
// time goes.
void BM_DesignRuleIndex(benchmark::State& state) {
  const dulko::Document& doc = one_document();
  for (auto _ : state) {
    const dulko::FileSyntaxIndex index(doc);
    benchmark::DoNotOptimize(index.nodes(treelex::NodeKind::Name).size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.text.size()));
}
BENCHMARK(BM_DesignRuleIndex)->Unit(benchmark::kMillisecond);

template <dulko::LintFindings (*Check)(const dulko::FileSyntaxIndex&, std::string_view)>
void BM_DesignRuleGroup(benchmark::State& state) {
  const dulko::Document& doc = one_document();
  const dulko::FileSyntaxIndex index(doc);
  for (auto _ : state) benchmark::DoNotOptimize(Check(index, "bench.vhd").size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.text.size()));
}
BENCHMARK_TEMPLATE(BM_DesignRuleGroup, dulko::check_lint_740_741_indexed)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DesignRuleGroup, dulko::check_lint_770_indexed)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DesignRuleGroup, dulko::check_lint_780_782_indexed)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DesignRuleGroup, dulko::check_lint_771_772_indexed)->Unit(benchmark::kMillisecond);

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
