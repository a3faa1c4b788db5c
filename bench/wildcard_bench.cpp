// Speed of the wildcard matcher: ordinary path patterns, and patterns full of '*' and "**"
// against long paths, the case where a backtracking matcher takes exponential time.
#include <benchmark/benchmark.h>

#include <string>

#include "config/wildcard.hpp"

namespace {

std::string long_path(std::size_t length) {
    std::string path;
    while (path.size() < length) path += "aaaaaaa/";
    path.resize(length);
    return path;
}

std::string star_pattern(int stars) {
    std::string pattern;
    for (int i = 0; i < stars; ++i) pattern += (i % 2 == 0) ? "*a" : "**a";
    return pattern + "z";
}

void BM_TypicalPattern(benchmark::State& state) {
    const std::string path = "project/src/rtl/uart/uart_tx_fifo.vhd";
    for (auto _ : state) {
        benchmark::DoNotOptimize(dulko::wildcard_match("src/**/*.vhd", path));
        benchmark::DoNotOptimize(dulko::wildcard_match("*_tb.vhd", path));
    }
}
BENCHMARK(BM_TypicalPattern);

void BM_PlainPattern(benchmark::State& state) {
    const std::string path = "project/src/rtl/uart/uart_tx_fifo.vhd";
    for (auto _ : state) benchmark::DoNotOptimize(dulko::wildcard_match("uart_tx_fifo.vhd", path));
}
BENCHMARK(BM_PlainPattern);

void BM_ManyStarsLongPath(benchmark::State& state) {
    const std::string pattern = star_pattern(static_cast<int>(state.range(0)));
    const std::string path = long_path(static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(dulko::wildcard_match(pattern, path));
    state.SetComplexityN(state.range(0) * state.range(1));
}
BENCHMARK(BM_ManyStarsLongPath)->Args({30, 4000})->Args({10, 4000})->Args({30, 1000});

}  // namespace

BENCHMARK_MAIN();
