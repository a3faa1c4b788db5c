// Parsing real code: every `.vhd` file below a directory (DULKO_PARSE_FILES, by default
// the shared corpus beside the source tree), or the files listed one a line in
// DULKO_PARSE_LIST, is read once, then each iteration parses all of them into full trees,
// one after another. Reports bytes and lines per second. BM_ParseCorpusOnce parses them
// exactly once, for instruction counts under callgrind (collect inside `parse_source`
// only); bench/run_parse_vs_ghdl.sh runs both next to the reference analyser's import of
// the same files.
#include "parser/parse.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path corpus_dir() {
  if (const char* dir = std::getenv("DULKO_PARSE_FILES"); dir != nullptr && *dir != '\0') return dir;
  return fs::path(DULKO_SOURCE_DIR) / ".." / "shared" / "corpus";
}

struct Corpus {
  std::vector<std::string> texts;
  std::size_t bytes = 0;
  std::size_t lines = 0;
};

const Corpus& corpus() {
  static const Corpus files = [] {
    Corpus c;
    std::vector<fs::path> paths;
    if (const char* list = std::getenv("DULKO_PARSE_LIST"); list != nullptr && *list != '\0') {
      std::ifstream in(list);
      for (std::string line; std::getline(in, line);) {
        if (!line.empty()) paths.emplace_back(line);
      }
    } else {
      std::error_code error;
      for (fs::recursive_directory_iterator it(corpus_dir(), error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".vhd") paths.push_back(it->path());
      }
      std::sort(paths.begin(), paths.end());
    }
    for (const fs::path& path : paths) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      c.texts.push_back(std::move(bytes).str());
      c.bytes += c.texts.back().size();
      c.lines += static_cast<std::size_t>(std::count(c.texts.back().begin(), c.texts.back().end(), '\n'));
    }
    return c;
  }();
  return files;
}

// The corpus, or null with the benchmark skipped when there is none.
const Corpus* corpus_or_skip(benchmark::State& state) {
  const Corpus& files = corpus();
  if (files.texts.empty()) {
    state.SkipWithError("no .vhd files found; set DULKO_PARSE_FILES to a directory of VHDL files");
    return nullptr;
  }
  return &files;
}

void parse_each(const Corpus& files) {
  for (const std::string& text : files.texts) {
    treelex::ParseResult result = treelex::parse_source(text);
    benchmark::DoNotOptimize(result.root);
  }
}

void BM_ParseCorpusFiles(benchmark::State& state) {
  const Corpus* found = corpus_or_skip(state);
  if (found == nullptr) return;
  const Corpus& files = *found;
  for (auto _ : state) parse_each(files);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bytes));
  state.counters["files"] = static_cast<double>(files.texts.size());
  state.counters["lines"] = static_cast<double>(files.lines);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(files.lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseCorpusFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ParseCorpusOnce(benchmark::State& state) {
  const Corpus* found = corpus_or_skip(state);
  if (found == nullptr) return;
  const Corpus& files = *found;
  for (auto _ : state) parse_each(files);
  state.counters["files"] = static_cast<double>(files.texts.size());
  state.counters["lines"] = static_cast<double>(files.lines);
}
BENCHMARK(BM_ParseCorpusOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
