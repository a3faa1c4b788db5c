// Cost of tree handles: a full walk over every node and token of the example sources,
// once while the process has one thread and once while a second thread is alive, which
// makes every count change an atomic one. Reports elements per second.
#include "parser/parse.hpp"
#include "syntax/node.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_sources.hpp"

namespace {

namespace fs = std::filesystem;

// The example sources joined once, repeated to about a megabyte.
const std::string& example_text() {
  static const std::string text = [] {
    return bench_sources::repeated(bench_sources::joined("examples"), 1u << 20);
  }();
  return text;
}

// Visits every element below `root` with one iterator per level, reading each one.
std::uint64_t walk(const treelex::SyntaxNode& root, std::uint64_t& elements) {
  std::uint64_t sum = 0;
  std::vector<treelex::ChildrenWithTokens> stack;
  stack.push_back(treelex::children_with_tokens(root));
  while (!stack.empty()) {
    treelex::SyntaxElement child = treelex::children_with_tokens_next(stack.back());
    if (child.is_none()) {
      stack.pop_back();
      continue;
    }
    ++elements;
    sum += child.offset();
    if (child.is_node()) stack.emplace_back(std::move(child).as_node());
  }
  return sum;
}

// Keeps a second thread alive for as long as it exists.
class SecondThread {
 public:
  SecondThread()
      : thread_([this] {
          std::unique_lock<std::mutex> lock(mutex_);
          done_.wait(lock, [this] { return stop_; });
        }) {}
  ~SecondThread() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool stop_ = false;
  std::thread thread_;
};

void run_walks(benchmark::State& state) {
  const treelex::ParseResult parsed = treelex::parse_source(example_text());
  std::uint64_t elements = 0;
  for (auto _ : state) benchmark::DoNotOptimize(walk(parsed.root, elements));
  state.SetItemsProcessed(static_cast<std::int64_t>(elements));
}

void BM_WalkOneThread(benchmark::State& state) { run_walks(state); }

void BM_WalkWhileAnotherThreadLives(benchmark::State& state) {
  const SecondThread other;
  run_walks(state);
}

BENCHMARK(BM_WalkOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkWhileAnotherThreadLives)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
