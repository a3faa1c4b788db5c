// The kind set is derived from the token-pair table, so the two cannot disagree.
#include "rules/rule_kind_set.hpp"

#include "config/construct_kinds.hpp"
#include "catalogue/whitespace_token_pairs.hpp"

namespace dulko {

RuleSyntaxKindSet build_rule_kind_set() {
  RuleSyntaxKindSet set;
  for (const auto& rule : whitespace_token_pairs()) {
    for (treelex::NodeKind kind : construct_kind_by_name(rule.rule_id)) set.insert(kind);
  }
  return set;
}

const RuleSyntaxKindSet& rule_syntax_kind_set() {
  static const RuleSyntaxKindSet set = build_rule_kind_set();
  return set;
}

}  // namespace dulko
