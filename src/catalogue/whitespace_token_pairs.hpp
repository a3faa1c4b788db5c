// The whitespace token-pair table: for 175 spacing rules, the [before, after] token pairs whose
// gap the rule governs. Held as an embedded JSON text and parsed once on first use.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dulko {

/// One gap between two tokens; an absent side stands for any token.
struct WhitespaceTokenPair {
    std::optional<std::string> before;
    std::optional<std::string> after;
};

/// One rule of the table with its pairs in listed order.
struct WhitespaceTokenPairRule {
    std::string rule_id;
    std::vector<WhitespaceTokenPair> pairs;
};

/// The embedded JSON text: an object from rule id to an array of [before, after] arrays.
std::string_view whitespace_token_pairs_text();

/// Parses a token-pair text; a text not of that shape gives an empty table.
std::vector<WhitespaceTokenPairRule> load_whitespace_token_pairs(std::string_view json_text);

/// The process-wide table in ascending rule-id order (byte-wise), built once on first use.
/// Its texts live as long as the process.
std::span<const WhitespaceTokenPairRule> whitespace_token_pairs();

/// The pairs of one rule id, or none when the table does not list it.
const WhitespaceTokenPairRule* find_whitespace_token_pairs(std::string_view rule_id);

}  // namespace dulko
