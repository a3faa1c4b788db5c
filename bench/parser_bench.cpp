// Parsing speed: a text built by repeating the parser fixtures is tokenised, parsed and
// built into a full tree. Reports bytes per second; the sizes show that time grows
// linearly with the text. The event list is kept per thread up to a cap, so only a
// thread's first parse maps it; the tree's own blocks are mapped afresh by every parse
// beyond a few megabytes, and on a virtual machine the first touch of memory the guest
// never used before costs more again, which the first runs of the largest sizes pay.
#include "parser/parse.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The ok fixtures, joined once; every fixture is a sequence of whole design units, so
// any repetition of them is one valid design file.
const std::string& fixture_text() {
  static const std::string text = [] {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(DULKO_SOURCE_DIR) / "tests/fixtures/parser/ok")) {
      if (e.path().extension() == ".vhd") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::string out;
    for (const fs::path& f : files) {
      std::ifstream in(f, std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      out += ss.str();
      out += '\n';
    }
    return out;
  }();
  return text;
}

std::string text_of_size(std::size_t bytes) {
  const std::string& unit = fixture_text();
  std::string out;
  out.reserve(bytes + unit.size());
  while (out.size() < bytes) out += unit;
  return out;
}

void BM_ParseFullTree(benchmark::State& state) {
  const std::string text = text_of_size(static_cast<std::size_t>(state.range(0)) << 20);
  std::size_t errors = 0;
  for (auto _ : state) {
    treelex::ParseResult result = treelex::parse_source(text);
    errors = result.errors.size();
    benchmark::DoNotOptimize(result.root);
  }
  if (errors != 0) state.SkipWithError("the benchmark text has parse errors");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

BENCHMARK(BM_ParseFullTree)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
// Ten times the 10 MB text: with linear growth its bytes per second match the 10 MB run.
// A few iterations only, each parse of it takes seconds and gigabytes.
BENCHMARK(BM_ParseFullTree)->Name("BM_ParseFullTree100MB")->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
