// The reset checks: registers of one asynchronous reset read by logic under another
// (lint_701), and signals a process with an asynchronous reset assigns but leaves out of
// its reset branch (lint_702). Resets are read from the words of each process alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"
#include "syntax/node.hpp"

namespace dulko {

class AssignmentTargetTable;

/// The asynchronous reset of a process written `begin if r = '1' then ... elsif <clock
/// edge> then`, with '0' for an active-low reset: the single word r; none for any other
/// shape. The clock edge after the elsif is rising_edge or falling_edge, or an 'event test
/// (`clk'event and clk = '1'`, also with an opening parenthesis before it).
std::optional<std::string> async_reset_signal(const treelex::SyntaxNode& process);

/// lint_701 and lint_702 of one document, in position order, with repeats on one line
/// dropped.
LintFindings check_lint_701_702(const Document& document, std::string_view path);
/// The same, with the document's targets already read.
LintFindings check_lint_701_702(const Document& document, std::string_view path,
                                const AssignmentTargetTable& targets);

}  // namespace dulko
