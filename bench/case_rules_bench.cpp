// All case rules over a 10 MB VHDL text built by repeating the example files: once under
// the default lower case (few findings) and once under upper case (nearly every name
// respelled, so the finding and fix path is measured too).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/config.hpp"
#include "config/config_value.hpp"
#include "config/rule_settings.hpp"
#include "document/document.hpp"
#include "rules/registry.hpp"
#include "rules/rule_context.hpp"

#include "bench_sources.hpp"

namespace {

namespace fs = std::filesystem;

std::string make_source(std::size_t bytes) {
  return bench_sources::repeated(bench_sources::joined("examples"), bytes);
}

// Parsed once, on first use, and shared by the lower and upper case runs. `10u << 20` is
// 10,485,760 bytes.
const dulko::Document& document() {
  static const dulko::Document doc = dulko::build_document(make_source(10u << 20));
  return doc;
}

// A check paired with its settings, resolved ahead of time so that the timed loop does no
// configuration lookup.
struct CaseRule {
  dulko::RuleCheck check;
  dulko::ResolvedRuleSettings settings;
};

std::vector<CaseRule> case_rules(const dulko::Config& config) {
  std::vector<CaseRule> rules;
  for (const dulko::RuleEntry& entry : dulko::rule_registry()) {
    // Only these three families pass; the other registry entries are left out.
    if (entry.family != dulko::RuleFamily::CaseName && entry.family != dulko::RuleFamily::CaseLabel &&
        entry.family != dulko::RuleFamily::CaseKeyword) {
      continue;
    }
    // An entry can be registered without a check, and calling an empty one in the loop would fail.
    if (!entry.check) continue;
    auto settings = dulko::resolve_rule_settings(config, entry.rule_id);
    // A rule whose settings do not resolve under this configuration is left out, so the number of
    // rules run can differ from the number registered.
    if (settings) rules.push_back({entry.check, std::move(*settings)});
  }
  return rules;
}

void run_case_rules(benchmark::State& state, const dulko::Config& config) {
  const dulko::Document& doc = document();
  const std::vector<CaseRule> rules = case_rules(config);
  // Built once outside the loop, so building the context is not timed here, only the checks.
  const auto ctx = dulko::build_rule_context(doc, config, dulko::RuleRunMode::Check);
  std::size_t findings = 0;
  for (auto _ : state) {
    // Starting empty each time keeps the findings of one pass from adding to the next; the rules
    // of a pass all append to this one list.
    dulko::Violations out;
    for (const CaseRule& rule : rules) rule.check(*ctx, rule.settings, out);
    findings = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // Reported beside the time because the time depends on how many rules were really run.
  state.counters["rules"] = static_cast<double>(rules.size());
  state.counters["findings"] = static_cast<double>(findings);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.text.size()));
}

void BM_CaseRulesLower(benchmark::State& state) { run_case_rules(state, dulko::Config{}); }
BENCHMARK(BM_CaseRulesLower)->Unit(benchmark::kMillisecond);

void BM_CaseRulesUpper(benchmark::State& state) {
  static const dulko::Config config = [] {
    dulko::Config c;
    const auto parsed = dulko::parse_yaml_config("global:\n  case: upper\n");
    // A true result counts as failure here, and the program stops rather than report upper case
    // figures for a configuration that was not applied.
    if (dulko::read_rule_block(c, parsed.value)) std::abort();
    return c;
  }();
  run_case_rules(state, config);
}
BENCHMARK(BM_CaseRulesUpper)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
