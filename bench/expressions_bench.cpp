// Parse speed of declarations and expressions on large texts built by repetition: the
// 100 MB text must take about ten times as long as the 10 MB one (linear parsing).
#include "parser/productions/declarations.hpp"
#include "parser/productions/fragment.hpp"
#include "tokens/token_stream.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// One block of declarations with calls, aggregates, ranges, operators and nesting.
constexpr std::string_view block =
    "constant c_width : natural := 2 ** 4 - 1;\n"
    "signal s_count : unsigned(c_width downto 0) := to_unsigned(0, c_width + 1);\n"
    "constant c_init : rec_t := (valid => '0', data | mask => (others => '0'), id => f(g(1), 2));\n"
    "type word_array is array (natural range <>) of std_logic_vector(31 downto 0);\n"
    "subtype res_byte is (resolved) std_ulogic_vector(7 downto 0);\n"
    "constant c_mix : integer := (a + b * c - d) / (e mod 3) + abs x ** 2 - f(x => 1, y => open);\n"
    "alias a_top : std_logic is s_count(s_count'high);\n"
    "constant c_str : string := \"abc\" & 'd' & integer'image(c_width) & to_string(x\"0F\");\n"
    "function parity (v : std_logic_vector; n : natural := 0) return std_logic;\n"
    "constant c_deep : integer := ((((((((1 + 2) * 3) - 4) / 5) + 6) * 7) - 8) / 9);\n";

std::string make_text(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + block.size());
  while (text.size() < bytes) text += block;
  return text;
}

void parse_declarations(benchmark::State& state) {
  const std::string text = make_text(static_cast<std::size_t>(state.range(0)) << 20);
  for (auto _ : state) {
    auto result = treelex::parse_fragment("declaration", text);
    if (!result || !result->errors.empty()) state.SkipWithError("the text did not parse cleanly");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

BENCHMARK(parse_declarations)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// The grammar pass alone, nodes included: tokenizing before it and handing the tree over
// after it are not timed, so this shows the productions' own scaling.
void parse_declarations_grammar_only(benchmark::State& state) {
  const std::string text = make_text(static_cast<std::size_t>(state.range(0)) << 20);
  for (auto _ : state) {
    state.PauseTiming();
    auto parser = std::make_unique<treelex::Parser>(treelex::token_table_from_text(text),
                                                    treelex::VhdlRevision::Vhdl2008);
    state.ResumeTiming();
    treelex::parse_declaration(*parser, treelex::NodeKind::ArchitectureDeclarativePart,
                               treelex::ChoiceList::BlockDeclarativeItems);
    benchmark::DoNotOptimize(parser->waiting_children().size());
    state.PauseTiming();
    if (parser->current() != treelex::TokenKind::Eof) state.SkipWithError("the text did not parse to its end");
    parser.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

BENCHMARK(parse_declarations_grammar_only)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
