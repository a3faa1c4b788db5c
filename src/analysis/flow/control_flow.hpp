// Control flow through sequential statements: functions that can fall off their end
// (lint_771) and statements no path reaches (lint_772).
#pragma once

#include <string_view>

#include "analysis/design/file_syntax_index.hpp"
#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"

namespace dulko {

/// Whether control never passes from `statement` to the one after it. With `lenient` a
/// loop and an assertion or report that stops the simulation count as transfers too.
bool always_transfers_control(const treelex::SyntaxNode& statement, bool lenient);

/// The "lint_771" and "lint_772" findings of the document, in position order.
LintFindings check_lint_771_772(const Document& document, std::string_view path);

/// The same over the file's shared index.
LintFindings check_lint_771_772_indexed(const FileSyntaxIndex& index, std::string_view path);

}  // namespace dulko
