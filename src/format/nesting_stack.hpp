// The layout walk recurses once per level of nesting. A deeply nested document is laid
// out on a thread of its own whose stack is sized to its nesting, so that no input the
// parser accepts can exhaust the stack of the thread that formats it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "document/document.hpp"
#include "rules/rule_context.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// How deeply a tree nests: the most levels on one path from the root, where a level is
/// a node that begins at a later token than its parent (a chain of nodes that begin at
/// one token, as left-nested operators do, is one level), and where that path's
/// innermost level begins.
struct Nesting {
  std::size_t levels = 0;
  std::uint64_t deepest_offset = 0;
};

/// The nesting of the tree below `root`, found without recursion.
Nesting tree_nesting(const treelex::SyntaxNode& root);
/// Its `levels` alone, in one pass over the node records.
std::size_t tree_nesting_levels(const treelex::SyntaxNode& root);

/// Most levels laid out on the calling thread; deeper documents get a thread of their own.
inline constexpr std::size_t max_levels_on_caller_stack = 64;

/// Whether no path from `root` down holds more than `limit` nodes (`limit` below 256).
/// Each level is a node, so such a tree has at most `limit` levels; the pass reads only
/// the parent links, where counting the levels reads every node's first token too.
bool tree_depth_at_most(const treelex::SyntaxNode& root, std::size_t limit);

/// Bytes of stack that laying out `levels` levels of nesting may need.
std::size_t layout_stack_bytes(std::size_t levels);

/// Runs `body` on the calling thread when `levels` is at most
/// `max_levels_on_caller_stack`, else on a new thread with a stack of
/// `layout_stack_bytes(levels)`, and waits for it. False, without running `body`, when no
/// such thread could be started.
bool run_with_nesting_stack(std::size_t levels, const std::function<void()>& body);

/// Whether the parse of `document` stopped at the parser's nesting limit.
bool parse_stopped_too_deep(const Document& document);

/// The formatter's refusal of a text whose fixed form would nest beyond the parser's
/// limit; `before` is the text as it was before the fixes.
FormatError fixes_nest_too_deep(const Document& before);

}  // namespace dulko
