// Formatter throughput on a 10 MB text made by repeating the example designs: the whole
// pipeline (layout, printing, re-parse and verification), and the layout and print alone;
// and the pipeline on a text of long aggregates and port maps, which are parenthesised
// sequences item by item.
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

// A package of constant tables, each row an aggregate of fields, and an architecture of
// instances with long port maps: about 1 MB.
const std::string& sequences() {
  static const std::string text = [] {
    std::string out = "package tables is\n  type row_t is array (0 to 7) of integer;\n  type table_t is array (natural range <>) of row_t;\n";
    for (int t = 0; t < 40; ++t) {
      out += "  constant table_" + std::to_string(t) + " : table_t := (\n";
      for (int r = 0; r < 100; ++r) {
        out += "    (" + std::to_string(r) + ", 16#1F#, 2, 3, " + std::to_string(t) + ", 5, 6, 7)";
        out += r + 1 < 100 ? ",\n" : "\n";
      }
      out += "  );\n";
    }
    out += "end package;\narchitecture a of e is\nbegin\n";
    for (int i = 0; i < 400; ++i) {
      out += "  u" + std::to_string(i) + " : entity work.cell generic map (width => 8, depth => 16) port map (";
      out += "clk_i => clk, rst_i => rst, data_i => bus_in(7 downto 0), valid_i => valid(" + std::to_string(i % 8) +
             "), data_o => bus_out(" + std::to_string(i) + "), ready_o => open);\n";
    }
    out += "end architecture;\n";
    return out;
  }();
  return text;
}

void BM_FormatSequences(benchmark::State& state) {
  const dulko::Document document = dulko::build_document(sequences());
  const dulko::FormatSettings settings = dulko::default_format_settings();
  for (auto _ : state) {
    dulko::FormatResult result = dulko::format_document(document, settings);
    if (!std::holds_alternative<std::string>(result)) state.SkipWithError("formatting failed");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sequences().size()));
}

}  // namespace

BENCHMARK(BM_FormatDocument)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayoutAndPrint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FormatSequences)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
