// One index walk per document, one reused token list for all rules, and a maximum per token.
// Neighbouring tokens are looked up in a position table, not searched for, and the codes
// are kept by token index, not in a hash table.
#include "rules/blank_line_pass.hpp"

#include <algorithm>
#include <optional>

#include "rules/blank_line_selectors.hpp"
#include "document/node_index.hpp"

namespace dulko {

std::vector<std::optional<BlankLinePolicy>> collect_token_blank_line_policies(const Document& document,
                                                                              const BlankLineSettings& settings,
                                                                              const TokenPositions& positions,
                                                                              const NodeKindIndex* index) {
  std::vector<std::optional<BlankLinePolicy>> codes;
  if (settings.policies.empty()) return codes;
  codes.assign(document.tokens.size(), std::nullopt);
  std::optional<NodeKindIndex> own_index;
  if (index == nullptr) index = &own_index.emplace(document.root);
  const BlankLineContext ctx{document, *index, &positions};
  std::vector<treelex::SyntaxToken> picked;
  const auto rows = blank_line_rules();
  // The rules, their selectors and the configured policies are all in byte-wise id order:
  // one merge walk pairs them, and a row's selector is normally at the row's index.
  const auto selectors = blank_line_selectors();
  std::size_t r = 0;
  for (const auto& [policy_id, configured] : settings.policies) {
    while (r < rows.size() && rows[r].rule_id < std::string_view(policy_id)) ++r;
    if (r == rows.size()) break;
    const BlankLineRule& row = rows[r];
    if (row.rule_id != std::string_view(policy_id)) continue;
    BlankLinePolicy code = configured;
    if (code == BlankLinePolicy::NoStyle) code = BlankLinePolicy::NoBlankLine;
    const BlankLineSelector selector = r < selectors.size() && selectors[r].rule_id == row.rule_id
                                           ? selectors[r].selector
                                           : blank_line_selector_for(row.rule_id);
    if (selector == nullptr) continue;
    picked.clear();
    selector(ctx, picked);
    const bool library_exemption = row.rule_id == "library_003" && settings.allow_library_clause;
    for (const auto& token : picked) {
      const auto at = positions.index_of(token);
      if (!at) continue;
      // A library clause directly after another one keeps its blank lines.
      if (library_exemption && *at > 0 &&
          document.tokens.parent_kind(*at - 1) == treelex::NodeKind::LibraryClause) {
        continue;
      }
      std::optional<BlankLinePolicy>& slot = codes[*at];
      if (!slot || code > *slot) slot = code;
    }
  }
  return codes;
}

BlankLinePolicyMap collect_blank_line_policy(const Document& document, const BlankLineSettings& settings) {
  BlankLinePolicyMap answer;
  const TokenPositions positions(document.tokens);
  const std::vector<std::optional<BlankLinePolicy>> codes = collect_token_blank_line_policies(document, settings, positions);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i]) answer.emplace(document.tokens.text_start(i), *codes[i]);
  }
  return answer;
}

}  // namespace dulko
