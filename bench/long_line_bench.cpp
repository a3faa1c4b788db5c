// A check and a fix of one file whose whole text is one line (generated netlists and
// memory tables are written so), at 100 kB, 1 MB and 10 MB: the time per byte must stay
// flat as the line grows. The same text broken after every semicolon is the reference.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "config/config.hpp"
#include "service/document_service.hpp"

#include "bench_sources.hpp"

namespace {

// The example designs without their comments, joined by spaces into one line.
std::string one_line_unit() {
  const std::string joined = bench_sources::joined("examples");
  std::string out;
  std::size_t start = 0;
  while (start < joined.size()) {
    std::size_t end = joined.find('\n', start);
    if (end == std::string::npos) end = joined.size();
    std::string_view line(joined.data() + start, end - start);
    if (const std::size_t comment = line.find("--"); comment != std::string_view::npos) line = line.substr(0, comment);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
    if (!line.empty()) {
      out += line;
      out += ' ';
    }
    start = end + 1;
  }
  return out;
}

// `bytes` of text on one line, or (with `many_lines`) the same text broken after every
// semicolon.
std::string source(std::size_t bytes, bool many_lines) {
  std::string text = bench_sources::repeated(one_line_unit(), bytes);
  if (many_lines) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == ';' && text[i + 1] == ' ') text[i + 1] = '\n';
    }
  }
  text += '\n';
  return text;
}

void run(benchmark::State& state, bool fix) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const std::string text = source(bytes, state.range(1) != 0);
  if (text.size() < 2) {
    state.SkipWithError("no example designs found");
    return;
  }
  const dulko::Config config;
  dulko::StyleRequest request;
  request.action = fix ? dulko::StyleAction::Fix : dulko::StyleAction::Check;
  std::size_t findings = 0;
  for (auto _ : state) {
    dulko::FileResult result = dulko::check_text_style("bench.vhd", text, config, request);
    if (result.error) state.SkipWithError(result.error->c_str());
    findings = result.violations.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_CheckLongLine(benchmark::State& state) { run(state, false); }
void BM_FixLongLine(benchmark::State& state) { run(state, true); }

// Arguments: bytes, then 0 for one line or 1 for the reference on many lines.
void sizes(benchmark::internal::Benchmark* b) {
  for (const std::int64_t bytes : {100'000, 1'000'000, 10'000'000}) b->Args({bytes, 0});
  b->Args({10'000'000, 1});
}

}  // namespace

BENCHMARK(BM_CheckLongLine)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_FixLongLine)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_MAIN();
