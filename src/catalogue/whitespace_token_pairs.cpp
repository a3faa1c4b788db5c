// Parsing of the embedded token-pair text into the process-wide sorted table.
#include "catalogue/whitespace_token_pairs.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace dulko {

namespace {

// The outer optional says whether the value has a usable type, the inner one whether the side
// names a token. Null gives a filled outer with an empty inner, a string fills both, and a number
// or array leaves the outer empty.
std::optional<std::optional<std::string>> read_side(const nlohmann::json& value) {
    if (value.is_null()) return std::optional<std::string>{};
    if (value.is_string()) return std::optional<std::string>{value.get<std::string>()};
    return std::nullopt;
}

}  // namespace

std::vector<WhitespaceTokenPairRule> load_whitespace_token_pairs(std::string_view json_text) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json doc = nlohmann::json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {};
    std::vector<WhitespaceTokenPairRule> table;
    table.reserve(doc.size());
    for (const auto& [rule_id, pairs] : doc.items()) {
        // One bad entry drops the whole table, including rules already read, so a caller never
        // gets a partial one.
        if (!pairs.is_array()) return {};
        WhitespaceTokenPairRule rule{rule_id, {}};
        rule.pairs.reserve(pairs.size());
        for (const nlohmann::json& pair : pairs) {
            if (!pair.is_array() || pair.size() != 2) return {};
            auto before = read_side(pair[0]);
            auto after = read_side(pair[1]);
            if (!before || !after) return {};
            rule.pairs.push_back({std::move(*before), std::move(*after)});
        }
        table.push_back(std::move(rule));
    }
    // nlohmann's object keeps its keys sorted already; sort anyway so the order never depends
    // on the JSON library.
    std::sort(table.begin(), table.end(),
              [](const auto& a, const auto& b) { return a.rule_id < b.rule_id; });
    return table;
}

std::span<const WhitespaceTokenPairRule> whitespace_token_pairs() {
    // Initialisation of a local static is thread-safe, and the vector is const, so spans and row
    // pointers into it stay valid.
    static const std::vector<WhitespaceTokenPairRule> table =
        load_whitespace_token_pairs(whitespace_token_pairs_text());
    return table;
}

const WhitespaceTokenPairRule* find_whitespace_token_pairs(std::string_view rule_id) {
    const auto table = whitespace_token_pairs();
    const auto it = std::lower_bound(
        table.begin(), table.end(), rule_id,
        [](const WhitespaceTokenPairRule& rule, std::string_view id) { return rule.rule_id < id; });
    if (it == table.end() || it->rule_id != rule_id) return nullptr;
    return &*it;
}

}  // namespace dulko
