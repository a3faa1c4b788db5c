// Compilation of the formatter-only rule families: blank-line policies and limit, pragma
// regions, alignment policies, spacing overrides and keyword-case tables.
#include "config/blank_line_settings.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/construct_kinds.hpp"
#include "config/rule_settings.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "catalogue/whitespace_token_pairs.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

Config compiled(std::string_view rule_yaml, std::optional<PragmaPatterns> pragma = std::nullopt) {
    Config config;
    config.pragma_patterns = std::move(pragma);
    const ConfigParseResult parsed = parse_yaml_config(rule_yaml);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // A text that parses to null has no rules to read, so the block step is skipped and the
    // built-in settings are compiled.
    if (!parsed.value.is_null()) {
        const auto failure = read_rule_block(config, parsed.value);
        // The streamed operand is evaluated only when the expectation fails, which is when failure
        // holds a value, so the dereference is valid.
        EXPECT_FALSE(failure.has_value()) << *failure;
    }
    compile_format_settings(config);
    return config;
}

// Reduces compiled patterns to their source texts, in the same order, so that lists can be
// compared with plain strings and a mismatch prints readably.
std::vector<std::string> pattern_texts(const std::vector<Regex>& patterns) {
    std::vector<std::string> out;
    for (const Regex& r : patterns) out.push_back(r.pattern());
    return out;
}

// One table row. The YAML is held as a bare pointer, so its text must outlive the row; string
// literals do, and a row built from a std::string needs that string kept alive until run returns.
// The warnings are compared as a whole list, so an empty list asserts that nothing was reported.
struct Case {
    const char* rule_yaml;
    std::function<void(const FormatSettings&)> check;
    std::vector<std::string> warnings;
};

// An ASSERT_ that fails inside the check leaves only that lambda, so the warnings are still
// compared afterwards. The trace adds the row's YAML to each failure message, which is what tells
// the rows of a table apart.
void run(const Case& c) {
    SCOPED_TRACE(c.rule_yaml);
    const Config config = compiled(c.rule_yaml);
    c.check(config.format_settings);
    EXPECT_EQ(config.warnings, c.warnings);
}

