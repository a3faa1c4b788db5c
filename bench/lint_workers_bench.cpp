// `dulko lint` over trees of copies of the example designs, 25,000 and 200,000 lines, with
// the worker count left to the program against --jobs 1: wall time of the whole command,
// which starts worker processes of its own. The program is the `dulko` built beside this
// benchmark, or the one DULKO_PROGRAM names.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench_sources.hpp"

namespace {

namespace fs = std::filesystem;

fs::path program() {
  if (const char* given = std::getenv("DULKO_PROGRAM")) return given;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "dulko";
}

// A directory of copies of the examples, 20 files a folder, holding at least `lines` lines.
struct Tree {
  fs::path dir;
  explicit Tree(std::size_t lines) {
    dir = fs::temp_directory_path() / ("dulko_lint_workers_" + std::to_string(::getpid()) + "_" + std::to_string(lines));
    const auto examples = bench_sources::vhdl_files("examples");
    std::size_t made = 0;
    for (std::size_t i = 0; !examples.empty() && made < lines; ++i) {
      const fs::path folder = dir / ("d" + std::to_string(i / 20));
      fs::create_directories(folder);
      const std::string& text = examples[i % examples.size()];
      std::ofstream(folder / ("f" + std::to_string(i) + ".vhd"), std::ios::binary) << text;
      made += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
  }
  ~Tree() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

const Tree& tree(std::size_t lines) {
  static std::map<std::size_t, Tree> trees;
  auto it = trees.find(lines);
  if (it == trees.end()) it = trees.try_emplace(lines, lines).first;
  return it->second;
}

// range(0): lines of the tree; range(1): 1 for --jobs 1, 0 for the program's own count.
void lint_command(benchmark::State& state) {
  const fs::path dulko = program();
  if (!fs::exists(dulko)) {
    state.SkipWithError("no dulko program beside the benchmark; set DULKO_PROGRAM");
    return;
  }
  const Tree& files = tree(static_cast<std::size_t>(state.range(0)));
  const std::string command = "cd '" + files.dir.string() + "' && '" + dulko.string() + "' lint" +
                              (state.range(1) == 1 ? " --jobs 1" : "") +
                              " --recursive . -of summary >/dev/null 2>&1";
  for (auto _ : state) {
    const int status = std::system(command.c_str());
    benchmark::DoNotOptimize(status);
  }
  state.SetLabel(state.range(1) == 1 ? "--jobs 1" : "default jobs");
}

}  // namespace

BENCHMARK(lint_command)
    ->Args({25'000, 1})
    ->Args({25'000, 0})
    ->Args({200'000, 1})
    ->Args({200'000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

BENCHMARK_MAIN();
