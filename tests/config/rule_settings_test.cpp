// Rule settings layers: reading `rule` blocks, their failure texts, and resolution of
// style and lint ids.

#include "config/rule_settings.hpp"

#include <gtest/gtest.h>

#include "config/config.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "catalogue/lint_catalogue.hpp"

namespace dulko {
namespace {

// A Config whose layers come from one `rule` block written in YAML.
Config config_with_rules(std::string_view yaml_block) {
  Config config;
  ConfigParseResult parsed = parse_yaml_config(yaml_block);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  // Layers are merged straight into `config`; the returned optional holds the failure text and is
  // empty on success.
  auto failure = read_rule_block(config, parsed.value);
  // `*failure` is evaluated only when the expectation fails, and then the optional holds a value.
  EXPECT_FALSE(failure.has_value()) << *failure;
  return config;
}

// Checks that the text itself parses, so that the returned failure comes from reading the block
// and not from bad YAML.
std::optional<std::string> rule_block_failure(std::string_view yaml_block) {
  Config config;
  ConfigParseResult parsed = parse_yaml_config(yaml_block);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  return read_rule_block(config, parsed.value);
}

// An id that does not resolve is recorded as a failure and yields default-constructed settings, so
// callers can go on reading fields without touching an empty optional.
ResolvedRuleSettings resolved(const Config& config, std::string_view id) {
  auto r = resolve_rule_settings(config, id);
  EXPECT_TRUE(r.has_value()) << id;
  return r.value_or(ResolvedRuleSettings{});
}

// A message names the innermost layer, so a bad value under `group.case` is reported as
// `case.severity`. The parser reads an unquoted `yes` as a string, which is why it fails as a
// `disable` value just like the quoted one. A null block (`~`) is refused, not taken as an empty
// mapping.
TEST(RuleSettingsTest, FailureTextsOfRuleBlocks) {
  struct Row {
    const char* yaml;
    const char* failure;
  };
  const Row rows[] = {
      {"~", "`rule` must be a mapping"},
      {"[1]", "`rule` must be a mapping"},
      {"group: []", "`rule.group` must be a mapping"},
      {"global: 1", "settings of `global` must be a mapping"},
      {"group: {whitespace: yes}", "settings of `whitespace` must be a mapping"},
      {"port_007: [disable]", "settings of `port_007` must be a mapping"},
      {"lint_600: 3", "settings of `lint_600` must be a mapping"},
      {"port_007: {severity: info}", "`port_007.severity` has an invalid value String(\"info\")"},
      {"port_007: {disable: \"yes\"}", "`port_007.disable` has an invalid value String(\"yes\")"},
      {"port_007: {disable: yes}", "`port_007.disable` has an invalid value String(\"yes\")"},
      {"global: {fixable: 1}", "`global.fixable` has an invalid value Number(1)"},
      {"group: {case: {severity: 2.5}}", "`case.severity` has an invalid value Number(2.5)"},
      {"port_007: {disable: !t x}",
       "`port_007.disable` has an invalid value TaggedValue { tag: !t, value: String(\"x\") }"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.yaml);
    auto failure = rule_block_failure(row.yaml);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, row.failure);
  }
}

// Nothing is rolled back: `spaces_after` and `disable` precede the bad `severity` and stay in the
// layer, so a caller that gets a failure holds a partly filled `Config`.
TEST(RuleSettingsTest, LayersMergedBeforeAFailureKeepWhatTheyGot) {
  Config config;
  ConfigParseResult parsed =
      parse_yaml_config("port_007: {spaces_after: 2, disable: true, severity: nope}");
  ASSERT_TRUE(parsed.ok());
  ASSERT_TRUE(read_rule_block(config, parsed.value).has_value());
  const RuleSettings& layer = config.rule_layers.at("port_007");
  EXPECT_EQ(layer.disable, true);
  EXPECT_EQ(layer.options.at("spaces_after").debug_string(), "Number(2)");
}

TEST(RuleSettingsTest, DefaultsWithoutConfiguration) {
  Config config;
  ResolvedRuleSettings port = resolved(config, "port_007");
  EXPECT_TRUE(port.enabled);
  EXPECT_TRUE(port.severity_error);
  EXPECT_TRUE(port.fixable);
  // `fixable` is the outcome, `fixable_set` tells whether a layer chose it; here the value is the
  // built-in one.
  EXPECT_FALSE(port.fixable_set);
  EXPECT_EQ(port.options.at("spaces_after").debug_string(), "Number(4)");
  EXPECT_EQ(port.options.at("phase").debug_string(), "Number(2)");
  // These three keys become fields of the result and are left out of the options, unlike
  // `user_error_message`.
  EXPECT_EQ(port.options.count("disable"), 0u);
  EXPECT_EQ(port.options.count("severity"), 0u);
  EXPECT_EQ(port.options.count("fixable"), 0u);
  EXPECT_EQ(port.options.count("user_error_message"), 1u);
  EXPECT_FALSE(resolved(config, "after_001").enabled);
  EXPECT_FALSE(resolved(config, "length_001").severity_error);
  EXPECT_FALSE(resolved(config, "length_001").fixable);
  ResolvedRuleSettings ctx = resolved(config, "context_ref_006");
  EXPECT_TRUE(ctx.enabled);
  EXPECT_TRUE(ctx.options.empty());
  EXPECT_FALSE(resolve_rule_settings(config, "global").has_value());
  EXPECT_FALSE(resolve_rule_settings(config, "port_07").has_value());
}

// Precedence rises from global through group to the rule's own layer. Global disables,
// `whitespace` brings `port_007` back, and `entity_004`, outside that group, stays off. In the
// second configuration the rule's own layer turns `port_007` off again while `port_008` stays on.
TEST(RuleSettingsTest, LaterLayersWin) {
  Config config = config_with_rules(
      "global: {disable: true}\ngroup: {whitespace: {disable: false}}\n");
  EXPECT_TRUE(resolved(config, "port_007").enabled);
  EXPECT_TRUE(resolved(config, "whitespace_001").enabled);
  EXPECT_FALSE(resolved(config, "entity_004").enabled);
  EXPECT_FALSE(resolved(config, "lint_740").enabled);
  Config more = config_with_rules(
      "global: {disable: true}\ngroup: {whitespace: {disable: false}}\nport_007: {disable: true}\n");
  EXPECT_FALSE(resolved(more, "port_007").enabled);
  EXPECT_TRUE(resolved(more, "port_008").enabled);
}

// Both groups apply to `entity_004` and set the same option, so only one value can survive:
// `lower` from `case::keyword` replaces `upper` from `case`.
TEST(RuleSettingsTest, LaterGroupOfARuleBeatsEarlierGroup) {
  Config config = config_with_rules(
      "group: {case: {case: upper}, \"case::keyword\": {case: lower}}\n");
  EXPECT_EQ(resolved(config, "entity_004").options.at("case").debug_string(), "String(\"lower\")");
  Config global = config_with_rules("global: {case: upper}\n");
  EXPECT_EQ(resolved(global, "entity_004").options.at("case").debug_string(), "String(\"upper\")");
  // A group layer replaces an option's whole value.
  Config list = config_with_rules("group: {naming: {prefixes: [x_]}}\n");
  EXPECT_EQ(resolved(list, "port_011").options.at("prefixes").debug_string(),
            "Sequence [String(\"x_\")]");
}

// Severity names are read without regard to case. `phase` and `user_error_message` accept no
// override: a configured phase of 3 still resolves to the default 2. `fixable: false` in the
// global layer reaches style and lint ids alike.
TEST(RuleSettingsTest, SeverityFixableAndFixedKeys) {
  Config config = config_with_rules(
      "port_007: {severity: ERROR, phase: 3, user_error_message: x}\n"
      "port_008: {severity: Warning}\nglobal: {fixable: false}\n");
  ResolvedRuleSettings p7 = resolved(config, "port_007");
  EXPECT_TRUE(p7.severity_error);
  EXPECT_EQ(p7.options.at("phase").debug_string(), "Number(2)");
  EXPECT_EQ(p7.options.at("user_error_message").debug_string(), "String(\"\")");
  EXPECT_FALSE(p7.fixable);
  EXPECT_TRUE(p7.fixable_set);
  EXPECT_FALSE(resolved(config, "port_008").severity_error);
  ResolvedRuleSettings lint = resolved(config, "lint_740");
  EXPECT_FALSE(lint.fixable);
  EXPECT_TRUE(lint.fixable_set);
}

// A misspelt id does not fail the block: it is listed and its layer kept, but it resolves to
// nothing. `lint_999` resolves to nothing either, yet it is not listed as unknown.
TEST(RuleSettingsTest, UnknownIdsAreRecordedButStored) {
  Config config = config_with_rules(
      "port_07: {disable: true}\nlint_999: {disable: false}\nport_007: {x: 1}\n");
  EXPECT_EQ(config.unknown_rule_ids, (std::vector<std::string>{"port_07"}));
  EXPECT_EQ(config.rule_layers.at("port_07").disable, true);
  EXPECT_FALSE(resolve_rule_settings(config, "port_07").has_value());
  EXPECT_FALSE(resolve_rule_settings(config, "lint_999").has_value());
  EXPECT_EQ(resolved(config, "port_007").options.at("x").debug_string(), "Number(1)");
}

// Without configuration a lint rule is on exactly when its class is `Definite`, and the
// catalogue's own `enabled` column must say the same.
TEST(RuleSettingsTest, LintIdsResolveByCertaintyClass) {
  Config config;
  for (const auto& row : lint_rules()) {
    ResolvedRuleSettings r = resolved(config, row.id);
    EXPECT_TRUE(r.severity_error);
    EXPECT_TRUE(r.options.empty());
    EXPECT_EQ(r.enabled, row.lint_class == LintClass::Definite) << row.id;
    EXPECT_EQ(r.enabled, row.enabled) << row.id;
  }
  EXPECT_FALSE(resolved(config, "lint_602").enabled);
  EXPECT_FALSE(resolved(config, "lint_713").enabled);

  Config experimental = config_with_rules("group: {experimental: {disable: false}}\n");
  std::vector<std::string> switched_on;
  for (const auto& row : lint_rules()) {
    // Definite rules are left out because they are on already; what remains is what the group
    // itself switched on.
    if (row.lint_class != LintClass::Definite && resolved(experimental, row.id).enabled) {
      switched_on.emplace_back(row.id);
    }
  }
  EXPECT_EQ(switched_on, (std::vector<std::string>{"lint_600", "lint_700", "lint_701"}));

  Config advisory = config_with_rules("group: {advisory: {disable: false}}\n");
  EXPECT_TRUE(resolved(advisory, "lint_001").enabled);
  Config warnings = config_with_rules("group: {lint: {severity: warning}}\n");
  for (const auto& row : lint_rules()) EXPECT_FALSE(resolved(warnings, row.id).severity_error);
  // The class group comes after "lint", so it wins.
  Config both = config_with_rules(
      "group: {lint: {disable: true}, definite: {disable: false}}\nlint_770: {disable: true}\n");
  // One block, three outcomes: `definite` turns `lint_740` back on, its own layer turns `lint_770`
  // off again, and `lint_001`, outside `definite`, keeps the setting of `lint`.
  EXPECT_TRUE(resolved(both, "lint_740").enabled);
  EXPECT_FALSE(resolved(both, "lint_770").enabled);
  EXPECT_FALSE(resolved(both, "lint_001").enabled);
}

// A rule's groups are joined from both sources, so disabling either group turns the rule off.
TEST(RuleSettingsTest, GroupsIncludeRegistryGroups) {
  // reserved_001 is in "structure" in the defaults and "naming" in the style registry.
  Config config = config_with_rules("group: {naming: {disable: true}}\n");
  EXPECT_FALSE(resolved(config, "reserved_001").enabled);
  Config structure = config_with_rules("group: {structure: {disable: true}}\n");
  EXPECT_FALSE(resolved(structure, "reserved_001").enabled);
  EXPECT_FALSE(resolved(structure, "context_ref_009").enabled);
}

// The caller supplies the groups and starting values. `enabled` stays at the given false because
// no layer sets `disable`, group `g` lowers the severity, and the two options are `y` from the
// start map and `x` from the global layer.
TEST(RuleSettingsTest, ApplySettingsLayersStartsFromGivenDefaults) {
  Config config = config_with_rules("global: {x: 1}\ngroup: {g: {severity: warning}}\n");
  const std::string_view groups[] = {"g"};
  OptionMap start;
  start["y"] = ConfigValue::from_bool(true);
  ResolvedRuleSettings r = apply_settings_layers(config, "port_012", groups, false, true, start);
  EXPECT_FALSE(r.enabled);
  EXPECT_FALSE(r.severity_error);
  EXPECT_FALSE(r.fixable);  // port_012 is not fixable by default
  EXPECT_FALSE(r.fixable_set);
  EXPECT_EQ(r.options.size(), 2u);
  // Group names may be passed as owned strings as well as views.
  const std::vector<std::string> owned = {"g"};
  EXPECT_FALSE(apply_settings_layers(config, "x_001", owned, true, true, {}).severity_error);
}

// The totals are tied to the built-in defaults and must change with them. Of 889 enabled rules,
// the 184 in `whitespace` drop out and `after_001`, off by default, is added, which leaves 706.
TEST(RuleSettingsTest, CountEnabledStyleRules) {
  EXPECT_EQ(count_enabled_style_rules(Config{}), 889u);
  Config off = config_with_rules("group: {whitespace: {disable: true}}\nafter_001: {disable: false}\n");
  // Counted straight from the defaults: enabled rules outside "whitespace", and after_001.
  std::size_t expected = 0;
  const auto& defaults = load_builtin_defaults();
  for (auto it = defaults["rule"].begin(); it != defaults["rule"].end(); ++it) {
    if (!it->contains("phase")) continue;
    // Const `operator[]` with a missing key is undefined behaviour in this JSON library, so each
    // rule with a `phase` needs an entry under `groups` too.
    const auto& groups = defaults["groups"][it.key()];
    bool whitespace = std::find(groups.begin(), groups.end(), "whitespace") != groups.end();
    bool on = it.key() == "after_001" || !(*it)["disable"].get<bool>();
    if (on && !whitespace) ++expected;
  }
  EXPECT_EQ(expected, 889u - 184u + 1u);
  EXPECT_EQ(count_enabled_style_rules(off), expected);
  Config all_off = config_with_rules("global: {disable: true}\n");
  EXPECT_EQ(count_enabled_style_rules(all_off), 0u);
}

// The direct query must agree with full resolution for the built-in ids, the lint ids and two ids
// that do not resolve. An unresolved id counts as not disabled.
TEST(RuleSettingsTest, KnownAndDisabledAgreesWithResolution) {
  const char* blocks[] = {
      "port_007: {x: 1}\n",
      "group: {whitespace: {disable: true}}\nafter_001: {disable: false}\n",
      "global: {disable: true}\ngroup: {indent: {disable: false}}\n",
      "group: {experimental: {disable: false}}\nlint_770: {disable: true}\nport_07: {disable: true}\n",
  };
  std::vector<std::string_view> ids(builtin_default_rule_ids().begin(), builtin_default_rule_ids().end());
  for (const auto& row : lint_rules()) ids.push_back(row.id);
  ids.push_back("port_07");
  ids.push_back("lint_999");
  for (const char* block : blocks) {
    SCOPED_TRACE(block);
    const Config config = config_with_rules(block);
    std::size_t disabled = 0;
    for (std::string_view id : ids) {
      const auto r = resolve_rule_settings(config, id);
      EXPECT_EQ(rule_known_and_disabled(config, id), r && !r->enabled) << id;
      if (r && !r->enabled) ++disabled;
    }
    // Keeps the comparison from passing with nothing disabled; even the first block qualifies, as
    // `after_001` is off by default.
    EXPECT_GT(disabled, 0u);
  }
  // An id that no catalogue knows is never reported as disabled, whatever its layer says.
  EXPECT_FALSE(rule_known_and_disabled(config_with_rules("port_07: {disable: true}\n"), "port_07"));
}

TEST(RuleSettingsTest, DefaultFixableComesFromTheDefaults) {
  // port_012 is not fixable by default, port_007 is; a lint id has no default entry.
  const Config config;
  EXPECT_FALSE(resolved(config, "port_012").fixable);
  EXPECT_TRUE(resolved(config, "port_007").fixable);
  EXPECT_TRUE(resolved(config, "lint_740").fixable);
  std::size_t not_fixable = 0;
  for (std::string_view id : builtin_default_rule_ids()) {
    const auto& entry = *builtin_default_rule(id);
    // A missing or non-boolean `fixable` counts as true. The order of the tests matters:
    // `get<bool>()` throws on a value of another type, so it comes after the type check.
    const bool expected = !entry.is_object() || !entry.contains("fixable") || !entry["fixable"].is_boolean() ||
                          entry["fixable"].get<bool>();
    EXPECT_EQ(resolved(config, id).fixable, expected) << id;
    if (!expected) ++not_fixable;
  }
  EXPECT_GT(not_fixable, 0u);
}

// The `re:` prefix marks a regular expression and stays in `text`; an entry without it carries no
// regex.
TEST(RuleSettingsTest, AffixPatterns) {
  const std::vector<std::string> good = {"_q", "re:_r[0-9]+$"};
  AffixPatternList list = collect_affix_patterns("lint_602", good);
  ASSERT_FALSE(list.failure.has_value());
  ASSERT_EQ(list.patterns.size(), 2u);
  EXPECT_FALSE(list.patterns[0].regex.has_value());
  ASSERT_TRUE(list.patterns[1].regex.has_value());
  // The match may begin anywhere, so `_r12` inside `data_r12` is enough; only the end is anchored,
  // by `$`.
  EXPECT_TRUE(list.patterns[1].regex->is_match("data_r12"));
  EXPECT_EQ(list.patterns[1].text, "re:_r[0-9]+$");

  const std::vector<std::string> bad = {"_q", "re:(", "re:["};
  AffixPatternList failed = collect_affix_patterns("lint_602", bad);
  ASSERT_TRUE(failed.failure.has_value());
  // The first bad entry is the one reported, although `re:[` is invalid as well. The offset counts
  // from after the prefix: it is 1 at the end of `(`, where counting from `re:` would give 4.
  EXPECT_EQ(*failed.failure,
            "lint_602: `re:(` is not a regular expression: missing closing parenthesis at offset 1");
  // `_q` gives a pattern, `re:(` gives a result without one, and then the cursor is finished, so
  // `re:[` gets no result.
  AffixPatternCursor cursor{"lint_603", bad};
  EXPECT_TRUE(next_affix_pattern(cursor)->pattern.has_value());
  EXPECT_FALSE(next_affix_pattern(cursor)->pattern.has_value());
  EXPECT_FALSE(next_affix_pattern(cursor).has_value());
}

}  // namespace
}  // namespace dulko
