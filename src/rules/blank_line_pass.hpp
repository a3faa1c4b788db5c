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
/// start (a rule without a style counts as `NoBlankLine`). Where several rules pick a
/// token the policy listed last in `BlankLinePolicy` wins.
using BlankLinePolicyMap = std::unordered_map<std::uint64_t, BlankLinePolicy>;

/// Runs the selectors of the rules in `settings.policies` over `document`; walks the
/// tree not at all when no rule is on. Never fails and changes nothing.
BlankLinePolicyMap collect_blank_line_policy(const Document& document, const BlankLineSettings& settings);

/// The same policies by token: entry `i` is the policy above `document.tokens[i]`, none
/// when no running rule picked it. Neighbouring tokens are found through `positions` (of
/// `document.tokens`); `index`, when given, is the nodes-by-kind index of `document` (else
/// one is built). An empty list when no rule is on.
std::vector<std::optional<BlankLinePolicy>> collect_token_blank_line_policies(const Document& document,
                                                                              const BlankLineSettings& settings,
                                                                              const TokenPositions& positions,
                                                                              const NodeKindIndex* index = nullptr);

}  // namespace dulko
