// The lint run over a directory of files made from the example designs (at least
// 100,000 lines): lines per second on one thread and on every core, the run with the
// project analysis (a library map over the files, the standard libraries set up, analysed
// and walked for self-calls) on one thread, and the own lints alone over documents parsed
// beforehand.
#include <benchmark/benchmark.h>

#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <thread>

#include "config/config.hpp"
#include "run/lint_run.hpp"
#include "document/document.hpp"
#include "lint/cross_file_lints.hpp"
#include "lint/lint_driver.hpp"
#include "lint/platform_lints.hpp"

#include "bench_sources.hpp"

namespace {

// Builds one set of files on first use and shares it among three benchmarks, so its setup stays
// out of the timed loops. One benchmark hands the files to the lint layer, another passes the
// trees from that layer on to the project analysis, and the last calls single checks on documents
// it holds in memory. Each gives up early when there are no inputs; otherwise it reports the
// findings of one pass and a rate of lines.
constexpr std::size_t target_lines = 100'000;

std::size_t count_lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

struct Corpus {
  std::filesystem::path dir;
  // Entry i belongs to the same file as entry i of texts, here as a path and there as its
  // contents.
  std::vector<dulko::LintInput> inputs;
  std::vector<std::string> texts;
  std::size_t lines = 0;
  dulko::Design design;
  dulko::Config config;
  Corpus() {
    dir = std::filesystem::temp_directory_path() / ("dulko_lint_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto examples = bench_sources::vhdl_files("examples");
    // Cycles through the examples until the total reaches the target, so the last file can
    // overshoot it: three examples of 300 lines each give 334 files and 100,200 lines, with f3.vhd
    // holding the first example again. The empty check also keeps the modulo below from dividing
    // by zero.
    for (std::size_t i = 0; !examples.empty() && lines < target_lines; ++i) {
      const std::string& text = examples[i % examples.size()];
      const auto path = dir / ("f" + std::to_string(i) + ".vhd");
      // The temporary stream closes at the end of this statement, so the text is written out
      // before the design index is built from the paths.
      std::ofstream(path, std::ios::binary) << text;
      inputs.push_back(dulko::LintInput{path, std::nullopt});
      texts.push_back(text);
      lines += count_lines(text);
    }
    std::vector<std::filesystem::path> paths;
    for (const auto& input : inputs) paths.push_back(input.path);
    design = dulko::build_design_index(paths);
    // Single quotes make the path a literal TOML string, in which a backslash is no escape.
    std::ofstream(dir / "libmap.toml") << "[libraries]\nlib.files = ['" << (dir / "*.vhd").string() << "']\n";
    // Every lint rule on, so the run does all the work it can.
    const dulko::ConfigParseResult parsed = dulko::parse_config_text("rule: {group: {lint: {disable: false}}}\n");
    if (parsed.ok()) {
      if (const dulko::ConfigValue* rule = parsed.value.find("rule")) (void)dulko::read_rule_block(config, *rule);
    }
  }
  ~Corpus() {
    std::error_code ignored;
    // With an error code passed in, a failed removal is not thrown out of the destructor.
    std::filesystem::remove_all(dir, ignored);
  }
};

Corpus& corpus() {
  static Corpus instance;
  return instance;
}

void lint_run(benchmark::State& state) {
  Corpus& c = corpus();
  if (c.inputs.empty()) {
    state.SkipWithError("no example designs found");
    return;
  }
  const auto threads = static_cast<std::size_t>(state.range(0));
  // The cap lasts only as long as this object, so it has to stay in scope for the whole loop. It
  // counts the calling thread too.
  tbb::global_control pool(tbb::global_control::max_allowed_parallelism, threads);
  std::vector<std::size_t> indices(c.inputs.size());
  std::iota(indices.begin(), indices.end(), std::size_t{0});
  const dulko::TestbenchContext testbench;
  std::size_t findings = 0;
  for (auto _ : state) {
    auto result = dulko::run_lint_layer(c.inputs, indices, c.design, c.config, testbench);
    // Starts over in each iteration, so the counter shows one pass, not a sum. It stays 0 when the
    // result holds no file list.
    findings = 0;
    if (auto* files = std::get_if<std::vector<dulko::PerFile>>(&result)) {
      for (const auto& file : *files) findings += file.found.size();
    }
    benchmark::DoNotOptimize(findings);
  }
  state.counters["findings"] = static_cast<double>(findings);
  // The total over all iterations is divided by the elapsed time: 5 passes over 100,200 lines in 2
  // s give 250,500 lines/s.
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(c.lines * state.iterations()),
                                                 benchmark::Counter::kIsRate);
  // With perfect scaling this equals the figure of the one-thread run; a lower value shows what
  // the extra threads lose.
  state.counters["lines/s/thread"] = benchmark::Counter(
      static_cast<double>(c.lines * state.iterations()) / static_cast<double>(threads), benchmark::Counter::kIsRate);
}

// The lint run and the analysis run of the command line, one after the other on one thread.
void lint_run_with_analysis(benchmark::State& state) {
  Corpus& c = corpus();
  if (c.inputs.empty()) {
    state.SkipWithError("no example designs found");
    return;
  }
  tbb::global_control pool(tbb::global_control::max_allowed_parallelism, 1);
  std::vector<std::size_t> indices(c.inputs.size());
  std::iota(indices.begin(), indices.end(), std::size_t{0});
  const dulko::TestbenchContext testbench;
  std::size_t findings = 0;
  for (auto _ : state) {
    // The analysis takes the trees the lint run parsed, as the command line's run does.
    std::vector<dulko::ParsedInput> parsed;
    auto result = dulko::run_lint_layer(c.inputs, indices, c.design, c.config, testbench, &parsed);
    findings = 0;
    if (auto* files = std::get_if<std::vector<dulko::PerFile>>(&result)) {
      for (const auto& file : *files) findings += file.found.size();
    }
    std::vector<dulko::AnalysisInput> analysis_inputs;
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
      dulko::AnalysisInput& input = analysis_inputs.emplace_back(c.inputs[i].path, std::nullopt);
      // The index i is shared with the inputs, so parsed needs an entry for each input, in the
      // same order.
      input.root = parsed[i].root;
      input.parsed_text = parsed[i].parsed_text();
    }
    // Set up anew in every iteration, so this cost is part of the measured time.
    dulko::AnalysisProjectOutcome setup = dulko::setup_analysis_project(analysis_inputs, c.dir / "libmap.toml");
    if (!setup.project) {
      state.SkipWithError(setup.error.c_str());
      // Leaves before the project is dereferenced below.
      return;
    }
    findings += dulko::run_platform_lints(*setup.project, analysis_inputs).findings.size();
    findings += dulko::scan_platform_recursion(*setup.project, analysis_inputs).size();
    benchmark::DoNotOptimize(findings);
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(c.lines * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// The own lints alone, one thread, on documents parsed before timing.
void own_lints(benchmark::State& state) {
  Corpus& c = corpus();
  if (c.inputs.empty()) {
    state.SkipWithError("no example designs found");
    return;
  }
  std::vector<dulko::Document> documents;
  for (const std::string& text : c.texts) documents.push_back(dulko::build_document(text));
  const dulko::LintAffixOptions affixes;
  std::size_t findings = 0;
  for (auto _ : state) {
    findings = 0;
    for (const auto& document : documents) {
      findings += dulko::run_lint_analyses(document, "f.vhd", affixes, c.config.synchronizers).size();
      // These three checks also take the design index built from all the files, while the call
      // above gets none.
      findings += dulko::check_lint_730(document, "f.vhd", c.design).size();
      findings += dulko::check_lint_750(document, "f.vhd", c.design).size();
      findings += dulko::check_lint_751(document, "f.vhd", c.design).size();
    }
    benchmark::DoNotOptimize(findings);
  }
  state.counters["findings"] = static_cast<double>(findings);
  // This benchmark is registered without UseRealTime, so the rate is over CPU time, not wall time
  // as in the other two.
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(c.lines * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

}  // namespace

// The core count may be reported as 0 when unknown, and max lifts it to 1. Wall time is used
// because work done on other threads does not show in the CPU time of the calling one.
BENCHMARK(lint_run)->Arg(1)->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(lint_run_with_analysis)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(own_lints)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
