// Speed of the wildcard matcher: ordinary path patterns, and patterns full of '*' and "**"
// against long paths, the case where a backtracking matcher takes exponential time.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "config/wildcard.hpp"

namespace {

// Adds whole segments of 8 characters and then cuts to the exact length: for 60 it builds 64 and
// keeps seven segments followed by "aaaa".
std::string long_path(std::size_t length) {
    std::string path;
    while (path.size() < length) path += "aaaaaaa/";
    path.resize(length);
    return path;
}

// Alternates the two kinds of star, so 3 gives "*a**a*az". The final 'z' does not occur in a
// `long_path`, so the match fails, but only after the stars have had many ways to split the path.
std::string star_pattern(int stars) {
    std::string pattern;
    for (int i = 0; i < stars; ++i) pattern += (i % 2 == 0) ? "*a" : "**a";
    return pattern + "z";
}

// One pattern with directories and one without; the second asks for an ending that this path does
// not have.
void BM_TypicalPattern(benchmark::State& state) {
    const std::string path = "project/src/rtl/uart/uart_tx_fifo.vhd";
    for (auto _ : state) {
        benchmark::DoNotOptimize(dulko::wildcard_match("src/**/*.vhd", path));
        benchmark::DoNotOptimize(dulko::wildcard_match("*_tb.vhd", path));
    }
}
BENCHMARK(BM_TypicalPattern);

// A pattern without any wildcard, as a base to compare the others with.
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
// The first argument is the number of stars, the second the path length. Against the first pair,
// the second has a third of the stars and the third a quarter of the length, so the effect of each
// can be read separately.
BENCHMARK(BM_ManyStarsLongPath)->Args({30, 4000})->Args({10, 4000})->Args({30, 1000});

// The matcher's definition run as plain recursive backtracking, to show what the automaton
// saves on a case small enough for backtracking to finish.
bool backtracking_match(std::string_view p, std::string_view s) {
    // An exhausted pattern matches only an exhausted path, so the whole path has to be covered.
    if (p.empty()) return s.empty();
    // Tested before the single '*', which would otherwise take "**" as two stars that both stop at
    // a '/'.
    if (p.starts_with("**")) {
        std::string_view r = p.substr(2);
        if (r.starts_with('/')) r.remove_prefix(1);
        // Runs up to and including the full length, so that "**" can take the whole rest and leave
        // an empty string.
        for (std::size_t i = 0; i <= s.size(); ++i)
            if (backtracking_match(r, s.substr(i))) return true;
        return false;
    }
    if (p[0] == '*') {
        for (std::size_t k = 0; k <= s.size(); ++k) {
            // `k` is the number of characters the star takes, and none may be a '/'. On "ab/c" it
            // tries 0, 1 and 2, then sees the slash at index 2 and gives up.
            if (k > 0 && s[k - 1] == '/') return false;
            if (backtracking_match(p.substr(1), s.substr(k))) return true;
        }
        return false;
    }
    // Must come before the reads of `s[0]` below, and after the stars, which can match an empty
    // rest.
    if (s.empty()) return false;
    if (p[0] == '?') return s[0] != '/' && backtracking_match(p.substr(1), s.substr(1));
    return p[0] == s[0] && backtracking_match(p.substr(1), s.substr(1));
}

// The same pattern and path as `BM_SmallHardCaseBacktracking`, so the two times can be compared
// directly.
void BM_SmallHardCaseAutomaton(benchmark::State& state) {
    const std::string pattern = star_pattern(8);
    const std::string path = long_path(60);
    for (auto _ : state) benchmark::DoNotOptimize(dulko::wildcard_match(pattern, path));
}
BENCHMARK(BM_SmallHardCaseAutomaton);

void BM_SmallHardCaseBacktracking(benchmark::State& state) {
    const std::string pattern = star_pattern(8);
    const std::string path = long_path(60);
    for (auto _ : state) benchmark::DoNotOptimize(backtracking_match(pattern, path));
}
BENCHMARK(BM_SmallHardCaseBacktracking);

}  // namespace

BENCHMARK_MAIN();
