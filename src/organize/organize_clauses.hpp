// Reordering of the library and use clauses at the head of each design unit into one
// fixed grouping. Kept apart from the formatter: it moves whole lines, never tokens.
#pragma once

#include <optional>
#include <string>

#include "document/document.hpp"

namespace dulko {

/// The whole text of `document` with every context clause that can be reordered safely
/// put into library groups (ieee and std first, work last, one blank line between groups,
/// uses sorted within their group); nothing when no clause changes or the text is not
/// valid UTF-8.
std::optional<std::string> organize_clauses(const Document& document);

}  // namespace dulko
