// The cross-file lints: each checks one parsed file against the design index built over
// all inputs. The command line's lint run calls them per file after the per-file lints.
#pragma once

#include <string_view>

#include "analysis/design/lint_finding.hpp"
#include "lint/design_index.hpp"

namespace dulko {

class Document;

/// lint_730: signals an architecture declares and reads that nothing drives.
LintFindings check_lint_730(const Document& document, std::string_view path, const Design& design);

/// lint_750: component declarations whose ports disagree with their entity's.
LintFindings check_lint_750(const Document& document, std::string_view path, const Design& design);

/// lint_751: configurations naming undeclared architectures or instances; silent unless
/// the design is complete.
LintFindings check_lint_751(const Document& document, std::string_view path, const Design& design);

}  // namespace dulko