TEST(BlankLineSettings, PoliciesLimitAndLibraryFlag) {
    // The limit is read by YAML type: the number 2 gives 2, while the quoted "2" is not taken and
    // the result is 1. Disabling the rule, directly or through its group, gives 255.
    const Case cases[] = {
        {"{whitespace_200: {disable: true}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.blank_lines.blank_lines_allowed, 255U); }, {}},
        {"{whitespace_200: {blank_lines_allowed: 2}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.blank_lines.blank_lines_allowed, 2U); }, {}},
        {"{whitespace_200: {blank_lines_allowed: \"2\"}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.blank_lines.blank_lines_allowed, 1U); }, {}},
        {"{group: {whitespace: {disable: true}}}",
         [](const FormatSettings& fs) { EXPECT_EQ(fs.blank_lines.blank_lines_allowed, 255U); }, {}},
        {"{architecture_015: {style: no_blank_lines}}",
         [](const FormatSettings& fs) {
             // An unsupported style leaves the rule's policy in place and adds a warning, rather
             // than dropping the entry.
             EXPECT_EQ(fs.blank_lines.policies.at("architecture_015"), BlankLineStyle::RequireBlankLine);
         },
         {"architecture_015: unsupported style `no_blank_lines`"}},
        {"{architecture_015: {style: allow_comment}, process_021: {style: no_code}, if_007: {style: 3}}",
         [](const FormatSettings& fs) {
             // Three outcomes without a warning: allow_comment ends as RequireBlankLine, no_code
             // has its own policy, and a style that is a number instead of a text ends as NoStyle.
             EXPECT_EQ(fs.blank_lines.policies.at("architecture_015"), BlankLineStyle::RequireBlankLine);
             EXPECT_EQ(fs.blank_lines.policies.at("process_021"), BlankLineStyle::NoCode);
             EXPECT_EQ(fs.blank_lines.policies.at("if_007"), BlankLineStyle::NoStyle);
         },
         {}},
        {"{architecture_015: {disable: true}, signal_200: {disable: false}}",
         [](const FormatSettings& fs) {
             // A disabled rule has no entry in the map at all, so a lookup with at() would throw;
             // hence count() here. With one rule switched off and another switched on, the size is
             // 79 - 1 + 1 = 79, equal to the default size.
             EXPECT_EQ(fs.blank_lines.policies.count("architecture_015"), 0U);
             EXPECT_EQ(fs.blank_lines.policies.at("signal_200"), BlankLineStyle::RequireBlankLine);
             EXPECT_EQ(fs.blank_lines.policies.size(), 79U);
         },
         {}},
        {"{group: {blank_line: {disable: true}}}",
         [](const FormatSettings& fs) {
             EXPECT_TRUE(fs.blank_lines.policies.empty());
             EXPECT_FALSE(fs.blank_lines.region_patterns.has_value());
         },
         {}},
        {"{library_003: {allow_library_clause: true}}",
         [](const FormatSettings& fs) { EXPECT_FALSE(fs.blank_lines.allow_library_clause); }, {}},
        {"{library_003: {allow_library_clause: \"yes\"}}",
         [](const FormatSettings& fs) { EXPECT_TRUE(fs.blank_lines.allow_library_clause); }, {}},
        {"{library_003: {allow_library_clause: \"yes\", disable: true}}",
         [](const FormatSettings& fs) { EXPECT_FALSE(fs.blank_lines.allow_library_clause); }, {}},
    };
    // The last three rows pin the clause flag: the YAML boolean true leaves it off, the text "yes"
    // turns it on, and disabling the rule turns it off even with "yes" present.
    for (const Case& c : cases) run(c);
}

TEST(BlankLineSettings, PragmaRegions) {
    {
        const Config config = compiled("{pragma_400: {disable: true}, pragma_401: {disable: true}, pragma_402: {disable: true}}");
        ASSERT_TRUE(config.format_settings.blank_lines.region_patterns.has_value());
        EXPECT_EQ(pattern_texts(config.format_settings.blank_lines.region_patterns->open),
                  (std::vector<std::string>(kBuiltinPragmaOpenPatterns.begin(), kBuiltinPragmaOpenPatterns.end())));
    }
    {
        const Config config = compiled(
            "{pragma_400: {disable: true}, pragma_401: {disable: true}, pragma_402: {disable: true}, "
            "pragma_403: {disable: true}}");
        EXPECT_FALSE(config.format_settings.blank_lines.region_patterns.has_value());
    }
    {
        // Configured patterns replace the built-in lists instead of being added to them: the
        // compiled open list holds just the one valid text.
        const Config config = compiled("{}", PragmaPatterns{{"^--\\s*begin_ignore", "("}, {"^--\\s*end_ignore"}});
        ASSERT_TRUE(config.format_settings.blank_lines.region_patterns.has_value());
        // A text that does not compile is left out here without a message.
        EXPECT_EQ(pattern_texts(config.format_settings.blank_lines.region_patterns->open),
                  std::vector<std::string>{"^--\\s*begin_ignore"});
        EXPECT_EQ(pattern_texts(config.format_settings.blank_lines.region_patterns->close),
                  std::vector<std::string>{"^--\\s*end_ignore"});
        EXPECT_TRUE(config.warnings.empty());
    }
    // Calls the list compiler directly: the unbalanced "(" in the middle is skipped, the patterns
    // around it keep their order, and an empty span gives an empty list.
    const std::vector<std::string> texts{"a", "(", "b"};
    EXPECT_EQ(pattern_texts(compile_pattern_list(texts)), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(compile_pattern_list(std::span<const std::string>{}).empty());
}

TEST(BlankLineSettings, AlignmentPolicies) {
    const Case cases[] = {
        {"{group: {alignment: {compact_alignment: \"no\"}}}",
         [](const FormatSettings& fs) {
             // The group setting has to reach every entry, so one policy that kept its compact
             // alignment would fail the row.
             for (const AlignmentPolicy& p : fs.alignment) EXPECT_FALSE(p.compact_alignment);
         },
         {}},
        {"{process_035: {disable: true}}",
         [](const FormatSettings& fs) {
             // Policies are addressed by position, with process_035 at index 9. Disabling it must
             // leave indexes 0 to 8 enabled, and it clears only the enabled flag: the entry's
             // other options keep their values.
             for (std::size_t i = 0; i < 9; ++i) EXPECT_TRUE(fs.alignment[i].enabled);
             EXPECT_FALSE(fs.alignment[9].enabled);
             EXPECT_TRUE(fs.alignment[9].include_lines_without_comments);
         },
         {}},
        {"{architecture_029: {blank_line_ends_group: \"no\", comment_line_ends_group: 1, "
         "include_lines_without_comments: true}, process_035: {blank_line_ends_group: \"yes\"}}",
         [](const FormatSettings& fs) {
             // The expected policies are positional lists of bools, so reordering the fields of
             // AlignmentPolicy would change their meaning without a compile error.
             EXPECT_EQ(fs.alignment[0], (AlignmentPolicy{true, false, true, true, true}));
             EXPECT_EQ(fs.alignment[9], (AlignmentPolicy{true, true, false, true, true}));
         },
         {}},
    };
    for (const Case& c : cases) run(c);
}

TEST(BlankLineSettings, SpacingOverrides) {
    // Builds the check for a row that must give exactly one override, placed before a comma and
    // not limited to any construct. The inner lambda captures by value because it is stored in the
    // row and runs after this call has returned.
    const auto comma = [](SpacingKind kind, std::uint64_t spaces) {
        return [kind, spaces](const FormatSettings& fs) {
            // Must be an ASSERT_, since the next line indexes the first element.
            ASSERT_EQ(fs.spacing_overrides.size(), 1U);
            const SpacingOverride& o = fs.spacing_overrides[0];
            EXPECT_EQ(o.kind, kind);
            EXPECT_EQ(o.spaces, spaces);
            EXPECT_EQ(o.before, std::optional<std::string_view>(","));
            EXPECT_FALSE(o.after.has_value());
            EXPECT_TRUE(o.constructs.empty());
        };
    };
    const auto none = [](const FormatSettings& fs) { EXPECT_TRUE(fs.spacing_overrides.empty()); };
    // An exact count of 1, as number or text, gives no override, yet " >= 1 " does, because at
    // least one is a different kind from exactly one. Blanks around the text are trimmed, which is
    // why " >=x " is reported as `>=x`. A list or a negative number gets the message about the
    // accepted forms instead, and a disabled rule gives neither override nor warning.
    const Case cases[] = {
        {"{whitespace_007: {number_of_spaces: 2}}", comma(SpacingKind::Exact, 2), {}},
        {"{whitespace_007: {number_of_spaces: \">=3\"}}", comma(SpacingKind::AtLeast, 3), {}},
        {"{whitespace_007: {number_of_spaces: \" >= 1 \"}}", comma(SpacingKind::AtLeast, 1), {}},
        {"{whitespace_007: {number_of_spaces: \"0\"}}", comma(SpacingKind::Exact, 0), {}},
        {"{whitespace_007: {number_of_spaces: \"1\"}}", none, {}},
        {"{whitespace_007: {number_of_spaces: 1}}", none, {}},
        {"{whitespace_007: {number_of_spaces: 2, disable: true}}", none, {}},
        {"{whitespace_007: {number_of_spaces: x}}", none, {"whitespace_007: unsupported number_of_spaces `x`"}},
        {"{whitespace_007: {number_of_spaces: \" >=x \"}}", none,
         {"whitespace_007: unsupported number_of_spaces `>=x`"}},
        {"{whitespace_007: {number_of_spaces: [1]}}", none,
         {"whitespace_007: number_of_spaces must be a number or \">=N\""}},
        {"{whitespace_007: {number_of_spaces: -1}}", none,
         {"whitespace_007: number_of_spaces must be a number or \">=N\""}},
        {"{block_100: {number_of_spaces: 2}}",
         [](const FormatSettings& fs) {
             // One rule can expand to several overrides, here four, and their order is part of
             // what is checked: the first is tied to the token before the gap, the last to the
             // token after it.
             ASSERT_EQ(fs.spacing_overrides.size(), 4U);
             EXPECT_EQ(fs.spacing_overrides[0].before, std::optional<std::string_view>("identifier"));
             EXPECT_EQ(fs.spacing_overrides[3].after, std::optional<std::string_view>("is"));
             // The kinds are copied into a vector so that they compare with the override's own
             // list.
             const auto kinds = construct_kind_by_name("block_100");
             EXPECT_EQ(fs.spacing_overrides[1].constructs, std::vector<NodeKind>(kinds.begin(), kinds.end()));
         },
         {}},
    };
    for (const Case& c : cases) run(c);
}

// With no layer setting number_of_spaces nothing is resolved: that holds only while every
// rule's built-in value, written out, gives no override and no warning either.
TEST(BlankLineSettings, BuiltinSpacingValuesGiveNoOverride) {
    for (const WhitespaceTokenPairRule& rule : whitespace_token_pairs()) {
        const nlohmann::ordered_json* entry = builtin_default_rule(rule.rule_id);
        // The null test must come first, as the later conditions dereference the entry. Rules
        // without a built-in number_of_spaces have nothing to write out and are skipped.
        if (entry == nullptr || !entry->is_object() || !entry->contains("number_of_spaces")) continue;
        // dump() writes JSON text, so a string value keeps its quotes and a number stays bare; the
        // YAML reader then sees the same type as the built-in value has.
        const std::string yaml = "{" + rule.rule_id + ": {number_of_spaces: " + entry->at("number_of_spaces").dump() + "}}";
        run({yaml.c_str(), [](const FormatSettings& fs) { EXPECT_TRUE(fs.spacing_overrides.empty()); }, {}});
    }
    // The counterpart of the loop: a value set at global or group level must produce overrides, so
    // the absence of overrides above is not just the result of nothing being resolved.
    run({"{global: {number_of_spaces: 2}}", [](const FormatSettings& fs) { EXPECT_FALSE(fs.spacing_overrides.empty()); }, {}});
    run({"{group: {whitespace: {number_of_spaces: 2}}}",
         [](const FormatSettings& fs) { EXPECT_FALSE(fs.spacing_overrides.empty()); }, {}});
}

TEST(BlankLineSettings, KeywordCaseTables) {
    using Pairs = std::vector<ConstructKeywordCase>;
    const Case cases[] = {
        {"{global: {case: upper}}",
         [](const FormatSettings& fs) {
             // A global case lands in the single general setting and leaves both tables empty;
             // they hold only what specific rules add.
             EXPECT_EQ(fs.keyword_case, KeywordCase::Upper);
             EXPECT_TRUE(fs.keyword_case_by_construct.empty());
             EXPECT_TRUE(fs.keyword_case_by_keyword.empty());
         },
         {}},
        {"{global: {case: upper}, entity_004: {case: lower}}",
         [](const FormatSettings& fs) {
             // Only the construct whose rule departs from the global case gets an entry: upper
             // everywhere, lower for entity.
             ASSERT_EQ(fs.keyword_case_by_construct.size(), 1U);
             EXPECT_EQ(fs.keyword_case_by_construct.at("entity"),
                       (Pairs{{NodeKind::EntityDeclaration, KeywordCase::Lower}}));
         },
         {}},
        {"{architecture_004: {case: upper}, architecture_028: {disable: true}}",
         [](const FormatSettings& fs) {
             // Two rules feed the same keyword. With the second disabled they disagree, so the
             // first rule's case stands and a warning names the second.
             EXPECT_EQ(fs.keyword_case_by_construct.at("architecture"),
                       (Pairs{{NodeKind::ArchitectureBody, KeywordCase::Upper}}));
         },
         {"keyword case rules disagree for `architecture` (architecture_028); the first rule wins"}},
        {"{architecture_004: {case: upper}, architecture_028: {case: lower}}",
         [](const FormatSettings& fs) {
             EXPECT_EQ(fs.keyword_case_by_construct.at("architecture"),
                       (Pairs{{NodeKind::ArchitectureBody, KeywordCase::Upper}}));
         },
         {}},
        {"{logical_operator_500: {case: upper}}",
         [](const FormatSettings& fs) {
             // This rule goes to the table keyed by the keyword alone, one entry per operator, and
             // adds nothing to the table by construct.
             EXPECT_TRUE(fs.keyword_case_by_construct.empty());
             const std::map<std::string, KeywordCase, std::less<>> expected = {
                 {"and", KeywordCase::Upper}, {"nand", KeywordCase::Upper}, {"nor", KeywordCase::Upper},
                 {"or", KeywordCase::Upper},  {"xnor", KeywordCase::Upper}, {"xor", KeywordCase::Upper}};
             EXPECT_EQ(fs.keyword_case_by_keyword, expected);
         },
         {}},
        {"{entity_004: {fixable: false}}",
         [](const FormatSettings& fs) {
             // A rule marked as not fixable still gets an entry, with AsWritten, so it is distinct
             // from a rule that has no entry.
             EXPECT_EQ(fs.keyword_case_by_construct.at("entity"),
                       (Pairs{{NodeKind::EntityDeclaration, KeywordCase::AsWritten}}));
         },
         {}},
        {"{entity_004: {case: Upper}}",
         [](const FormatSettings& fs) { EXPECT_TRUE(fs.keyword_case_by_construct.empty()); }, {}},
    };
    // The last row shows that case values are matched exactly: `Upper` with a capital sets nothing
    // and gives no warning.
    for (const Case& c : cases) run(c);
}

TEST(BlankLineSettings, DefaultsAreTheTableDefaults) {
    const BlankLineSettings settings = default_blank_line_settings();
    // The total catches entries that belong to no rule in the table, which the loop below cannot
    // notice because it looks up only known rules.
    EXPECT_EQ(settings.policies.size(), 79U);
    for (const BlankLineRule& rule : blank_line_rules()) {
        SCOPED_TRACE(std::string(rule.rule_id));
        const auto it = settings.policies.find(rule.rule_id);
        // Checked in both directions: a rule enabled by default must be present with its default
        // policy, and a disabled one must be absent rather than stored with some neutral value.
        if (rule.enabled_by_default) {
            ASSERT_NE(it, settings.policies.end());
            EXPECT_EQ(it->second, rule.default_policy);
        } else {
            EXPECT_EQ(it, settings.policies.end());
        }
    }
    ASSERT_TRUE(settings.region_patterns.has_value());
    EXPECT_EQ(pattern_texts(settings.region_patterns->close),
              (std::vector<std::string>(kBuiltinPragmaClosePatterns.begin(), kBuiltinPragmaClosePatterns.end())));
    // The text starts with two blanks, so the first open pattern must also match an indented
    // comment.
    EXPECT_TRUE(settings.region_patterns->open[0].is_match("  -- synthesis translate_off"));
}

}  // namespace
}  // namespace dulko
