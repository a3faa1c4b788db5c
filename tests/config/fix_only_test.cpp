// The fix-only file: accepted shapes in JSON and YAML, and every failure text.
#include "config/fix_only.hpp"

#include <gtest/gtest.h>

namespace dulko {
namespace {

// parse_fix_only returns either a table or an error text. ADD_FAILURE records the failure but does
// not stop the test, so an empty table is returned to give the caller a valid value.
FixOnlyTable parse_ok(std::string_view text) {
    auto result = parse_fix_only(text);
    if (auto* error = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << "unexpected failure: " << *error;
        return {};
    }
    return std::get<FixOnlyTable>(std::move(result));
}

TEST(FixOnly, ReadsAllAndLineLists) {
    const FixOnlyTable table =
        parse_ok(R"({"fix": {"rule": {"port_007": ["all"], "port_008": [3, 1, 3], "if_001": [0], "x_001": []}}})");
    ASSERT_EQ(table.size(), 4U);
    EXPECT_EQ(table.at("port_007"), (FixOnlyLines{true, {}}));
    EXPECT_EQ(table.at("port_008"), (FixOnlyLines{false, {3, 1, 3}}));
    EXPECT_EQ(table.at("if_001"), (FixOnlyLines{false, {0}}));
    EXPECT_EQ(table.at("x_001"), (FixOnlyLines{false, {}}));
    EXPECT_EQ(table.begin()->first, "if_001");  // sorted by id

    EXPECT_TRUE(fix_only_allows(table, "port_007", 99));
    EXPECT_TRUE(fix_only_allows(table, "port_008", 1));
    EXPECT_FALSE(fix_only_allows(table, "port_008", 2));
    EXPECT_FALSE(fix_only_allows(table, "x_001", 1));
    EXPECT_FALSE(fix_only_allows(table, "unknown_001", 1));
}

TEST(FixOnly, AllAnywhereWinsOverLines) {
    const FixOnlyTable table = parse_ok(R"({"fix": {"rule": {"port_007": [3, "all", "x"]}}})");
    EXPECT_EQ(table.at("port_007"), (FixOnlyLines{true, {}}));
}

// Both texts carry an extra top-level key, which is ignored. Table equality also shows that the
// order of the ids in the input does not matter.
TEST(FixOnly, YamlBlockStyleGivesTheSameTable) {
    const FixOnlyTable json = parse_ok(R"({"fix": {"rule": {"port_007": [3, 4], "a_001": ["all"]}}, "other": 1})");
    const FixOnlyTable yaml = parse_ok("fix:\n  rule:\n    port_007:\n      - 3\n      - 4\n    a_001: [all]\nother: 1\n");
    EXPECT_EQ(json, yaml);
}

TEST(FixOnly, LaterDuplicateIdReplacesTheEarlier) {
    const FixOnlyTable table = parse_ok("fix:\n  rule:\n    a_001: [1]\n    a_001: [2]\n");
    EXPECT_EQ(table.at("a_001"), (FixOnlyLines{false, {2}}));
}

TEST(FixOnly, EmptyRuleMappingGivesAnEmptyTable) {
    EXPECT_TRUE(parse_ok(R"({"fix": {"rule": {}}})").empty());
}

// Problems in one rule's list are reported with that rule's id in front. A wrong outer shape,
// including empty text, gets one common message, and a YAML key that is a list or a number is
// refused instead of being turned into text.
TEST(FixOnly, FailureTexts) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"fix": {"rule": {"port_007": "all"}}})", "port_007: expected a list"},
        {R"({"fix": {"rule": {"port_007": [3, "x"]}}})", "port_007: expected \"all\" or line numbers"},
        {R"({"fix": {"rule": {"port_007": [3, -1]}}})", "port_007: expected \"all\" or line numbers"},
        {R"({"fix": {"rule": {"port_007": [2.5]}}})", "port_007: expected \"all\" or line numbers"},
        {R"({"fix": {"rule": {"port_007": [null]}}})", "port_007: expected \"all\" or line numbers"},
        {R"({"fix": {}})", "expected {\"fix\": {\"rule\": {...}}}"},
        {R"({"fix": {"rule": []}})", "expected {\"fix\": {\"rule\": {...}}}"},
        {R"({"fix": 1})", "expected {\"fix\": {\"rule\": {...}}}"},
        {R"([1, 2])", "expected {\"fix\": {\"rule\": {...}}}"},
        {"", "expected {\"fix\": {\"rule\": {...}}}"},
        {"fix:\n  rule:\n    [a]: [1]\n", "rule names must be strings"},
        {"fix:\n  rule:\n    1: [1]\n", "rule names must be strings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = parse_fix_only(c.text);
        // This must be an ASSERT: std::get on the next line would throw if the parse had returned
        // a table.
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_EQ(std::get<std::string>(result), c.error);
    }
}

// The wording comes from the YAML reader, so only its presence is checked and not its exact text.
TEST(FixOnly, SyntaxErrorsGiveTheReadersText) {
    const auto result = parse_fix_only("fix: [unclosed");
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_FALSE(std::get<std::string>(result).empty());
}

}  // namespace
}  // namespace dulko
