// Construct kinds of rule ids.

#include "config/construct_kinds.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dulko {
namespace {

using treelex::NodeKind;

// The looked-up kinds are copied into a vector so that EXPECT_EQ can compare them with a literal
// list. Vector comparison checks order and count as well as membership, so reordering the kinds of
// one construct breaks these tests.
std::vector<NodeKind> kinds(std::string_view name) {
  auto k = construct_kind_by_name(name);
  return {k.begin(), k.end()};
}

// A rule id is looked up by the part before its number. One name may stand for several node kinds,
// as generate does for its three statements, and two names may share one, as range_001 and
// range_constraint_500 do.
TEST(ConstructKindsTest, RuleIdsNameTheirConstructs) {
  EXPECT_EQ(kinds("entity_004"), (std::vector<NodeKind>{NodeKind::EntityDeclaration}));
  EXPECT_EQ(kinds("generate_010"),
            (std::vector<NodeKind>{NodeKind::ForGenerateStatement, NodeKind::IfGenerateStatement,
                                   NodeKind::CaseGenerateStatement}));
  EXPECT_EQ(kinds("selected_assignment_106"),
            (std::vector<NodeKind>{NodeKind::ConcurrentSelectedSignalAssignment,
                                   NodeKind::SelectedWaveformAssignment,
                                   NodeKind::SelectedVariableAssignment,
                                   NodeKind::SelectedForceAssignment}));
  EXPECT_EQ(kinds("range_001"), (std::vector<NodeKind>{NodeKind::RangeConstraint}));
  EXPECT_EQ(kinds("range_constraint_500"), (std::vector<NodeKind>{NodeKind::RangeConstraint}));
  EXPECT_EQ(kinds("case_generate_alternative_500"),
            (std::vector<NodeKind>{NodeKind::CaseGenerateAlternative}));
  EXPECT_EQ(kinds("iteration_scheme_100"),
            (std::vector<NodeKind>{NodeKind::ForScheme, NodeKind::WhileScheme}));
  EXPECT_EQ(kinds("wait_503"), (std::vector<NodeKind>{NodeKind::WaitStatement}));
  EXPECT_EQ(kinds("after_500"), (std::vector<NodeKind>{NodeKind::AfterClause}));
}

// The lookup is case-sensitive, so Entity_004 finds nothing although entity_004 does. Ids whose
// name has no construct, the empty name and stray underscores give an empty result, not an error.
TEST(ConstructKindsTest, NamesWithoutAConstructGiveNothing) {
  for (const char* name : {"logical_operator_500", "shift_operator_500", "subprogram_kind_500",
                           "whitespace_007", "Entity_004", "alias_declaration", "", "_", "x_"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(kinds(name).empty());
  }
}

// The number is optional: architecture_body is found whole, so its last part is not cut off as if
// it were a number.
TEST(ConstructKindsTest, BareNames) {
  EXPECT_EQ(kinds("case"), (std::vector<NodeKind>{NodeKind::CaseStatement}));
  EXPECT_EQ(kinds("architecture_body"), (std::vector<NodeKind>{NodeKind::ArchitectureBody}));
  EXPECT_EQ(kinds("type"),
            (std::vector<NodeKind>{NodeKind::FullTypeDeclaration, NodeKind::IncompleteTypeDeclaration}));
}

}  // namespace
}  // namespace dulko
