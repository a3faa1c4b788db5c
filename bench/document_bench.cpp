// Building a document of 100,000 lines and its nodes-by-kind index.
#include <benchmark/benchmark.h>

#include <string>

#include "document/document.hpp"
#include "document/node_index.hpp"

namespace {

// Design units of 20 lines each, repeated to the wanted number of lines.
std::string make_source(std::size_t lines) {
  // The capital N is a placeholder for the unit number. It occurs three times, all in `counter_N`,
  // and nowhere else in the template, so text added here must not contain another one.
  const char* unit =
      "library ieee;\n"
      "use ieee.std_logic_1164.all;\n"
      "entity counter_N is\n"
      "  generic (width : natural := 8);\n"
      "  port (clk : in std_logic; -- clock\n"
      "        rst : in std_logic;\n"
      "        q   : out std_logic_vector(width - 1 downto 0));\n"
      "end entity counter_N;\n"
      "architecture rtl of counter_N is\n"
      "  signal count : unsigned(width - 1 downto 0) := (others => '0');\n"
      "begin\n"
      "  tick : process (clk) is\n"
      "  begin\n"
      "    if rising_edge(clk) then\n"
      "      if rst = '1' then count <= (others => '0');\n"
      "      else count <= count + 1; end if;\n"
      "    end if;\n"
      "  end process tick;\n"
      "  q <= std_logic_vector(count);\n"
      "end architecture rtl;\n";
  std::string text;
  // Room for 40 bytes a line is only an estimate to limit regrowth; the text comes out the same if
  // it is wrong.
  text.reserve(lines * 40);
  std::size_t n = 0;
  // The step must equal the template's line count. Whole units are added, so 100,000 lines give
  // 5,000 units, `counter_0` to `counter_4999`, while 30 lines would give 40.
  for (std::size_t count = 0; count < lines; count += 20) {
    std::string u(unit);
    const std::string name = std::to_string(n++);
    // The search goes on after the digits just written, so each placeholder is visited once.
    for (std::size_t at = u.find('N'); at != std::string::npos; at = u.find('N', at + name.size())) {
      u.replace(at, 1, name);
    }
    text += u;
  }
  return text;
}

void BM_BuildDocumentAndIndex(benchmark::State& state) {
  const std::string source = make_source(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // Declared before the index, so it is destroyed after it, and the nodes the index was built
    // from outlive it. Both destructions fall inside the timed loop.
    dulko::Document doc = dulko::build_document(source);
    dulko::NodeKindIndex index(doc.root);
    benchmark::DoNotOptimize(index.size());
    // Asking for the line starts inside the loop counts whatever work that call does.
    benchmark::DoNotOptimize(doc.line_starts().size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_BuildDocumentAndIndex)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same text without the index or the line starts; the gap between this time and that of
// `BM_BuildDocumentAndIndex` shows what those two add.
void BM_BuildDocument(benchmark::State& state) {
  const std::string source = make_source(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    dulko::Document doc = dulko::build_document(source);
    benchmark::DoNotOptimize(doc.tokens.size());
  }
}
BENCHMARK(BM_BuildDocument)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NodeIndex(benchmark::State& state) {
  // Built once before the loop, which leaves only the index to be timed.
  const dulko::Document doc = dulko::build_document(make_source(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    dulko::NodeKindIndex index(doc.root);
    benchmark::DoNotOptimize(index.size());
  }
}
BENCHMARK(BM_NodeIndex)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
