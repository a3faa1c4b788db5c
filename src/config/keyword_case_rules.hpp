// The keyword-case rules that only the formatter applies, each with the keyword spellings it
// governs; the rows are generated from tools/gen/keyword_case_rules.txt.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace dulko {

/// One keyword-case rule. All rows share the groups, description and defaults below.
struct KeywordCaseRule {
    std::string_view rule_id;
    std::span<const std::string_view> keywords;
};

inline constexpr std::array<std::string_view, 2> kKeywordCaseGroups = {"case", "case::keyword"};
inline constexpr std::string_view kKeywordCaseDescription = "Keyword case (applied by the formatter).";

/// The 179 rows sorted by rule id.
std::span<const KeywordCaseRule> keyword_case_rules();

}  // namespace dulko
