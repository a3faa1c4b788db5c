// The end of a parse: the finished tree and the list of parse errors.
#pragma once

#include "parser/error.hpp"
#include "parser/parser.hpp"
#include "syntax/node.hpp"

#include <vector>

namespace treelex {

/// The finished tree and the errors in the order in which they were recorded.
struct ParseResult {
  SyntaxNode root;
  std::vector<ParseError> errors;
};

/// Takes the tree of a finished parse and consumes the parser. Tokens still queued are
/// discarded.
ParseResult build_tree(Parser&& parser);

}  // namespace treelex
