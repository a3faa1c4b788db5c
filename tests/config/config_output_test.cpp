// The effective-configuration documents: key order and values of a rule's document, and the
// sections of the whole document with configuration merged in.
#include "config/config_output.hpp"

#include <gtest/gtest.h>

#include "config/config.hpp"
#include "config/rule_settings.hpp"
#include "catalogue/kdr_defaults.hpp"

namespace dulko {
namespace {

using Json = nlohmann::ordered_json;

// Takes the content of a `rule` block without the `rule` key itself and applies it to a default
// Config, with no file involved. It uses EXPECT because ASSERT cannot be used in a function that
// returns a value, so after a failure the test goes on with what was read.
Config with_rules(std::string_view rule_yaml) {
    Config config;
    const ConfigParseResult parsed = parse_yaml_config(rule_yaml);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    const auto failure = read_rule_block(config, parsed.value);
    // Reading the empty optional is no problem here: GoogleTest evaluates the streamed part only
    // when the check fails, and then there is a message.
    EXPECT_FALSE(failure.has_value()) << *failure;
    return config;
}

TEST(RuleSettingsDocument, DefaultPort007InRankOrder) {
    const Config config;
    const auto document = rule_settings_document(config, "port_007");
    ASSERT_TRUE(document.has_value());
    // The dump is compared as text, so the order of the keys counts as well as their values. The
    // seven ranked keys come first, and the rule's own options follow.
    EXPECT_EQ(document->dump(),
              R"({"indent_style":"spaces","indent_size":2,"phase":2,"disable":false,"fixable":true,)"
              R"("severity":"Error","user_error_message":"","spaces_after":4,"spaces_before":1})");
}

TEST(RuleSettingsDocument, ConfiguredValuesKeepTheirPlaces) {
    const Config config =
        with_rules("{port_007: {disable: true, severity: warning, phase: 9, spaces_after: 6, made_up: 1}}");
    const auto document = rule_settings_document(config, "port_007");
    ASSERT_TRUE(document.has_value());
    // Configured values replace the defaults without moving. Two settings have no effect on the
    // document: phase stays 2 although 9 was given, and made_up, which the rule does not know, is
    // left out. The severity is written with a capital whatever the input's spelling, here
    // "warning".
    EXPECT_EQ(document->dump(),
              R"({"indent_style":"spaces","indent_size":2,"phase":2,"disable":true,"fixable":true,)"
              R"("severity":"Warning","user_error_message":"","spaces_after":6,"spaces_before":1})");
}

TEST(RuleSettingsDocument, SeverityOnlyLintAndUnknownIds) {
    const Config config;
    const auto context = rule_settings_document(config, "context_028");
    ASSERT_TRUE(context.has_value());
    // This rule has no options to show, so its document holds the severity alone and not the seven
    // common keys filled with placeholders.
    EXPECT_EQ(context->size(), 1U);
    EXPECT_TRUE(context->contains("severity"));
    // An unknown id gives no document at all, which a caller can tell from a document with few
    // keys.
    EXPECT_EQ(rule_settings_document(config, "port_999"), std::nullopt);
}

TEST(RuleSettingsDocument, OptionKeyRanks) {
    // Names beyond the seven fixed ones, even the empty one, share rank 7. The rank alone
    // therefore does not order them among each other.
    const std::pair<const char*, int> cases[] = {{"indent_style", 0}, {"indent_size", 1}, {"phase", 2},
                                                 {"disable", 3},      {"fixable", 4},     {"severity", 5},
                                                 {"user_error_message", 6}, {"case", 7}, {"", 7}};
    for (const auto& [key, rank] : cases) EXPECT_EQ(option_key_rank(key), rank) << key;
}

TEST(EffectiveConfigDocument, SectionsInOrderWithConfigurationMerged) {
    Config config;
    const Json plain = effective_config_document(config);
    // The keys are gathered by iterating, which shows their order because ordered_json keeps
    // insertion order; nlohmann's default json type would sort them.
    std::vector<std::string> keys;
    for (const auto& [key, value] : plain.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"indent", "pragma", "rule"}));
    EXPECT_EQ(plain["rule"].size(), builtin_default_rule_ids().size());
    // The whole document must contain the same text for a rule as the single-rule function
    // returns, so the two cannot drift apart unnoticed.
    EXPECT_EQ(plain["rule"]["port_007"], *rule_settings_document(config, "port_007"));
    EXPECT_EQ(plain["indent"], load_builtin_defaults()["indent"]);

    // Only one leaf is configured on purpose, so that the comparison below can show that the rest
    // of the section is left alone.
    config.raw_indent = Json::parse(R"({"tokens": {"process_statement": {"process_keyword": {"after": "+2"}}}})");
    config.raw_pragma = Json::parse(R"({"patterns": {"open": ["^--x"]}})");
    config.local_rules = std::filesystem::path("my/rules");
    const Json merged = effective_config_document(config);
    keys.clear();
    for (const auto& [key, value] : merged.items()) keys.push_back(key);
    // The `local_rules` key appears only when the path is set, and then as the last one.
    EXPECT_EQ(keys, (std::vector<std::string>{"indent", "pragma", "rule", "local_rules"}));
    EXPECT_EQ(merged["indent"]["tokens"]["process_statement"]["process_keyword"]["after"], "+2");
    // Builds the expected section from the built-in defaults with the single leaf changed, so the
    // check does not depend on what the other defaults are.
    Json expected_indent = load_builtin_defaults()["indent"];
    expected_indent["tokens"]["process_statement"]["process_keyword"]["after"] = "+2";
    EXPECT_EQ(merged["indent"], expected_indent);
    // A configured list replaces the default list and is not appended to it, while the sibling
    // keys `close` and `single` keep their defaults.
    EXPECT_EQ(merged["pragma"]["patterns"]["open"], Json::parse(R"(["^--x"])"));
    EXPECT_EQ(merged["pragma"]["patterns"]["close"], load_builtin_defaults()["pragma"]["patterns"]["close"]);
    EXPECT_EQ(merged["pragma"]["patterns"]["single"], load_builtin_defaults()["pragma"]["patterns"]["single"]);
    EXPECT_EQ(merged["local_rules"], "my/rules");
}

}  // namespace
}  // namespace dulko
