// The unified diff of a fixed file against its input, on about 2 MB of the example designs:
// upper-case keywords and a doubled indent (most lines change, as when a project first
// takes on the formatter), a line inserted every few lines (many small changes), and the
// text against itself with its halves swapped (a long search over lines both texts have).
#include <benchmark/benchmark.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "document/line_diff.hpp"

#include "bench_sources.hpp"

namespace {

const std::string& two_megabytes() {
  static const std::string text = bench_sources::repeated(bench_sources::joined("examples"), 2'000'000);
  return text;
}

// Every line with its leading blanks doubled and its words in upper case.
std::string reindented(const std::string& text) {
  std::string out;
  out.reserve(text.size() * 2);
  bool at_start = true;
  for (const char c : text) {
    if (at_start && c == ' ') {
      out += "  ";
      continue;
    }
    at_start = c == '\n';
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

// A comment line after every seventh line.
std::string with_insertions(const std::string& text) {
  std::string out;
  std::size_t line = 0;
  for (const std::string_view l : dulko::split_lines_keep_ends(text)) {
    out += l;
    if (++line % 7 == 0) out += "-- note " + std::to_string(line) + "\n";
  }
  return out;
}

std::string halves_swapped(const std::string& text) {
  std::size_t middle = text.find('\n', text.size() / 2);
  middle = middle == std::string::npos ? text.size() : middle + 1;
  return text.substr(middle) + text.substr(0, middle);
}

void run(benchmark::State& state, const std::string& changed) {
  const std::string& text = two_megabytes();
  for (auto _ : state) {
    std::string diff = dulko::unified_diff(text, changed, "f.vhd");
    if (diff.empty()) state.SkipWithError("no difference");
    benchmark::DoNotOptimize(diff);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (text.size() + changed.size())));
}

void BM_DiffReformatted(benchmark::State& state) { run(state, reindented(two_megabytes())); }
void BM_DiffManyInsertions(benchmark::State& state) { run(state, with_insertions(two_megabytes())); }
void BM_DiffHalvesSwapped(benchmark::State& state) { run(state, halves_swapped(two_megabytes())); }

}  // namespace

BENCHMARK(BM_DiffReformatted)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DiffManyInsertions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DiffHalvesSwapped)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
