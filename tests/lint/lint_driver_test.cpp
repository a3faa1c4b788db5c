// The lint driver against the catalogue: every rule the catalogue gives to a per-file or
// cross-file check reports through the driver, and the catalogue's defaults decide which
// of them a run with no configuration reports.

#include "lint/lint_driver.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalogue/lint_catalogue.hpp"
#include "config/config.hpp"
#include "config/config_value.hpp"
#include "config/rule_settings.hpp"
#include "document/document.hpp"
#include "lint/cross_file_lints.hpp"
#include "lint/lint_entries.hpp"
#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/file_syntax_index.hpp"
#include "../rules/rule_fixture_runner.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// The rules each driver call reports over every case of tests/fixtures/lint/<rule>/.
std::map<std::string, std::set<std::string>> driver_rules_by_fixture_dir(
    const std::function<LintFindings(const Document&, std::string_view)>& lint) {
  std::map<std::string, std::set<std::string>> out;
  for (const LintCatalogueRow& row : lint_rules()) {
    if (row.source != LintSource::File) continue;
    // The entry is made before the directory is looked for, so a rule without fixtures keeps an
    // empty set and also fails the callers' contains checks.
    std::set<std::string>& seen = out[std::string(row.id)];
    const fs::path dir = fs::path(DULKO_FIXTURES) / "lint" / row.id;
    if (!fs::is_directory(dir)) {
      // The failure is recorded and the loop goes on, so one run names each rule that lacks
      // fixtures. The fatal gtest macros need a function returning void.
      ADD_FAILURE() << row.id << " has no fixtures in " << dir;
      continue;
    }
    for (const auto& c : testing::find_fixture_cases(dir)) {
      const Document document = build_document(testing::read_file(c.vhdl));
      for (const LintFinding& finding : lint(document, c.vhdl.string())) seen.emplace(finding.rule);
    }
  }
  return out;
}

// The text is the rule block itself, with no rule key around it. A parse error or a refused block
// is recorded as a test failure, and the config is still returned.
Config driver_config(std::string_view yaml_block) {
  Config config;
  ConfigParseResult parsed = parse_yaml_config(yaml_block);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_FALSE(read_rule_block(config, parsed.value).has_value());
  return config;
}

TEST(LintDriverTest, EveryPerFileRuleReportsThroughTheDriver) {
  // std::get throws if reading the affixes yields anything but options, which ends the test here.
  const auto affixes = std::get<LintAffixOptions>(read_lint_affixes(driver_config("group: {lint: {disable: false}}\n")));
  const std::vector<std::string> synchronizers{"sync_*"};
  const auto seen = driver_rules_by_fixture_dir([&](const Document& document, std::string_view path) {
    return run_lint_analyses(document, path, affixes, synchronizers);
  });
  // With an empty map the loop below would pass without checking anything.
  ASSERT_FALSE(seen.empty());
  // A rule has to report on its own fixtures; a finding in another rule's directory does not
  // count.
  for (const auto& [rule, rules] : seen) EXPECT_TRUE(rules.contains(rule)) << rule << " never reported";
}

TEST(LintDriverTest, TheCatalogueDefaultsDecideWhatReports) {
  const Config defaults;
  const auto seen = driver_rules_by_fixture_dir(
      [&](const Document& document, std::string_view path) { return run_file_lints(document, path, defaults); });
  // Findings are pooled over the directories, because a rule that is off must stay silent on the
  // fixtures of other rules too.
  std::set<std::string> reported;
  for (const auto& [rule, rules] : seen) reported.insert(rules.begin(), rules.end());
  for (const LintCatalogueRow& row : lint_rules()) {
    if (row.source != LintSource::File) continue;
    // Equality checks both directions: an enabled rule must report somewhere and a disabled one
    // nowhere.
    EXPECT_EQ(reported.contains(std::string(row.id)), row.enabled) << row.id;
  }

  // The second run shows that the silent rules were held back by the defaults and can report once
  // enabled.
  const Config all_on = driver_config("group: {lint: {disable: false}}\n");
  const auto all = driver_rules_by_fixture_dir(
      [&](const Document& document, std::string_view path) { return run_file_lints(document, path, all_on); });
  for (const auto& [rule, rules] : all) EXPECT_TRUE(rules.contains(rule)) << rule << " never reported";
}

// Every case of every per-file rule's fixtures, parsed.
std::vector<std::pair<std::string, Document>> per_file_fixture_documents() {
  std::vector<std::pair<std::string, Document>> out;
  for (const LintCatalogueRow& row : lint_rules()) {
    if (row.source != LintSource::File) continue;
    const fs::path dir = fs::path(DULKO_FIXTURES) / "lint" / row.id;
    // A missing directory is passed over here, as driver_rules_by_fixture_dir already records it
    // as a failure.
    if (!fs::is_directory(dir)) continue;
    for (const auto& c : testing::find_fixture_cases(dir)) {
      out.emplace_back(c.vhdl.string(), build_document(testing::read_file(c.vhdl)));
    }
  }
  return out;
}

std::vector<std::string> finding_lines(const LintFindings& findings) {
  std::vector<std::string> out;
  for (const LintFinding& f : findings) {
    out.push_back(std::string(f.rule) + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ":" + f.message);
  }
  return out;
}

