// The node helpers that wrap grammar productions. Kept apart from the token operations so
// that code using only the parser core does not need the productions linked in.
#include "parser/util.hpp"

#include "syntax/invariant.hpp"

namespace treelex {

void parse_name_list_node(Parser& p, NodeKind kind) {
  p.start_node(kind);
  parse_name_list(p);
  p.end_node();
}

void parse_statement_part(Parser& p, NodeKind kind, const NodeLayout& choice) {
  p.start_node(kind);
  if (!choice.is_choice()) fail_invariant("Not a layout choice");
  parse_concurrent_statement(p, choice.choices);
  p.end_node();
}

}  // namespace treelex
