// Formatter throughput on a 10 MB text made by repeating the example designs: the whole
// pipeline (layout, printing, re-parse and verification), and the layout and print alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "doc/printer.hpp"
#include "format/formatter_state.hpp"
#include "format/format_document.hpp"

#include "bench_sources.hpp"

namespace {

const std::string& ten_megabytes() {
  static const std::string text = [] {
    return bench_sources::repeated(bench_sources::joined("examples"), 10'000'000);
  }();
  return text;
}

void BM_FormatDocument(benchmark::State& state) {
  const dulko::Document document = dulko::build_document(ten_megabytes());
  const dulko::FormatSettings settings = dulko::default_format_settings();
  for (auto _ : state) {
    dulko::FormatResult result = dulko::format_document(document, settings);
    if (!std::holds_alternative<std::string>(result)) state.SkipWithError("formatting failed");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ten_megabytes().size()));
}

void BM_LayoutAndPrint(benchmark::State& state) {
  const dulko::Document document = dulko::build_document(ten_megabytes());
  const dulko::FormatSettings settings = dulko::default_format_settings();
  for (auto _ : state) {
    dulko::FormatterState fs;
    dulko::prepare_formatter_state(fs, document, settings);
    fs.doc.root = dulko::format_node(fs, document.root);
    dulko::propagate_breaks(fs.doc);
    std::string printed = dulko::print_doc(fs.doc, settings, fs.next_group_id);
    benchmark::DoNotOptimize(printed);
    // Pieces and list entries per token: what the printer and the break pass walk.
    const auto tokens = static_cast<double>(document.tokens.size());
    state.counters["pieces_per_token"] = static_cast<double>(fs.doc.nodes.size()) / tokens;
    state.counters["entries_per_token"] = static_cast<double>(fs.doc.children.size()) / tokens;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ten_megabytes().size()));
}

}  // namespace

BENCHMARK(BM_FormatDocument)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayoutAndPrint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
