// lint_602 and lint_603: signals assigned by clocked processes (registers) whose names lack
// one of the configured suffixes or prefixes, literal or "re:" patterns.
#pragma once

#include <string_view>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "config/rule_settings.hpp"
#include "document/document.hpp"
#include "syntax/node.hpp"

namespace dulko {

class AssignmentTargetTable;

/// The compiled affix lists of lint_603 (`prefixes`) and lint_602 (`suffixes`); an empty
/// list turns its rule off.
struct RegisterAffixes {
  std::vector<AffixPattern> prefixes;
  std::vector<AffixPattern> suffixes;
};

/// Whether `name` has the affix: at its start with `prefix`, else at its end. A pattern
/// matches when one of its successive matches starts at 0 (ends at the end).
bool matches_affix(const AffixPattern& pattern, std::string_view name, bool prefix);

/// Appends "Registered signal '{name}' does not have the {word} {'a', 'b' or 'c'}".
void registered_affix_message(LintFindings& out, std::string_view path, std::uint64_t line, std::uint64_t column,
                              std::string_view name, std::string_view rule, std::string_view word,
                              const std::vector<AffixPattern>& patterns);

/// lint_602 and lint_603 findings of the clocked processes of one architecture body.
void check_register_names(const Document& document, std::string_view path, const treelex::SyntaxNode& architecture,
                          const RegisterAffixes& affixes, const AssignmentTargetTable& targets,
                          LintFindings& out);

}  // namespace dulko
