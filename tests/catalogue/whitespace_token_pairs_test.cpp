// The whitespace token-pair table: the embedded text parses to 175 rules and 199 pairs in
// rule-id order, and texts of the wrong shape give an empty table.
#include "catalogue/whitespace_token_pairs.hpp"

#include <gtest/gtest.h>

namespace dulko {
namespace {

// Checks the table of token pairs that whitespace rules look at, first as built from the embedded
// text, then through lookups by rule id, and last by parsing short texts directly. Parsing is all
// or nothing in the shapes tried here: a wrong one yields an empty table, and a good one comes
// back sorted by id.
TEST(WhitespaceTokenPairs, EmbeddedTextGivesTheWholeTableInIdOrder) {
    const auto table = whitespace_token_pairs();
    ASSERT_EQ(table.size(), 175U);
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        pairs += table[i].pairs.size();
        if (i > 0) {
            // The strict comparison proves that ids are unique as well as sorted.
            EXPECT_LT(table[i - 1].rule_id, table[i].rule_id);
        }
    }
    EXPECT_EQ(pairs, 199U);
    EXPECT_EQ(table.front().rule_id, "alias_declaration_100");
    EXPECT_EQ(table.back().rule_id, "whitespace_007");
}

TEST(WhitespaceTokenPairs, KeepsPairOrderAndAbsentSides) {
    const WhitespaceTokenPairRule* block = find_whitespace_token_pairs("block_100");
    ASSERT_NE(block, nullptr);
    // The size is asserted before indexing, because an expectation that merely records a failure
    // would let the test read past the end.
    ASSERT_EQ(block->pairs.size(), 4U);
    EXPECT_EQ(block->pairs[0].before, "identifier");
    EXPECT_EQ(block->pairs[0].after, ":");
    EXPECT_EQ(block->pairs[3].before, ")");
    EXPECT_EQ(block->pairs[3].after, "is");

    const WhitespaceTokenPairRule* comma = find_whitespace_token_pairs("whitespace_007");
    ASSERT_NE(comma, nullptr);
    ASSERT_EQ(comma->pairs.size(), 1U);
    EXPECT_EQ(comma->pairs[0].before, ",");
    // A null side in the text becomes an absent optional, which is different from an empty string.
    EXPECT_FALSE(comma->pairs[0].after.has_value());

    const WhitespaceTokenPairRule* package = find_whitespace_token_pairs("package_body_101");
    ASSERT_NE(package, nullptr);
    ASSERT_EQ(package->pairs.size(), 3U);
    EXPECT_EQ(package->pairs[1].before, "end package");
    EXPECT_EQ(package->pairs[1].after, "body");

    EXPECT_EQ(find_whitespace_token_pairs("port_007"), nullptr);
    EXPECT_EQ(find_whitespace_token_pairs(""), nullptr);
}

TEST(WhitespaceTokenPairs, TextOfAnotherShapeGivesAnEmptyTable) {
    // In order: no text, a list at the top, a number for the pairs, a pair with one side, a number
    // as a side, three sides, and a cut-off object.
    const char* bad[] = {"", "[]", "{\"a_100\": 3}", "{\"a_100\": [[\":\"]]}",
                         "{\"a_100\": [[1, null]]}", "{\"a_100\": [[null, null, null]]}", "{"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(load_whitespace_token_pairs(text).empty());
    }
    // The ids are given in reverse to show the sorting, and a rule with an empty pair list still
    // keeps its row.
    const auto ok = load_whitespace_token_pairs("{\"b_1\": [[null, \"x\"]], \"a_1\": []}");
    ASSERT_EQ(ok.size(), 2U);
    EXPECT_EQ(ok[0].rule_id, "a_1");
    EXPECT_TRUE(ok[0].pairs.empty());
}

}  // namespace
}  // namespace dulko
