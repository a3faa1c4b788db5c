// The parse pipeline as a whole: text in, lossless tree and parse errors out, plus the
// indented tree dump that the developer tool and the fixture tests print.
#pragma once

#include "parser/builder.hpp"
#include "syntax/node.hpp"

#include <string>
#include <string_view>

namespace treelex {

/// Tokenises `text` (VHDL-2008), parses it as one design file and builds the tree. The
/// root is a `DesignFile` node whose tokens give back `text` byte for byte. Never fails.
ParseResult parse_source(std::string_view text);

/// Appends an indented dump of the tree below `node`: one line per node
/// (`Kind@start..end`) and per token (`Kind@start..end "text"`), two spaces per level.
/// Node ranges include leading trivia; token ranges cover the token's own text.
void dump_syntax_tree(const SyntaxNode& node, std::string& out);

}  // namespace treelex
