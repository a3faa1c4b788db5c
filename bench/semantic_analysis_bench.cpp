// Analysis speed: the clean designs of the analysis fixtures, copied into libraries of
// their own until they make about 100,000 lines, plus the built-in standard libraries.
// `Analyse` measures the analysis of the parsed project; `ParseAndAnalyse` adds the parse
// of every source. Both run on one thread.
#include "semantic/facility.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text stays in memory, so a project made after the corpus was built reads nothing from disk.
struct Input {
  fs::path path;
  std::string text;
  std::string library;
};

// Binary mode keeps the bytes as they are on disk, line ends included. A file that cannot be
// opened gives an empty string. Calling `str()` on the moved stream takes its buffer instead of
// copying it.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

// Counts line feeds, so a last line without one is left out: "a\nb" counts as 1.
std::size_t count_lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// `design_lines` covers the copied designs only; the standard libraries are in `inputs` but not in
// the count.
struct Corpus {
  std::vector<Input> inputs;
  std::size_t design_lines = 0;
};

// Built by the first call and shared by both benchmarks afterwards.
const Corpus& corpus() {
  static const Corpus built = [] {
    Corpus out;
    const fs::path root(DULKO_SOURCE_DIR);
    const fs::path std_dir = root / "tools/gen/std_libraries";
    std::ifstream manifest(std_dir / "manifest.txt");
    std::string line;
    // The standard sources go in first, in manifest order. The extension picks the library: ".vhd"
    // goes to std, ".vhdl" to ieee, and lines with another extension are skipped.
    while (std::getline(manifest, line)) {
      const fs::path path = std_dir / line;
      const std::string extension = path.extension().string();
      if (extension != ".vhd" && extension != ".vhdl") continue;
      out.inputs.push_back({path, read(path), extension == ".vhd" ? "std" : "ieee"});
    }
    std::vector<fs::path> designs;
    for (const auto& entry : fs::directory_iterator(root / "tests/fixtures/semantic/clean")) {
      if (entry.path().extension() == ".vhd") designs.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting gives the same input order on each run.
    std::sort(designs.begin(), designs.end());
    std::vector<std::string> texts;
    for (const fs::path& path : designs) texts.push_back(read(path));
    // The limit is tested between whole copies, so the total can pass it: designs of 3,000 lines
    // together give 34 copies and 102,000 lines.
    for (int copy = 0; out.design_lines < 100000; ++copy) {
      const std::string library = "copy" + std::to_string(copy);
      for (std::size_t i = 0; i < designs.size(); ++i) {
        // This path is only a label, since the text was read above. The library in front, as in
        // copy0/ and copy1/, keeps the copies of one design apart.
        out.inputs.push_back({fs::path(library) / designs[i].filename(), texts[i], library});
        out.design_lines += count_lines(texts[i]);
      }
    }
    return out;
  }();
  return built;
}

semantic::Project make_project() {
  semantic::Project project;
  for (const Input& input : corpus().inputs) {
    project.replace_source(input.path, input.text, input.library);
  }
  return project;
}

// The project is made before the loop, so reading the corpus and filling the project are not
// timed.
void Analyse(benchmark::State& state) {
  semantic::Project project = make_project();
  std::size_t findings = 0;
  for (auto _ : state) {
    findings = project.analyse().size();
    benchmark::DoNotOptimize(findings);
  }
  state.counters["design_lines"] = static_cast<double>(corpus().design_lines);
  state.counters["findings"] = static_cast<double>(findings);
  const semantic::AnalysisStatistics statistics = project.statistics();
  state.counters["declarations"] = static_cast<double>(statistics.declarations);
  state.counters["give_ups"] = static_cast<double>(statistics.give_ups);
  // This kind of counter multiplies the value by the iterations and divides by the time: 100,000
  // lines at 50 ms an iteration give 2,000,000 lines per second.
  state.counters["lines_per_second"] = benchmark::Counter(
      static_cast<double>(corpus().design_lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Analyse)->Unit(benchmark::kMillisecond);

// The project is made and destroyed inside the loop, so both are part of the measured time.
void ParseAndAnalyse(benchmark::State& state) {
  for (auto _ : state) {
    semantic::Project project = make_project();
    benchmark::DoNotOptimize(project.analyse().size());
  }
  state.counters["lines_per_second"] = benchmark::Counter(
      static_cast<double>(corpus().design_lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ParseAndAnalyse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