// The driver leaves out a check whose rules are all disabled, so a check that names a rule
// outside its list would lose findings.
TEST(LintDriverTest, EachCheckNamesOnlyTheRulesOfItsRow) {
  const auto affixes = std::get<LintAffixOptions>(read_lint_affixes(driver_config("group: {lint: {disable: false}}\n")));
  const std::vector<std::string> synchronizers{"sync_*"};
  std::set<std::string> listed;
  for (const FileLintEntry& entry : file_lint_entries()) listed.insert(entry.rules.begin(), entry.rules.end());
  std::set<std::string> catalogue;
  for (const LintCatalogueRow& row : lint_rules()) {
    if (row.source == LintSource::File) catalogue.emplace(row.id);
  }
  // This fails both for a catalogue rule that no entry lists and for a listed rule that the
  // catalogue does not give to a per-file check.
  EXPECT_EQ(listed, catalogue);
  std::set<std::string> reported;
  for (const auto& [path, document] : per_file_fixture_documents()) {
    // The index and the target table are built once for a document and lent by pointer to each
    // entry, so they have to outlive the inner loop.
    const FileSyntaxIndex index(document);
    const AssignmentTargetTable targets(document.root);
    const LintEntryInput input{document, &index, &targets, path, affixes, synchronizers};
    for (const FileLintEntry& entry : file_lint_entries()) {
      const std::set<std::string_view> own(entry.rules.begin(), entry.rules.end());
      for (const LintFinding& finding : entry.run(input)) {
        EXPECT_TRUE(own.contains(finding.rule)) << path << ": " << finding.rule << " from a check of " << *own.begin();
        reported.emplace(finding.rule);
      }
    }
  }
  // Without this the containment check above would also pass for a check that reports nothing.
  EXPECT_EQ(reported, catalogue);
}

// Leaving out the checks of disabled rules changes nothing that a configuration keeps.
TEST(LintDriverTest, ChecksOfDisabledRulesAreLeftOutWithoutChangingTheKeptFindings) {
  // First the defaults, then everything enabled, then one configuration for each entry with just
  // that entry's rules turned off.
  std::vector<std::string> configs = {"{}\n", "group: {lint: {disable: false}}\n"};
  for (const FileLintEntry& entry : file_lint_entries()) {
    std::string yaml = "group: {lint: {disable: false}}\n";
    // All rules of the entry are disabled together, since a check with one rule still enabled has
    // to run.
    for (const std::string_view rule : entry.rules) yaml += std::string(rule) + ": {disable: true}\n";
    configs.push_back(yaml);
  }
  const auto documents = per_file_fixture_documents();
  ASSERT_FALSE(documents.empty());
  for (const std::string& yaml : configs) {
    const Config config = driver_config(yaml);
    const auto affixes = std::get<LintAffixOptions>(read_lint_affixes(config));
    for (const auto& [path, document] : documents) {
      // Called without a configuration, the driver runs the checks unfiltered; the erase below
      // then drops by hand what the configuration disables.
      LintFindings all = run_lint_analyses(document, path, affixes, config.synchronizers);
      std::erase_if(all, [&](const LintFinding& f) { return rule_known_and_disabled(config, f.rule); });
      // This result is compared as it comes, so a finding of a disabled rule left in it fails the
      // test, and so does a changed order.
      const LintFindings chosen = run_lint_analyses(document, path, affixes, config.synchronizers, &config);
      EXPECT_EQ(finding_lines(chosen), finding_lines(all)) << yaml << path;
    }
  }
}

TEST(LintDriverTest, CrossFileRulesRunInCatalogueOrder) {
  // One text on which each of the three cross-file rules reports exactly once.
  const std::string text =
      "entity x is port (a : in bit); end;\n"
      "architecture rtl of x is\n"
      "  signal s : bit;\n"
      "  component x port (b : in bit); end component;\n"
      "begin\n"
      "  process (s) begin if s = '1' then null; end if; end process;\n"
      "end;\n"
      "configuration cfg of x is for nothing end for; end;\n";
  const Document document = build_document(text);
  Design design;
  add_to_design_index(design, document);
  // Set before the direct checks and the driver run, so that both see the same design.
  design.complete = true;
  LintFindings expected;
  // The checks are called one by one in the order of their ids, and their joined findings are what
  // the driver must return.
  for (LintFindings part : {check_lint_730(document, "x.vhd", design), check_lint_750(document, "x.vhd", design),
                            check_lint_751(document, "x.vhd", design)}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }
  const LintFindings found = run_design_lints(document, "x.vhd", design);
  std::vector<std::string> rules;
  for (const LintFinding& finding : found) rules.emplace_back(finding.rule);
  EXPECT_EQ(rules, (std::vector<std::string>{"lint_730", "lint_750", "lint_751"}));
  // The loop below indexes both lists, so a difference in size has to stop the test first.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].message, expected[i].message);
    EXPECT_EQ(found[i].line, expected[i].line);
  }
  std::set<std::string> design_rules;
  for (const LintCatalogueRow& row : lint_rules()) {
    if (row.source == LintSource::Design) design_rules.emplace(row.id);
  }
  // This ties the text to the catalogue: a cross-file rule added there fails here until the text
  // above makes it report too.
  EXPECT_EQ(design_rules, std::set<std::string>(rules.begin(), rules.end()));
}

}  // namespace
}  // namespace dulko
