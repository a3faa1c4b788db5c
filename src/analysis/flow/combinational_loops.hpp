// The combinational loop check (lint_720): signals that depend on themselves through
// concurrent assignments and combinational processes, found per architecture by a
// depth-first search whose order is fixed by the byte order of the names.
#pragma once

#include <cstdint>
#include <map>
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

/// The signal dependencies of one architecture. Names are lowered and ordered byte-wise.
struct DependencyGraph {
  /// Driven name -> the names its driving statements read: the edge a -> b means a depends
  /// on b. Names that are read but never driven are no keys.
  std::map<std::string, std::set<std::string>> depends_on;
  /// Driven name -> text start of the target of its first driving statement in document
  /// order. Has exactly the keys of `depends_on`.
  std::map<std::string, std::uint64_t> driving;
};

/// Adds the edges and driving positions of the concurrent signal assignments and of the
/// signal assignments of combinational processes below `node` (clocked processes and
/// instantiations add nothing).
void collect_combinational_dependencies(const treelex::SyntaxNode& node, const AssignmentTargetTable& targets,
                                        DependencyGraph& graph);

/// A `DependencyGraph` with its names numbered in byte order, for the loop search.
struct LoopGraph {
  /// Every name, keys and names only read alike, in ascending byte order; ids index it.
  std::vector<std::string> names;
  /// Per id, the ids it depends on, ascending (empty for names that are no keys).
  std::vector<std::vector<std::uint32_t>> successors;
  /// Per id, whether the name is a key of the dependency graph.
  std::vector<bool> is_key;
};

LoopGraph compile_loop_graph(const DependencyGraph& graph);

/// What the searches over one graph have learnt, so that a series of searches costs time
/// linear in the graph rather than a full search per start name.
class LoopSearchState {
 public:
  explicit LoopSearchState(const LoopGraph& graph);

 private:
  friend std::optional<std::vector<std::uint32_t>> find_combinational_loop(const LoopGraph&, std::uint32_t,
                                                                           LoopSearchState&);
  enum class Status : std::uint8_t {
    Unsettled,
    /// Settled by a finished search.
    ReachesNoLoop,
    /// On the way to a loop that a search already met.
    ReachesMetLoop,
  };
  std::vector<Status> status_;
  // Per id, its position on the current path plus 1 (0: not on it).
  std::vector<std::uint32_t> path_position_;
};

/// The loop that the depth-first search from `start` meets first: successors are followed
/// in ascending order and the search ends at the first name found on its own path. The
/// result runs from that name along the path and repeats it at the end (a, b, a). None when
/// no loop can be reached, and also when the first loop met is one that an earlier search
/// with the same state met: such a loop holds names the caller has already seen. With a
/// fresh state this is exactly one search with its own visited set.
std::optional<std::vector<std::uint32_t>> find_combinational_loop(const LoopGraph& graph, std::uint32_t start,
                                                                  LoopSearchState& state);

/// lint_720: each combinational loop of each architecture, once; position order.
LintFindings check_lint_720(const Document& document, std::string_view path);
/// The same, with the document's targets already read.
LintFindings check_lint_720(const Document& document, std::string_view path, const AssignmentTargetTable& targets);

}  // namespace dulko
