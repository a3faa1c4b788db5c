// A tree for a text that holds the same tokens as a parsed one and differs only in the
// white space, comments and keyword case between them. The parser decides by token kinds
// and the texts of non-keywords alone, so such a text parses into the same nodes; only
// positions and trivia move, and they are recomputed here in one pass instead of parsing.
#pragma once

#include "syntax/node.hpp"
#include "tokens/token_table.hpp"

namespace treelex {

/// The tree that parsing `table`'s text would give, built from the nodes of `root`'s tree
/// (`root` must be a root), when `table` holds that tree's tokens in the same order: the
/// same kinds, and the same texts but for the case of keywords. None (and the table is
/// left as it is) when the tokens differ or the table has token diagnostics.
SyntaxNode same_shape_tree(const SyntaxNode& root, TokenTable& table);

}  // namespace treelex
