// The clock checks: registers of one clock read by logic on another (lint_700) and clocks
// used on both edges (lint_703). Clocks are found from the words of each process alone;
// nothing is followed through ports, aliases or instances.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"
#include "syntax/node.hpp"

namespace dulko {

class AssignmentTargetTable;

/// The lowered texts of all tokens below `node` in document order, every ";" left out.
std::vector<std::string> token_words(const treelex::SyntaxNode& node);

/// The clock of a process: the name before the first 'event, or the argument (up to its
/// first ")") of the first rising_edge or falling_edge call, whichever comes first; none
/// when neither comes or the deciding pattern names nothing.
std::optional<std::string> process_clock_name(const treelex::SyntaxNode& process);

/// Whether a reading statement with these token words is a plain copy of `name`
/// (`x <= name;`), the first stage of a synchroniser written in place.
bool is_plain_copy(std::span<const std::string> statement_words, std::string_view name);

/// lint_700 and lint_703 of one document, in position order, with repeats on one line
/// dropped. `synchronizers` are the lowered entity-name patterns of synchroniser units.
LintFindings check_lint_700(const Document& document, std::string_view path,
                            std::span<const std::string> synchronizers);
/// The same, with the document's targets already read.
LintFindings check_lint_700(const Document& document, std::string_view path,
                            std::span<const std::string> synchronizers, const AssignmentTargetTable& targets);

/// A read, in a process of one domain, of a register that only processes of another domain
/// write.
struct DomainCrossing {
  std::string name;
  std::uint64_t offset = 0;
  std::string register_domain;
  std::string reader_domain;
};

/// The crossings between the domains `domain_of` gives the processes of `architecture`
/// (their clock, their reset), in process and statement order; plain copies into a first
/// stage and names in `ignored` are no crossing.
std::vector<DomainCrossing> find_domain_crossings(
    const treelex::SyntaxNode& architecture,
    std::optional<std::string> (*domain_of)(const treelex::SyntaxNode& process),
    const std::set<std::string>& ignored, const AssignmentTargetTable& targets);

/// Appends a lint_703 finding for each clock that the processes of an architecture pass
/// to both rising_edge and falling_edge, outside wait statements.
void check_lint_703(const Document& document, std::string_view path, LintFindings& findings);

/// Sorts by position, then drops each finding whose line and message equal those of the
/// one kept before it.
void sort_and_drop_repeats_on_line(LintFindings& findings);

}  // namespace dulko
