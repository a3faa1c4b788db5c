// The style rules' settings table of a configuration: what resolving each rule on its
// own gives, built when the layers are read and rebuilt whenever they change.
#include "config/rule_settings.hpp"

#include <gtest/gtest.h>

#include "catalogue/style_rules.hpp"
#include "config/config.hpp"
#include "config/per_file.hpp"

namespace dulko {
namespace {

ConfigValue yaml(std::string_view text) {
  ConfigParseResult parsed = parse_yaml_config(text);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  return parsed.value;
}

Config with_rules(std::string_view block) {
  Config config;
  EXPECT_FALSE(read_rule_block(config, yaml(block)).has_value()) << block;
  return config;
}

// Every row of the table against the rule resolved alone, as the rule walk resolves it.
void expect_table_matches_layers(const Config& config) {
  const auto rows = style_rule_groups();
  const StyleRuleSettingsTable& table = style_rule_settings(config);
  ASSERT_EQ(table.rules.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].rule_id);
    const ResolvedRuleSettings alone = apply_settings_layers(config, rows[i].rule_id, rows[i].groups,
                                                             rows[i].enabled_by_default, rows[i].error_by_default, {});
    const ResolvedRuleSettings& row = table.rules[i];
    EXPECT_EQ(row.enabled, alone.enabled);
    EXPECT_EQ(row.severity_error, alone.severity_error);
    EXPECT_EQ(row.fixable, alone.fixable);
    EXPECT_EQ(row.fixable_set, alone.fixable_set);
    EXPECT_EQ(row.options, alone.options);
    EXPECT_EQ(find_style_rule_settings(config, rows[i].rule_id), &row);
  }
}

TEST(StyleRuleSettingsTable, EqualsEachRuleResolvedAlone) {
  const char* blocks[] = {
      "{}",
      "{global: {indent_size: 4, case: upper}}",
      "{group: {case::name: {case: camelCase, disable: false}, structure: {fixable: false}}}",
      "{group: {naming: {disable: false, severity: warning}}, port_010: {case: regex, regex: '[a-z]+'}}",
      "{global: {disable: true}, length_001: {disable: false, length: 80, severity: error}}",
      "{port_023: {fixable: true}, if_002: {parenthesis: remove}, comment_012: {disable: false}}",
  };
  for (const char* block : blocks) {
    SCOPED_TRACE(block);
    expect_table_matches_layers(with_rules(block));
  }
}

TEST(StyleRuleSettingsTable, DefaultsWithoutAnyRuleBlock) {
  const Config config;
  EXPECT_EQ(config.style_rule_settings, nullptr);
  expect_table_matches_layers(config);
  const ResolvedRuleSettings* length = find_style_rule_settings(config, "length_001");
  ASSERT_NE(length, nullptr);
  EXPECT_TRUE(length->enabled);
  EXPECT_FALSE(length->severity_error);
  EXPECT_EQ(find_style_rule_settings(config, "whitespace_001"), nullptr);  // a formatter rule
  EXPECT_EQ(find_style_rule_settings(config, "lint_600"), nullptr);
}

TEST(StyleRuleSettingsTable, RebuiltWhenTheLayersChange) {
  Config config = with_rules("{port_010: {case: upper}}");
  const auto first = config.style_rule_settings;
  ASSERT_NE(first, nullptr);

  // A later block: the new table holds both, the old one is left as it was.
  ASSERT_FALSE(read_rule_block(config, yaml("{signal_004: {disable: true}}")).has_value());
  ASSERT_NE(config.style_rule_settings, first);
  EXPECT_FALSE(find_style_rule_settings(config, "signal_004")->enabled);
  EXPECT_EQ(find_style_rule_settings(config, "port_010")->options.count("case"), 1u);
  expect_table_matches_layers(config);

  // A block that fails half-way keeps the layers read before the failure, and so does the table.
  EXPECT_TRUE(read_rule_block(config, yaml("{port_011: {disable: false}, port_012: {disable: 3}}")).has_value());
  EXPECT_TRUE(find_style_rule_settings(config, "port_011")->enabled);
  expect_table_matches_layers(config);

  enable_only_group(config, "structure");
  EXPECT_FALSE(find_style_rule_settings(config, "port_010")->enabled);
  EXPECT_TRUE(find_style_rule_settings(config, "if_002")->enabled);
  expect_table_matches_layers(config);
}

TEST(StyleRuleSettingsTable, AFileRuleCopyHasItsOwnTable) {
  Config config;
  config.file_rules.push_back({"*b.vhd", yaml("{signal_004: {disable: true}}")});
  compile_format_settings(config);
  const ConfigRef for_b = config_for_file(config, "src/b.vhd");
  ASSERT_TRUE(for_b.owned());
  EXPECT_FALSE(find_style_rule_settings(*for_b, "signal_004")->enabled);
  EXPECT_TRUE(find_style_rule_settings(config, "signal_004")->enabled);
  expect_table_matches_layers(*for_b);
}

// What a check derives from a row is made on the first request and shared afterwards; a
// copy of the table, whose rows may then change, derives anew.
TEST(StyleRuleSettingsTable, DerivedValuesAreMadeOncePerTable) {
  StyleRuleSettingsTable table = style_rule_settings(with_rules("signal_004:\n  case: upper\n"));
  int made = 0;
  const auto make = [&] {
    ++made;
    return std::string("value ") + std::to_string(made);
  };
  const std::string& first = table.derived<std::string>(3, make);
  EXPECT_EQ(first, "value 1");
  EXPECT_EQ(&table.derived<std::string>(3, make), &first);
  EXPECT_EQ(table.derived<std::string>(4, make), "value 2");
  StyleRuleSettingsTable copy = table;
  EXPECT_EQ(copy.derived<std::string>(3, make), "value 3");
  EXPECT_EQ(table.derived<std::string>(3, make), "value 1");
  copy = table;
  EXPECT_EQ(copy.derived<std::string>(3, make), "value 4");
  EXPECT_EQ(made, 4);
}

}  // namespace
}  // namespace dulko
