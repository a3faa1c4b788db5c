// Checks of the names and values of `rule` blocks: each misspelling is warned about with
// the file, the key and what would have been right, and a value no rule can use is
// dropped so the rule keeps working instead of silently going quiet.
#include "config/setting_checks.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/rule_settings.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// Returns what the check reports for one YAML text. The text must have a "rule" key, because the
// result of find is dereferenced directly. The check's own return value is dropped, as these tests
// compare the messages alone.
std::vector<std::string> warnings_of(std::string_view yaml) {
  ConfigParseResult parsed = parse_yaml_config(yaml);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  std::vector<std::string> warnings;
  (void)check_rule_block_settings(*parsed.value.find("rule"), "c.yaml", warnings);
  return warnings;
}

TEST(RuleBlockChecks, MisspellingsAreNamedWithFileAndRemedy) {
  // One YAML text with the complete list of messages it must give; an empty list means that the
  // text is accepted in silence.
  struct Row {
    const char* yaml;
    std::vector<std::string> warnings;
  };
  // A near miss such as indent_sise gets a suggestion, while zzzz, which resembles no option, gets
  // the list of the rule's options instead. The ending of a message tells the effect: a bad value
  // is ignored, an unknown group applies to no rule.
  const Row rows[] = {
      {"rule: {generic_007: {case: uppr}}",
       {"c.yaml: `rule.generic_007.case` has the invalid value `uppr` (accepted: lower, upper, camelCase, "
        "PascalCase, regex); it is ignored"}},
      {"rule: {global: {indent_size: two}}",
       {"c.yaml: `rule.global.indent_size` has the invalid value `two` (accepted: a whole number of zero or "
        "more); it is ignored"}},
      {"rule: {global: {indent_sise: 4}}",
       {"c.yaml: `rule.global.indent_sise` is not an option of any rule (did you mean `indent_size`?); it "
        "changes nothing"}},
      {"rule: {port_007: {spaces_afterr: 2}}",
       {"c.yaml: `rule.port_007.spaces_afterr` is not an option of port_007 (did you mean `spaces_after`?); it "
        "is ignored"}},
      {"rule: {group: {'case::kyword': {case: upper}}}",
       {"c.yaml: `rule.group.case::kyword` is not a rule group (did you mean `case::keyword`?); its settings "
        "apply to no rule"}},
      {"rule: {port_007: {spaces_after: -2}}",
       {"c.yaml: `rule.port_007.spaces_after` has the invalid value `-2` (accepted: a whole number of zero or "
        "more); it is ignored"}},
      {"rule: {entity_017: {compact_alignment: maybe}}",
       {"c.yaml: `rule.entity_017.compact_alignment` has the invalid value `maybe` (accepted: yes, no, true, "
        "false); it is ignored"}},
      {"rule: {port_007: {zzzz: 1}}",
       {"c.yaml: `rule.port_007.zzzz` is not an option of port_007 (its options: spaces_after, spaces_before); "
        "it is ignored"}},
      // What is right stays quiet: the options, values and groups that rules take.
      {"rule: {generic_007: {case: regex, regex: '^g_'}, port_007: {spaces_after: ' +6 ', disable: true},"
       " global: {indent_size: 4, case: upper}, group: {'case::keyword': {case: upper}, advisory: {disable: false}},"
       " lint_602: {suffixes: [_x]}, not_a_rule_001: {whatever: 1}, length_001: {length: 80, error_length: 90}, signal_014: {spelling: declaration}, port_026: {consecutive: 2}}",
       {}},
      // The line length is read as a number only; in quotes it would be no limit.
      {"rule: {length_001: {length: '80'}}",
       {"c.yaml: `rule.length_001.length` has the invalid value `\"80\"` (accepted: a whole number of zero or more, "
        "not in quotes); it is ignored"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.yaml);
    // Whole vectors are compared, so an extra message, a lost one or a changed word fails the row.
    EXPECT_EQ(warnings_of(row.yaml), row.warnings);
  }
}

// Goes through load_config_files with a real file, to show that the dropped values do not reach
// the loaded configuration: both rules end up with what they have when nothing is set.
TEST(RuleBlockChecks, AnInvalidValueLeavesTheRuleItsDefault) {
  const fs::path dir = fs::path(DULKO_BINARY_DIR) / "test_tmp" / "setting_checks";
  // An existing directory is accepted here and the stream below truncates the file, so leftovers
  // of an earlier run do no harm.
  fs::create_directories(dir);
  const fs::path file = dir / "c.yaml";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the loader reads it.
  std::ofstream(file) << "rule:\n  generic_007:\n    case: uppr\n  port_007:\n    spaces_after: two\n";
  const std::vector<fs::path> files{file};
  ConfigResult loaded = load_config_files(files);
  // Must stop the test on failure, since std::get on the other alternative would throw.
  ASSERT_TRUE(std::holds_alternative<Config>(loaded));
  const Config& config = std::get<Config>(loaded);
  // Two bad values, two warnings; the count is asserted before the first one is indexed.
  ASSERT_EQ(config.warnings.size(), 2u);
  // The message begins with the path of the file as it was given to the loader.
  EXPECT_TRUE(config.warnings[0].starts_with(file.string() + ": `rule.generic_007.case`")) << config.warnings[0];
  const auto generic = resolve_rule_settings(config, "generic_007");
  ASSERT_TRUE(generic.has_value());
  EXPECT_TRUE(generic->enabled);
  ASSERT_NE(generic->options.find("case"), generic->options.end());
  // The option is present with the default "lower", so the bad "uppr" neither replaced it nor
  // removed it.
  EXPECT_EQ(*generic->options.at("case").as_string(), "lower");
  // The compiled format settings are checked as well: "two" was dropped and the spacing stays at
  // 4.
  EXPECT_EQ(config.format_settings.port_spacing[0].spaces_after, 4u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dulko
