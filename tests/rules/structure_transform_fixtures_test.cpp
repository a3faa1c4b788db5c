// Fixtures of the structure and transform rules: one directory per rule id, each case run
// with that rule alone, and the fixed text checked again by the same rule.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/config.hpp"
#include "document/document.hpp"
#include "rule_fixture_runner.hpp"
#include "rules/engine.hpp"
#include "rules/registry.hpp"
#include "rules/rule_context.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

constexpr const char* combined_directory = "all_rules";

using dulko::testing::read_file;

std::vector<fs::path> rule_directories(const fs::path& family_dir) {
  std::vector<fs::path> dirs;
  for (const auto& entry : fs::directory_iterator(family_dir)) {
    if (entry.is_directory()) dirs.push_back(entry.path());
  }
  std::sort(dirs.begin(), dirs.end());
  return dirs;
}

// The fixed text of a case, taken from its expected report.
std::string fixed_text(const std::string& expected) {
  const std::string marker = "--- fixed\n";
  const auto at = expected.find(marker);
  return at == std::string::npos ? std::string() : expected.substr(at + marker.size());
}

void run_family(const fs::path& family_dir, RuleFamily a, RuleFamily b) {
  std::size_t rules_seen = 0;
  for (const fs::path& dir : rule_directories(family_dir)) {
    const std::string id = dir.filename().string();
    SCOPED_TRACE(id);
    if (id == combined_directory) continue;
    const RuleEntry* entry = find_rule_entry(id);
    ASSERT_NE(entry, nullptr) << "no rule " << id;
    EXPECT_TRUE(entry->family == a || entry->family == b);
    ASSERT_NE(entry->check, nullptr) << id << " has no check";
    const std::array<RuleEntry, 1> table{*entry};
    EXPECT_GE(testing::run_rule_fixtures(dir, table), 1u);
    ++rules_seen;

    // The fixed text, checked again, holds no finding that a safe fix would still change.
    for (const auto& c : testing::find_fixture_cases(dir)) {
      SCOPED_TRACE(c.vhdl.filename().string());
      const std::string expected = read_file(c.expected);
      EXPECT_EQ(expected.find("\n!!"), std::string::npos) << expected;
      std::string config_error;
      const std::optional<Config> config =
          c.config.empty() ? std::optional<Config>(Config{}) : testing::fixture_config(read_file(c.config), &config_error);
      ASSERT_TRUE(config.has_value()) << config_error;
      // Each fix's own edits are ordered and disjoint, so merging fixes cannot corrupt the text.
      const Document original = build_document(read_file(c.vhdl));
      const auto original_ctx = build_rule_context(original, *config, RuleRunMode::Check);
      for (const Violation& v : run_rule_table(*original_ctx, table)) {
        if (!v.fix) continue;
        for (std::size_t i = 0; i < v.fix->size(); ++i) {
          const FixEdit& e = (*v.fix)[i];
          EXPECT_LE(e.start, e.end);
          EXPECT_LE(e.end, original.text.size());
          if (i > 0) {
            EXPECT_LE((*v.fix)[i - 1].end, e.start) << id << ": edits of one fix overlap";
          }
        }
      }
      const Document doc = build_document(fixed_text(expected));
      const auto ctx = build_rule_context(doc, *config, RuleRunMode::Check);
      for (const Violation& v : run_rule_table(*ctx, table)) {
        EXPECT_TRUE(!v.fix || v.unsafe_fix) << id << " still fixes '" << v.message << "' at " << v.start;
      }
    }
  }
  EXPECT_GT(rules_seen, 0u);
}

// Every structure and transform rule at once: their edits must combine without corrupting
// the text, and an edit proposed by two rules is applied once.
TEST(StructureRuleFixtures, AllRulesTogether) {
  std::vector<RuleEntry> table;
  for (const RuleEntry& e : rule_registry()) {
    if (e.family == RuleFamily::Structure || e.family == RuleFamily::Transform) table.push_back(e);
  }
  ASSERT_EQ(table.size(), 52u);
  const fs::path dir = fs::path(DULKO_FIXTURES "/rules/structure") / combined_directory;
  EXPECT_GE(testing::run_rule_fixtures(dir, table), 1u);
  for (const auto& c : testing::find_fixture_cases(dir)) {
    const std::string expected = read_file(c.expected);
    EXPECT_EQ(expected.find("\n!!"), std::string::npos) << expected;
  }
}

TEST(StructureRuleFixtures, EveryCaseMatchesItsExpectedReport) {
  run_family(DULKO_FIXTURES "/rules/structure", RuleFamily::Structure, RuleFamily::Transform);
}

TEST(TransformRuleFixtures, EveryCaseMatchesItsExpectedReport) {
  run_family(DULKO_FIXTURES "/rules/transform", RuleFamily::Transform, RuleFamily::Structure);
}

}  // namespace
}  // namespace dulko
