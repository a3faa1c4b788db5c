// Compilation of the formatter settings from rule blocks: the defaults of an empty
// configuration, each scalar setting, and every warning with its exact text.
#include "config/format_settings.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/rule_settings.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

// A configuration whose `rule` block is `rule_yaml` (a YAML mapping), compiled.
Config compiled(std::string_view rule_yaml, bool local_rules = false) {
    Config config;
    if (local_rules) config.local_rules = std::filesystem::path("rules");
    const ConfigParseResult parsed = parse_yaml_config(rule_yaml);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // A null document holds no rules to read, so the block is skipped and compilation runs on an
    // otherwise empty configuration.
    if (!parsed.value.is_null()) {
        const auto failure = read_rule_block(config, parsed.value);
        // The message after the macro is evaluated only when the check fails, that is when failure
        // holds a text, so the dereference never touches an empty optional.
        EXPECT_FALSE(failure.has_value()) << *failure;
    }
    compile_format_settings(config);
    return config;
}

TEST(FormatSettings, EmptyConfigurationCompilesToTheDefaults) {
    Config config;
    // A new Config already holds the defaults before anything is compiled. The same comparison
    // after compiling shows that a run without rules changes nothing and adds no warnings.
    EXPECT_EQ(config.format_settings, default_format_settings());
    compile_format_settings(config);
    EXPECT_TRUE(config.warnings.empty());
    EXPECT_EQ(config.format_settings, default_format_settings());

    const FormatSettings fs = default_format_settings();
    EXPECT_EQ(fs.line_length, 120U);
    EXPECT_EQ(fs.indent_size, 2U);
    EXPECT_EQ(fs.keyword_case, KeywordCase::Lower);
    // The two numbers are the spaces before and after, and entries 0, 1 and 2 belong to port_007,
    // port_008 and port_009. The scalar cases below change them through those rules.
    EXPECT_EQ(fs.port_spacing[0], (PortSpacing{1, 4}));
    EXPECT_EQ(fs.port_spacing[1], (PortSpacing{1, 3}));
    EXPECT_EQ(fs.port_spacing[2], (PortSpacing{1, 1}));
    EXPECT_EQ(fs.comment_spaces, 1U);
    EXPECT_EQ(fs.alignment[0], (AlignmentPolicy{true, true, true, false, true}));
    EXPECT_EQ(fs.alignment[9], (AlignmentPolicy{true, false, false, true, true}));
    EXPECT_TRUE(fs.indent_table.levels.empty());
    EXPECT_TRUE(fs.spacing_overrides.empty());
    EXPECT_TRUE(fs.same_line_close_kinds.empty());
    EXPECT_TRUE(fs.keyword_case_by_construct.empty());
    EXPECT_TRUE(fs.keyword_case_by_keyword.empty());
    EXPECT_EQ(fs.blank_lines.policies.size(), 79U);
    // count is used because at would throw for a missing key; constant_200 must have no policy by
    // default.
    EXPECT_EQ(fs.blank_lines.policies.count("constant_200"), 0U);
    EXPECT_EQ(fs.blank_lines.policies.at("context_024"), BlankLineStyle::NoCode);
    EXPECT_EQ(fs.blank_lines.blank_lines_allowed, 1U);
    EXPECT_FALSE(fs.blank_lines.allow_library_clause);
    ASSERT_TRUE(fs.blank_lines.region_patterns.has_value());
    EXPECT_EQ(fs.blank_lines.region_patterns->open.size(), 3U);
    EXPECT_EQ(fs.blank_lines.region_patterns->close.size(), 3U);
    EXPECT_FALSE(fs.smart_tabs);
    EXPECT_FALSE(fs.assignment_align_left);
    // An empty optional means that no line separator has been chosen, which is different from
    // choosing Lf.
    EXPECT_FALSE(fs.line_separator.has_value());
}

// One rule block, a check on the settings compiled from it, and the exact warnings in order. An
// empty list means that the case must stay silent, even where a bad value is replaced by a
// default.
struct ScalarCase {
    const char* rule_yaml;
    std::function<void(const FormatSettings&)> check;
    std::vector<std::string> warnings;
};

