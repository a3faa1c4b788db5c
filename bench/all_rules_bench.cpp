// Every registered style rule together over a 10 MB text made by repeating the example
// designs: once with the rules enabled by default, once with every rule switched on.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/config.hpp"
#include "config/config_value.hpp"
#include "config/rule_settings.hpp"
#include "document/document.hpp"
#include "rules/engine.hpp"
#include "rules/registry.hpp"
#include "rules/rule_context.hpp"

#include "bench_sources.hpp"

namespace {

// This is 10,485,760 bytes, a lower limit: the examples are added whole until the text reaches it,
// so the text can run past it by less than one copy.
constexpr std::size_t target_bytes = 10u * 1024u * 1024u;

// The text is built on the first call and kept for the life of the program, so the benchmarks
// share one string. Callers fetch it before their timed loop, which keeps file reading out of the
// measurements.
const std::string& source() {
  static const std::string text = [] {
    return bench_sources::repeated(bench_sources::joined("examples"), target_bytes);
  }();
  return text;
}

dulko::Config every_rule_enabled() {
  std::string yaml = "rule:\n";
  for (const dulko::RuleEntry& entry : dulko::rule_registry()) {
    // The indentation carries the structure: two spaces put the rule id under `rule:`, four put
    // `disable: false` under that id.
    yaml += "  " + std::string(entry.rule_id) + ":\n    disable: false\n";
  }
  dulko::Config config;
  const dulko::ConfigParseResult parsed = dulko::parse_config_text(yaml);
  if (parsed.ok()) {
    if (const dulko::ConfigValue* rule = parsed.value.find("rule")) (void)dulko::read_rule_block(config, *rule);
  }
  return config;
}

void run(benchmark::State& state, const dulko::Config& config) {
  const std::string& text = source();
  if (text.empty()) {
    state.SkipWithError("no example designs found");
    return;
  }
  // Parsing happens once, ahead of the loop, so the time covers the rule context and the rules but
  // not the document.
  const dulko::Document doc = dulko::build_document(text);
  std::size_t findings = 0;
  for (auto _ : state) {
    // A new context for each iteration means that nothing held in it carries over from the
    // previous pass.
    const auto ctx = dulko::build_rule_context(doc, config, dulko::RuleRunMode::Check);
    const dulko::Violations found = dulko::run_rule_table(*ctx);
    findings = found.size();
    benchmark::DoNotOptimize(findings);
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_AllRulesDefaultConfig(benchmark::State& state) { run(state, dulko::Config{}); }
BENCHMARK(BM_AllRulesDefaultConfig)->Unit(benchmark::kMillisecond);

void BM_AllRulesEveryRuleEnabled(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the YAML is then generated and parsed only once.
  static const dulko::Config config = every_rule_enabled();
  run(state, config);
}
BENCHMARK(BM_AllRulesEveryRuleEnabled)->Unit(benchmark::kMillisecond);

// Parsing included: what a check of one file costs from its text.
void BM_ParseAndAllRules(benchmark::State& state) {
  const std::string& text = source();
  const dulko::Config config;
  for (auto _ : state) {
    // Inside the loop, unlike in `run`, so building and destroying the document are both timed.
    const dulko::Document doc = dulko::build_document(text);
    const auto ctx = dulko::build_rule_context(doc, config, dulko::RuleRunMode::Check);
    benchmark::DoNotOptimize(dulko::run_rule_table(*ctx).size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndAllRules)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
