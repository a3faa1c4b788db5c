// The signal-assignment targets of one file, read once: about ten design rules ask for
// the targets below the same processes and statements, and each answer used to walk the
// subtree and join the target's token texts again. Built once per file and shared
// read-only by the rules.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/design/process_routines.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// The targets a query gives, in the order `assignment_targets` gives them.
using TargetList = std::vector<std::reference_wrapper<const TextAtOffset>>;

class AssignmentTargetTable {
 public:
  /// The targets of every signal assignment at and below `root`; queries take nodes of
  /// that subtree.
  explicit AssignmentTargetTable(const treelex::SyntaxNode& root);
  AssignmentTargetTable(const AssignmentTargetTable&) = delete;
  AssignmentTargetTable& operator=(const AssignmentTargetTable&) = delete;

  /// What `assignment_targets(node)` gives, for a node of the tree the table was built
  /// over: the node's own target first, then those below it grouped by kind in the order
  /// of `signal_assignment_kinds`, each kind in document order.
  TargetList targets(const treelex::SyntaxNode& node) const;

 private:
  struct Entry {
    std::uint32_t id = 0;
    std::uint32_t first_token = 0;
    TextAtOffset target;
  };
  /// Per kind, the assignments that have a target, in document order.
  std::array<std::vector<Entry>, signal_assignment_kinds.size()> groups_;
};

}  // namespace dulko
