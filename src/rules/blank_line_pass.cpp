// One index walk per document, one reused token list for all rules, and a maximum per token.
// Neighbouring tokens are looked up in a position table, not searched for.
#include "rules/blank_line_pass.hpp"

#include <algorithm>

#include "rules/blank_line_selectors.hpp"
#include "rules/node_index.hpp"

namespace dulko {

namespace {

BlankLinePolicyMap collect(const Document& document, const BlankLineSettings& settings,
                           const TokenPositions* positions) {
  BlankLinePolicyMap answer;
  if (settings.policies.empty()) return answer;
  const NodeKindIndex index(document.root);
  const BlankLineContext ctx{document, index, positions};
  std::vector<treelex::SyntaxToken> picked;
  const auto rows = blank_line_rules();
  // Both tables are in id order, so a row's selector is normally at the same index.
  const auto selectors = blank_line_selectors();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const BlankLineRule& row = rows[r];
    const auto found = settings.policies.find(row.rule_id);
    if (found == settings.policies.end()) continue;
    BlankLinePolicy code = found->second;
    if (code == BlankLinePolicy::NoStyle) code = BlankLinePolicy::NoBlankLine;
    const BlankLineSelector selector = r < selectors.size() && selectors[r].rule_id == row.rule_id
                                           ? selectors[r].selector
                                           : blank_line_selector_for(row.rule_id);
    if (selector == nullptr) continue;
    picked.clear();
    selector(ctx, picked);
    const bool library_exemption = row.rule_id == "library_003" && settings.allow_library_clause;
    for (const auto& token : picked) {
      if (library_exemption) {
        // A library clause directly after another one keeps its blank lines.
        const treelex::SyntaxToken* before = previous_token(document, positions, token);
        if (before != nullptr && before->parent().kind() == treelex::NodeKind::LibraryClause) continue;
      }
      const std::uint64_t key = text_start(token);
      auto [it, inserted] = answer.try_emplace(key, code);
      if (!inserted && static_cast<std::uint8_t>(code) > static_cast<std::uint8_t>(it->second)) it->second = code;
    }
  }
  return answer;
}

}  // namespace

BlankLinePolicyMap collect_blank_line_policy(const Document& document, const BlankLineSettings& settings) {
  return collect(document, settings, nullptr);
}

BlankLinePolicyMap collect_blank_line_policy(const Document& document, const BlankLineSettings& settings,
                                             const TokenPositions& positions) {
  return collect(document, settings, &positions);
}

}  // namespace dulko
