// The indentation table compiler against the built-in `indent.tokens`: what each construct
// shape stores, and every message it can raise.
#include "config/indent_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace dulko {
namespace {

using treelex::NodeKind;
using Json = nlohmann::ordered_json;

// Checks, row by row, how JSON overrides become stored indentation levels and messages. A row's
// text is parsed and compiled, the table is flattened by `as_map`, and levels, use-clause value
// and messages are compared with the row. Later tests swap in a different built-in table, then
// exercise two helpers on their own: the parser of single values and the JSON comparison. No state
// passes between rows or tests, so a row can be added or moved freely.
struct IndentCase {
    const char* name;
    const char* tokens;  // JSON text of `indent.tokens`
    // Must list everything the compiler stores for the row, since the whole map is compared; an
    // empty list asserts that nothing is stored.
    std::vector<std::tuple<NodeKind, IndentSlot, std::int64_t>> levels;
    // `nullopt` and 0 are different results: `current` stores 0, while `+1` leaves the value
    // unset.
    std::optional<std::int64_t> use_after_library;
    // Compared for exact text, order and number, so a message raised twice would fail a row that
    // lists it once.
    std::vector<std::string> messages;
};

// Casting both enums to int gives the compiled table and the hand-written rows one key type, so a
// single map comparison covers them.
std::map<std::pair<int, int>, std::int64_t> as_map(const IndentTable& table) {
    std::map<std::pair<int, int>, std::int64_t> out;
    for (const auto& [key, level] : table.levels)
        out[{static_cast<int>(key.kind), static_cast<int>(key.slot)}] = level;
    return out;
}

TEST(IndentTable, WithoutTokensTheTableIsEmpty) {
    const IndentTableResult result = compile_indent_table(nullptr);
    EXPECT_TRUE(result.table.levels.empty());
    EXPECT_FALSE(result.table.use_after_library.has_value());
    EXPECT_TRUE(result.messages.empty());
    // A value of the wrong JSON type is passed over without a message, just like a null pointer.
    const Json not_object = Json::array();
    EXPECT_TRUE(compile_indent_table(&not_object).messages.empty());
}

// A level that equals the built-in one is not stored: `"1"` after `architecture_keyword` is
// accepted but leaves the map empty.
TEST(IndentTable, CompilesEachShape) {
    // In the first row the body moves to 2, the middle and end keywords follow to 1, and text
    // after the middle keyword is back at 2. The port clause differs: `current` keeps the closing
    // parenthesis at the body's level, so both slots hold 2. A level that would fall left of the
    // construct yields a message in place of an entry.
    const IndentCase cases[] = {
        {"block levels are relative to the body",
         R"({"process_statement": {"process_keyword": {"after": "+2"}}})",
         {{NodeKind::ProcessStatement, IndentSlot::Body, 2},
          {NodeKind::ProcessStatement, IndentSlot::MidKeyword, 1},
          {NodeKind::ProcessStatement, IndentSlot::AfterMidKeyword, 2},
          {NodeKind::ProcessStatement, IndentSlot::EndKeyword, 1}},
         std::nullopt,
         {}},
        {"absolute values only for design units",
         R"({"loop_statement": {"loop_keyword": {"after": 2}}})",
         {},
         std::nullopt,
         {"indent.tokens.loop_statement: absolute indentation is only supported for design units"}},
        {"an absolute body of a design unit is accepted",
         R"({"architecture_body": {"architecture_keyword": {"after": 2}}})",
         {{NodeKind::ArchitectureBody, IndentSlot::Body, 2}},
         std::nullopt,
         {}},
        {"a level left of the construct is not stored",
         R"({"block_statement": {"end_keyword": {"token": "-2"}}})",
         {},
         std::nullopt,
         {"indent.tokens.block_statement: a part would be indented left of its construct; not supported"}},
        {"a string without sign is relative and may equal the built-in level",
         R"({"architecture_body": {"architecture_keyword": {"after": "1"}}})",
         {},
         std::nullopt,
         {}},
        {"unparsable values fall back silently",
         R"({"loop_statement": {"loop_keyword": {"after": "+x"}}, "process_statement": {"process_keyword": {"after": 1.5}}})",
         {},
         std::nullopt,
         {}},
        {"if branches and end",
         R"({"if_statement": {"if_keyword": {"after": "+2"}, "elsif_keyword": {"token": "-1"}}})",
         {{NodeKind::IfStatement, IndentSlot::Body, 2},
          {NodeKind::IfStatement, IndentSlot::BranchKeyword, 1},
          {NodeKind::IfStatement, IndentSlot::EndKeyword, 1}},
         std::nullopt,
         {}},
        {"case alternatives carry the negated branch offset",
         R"({"case_statement": {"case_keyword": {"after": "+1"}, "end_keyword": {"token": "-1"}}})",
         {{NodeKind::CaseStatement, IndentSlot::Body, 0}},
         std::nullopt,
         {}},
        {"case when keyword moved",
         R"({"case_statement_alternative": {"when_keyword": {"token": "-2"}}})",
         {{NodeKind::CaseStatement, IndentSlot::Body, 0},
          {NodeKind::CaseStatementAlternative, IndentSlot::Body, 2},
          {NodeKind::CaseStatementAlternative, IndentSlot::AfterMidKeyword, 2}},
         std::nullopt,
         {}},
        {"clause close parenthesis",
         R"({"port_clause": {"port_keyword": {"after": "+2"}, "close_parenthesis": {"token": "current"}}})",
         {{NodeKind::PortClause, IndentSlot::Body, 2}, {NodeKind::PortClause, IndentSlot::EndKeyword, 2}},
         std::nullopt,
         {}},
        {"instantiation body only",
         R"({"component_instantiation_statement": {"instantiation_label": {"after": "+3"}}})",
         {{NodeKind::ComponentInstantiationStatement, IndentSlot::Body, 3}},
         std::nullopt,
         {}},
        {"assertion report keyword",
         R"({"assertion": {"report_keyword": {"token": "+1"}}})",
         {{NodeKind::Assertion, IndentSlot::Body, 2}},
         std::nullopt,
         {}},
        {"use clause current", R"({"use_clause": {"keyword": {"token_after_library_clause": "current"}}})", {}, 0, {}},
        {"use clause +1", R"({"use_clause": {"keyword": {"token_after_library_clause": "+1"}}})", {}, std::nullopt, {}},
        {"use clause -1",
         R"({"use_clause": {"keyword": {"token_after_library_clause": "-1"}}})",
         {},
         std::nullopt,
         {"indent.tokens.use_clause: token_after_library_clause must be `current` or `+N`"}},
        {"use clause integer",
         R"({"use_clause": {"keyword": {"token_after_library_clause": 0}}})",
         {},
         std::nullopt,
         {"indent.tokens.use_clause: token_after_library_clause must be `current` or `+N`"}},
        {"unsupported pair that differs",
         R"({"if_statement": {"else_keyword": {"after": "+1", "token": "-1"}}})",
         {},
         std::nullopt,
         {"indent.tokens: settings for if_statement.else_keyword are not supported and are ignored"}},
        {"two unsupported pairs, one message in document order",
         R"({"if_statement": {"else_keyword": {"after": "+1", "token": "-1"}}, "zz_made_up": {"x": {"token": 1}}})",
         {},
         std::nullopt,
         {"indent.tokens: settings for if_statement.else_keyword, zz_made_up.x are not supported and are "
          "ignored"}},
        {"a pair of another construct is not the one read",
         R"({"case_statement": {"when_keyword": {"token": "-2"}}})",
         {},
         std::nullopt,
         {"indent.tokens: settings for case_statement.when_keyword are not supported and are ignored"}},
        {"repeated identical messages collapse",
         R"({"block_statement": {"end_keyword": {"token": "-2"}, "begin_keyword": {"token": "-2"}}})",
         {},
         std::nullopt,
         {"indent.tokens.block_statement: a part would be indented left of its construct; not supported"}},
    };
    for (const IndentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // `Json` is the ordered variant, which keeps keys as written; the row with two unsupported
        // pairs expects its message to name them in that order.
        const Json tokens = Json::parse(c.tokens);
        const IndentTableResult result = compile_indent_table(&tokens);
        std::map<std::pair<int, int>, std::int64_t> expected;
        for (const auto& [kind, slot, level] : c.levels)
            expected[{static_cast<int>(kind), static_cast<int>(slot)}] = level;
        EXPECT_EQ(as_map(result.table), expected);
        EXPECT_EQ(result.table.use_after_library, c.use_after_library);
        EXPECT_EQ(result.messages, c.messages);
    }
}

// The second argument replaces the built-in tokens as the reference. The same `else_keyword` text
// raises a message in the table above, where the default reference applies, and none here, because
// it matches.
TEST(IndentTable, DefaultValuesOfAnUnsupportedPairRaiseNothing) {
    // else_keyword is not read; writing its built-in value back is not a change.
    const Json builtin = Json::parse(R"({"if_statement": {"else_keyword": {"token": "-1", "after": "+1"}}})");
    // The keys stand in the opposite order, and `==` on the ordered JSON type would call the two
    // objects different.
    const Json same = Json::parse(R"({"if_statement": {"else_keyword": {"after": "+1", "token": "-1"}}})");
    EXPECT_TRUE(compile_indent_table(&same, builtin).messages.empty());
}

// The JSON type picks the kind: strings give relative values, integers absolute ones. A
// default-constructed `IndentValue` is the result for input that cannot be read.
TEST(IndentTable, ParsesIndentValues) {
    using K = IndentValue::Kind;
    // Repeated plus signs are accepted, so `++4` is 4, but a leading space is refused. Range
    // matters in both forms: the twenty-digit string exceeds 64 bits, and 18446744073709551615 is
    // 2^64 - 1, which fits an unsigned but not a signed 64-bit integer.
    const std::pair<const char*, IndentValue> cases[] = {
        {R"("current")", {K::Relative, 0}},
        {R"("+3")", {K::Relative, 3}},
        {R"("-2")", {K::Relative, -2}},
        {R"("7")", {K::Relative, 7}},
        {R"("++4")", {K::Relative, 4}},
        {R"("")", {}},
        {R"("+")", {}},
        {R"("+x")", {}},
        {R"(" 1")", {}},
        {R"("99999999999999999999")", {}},
        {"3", {K::Absolute, 3}},
        {"-3", {K::Absolute, -3}},
        {"18446744073709551615", {}},
        {"1.5", {}},
        {"true", {}},
        {"null", {}},
        {"[1]", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const Json value = Json::parse(text);
        EXPECT_EQ(parse_indent_value(&value), expected);
    }
    EXPECT_EQ(parse_indent_value(nullptr), IndentValue{});
}

// Only object keys may change places; arrays compare element by element in order, and a key
// present on one side only makes the objects unequal.
TEST(IndentTable, JsonEqualityIgnoresKeyOrderButNotNumberKinds) {
    EXPECT_TRUE(json_equal_unordered(Json::parse(R"({"a": 1, "b": [1, "x"]})"),
                                     Json::parse(R"({"b": [1, "x"], "a": 1})")));
    // Stricter than the library's own `==`, which converts the integer and finds 1 equal to 1.0.
    EXPECT_FALSE(json_equal_unordered(Json::parse("1"), Json::parse("1.0")));
    EXPECT_FALSE(json_equal_unordered(Json::parse(R"({"a": 1})"), Json::parse(R"({"a": 1, "b": 2})")));
    EXPECT_FALSE(json_equal_unordered(Json::parse("[1, 2]"), Json::parse("[2, 1]")));
}

}  // namespace
}  // namespace dulko
