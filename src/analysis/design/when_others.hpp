// lint_712 and lint_713: `when others` alternatives of case statements over objects of an
// enumeration type declared in the same architecture body, which either no value can
// reach or which stand for values that could be named.
#pragma once

#include <string_view>

#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"

namespace dulko {

/// lint_712 and lint_713 findings of the document, in position order.
LintFindings check_lint_712_713(const Document& document, std::string_view path);

}  // namespace dulko
