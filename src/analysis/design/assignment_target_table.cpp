// One scan over the arena of a file's tree for its signal-assignment targets.
#include "analysis/design/assignment_target_table.hpp"

#include <algorithm>

#include "syntax/tree_view.hpp"

namespace dulko {

using treelex::NodeKind;
using treelex::TreeView;

namespace {

int group_of(NodeKind kind) {
  for (std::size_t k = 0; k < signal_assignment_kinds.size(); ++k) {
    if (signal_assignment_kinds[k] == kind) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

AssignmentTargetTable::AssignmentTargetTable(const treelex::SyntaxNode& root) {
  const TreeView view(root);
  if (view.is_none()) return;
  // Nodes are numbered as they end, so the nodes at and below the root are the ids from
  // its first-ending descendant up to its own; a node is put before the nodes of its
  // group it holds, so each group comes out in document order.
  const std::uint32_t last = TreeView::id(root);
  for (std::uint32_t id = first_ending_descendant(view, last); id <= last; ++id) {
    const int group = group_of(view.kind(id));
    if (group < 0) continue;
    std::optional<TextAtOffset> target = assignment_target(view.node(id));
    if (!target) continue;
    auto& list = groups_[static_cast<std::size_t>(group)];
    Entry entry{id, view.first_token(id), std::move(*target)};
    std::size_t at = list.size();
    while (at > 0 && list[at - 1].first_token >= entry.first_token) --at;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  }
}

TargetList AssignmentTargetTable::targets(const treelex::SyntaxNode& node) const {
  TargetList out;
  if (node.is_none()) return out;
  const TreeView view(node);
  const std::uint32_t id = TreeView::id(node);
  const std::uint32_t first = view.first_token(id);
  const std::uint32_t last = view.last_token(id);
  const auto from = [&](const std::vector<Entry>& list) {
    return std::lower_bound(list.begin(), list.end(), first,
                            [](const Entry& entry, std::uint32_t token) { return entry.first_token < token; });
  };
  if (const int own = group_of(node.kind()); own >= 0) {
    const auto& list = groups_[static_cast<std::size_t>(own)];
    for (auto it = from(list); it != list.end() && it->first_token == first; ++it) {
      if (it->id == id) {
        out.push_back(std::cref(it->target));
        break;
      }
    }
  }
  // A node that starts among the node's tokens and ends before it is below it.
  for (const auto& list : groups_) {
    for (auto it = from(list); it != list.end() && it->first_token <= last; ++it) {
      if (it->id < id) out.push_back(std::cref(it->target));
    }
  }
  return out;
}

}  // namespace dulko
