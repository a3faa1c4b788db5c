// The blank-line pass: which blank-line policy applies above which token of a document,
// from the blank-line rules that the configuration switches on.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "config/format_settings.hpp"
#include "document/document.hpp"
#include "document/token_positions.hpp"
#include "catalogue/blank_line_table.hpp"
#include "document/node_index.hpp"

namespace dulko {

/// The policy above each token that some running rule picked, keyed by the token's text
/// start; codes 0, 1 or 2 (a rule without a style counts as 0). Where several rules pick a
/// token the largest code wins.
using BlankLinePolicyMap = std::unordered_map<std::uint64_t, BlankLinePolicy>;

/// Runs the selectors of the rules in `settings.policies` over `document`; walks the
/// tree not at all when no rule is on. Never fails and changes nothing.
BlankLinePolicyMap collect_blank_line_policy(const Document& document, const BlankLineSettings& settings);

/// `no_blank_line_code`: no running rule picked the token.
inline constexpr std::uint8_t no_blank_line_code = 255;

/// The same policies by token: entry `i` is the code above `document.tokens[i]` (0, 1 or
/// 2), or `no_blank_line_code`. Neighbouring tokens are found through `positions` (of
/// `document.tokens`); `index`, when given, is the nodes-by-kind index of `document` (else
/// one is built). An empty list when no rule is on.
std::vector<std::uint8_t> collect_blank_line_codes(const Document& document, const BlankLineSettings& settings,
                                                   const TokenPositions& positions,
                                                   const NodeKindIndex* index = nullptr);

}  // namespace dulko
