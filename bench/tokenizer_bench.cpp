// Tokenizer throughput on a text of more than 10 MB made by repeating the bundled
// examples: the bare tokenizer loop, and the whole token table the parser starts from.
#include "interning/interner.hpp"
#include "tokens/token_table.hpp"
#include "tokens/tokenizer.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_sources.hpp"

namespace {

// Keeps the files separate for the per-file benchmark; the other text benchmarks use the joined
// text below.
const std::vector<std::string>& example_files() {
  static const std::vector<std::string> texts = bench_sources::vhdl_files("examples");
  return texts;
}

// The size asked for is 10,485,761 bytes, one more than 10 MiB. The text is built once, by
// whichever benchmark runs first.
const std::string& example_text() {
  static const std::string text = [] {
    return bench_sources::repeated(bench_sources::joined("examples"), 10 * 1024 * 1024 + 1);
  }();
  return text;
}

void BM_Tokenizer(benchmark::State& state) {
  const std::string& text = example_text();
  // Marking the run as failed does not leave the function, so the return is needed to keep the
  // loop from running on an empty text.
  if (text.empty()) {
    state.SkipWithError("no examples found");
    return;
  }
  std::size_t tokens = 0;
  for (auto _ : state) {
    // A tokenizer is used up by one pass, so each iteration makes a new one that starts at the
    // beginning of the text.
    treelex::Tokenizer tokenizer(text, treelex::VhdlRevision::Vhdl2008);
    treelex::LexedToken token;
    // Reset here so that the counter shows the tokens of one pass, not the sum over all
    // iterations.
    tokens = 0;
    while (tokenizer.next_token_into(token)) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["tokens"] = static_cast<double>(tokens);
}
BENCHMARK(BM_Tokenizer)->Unit(benchmark::kMillisecond);

// The same pass as `BM_Tokenizer`, but through the call that returns an optional token by value
// instead of filling one reused token. The gap between the two is the price of that interface.
void BM_NextToken(benchmark::State& state) {
  const std::string& text = example_text();
  for (auto _ : state) {
    treelex::Tokenizer tokenizer(text, treelex::VhdlRevision::Vhdl2008);
    std::size_t tokens = 0;
    while (std::optional<treelex::LexedToken> token = treelex::next_token(tokenizer)) {
      benchmark::DoNotOptimize(token->text);
      ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NextToken)->Unit(benchmark::kMillisecond);

// The table is destroyed at the end of each iteration, so freeing it is timed along with building
// it.
void BM_TokenTableFromText(benchmark::State& state) {
  const std::string& text = example_text();
  for (auto _ : state) {
    treelex::TokenTable table = treelex::token_table_from_text(text);
    benchmark::DoNotOptimize(table.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TokenTableFromText)->Unit(benchmark::kMillisecond);

// The examples one file at a time, as the document model parses them: small tables
// come from memory the allocator reuses from one file to the next, not fresh pages.
void BM_TokenTableFromTextPerFile(benchmark::State& state) {
  const std::vector<std::string>& files = example_files();
  std::size_t bytes = 0;
  // One iteration goes through all the files, so the bytes per iteration are their sum: files of
  // 2,000 and 3,000 bytes count as 5,000.
  for (const std::string& file : files) bytes += file.size();
  for (auto _ : state) {
    for (const std::string& file : files) {
      treelex::TokenTable table = treelex::token_table_from_text(file);
      benchmark::DoNotOptimize(table.size());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TokenTableFromTextPerFile);

// The words are interned once before the loop, so the timed calls look up text that is already
// known. With several threads each one runs this whole function with its own `i`.
void BM_InternKnownText(benchmark::State& state) {
  const char* words[] = {"clk", "rst_n", "data_out", "std_logic_vector", "tx_busy", "baud_counter"};
  for (const char* word : words) treelex::intern(word);
  std::size_t i = 0;
  for (auto _ : state) {
    // Cycles through the words, going back to the first after index 5. The 6 must equal the length
    // of `words`: a larger number would read past its end.
    benchmark::DoNotOptimize(treelex::intern(words[i++ % 6]));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
// Runs with 1, 2 and 4 threads, to show how lookups behave when threads make them at the same
// time.
BENCHMARK(BM_InternKnownText)->ThreadRange(1, 4);

}  // namespace

BENCHMARK_MAIN();
