// Processes that never suspend (lint_770): no sensitivity list, no wait statement and no
// procedure call anywhere inside, so simulation time could never pass them.
#pragma once

#include <string_view>

#include "analysis/design/file_syntax_index.hpp"
#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"

namespace dulko {

/// The "lint_770" findings of the document, in position order.
LintFindings check_lint_770(const Document& document, std::string_view path);

/// The same over the file's shared index.
LintFindings check_lint_770_indexed(const FileSyntaxIndex& index, std::string_view path);

}  // namespace dulko
