// Lining up the trailing line comments of neighbouring lines of one list. A text pass
// after verification: it rewrites only the white space before such comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

/// Whether any of the trailing-comment alignment rules is on.
bool trailing_comment_alignment_enabled(const FormatSettings& settings);

}  // namespace dulko
