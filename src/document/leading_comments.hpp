// A token's leading trivia read as comments: each comment's text, the line breaks before
// it and whether it trails the previous token on its line.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/node.hpp"

namespace dulko {

/// Whether trivia of `kind` ends a line (vertical tabs and form feeds count).
bool trivia_breaks_line(treelex::TriviaKind kind);

/// One comment of a token's leading trivia.
struct CommentPiece {
  std::string_view text;
  std::uint64_t breaks_before = 0;
  bool is_block = false;
  bool trailing = false;
};

/// The comments of a token's trivia and the line breaks after the last one.
struct LeadingComments {
  std::vector<CommentPiece> comments;
  std::uint64_t breaks_after_last = 0;
};

/// Splits the leading trivia of `token` into comments. Block comment texts with CR are
/// normalised into `owned` (a deque of the caller, views stay valid).
LeadingComments split_leading_comments(const treelex::SyntaxToken& token, bool has_previous,
                                       std::deque<std::string>& owned);

/// CR LF pairs and lone CRs become LF.
std::string normalize_line_breaks(std::string_view text);

}  // namespace dulko
