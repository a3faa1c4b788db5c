// The state-machine checks: states of an enumerated machine that nothing enters
// (lint_710) and case alternatives of a state that never leave it (lint_711). Only
// machines whose every assignment is one literal of their type are judged.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"
#include "syntax/node.hpp"

namespace dulko {

class AssignmentTargetTable;

/// One candidate machine of an architecture body: an enumeration type declared there with
/// at least three literals, and the signals declared there with that type.
struct StateMachine {
  /// The type's literals in declaration order, repeats kept.
  std::vector<std::string> literals;
  /// The names of the signals of the type, lowered.
  std::set<std::string> signals;
};

/// One assignment to a signal of a machine: the literal it assigns, or none when the value
/// is anything but a single literal of the machine (opaque).
using StateAssignment = std::optional<std::string>;

/// The assignments at and below `node` whose target's base name is a signal of `machine`,
/// in the order of `assignment_targets`.
std::vector<StateAssignment> collect_state_assignments(const treelex::SyntaxNode& node, const StateMachine& machine);

/// lint_710 and lint_711 of one document, in position-and-rule order.
LintFindings check_lint_710_711(const Document& document, std::string_view path);
/// The same, with the document's targets already read.
LintFindings check_lint_710_711(const Document& document, std::string_view path,
                                const AssignmentTargetTable& targets);

}  // namespace dulko
