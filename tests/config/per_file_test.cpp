// Per-file and per-section configuration: which file rules apply to which paths, that a file
// no rule names shares the loaded configuration, and the group and rule-id helpers.
#include "config/per_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/rule_settings.hpp"
#include "config/config_cursors.hpp"

namespace dulko {
namespace {

// Checks how file rules and sections change the configuration for one path. YAML blocks pass
// through `yaml` into a `Config`, `config_for_file` or `config_for_section` returns a `ConfigRef`,
// and the outcome is mostly read back with `resolve_rule_settings`. That reference points at the
// caller's `Config` when nothing applies and owns a changed copy otherwise, so the original must
// outlive an unowned one. Further tests cover the cursor over matching rules, the switch to a
// single group and the check for known ids.
ConfigValue yaml(std::string_view text) {
    ConfigParseResult parsed = parse_yaml_config(text);
    // Has to be EXPECT: the ASSERT macros return without a value and do not compile in a function
    // that returns one.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.value;
}

Config with_file_rules(std::vector<std::pair<std::string, std::string>> rules) {
    Config config;
    // List order is kept because it decides which of two matching blocks wins.
    for (auto& [pattern, block] : rules) config.file_rules.push_back({pattern, yaml(block)});
    compile_format_settings(config);
    return config;
}

bool port_007_enabled(const Config& config) {
    const auto resolved = resolve_rule_settings(config, "port_007");
    EXPECT_TRUE(resolved.has_value());
    // The first operand keeps an unresolved id from dereferencing an empty optional; the failure
    // is already recorded above.
    return resolved && resolved->enabled;
}

TEST(ConfigForFile, WithoutFileRulesTheConfigIsShared) {
    const Config config;
    const ConfigRef ref = config_for_file(config, "src/top.vhd");
    EXPECT_FALSE(ref.owned());
    // Addresses are compared to show that no copy was made; equal contents would not prove it.
    EXPECT_EQ(&ref.get(), &config);
}

TEST(ConfigForFile, MatchesWholePathsAndTailsAfterASlash) {
    const Config config = with_file_rules({{"src/*.vhd", "{port_007: {disable: true}}"},
                                          {"top.vhd", "{port_008: {disable: true}}"},
                                          {"/proj/rtl/*.vhd", "{port_009: {disable: true}}"},
                                          {"dir", "{port_010: {disable: true}}"},
                                          {"lib/**", "{port_012: {disable: true}}"}});
    struct Case {
        const char* path;
        std::vector<const char*> disabled;
    } cases[] = {
        {"src\\top.vhd", {"port_007", "port_008"}},
        {"./src/top.vhd", {"port_007", "port_008"}},
        {"lib/src/top.vhd", {"port_007", "port_008", "port_012"}},
        {"/proj/rtl/top.vhd", {"port_008", "port_009"}},
        {"/x/proj/rtl/top.vhd", {"port_008"}},
        {"proj/rtl/top.vhd", {"port_008"}},
        {"dir/top.vhd", {"port_008"}},
        {"dir/a.vhd", {}},
        {"src/sub/a.vhd", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ConfigRef ref = config_for_file(config, c.path);
        EXPECT_EQ(ref.owned(), !c.disabled.empty());
        for (const char* id : {"port_007", "port_008", "port_009", "port_010", "port_012"}) {
            // Compared as strings, since `==` on two `const char*` would compare addresses.
            const bool expect_disabled =
                std::find_if(c.disabled.begin(), c.disabled.end(), [&](const char* d) { return std::string(d) == id; }) !=
                c.disabled.end();
            const auto resolved = resolve_rule_settings(ref.get(), id);
            ASSERT_TRUE(resolved.has_value()) << id;
            EXPECT_EQ(resolved->enabled, !expect_disabled) << id;
        }
    }
}

TEST(ConfigForFile, LaterBlocksWinFlagByFlagAndOptionByOption) {
    const Config flip = with_file_rules(
        {{"*.vhd", "{port_007: {disable: true}}"}, {"a.vhd", "{port_007: {disable: false}}"}});
    EXPECT_TRUE(port_007_enabled(config_for_file(flip, "a.vhd").get()));
    EXPECT_FALSE(port_007_enabled(config_for_file(flip, "b.vhd").get()));

    // The second block sets only `spaces_after`, so the disable flag from the first block survives
    // beside the new option.
    const Config option = with_file_rules(
        {{"*.vhd", "{port_007: {disable: true}}"}, {"a.vhd", "{port_007: {spaces_after: 6}}"}});
    const ConfigRef ref = config_for_file(option, "a.vhd");
    const auto resolved = resolve_rule_settings(ref.get(), "port_007");
    ASSERT_TRUE(resolved.has_value());
    EXPECT_FALSE(resolved->enabled);
    EXPECT_EQ(resolved->options.at("spaces_after"), ConfigValue::from_uint(6));
}

// The copy gets a line length of 80 and a warning of its own, while the base keeps 120 and no
// warning. A `smart_tabs` flag set beforehand survives, even though the block asks for `spaces`.
TEST(ConfigForFile, TheCopyIsCompiledAgain) {
    Config config = with_file_rules({{"*.vhd", "{global: {indent_style: spaces, length: 80}, zz_001: {}}"}});
    config.format_settings.smart_tabs = true;  // as a base configuration with "smart_tabs" leaves it
    const ConfigRef ref = config_for_file(config, "a.vhd");
    ASSERT_TRUE(ref.owned());
    EXPECT_TRUE(ref->format_settings.smart_tabs);
    EXPECT_EQ(ref->format_settings.line_length, 80U);
    EXPECT_EQ(config.format_settings.line_length, 120U);
    EXPECT_EQ(ref->warnings,
              std::vector<std::string>{"rule `zz_001` is not implemented by dulko; its settings are ignored"});
    EXPECT_TRUE(config.warnings.empty());
}

// The cursor remembers its place, so each call continues after the last match, and a null pointer
// marks the end. For `x/a.vhd` the first pattern matches the tail `a.vhd`, the second the whole
// path.
TEST(ConfigForFile, NextMatchingFileRuleWalksInListOrder) {
    const Config config = with_file_rules(
        {{"*.vhd", "{a_001: {}}"}, {"x/*", "{b_001: {}}"}, {"", "{c_001: {}}"}, {"/abs", "{d_001: {}}"}});
    FileRuleCursor cursor{config.file_rules, "x/a.vhd"};
    const ConfigValue* first = next_matching_file_rule(cursor);
    const ConfigValue* second = next_matching_file_rule(cursor);
    EXPECT_EQ(first, &config.file_rules[0].rule);
    EXPECT_EQ(second, &config.file_rules[1].rule);
    EXPECT_EQ(next_matching_file_rule(cursor), nullptr);
    // An empty pattern matches the empty text after a trailing '/'.
    FileRuleCursor dir{config.file_rules, "x/"};
    EXPECT_EQ(next_matching_file_rule(dir), &config.file_rules[1].rule);
    EXPECT_EQ(next_matching_file_rule(dir), &config.file_rules[2].rule);
}

TEST(ConfigForSection, CopiesOnlyWhenTheSectionExists) {
    Config config;
    compile_format_settings(config);
    EXPECT_FALSE(config_for_section(config, "rtl").owned());
    config.sections["rtl"] = yaml("{port_007: {disable: true}}");
    // Section names are case-sensitive: `RTL` does not find `rtl`, so the configuration stays
    // shared.
    EXPECT_FALSE(config_for_section(config, "RTL").owned());
    const ConfigRef ref = config_for_section(config, "rtl");
    ASSERT_TRUE(ref.owned());
    EXPECT_FALSE(port_007_enabled(ref.get()));
    EXPECT_TRUE(port_007_enabled(config));
}

// Two layers do the work: the global one is turned off and the group's is turned on, which wins
// over global. The `disable: true` the group had before is overwritten.
TEST(EnableOnlyGroup, LeavesOnlyTheGroupOn) {
    Config config;
    ASSERT_FALSE(read_rule_block(config, yaml("{group: {indent: {disable: true}}, generic_006: {disable: true}}")));
    enable_only_group(config, "indent");
    const auto indent_rule = resolve_rule_settings(config, "architecture_001");
    const auto other = resolve_rule_settings(config, "port_007");
    ASSERT_TRUE(indent_rule && other);
    EXPECT_TRUE(indent_rule->enabled);
    EXPECT_FALSE(other->enabled);
    EXPECT_EQ(config.global_layer.disable, true);
    EXPECT_EQ(config.group_layers.at("indent").disable, false);
}

// The prefix `lint_` is enough, whatever follows it, even nothing; without the underscore the id
// is unknown.
TEST(RuleIsKnown, LintPrefixOrBuiltInRule) {
    EXPECT_TRUE(rule_is_known("lint_"));
    EXPECT_TRUE(rule_is_known("lint_999"));
    EXPECT_TRUE(rule_is_known("port_007"));
    EXPECT_FALSE(rule_is_known("port_999"));
    EXPECT_FALSE(rule_is_known("lint"));
    EXPECT_FALSE(rule_is_known(""));
}

}  // namespace
}  // namespace dulko
