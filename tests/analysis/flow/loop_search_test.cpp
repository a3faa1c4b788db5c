// The loop search against a plain rendering of the rule's search (a fresh visited set per
// start name, no shared state) on many random graphs, and its cost on long chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "../../search_bound.hpp"
#include <random>

#include "analysis/flow/combinational_loops.hpp"

namespace dulko {
namespace {

using Loop = std::vector<std::uint32_t>;

// The search exactly as the rule states it.
std::optional<Loop> plain_search(const LoopGraph& g, std::uint32_t start) {
  std::vector<std::uint32_t> path{start};
  std::vector<bool> on_path(g.names.size(), false), visited(g.names.size(), false);
  on_path[start] = true;
  std::vector<std::size_t> cursor{0};
  while (!cursor.empty()) {
    const std::uint32_t top = path.back();
    if (cursor.back() == g.successors[top].size()) {
      on_path[top] = false;
      path.pop_back();
      cursor.pop_back();
      continue;
    }
    const std::uint32_t s = g.successors[top][cursor.back()++];
    if (on_path[s]) {
      Loop loop(std::find(path.begin(), path.end(), s), path.end());
      loop.push_back(s);
      return loop;
    }
    if (visited[s]) continue;
    visited[s] = true;
    on_path[s] = true;
    path.push_back(s);
    cursor.push_back(0);
  }
  return std::nullopt;
}

// The loops a check reports, in the order it finds them, with or without shared state.
std::vector<Loop> reported_loops(const LoopGraph& g, bool shared) {
  std::vector<Loop> out;
  std::vector<bool> reported(g.names.size(), false);
  LoopSearchState state(g);
  for (std::uint32_t key = 0; key < g.names.size(); ++key) {
    if (!g.is_key[key] || reported[key]) continue;
    std::optional<Loop> loop = shared ? find_combinational_loop(g, key, state) : plain_search(g, key);
    if (!loop || std::any_of(loop->begin(), loop->end(), [&](std::uint32_t n) { return reported[n]; })) continue;
    for (std::uint32_t n : *loop) reported[n] = true;
    out.push_back(*loop);
  }
  return out;
}

LoopGraph random_graph(std::mt19937& rng, std::size_t names, std::size_t keys, double density) {
  DependencyGraph dg;
  std::uniform_real_distribution<double> coin(0.0, 1.0);
  auto name = [](std::size_t i) { return "n" + std::to_string(i); };
  for (std::size_t k = 0; k < keys; ++k) {
    auto& reads = dg.depends_on[name(k)];
    dg.driving[name(k)] = k;
    for (std::size_t r = 0; r < names; ++r) {
      if (coin(rng) < density) reads.insert(name(r));
    }
  }
  return compile_loop_graph(dg);
}

TEST(LoopSearch, SharedStateFindsWhatPlainSearchesFind) {
  std::mt19937 rng(20261215);
  for (int round = 0; round < 3000; ++round) {
    const std::size_t names = 1 + rng() % 14;
    const std::size_t keys = 1 + rng() % names;
    const double density = (1 + rng() % 6) / 20.0;
    const LoopGraph g = random_graph(rng, names, keys, density);
    SCOPED_TRACE(round);
    ASSERT_EQ(reported_loops(g, true), reported_loops(g, false));
  }
}

TEST(LoopSearch, FreshStateIsOnePlainSearch) {
  std::mt19937 rng(7);
  for (int round = 0; round < 500; ++round) {
    const LoopGraph g = random_graph(rng, 10, 8, 0.2);
    for (std::uint32_t start = 0; start < g.names.size(); ++start) {
      LoopSearchState fresh(g);
      ASSERT_EQ(find_combinational_loop(g, start, fresh), plain_search(g, start)) << round << " " << start;
    }
  }
}

TEST(LoopSearch, NamesAndSuccessorsFollowByteOrder) {
  DependencyGraph dg;
  dg.depends_on["b"] = {"a", "B", "ab"};
  dg.depends_on["a"] = {};
  const LoopGraph g = compile_loop_graph(dg);
  EXPECT_EQ(g.names, (std::vector<std::string>{"B", "a", "ab", "b"}));
  EXPECT_EQ(g.successors[3], (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(g.is_key, (std::vector<bool>{false, true, false, true}));
}

// A chain of 20,000 names feeding a loop at its far end: a search per name that started
// afresh would walk the whole chain each time. The bound only guards against that.
TEST(LoopSearch, LongChainIntoALoopStaysLinear) {
  DependencyGraph dg;
  const int n = 20000;
  for (int i = 1; i < n; ++i) dg.depends_on["s" + std::to_string(i)] = {"s" + std::to_string(i - 1)};
  dg.depends_on["s0"] = {"x"};
  dg.depends_on["x"] = {"y"};
  dg.depends_on["y"] = {"x"};
  const LoopGraph g = compile_loop_graph(dg);
  const auto start = dulko::testing::thread_cpu_time();
  const std::vector<Loop> loops = reported_loops(g, true);
  const auto elapsed = dulko::testing::thread_cpu_time() - start;
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].size(), 3u);
  EXPECT_LT(elapsed, dulko::testing::search_time_bound());
}

}  // namespace
}  // namespace dulko
