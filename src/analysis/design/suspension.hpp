// Processes that never suspend (lint_770): no sensitivity list, no wait statement and no
// procedure call anywhere inside, so simulation time could never pass them.
#pragma once

#include <string_view>

#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"

namespace dulko {

/// The "lint_770" findings of the document, in position order.
LintFindings check_lint_770(const Document& document, std::string_view path);

}  // namespace dulko
