// Out of line, so that the one copy the passes call is compiled where the iteration over
// the children is inlined into it, whatever the size of the source that calls it.
#include "semantic/tree_reading.hpp"

namespace semantic::detail {

NodeList node_children(const SyntaxNode& node) {
  NodeList out;
  treelex::ChildrenWithTokens it = treelex::children_with_tokens(node);
  for (SyntaxNode child = treelex::children_next_node(it); !child.is_none(); child = treelex::children_next_node(it)) {
    out.push_back(std::move(child));
  }
  return out;
}

}  // namespace semantic::detail
