// The node kinds of the constructs that the token-pair rules name.
#include "rules/rule_kind_set.hpp"

#include <gtest/gtest.h>

#include "config/construct_kinds.hpp"
#include "catalogue/whitespace_token_pairs.hpp"

namespace dulko {
namespace {

// The loop shows that each kind of a rule's construct is in the set, and the equal sizes then rule
// out kinds that no rule brings in.
TEST(RuleKindSet, IsTheUnionOfTheConstructsOfTheTokenPairRules) {
  const RuleSyntaxKindSet& set = rule_syntax_kind_set();
  RuleSyntaxKindSet expected;
  for (const auto& rule : whitespace_token_pairs()) {
    for (auto kind : construct_kind_by_name(rule.rule_id)) {
      expected.insert(kind);
      EXPECT_TRUE(set.contains(kind)) << rule.rule_id;
    }
  }
  EXPECT_EQ(set.size(), expected.size());
  EXPECT_GT(set.size(), 0u);
  // Comparing addresses requires both calls to return the same object, not two equal copies.
  EXPECT_EQ(&set, &rule_syntax_kind_set());
}

// An id may have no node kinds at all; the lookup then gives an empty list, so the union loop
// above gains nothing from it.
TEST(RuleKindSet, ConstructsWithoutKindsAddNothing) {
  for (const char* id : {"concurrent_002", "element_association_100", "sequential_002", "variable_assignment_002",
                         "whitespace_007"}) {
    EXPECT_TRUE(construct_kind_by_name(id).empty()) << id;
  }
  for (auto kind : construct_kind_by_name("port_003")) EXPECT_TRUE(rule_syntax_kind_set().contains(kind));
  EXPECT_FALSE(construct_kind_by_name("port_003").empty());
  EXPECT_FALSE(rule_syntax_kind_set().contains(treelex::NodeKind::DesignFile));
  // The unset kind must stay out, or nodes without a kind would match.
  EXPECT_FALSE(rule_syntax_kind_set().contains(treelex::unset_node_kind));
}

}  // namespace
}  // namespace dulko