// For line length the rule's own value beats its group, and the rule beats global: 80 wins over
// 100, and 70 over the group's 90. The search stops at the first value present even if it is
// unusable, so length x with a global 100 gives the default 120, not 100. Disabling length_001
// does not cancel its length. indent_size differs: it is taken from global, and values under a
// group or port_007 leave it at 2.
TEST(FormatSettings, CompilesScalarSettings) {
    // Spaces around ports may be numbers or decimal text, so " +6 " gives 6. A value of 0 is
    // raised to 1, while -2 cannot be read and keeps the default 4. Comment spaces also accept the
    // form ">= 2", and "0" gives 1. Left alignment of assignments needs both align_left "yes" and
    // align_paren "no"; align_left alone has no effect.
    const ScalarCase cases[] = {
        {"{length_001: {length: 80}, global: {length: 100}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.line_length, 80U); }, {}},
        {"{global: {length: 100}}", [](const FormatSettings& fs) { EXPECT_EQ(fs.line_length, 100U); }, {}},
        {"{global: {length: \"80\"}}", [](const FormatSettings& fs) { EXPECT_EQ(fs.line_length, 120U); }, {}},
        {"{group: {length: {length: 90}}}", [](const FormatSettings& fs) { EXPECT_EQ(fs.line_length, 90U); }, {}},
        {"{group: {length: {length: 90}}, length_001: {length: 70}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.line_length, 70U); }, {}},
        {"{length_001: {length: x}, global: {length: 100}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.line_length, 120U); }, {}},
        {"{length_001: {disable: true, length: 90}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.line_length, 90U); }, {}},
        {"{global: {indent_size: 4}}", [](const FormatSettings& fs) { EXPECT_EQ(fs.indent_size, 4U); }, {}},
        {"{group: {indent: {indent_size: 4}}, port_007: {indent_size: 3}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.indent_size, 2U); }, {}},
        {"{global: {indent_style: tabs}}", [](const FormatSettings& fs) { EXPECT_FALSE(fs.smart_tabs); },
         {"indent_style `tabs` is not supported"}},
        {"{global: {indent_style: smart_tabs}}", [](const FormatSettings& fs) { EXPECT_TRUE(fs.smart_tabs); }, {}},
        {"{global: {indent_style: 3}}", [](const FormatSettings& fs) { EXPECT_FALSE(fs.smart_tabs); }, {}},
        {"{group: {case: {case: upper}}, global: {case: lower}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.keyword_case, KeywordCase::Upper); }, {}},
        {"{global: {case: Upper}}", [](const FormatSettings& fs) { EXPECT_EQ(fs.keyword_case, KeywordCase::Lower); },
         {"keyword case `Upper` is not supported"}},
        {"{group: {\"case::keyword\": {disable: true}}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.keyword_case, KeywordCase::AsWritten); }, {}},
        {"{group: {case: {disable: true}}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.keyword_case, KeywordCase::AsWritten); }, {}},
        {"{group: {case: {disable: false}}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.keyword_case, KeywordCase::Lower); }, {}},
        {"{port_007: {spaces_after: 0}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.port_spacing[0], (PortSpacing{1, 1})); }, {}},
        {"{port_007: {spaces_after: \" +6 \", spaces_before: 0}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.port_spacing[0], (PortSpacing{1, 6})); }, {}},
        {"{port_007: {spaces_after: -2}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.port_spacing[0], (PortSpacing{1, 4})); }, {}},
        {"{port_008: {disable: true, spaces_after: 9}, port_009: {spaces_before: 2}}",
         [](const FormatSettings& fs) {
             // A disabled port rule loses its options as well: the 9 given for port_008 is ignored
             // and its default of 3 stays. This is unlike length_001, whose value counts even when
             // the rule is disabled.
             EXPECT_EQ(fs.port_spacing[1], (PortSpacing{1, 3}));
             EXPECT_EQ(fs.port_spacing[2], (PortSpacing{2, 1}));
         },
         {}},
        {"{comment_004: {number_of_spaces: \">= 2\"}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.comment_spaces, 2U); }, {}},
        {"{comment_004: {number_of_spaces: \"0\"}}", [](const FormatSettings& fs) { EXPECT_EQ(fs.comment_spaces, 1U); },
         {}},
        {"{comment_004: {number_of_spaces: 3}}", [](const FormatSettings& fs) { EXPECT_EQ(fs.comment_spaces, 3U); },
         {}},
        {"{comment_004: {number_of_spaces: two}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.comment_spaces, 1U); }, {}},
        {"{comment_004: {disable: true, number_of_spaces: 5}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.comment_spaces, 1U); }, {}},
        {"{generic_010: {action: same_line}, port_map_004: {action: same_line}}",
         [](const FormatSettings& fs) {
             // Each rule with the same_line action adds the node kind of its own construct. The
             // action text must match exactly, so Same_Line adds nothing, and neither does a
             // disabled rule.
             EXPECT_EQ(fs.same_line_close_kinds,
                       (std::vector<NodeKind>{NodeKind::GenericClause, NodeKind::PortMapAspect}));
         },
         {}},
        {"{generic_010: {action: Same_Line}}",
         [](const FormatSettings& fs) { EXPECT_TRUE(fs.same_line_close_kinds.empty()); }, {}},
        {"{port_014: {action: same_line, disable: true}}",
         [](const FormatSettings& fs) { EXPECT_TRUE(fs.same_line_close_kinds.empty()); }, {}},
        {"{concurrent_003: {align_left: \"yes\"}}",
         [](const FormatSettings& fs) { EXPECT_FALSE(fs.assignment_align_left); }, {}},
        {"{concurrent_003: {align_left: \"yes\", align_paren: \"no\"}}",
         [](const FormatSettings& fs) { EXPECT_TRUE(fs.assignment_align_left); }, {}},
        {"{sequential_004: {align_left: \"yes\", align_paren: \"no\"}}",
         [](const FormatSettings& fs) { EXPECT_TRUE(fs.assignment_align_left); }, {}},
        {"{entity_017: {disable: true}, entity_018: {compact_alignment: \"no\"}, procedure_410: {compact_alignment: false}}",
         [](const FormatSettings& fs) {
             // Being enabled and being compact are separate flags. Disabling entity_017 leaves its
             // compact flag at true, and turning off compact alignment leaves entity_018 enabled.
             // The text "no" and the boolean false have the same effect.
             EXPECT_FALSE(fs.entity_017_enabled);
             EXPECT_TRUE(fs.entity_018_enabled);
             EXPECT_FALSE(fs.entity_018_compact);
             EXPECT_FALSE(fs.procedure_410_compact);
             EXPECT_TRUE(fs.entity_017_compact);
         },
         {}},
        {"{port_07: {disable: true}, zz_999: {}}", [](const FormatSettings&) {},
         {"rule `port_07` is not implemented by dulko; its settings are ignored",
          "rule `zz_999` is not implemented by dulko; its settings are ignored"}},
    };
    for (const ScalarCase& c : cases) {
        // The cases share one loop, so the YAML text is attached to each failure to show which
        // case it came from.
        SCOPED_TRACE(c.rule_yaml);
        const Config config = compiled(c.rule_yaml);
        c.check(config.format_settings);
        EXPECT_EQ(config.warnings, c.warnings);
        // Compilation empties this list whether or not it warned about the ids in it, so nothing
        // is left for a second run to report.
        EXPECT_TRUE(config.unknown_rule_ids.empty());
    }
}

// With a local rules directory set, an unknown id may belong to a rule defined there, so it is not
// reported. Without one, each unknown id gives a warning.
TEST(FormatSettings, UnknownRulesAreSilentWithLocalRulesAndWarnOncePerCompilation) {
    EXPECT_TRUE(compiled("{port_07: {disable: true}}", true).warnings.empty());
    Config config = compiled("{port_07: {disable: true}}");
    EXPECT_EQ(config.warnings.size(), 1U);
    compile_format_settings(config);  // the list was emptied by the first compilation
    EXPECT_EQ(config.warnings.size(), 1U);
}

TEST(FormatSettings, OptionReaders) {
    OptionMap options;
    options["yes"] = ConfigValue::from_string("yes");
    options["Yes"] = ConfigValue::from_string("Yes");
    options["true_text"] = ConfigValue::from_string("true");
    options["flag"] = ConfigValue::from_bool(true);
    options["number"] = ConfigValue::from_uint(7);
    options["negative"] = ConfigValue::from_int(-7);
    options["text"] = ConfigValue::from_string(" +12 ");
    // The reader is expected to look through the YAML tag at the value inside, so this entry must
    // count as "yes".
    options["tagged"] = ConfigValue::tagged("!t", ConfigValue::from_string("yes"));
    options["overflow"] = ConfigValue::from_string("18446744073709551616");
    EXPECT_TRUE(bool_option(options, "yes", false));
    // The fallback is true here, so the false result must come from the text itself: any string
    // other than the exact "yes" reads as false, and "true" does too.
    EXPECT_FALSE(bool_option(options, "Yes", true));
    EXPECT_FALSE(bool_option(options, "true_text", true));
    EXPECT_TRUE(bool_option(options, "flag", false));
    // The same number is read with both fallbacks. The result follows the fallback each time,
    // which shows that numbers are not converted to booleans.
    EXPECT_TRUE(bool_option(options, "number", true));
    EXPECT_FALSE(bool_option(options, "number", false));
    EXPECT_TRUE(bool_option(options, "missing", true));
    EXPECT_TRUE(bool_option(options, "tagged", false));
    // The map has no compact_alignment entry, so this checks that the option is on unless it is
    // turned off.
    EXPECT_TRUE(compact_alignment_option(options));
    EXPECT_EQ(uint_option(options, "number"), 7U);
    // A negative number gives no value at all; it is neither clamped to 0 nor wrapped to a large
    // unsigned number. Booleans and text that does not fit are refused in the same way.
    EXPECT_EQ(uint_option(options, "negative"), std::nullopt);
    EXPECT_EQ(uint_option(options, "text"), 12U);
    EXPECT_EQ(uint_option(options, "flag"), std::nullopt);
    EXPECT_EQ(uint_option(options, "overflow"), std::nullopt);
    EXPECT_EQ(uint_option(options, "missing"), std::nullopt);
}

// White space at both ends is trimmed, including the Unicode spaces, and a single plus sign is
// allowed. The largest accepted number is 18446744073709551615, the maximum of a 64-bit unsigned
// integer; one more gives nullopt instead of wrapping to 0. Signs without digits, inner spaces and
// hexadecimal forms are refused.
TEST(FormatSettings, UnsignedDecimalText) {
    const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
        {"0", 0},
        {"+6", 6},
        {" \t42\n", 42},
        {"\xC2\xA0" "5\xE3\x80\x80", 5},  // no-break space and ideographic space
        {"18446744073709551615", 18446744073709551615ULL},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"-1", std::nullopt},
        {"1 2", std::nullopt},
        {"++1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_unsigned_decimal(text), expected);
    }
}

}  // namespace
}  // namespace dulko
