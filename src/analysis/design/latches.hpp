// lint_600 to lint_603 over the architectures of one file: latches in combinational
// processes here, with the analysis's entry; drivers and register names in their own files.
#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "analysis/design/register_names.hpp"
#include "document/document.hpp"
#include "parser/node_kind.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// Lowered names, ordered by bytes.
using NameSet = std::set<std::string, std::less<>>;

/// The target texts that `statements` assign on every path through them, counting the
/// assignments of `kinds`; an `if` whose condition names one of `generics` before its
/// `then` counts as always taking its first branch.
NameSet assigned_on_all_paths(std::span<const treelex::SyntaxNode> statements,
                              std::span<const treelex::NodeKind> kinds, const NameSet& generics);

/// lint_600 findings of the combinational processes of one architecture body, appended.
void check_latches(const Document& document, std::string_view path, const treelex::SyntaxNode& architecture,
                   const NameSet& generics, const AssignmentTargetTable& targets, LintFindings& out);

/// lint_600 to lint_603 findings of the document, in position-and-rule order.
LintFindings check_lint_600_603(const Document& document, std::string_view path, const RegisterAffixes& affixes);
/// The same, with the document's targets already read.
LintFindings check_lint_600_603(const Document& document, std::string_view path, const RegisterAffixes& affixes,
                                const AssignmentTargetTable& targets);

}  // namespace dulko
