// Parsing one production of the grammar on its own, for tools and tests that want the
// tree of a small text, and a plain indented dump of such a tree.
#pragma once

#include "parser/builder.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace treelex {

/// The production names `parse_fragment` accepts ("expression", "name",
/// "subtype_indication", "declaration", ...), in a fixed order.
std::span<const std::string_view> fragment_productions();

/// Parses `text` as the production named `production`. The root is a `DesignFile` node
/// holding the production's nodes, then every token the production left (each with an
/// `Unexpected` error) and the end-of-file token, so the tree's text is always `text`.
/// None when the production name is unknown.
std::optional<ParseResult> parse_fragment(std::string_view production, std::string_view text);

/// Appends an indented dump of `node` and everything below it: one line per node
/// ("Kind@start..end") and per token ("TokenKindName@start..end "text""), two spaces per
/// level. Deep trees are walked without recursion.
void dump_tree(const SyntaxNode& node, std::string& out);

/// Appends `bytes` as the dumps show a token text: `latin1_to_utf8` of it in double quotes,
/// with quotes, backslashes and control bytes escaped (\n, \r, \t, else \xHH).
void append_quoted_text(std::string_view bytes, std::string& out);

/// Appends one line per error: "error@start..end: message".
void dump_errors(std::span<const ParseError> errors, std::string& out);

}  // namespace treelex
