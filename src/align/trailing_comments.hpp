// Lining up the trailing line comments of neighbouring lines of one list. A text pass
// after verification: it rewrites only the white space before such comments.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/format_settings.hpp"
#include "document/document.hpp"

namespace dulko {

/// The list a trailing comment belongs to: its category (declarative part, interface
/// list, association list, concurrent statements, process statements) and node.
std::optional<std::pair<std::uint8_t, treelex::SyntaxNode>> enclosing_list(const treelex::SyntaxToken& token);

/// `text` (the text `document` was parsed from) with its trailing comments aligned per
/// group. A line whose trailing comment follows a block comment is left as it is and ends
/// its group, so no comment text is ever moved over or lost.
/// `text` comes back unchanged, without a copy, when there is nothing to align.
std::string align_trailing_comments(std::string text, const Document& document, const FormatSettings& settings);
/// The same text, or none when nothing moves: a caller that keeps the document need not
/// hold a second copy of its text.
std::optional<std::string> aligned_trailing_comments(std::string_view text, const Document& document,
                                                     const FormatSettings& settings);

/// One change the alignment makes: the white space from `code_end` to the comment at
/// `comment` becomes `spaces` spaces. The gap begins the trivia of token `token`.
struct CommentGapEdit {
  std::uint64_t code_end = 0;
  std::uint64_t comment = 0;
  std::uint64_t spaces = 0;
  std::uint32_t token = 0;
};

/// The changes behind `aligned_trailing_comments`, in text order; none when nothing moves.
std::vector<CommentGapEdit> trailing_comment_gap_edits(std::string_view text, const Document& document,
                                                       const FormatSettings& settings);
/// `text` with `edits` (in text order) made.
std::string with_comment_gap_edits(std::string_view text, std::span<const CommentGapEdit> edits);
/// The same edits made in `text` itself, so that a large text is not held twice.
void make_comment_gap_edits(std::string& text, std::span<const CommentGapEdit> edits);

/// Whether any of the trailing-comment alignment rules is on.
bool trailing_comment_alignment_enabled(const FormatSettings& settings);

}  // namespace dulko
