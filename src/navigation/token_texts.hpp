// Token texts as the design lints and the style rules compare them: lowered, joined
// without trivia, the names of interface declarations and the value side of an
// assignment. Below both, because both must get the same answers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/node.hpp"

namespace dulko {

/// `text` without leading and trailing ASCII white space.
std::string_view trim_ascii_space(std::string_view text);

/// Appends the lowered text of a token (as `token_text_lower`) to `out`.
void append_token_text_lower(const treelex::SyntaxToken& token, std::string& out);

/// Appends a token's text, given as written, lowered as `token_text_lower` does.
void append_text_lower(std::string_view text, std::string& out);

/// The token's text as UTF-8 (invalid sequences replaced by U+FFFD) with A to Z lowered.
std::string token_text_lower(const treelex::SyntaxToken& token);

/// The `token_text_lower` texts of all tokens below `node`, joined without separators, so
/// trivia (white space, comments, line breaks) vanishes.
std::string compact_text_lower(const treelex::SyntaxNode& node);

/// Whether `compact_text_lower(node)` contains one of `needles`: the text is read token by
/// token and the walk stops at the first match, so a match near the start reads little.
bool compact_text_lower_contains(const treelex::SyntaxNode& node, std::span<const std::string_view> needles);

/// The names declared by the `InterfaceObjectDeclaration` nodes below `nodes`, in document
/// order: each token before a declaration's first ":", lowered, except "constant" and ",".
std::vector<std::string> interface_object_names(std::span<const treelex::SyntaxNode> nodes);

/// A position in a token list, for the texts from the first assignment arrow after `offset`.
struct AssignedValueCursor {
  std::span<const treelex::SyntaxToken> tokens;
  /// Tokens whose text starts at or before this offset are skipped.
  std::uint64_t offset = 0;
  std::size_t position = 0;
  bool started = false;
};

/// The next lower-cased token text from the first "<=" or ":=" after the cursor's offset
/// on, that arrow included; nothing when no arrow follows.
std::optional<std::string> next_assigned_value_text(AssignedValueCursor& cursor);

}  // namespace dulko
