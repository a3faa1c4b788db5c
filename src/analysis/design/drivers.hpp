// lint_601: signals that more than one concurrent statement of an architecture drives, told
// apart by region (generate bodies, block-local signals) and by provably disjoint parts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"
#include "syntax/node.hpp"

namespace dulko {

class AssignmentTargetTable;

/// Whether two target texts may touch the same part of one signal: same base, and no
/// pair of selectors (record fields, integer indices or ranges) tells them apart.
bool slices_overlap(std::string_view a, std::string_view b);

/// An integer or integer range index text ("3", "7downto0", "0 to 3") as (low, high).
std::optional<std::pair<std::int64_t, std::int64_t>> parse_index_range(std::string_view text);

/// Whether one of the declarations names `name` before its first ":".
bool declares_name(std::string_view name, std::span<const treelex::SyntaxNode> declarations);

/// lint_601 findings of one architecture body, appended.
void check_concurrent_drivers(const Document& document, std::string_view path,
                              const treelex::SyntaxNode& architecture, const AssignmentTargetTable& targets,
                              LintFindings& out);

}  // namespace dulko
