// The analysis library's diagnostics as lint findings: the sources of a run put into an
// analysis project, the project analysed, and each diagnostic of an input mapped to the
// lint rule of its code, related items folded into the message.
#pragma once

#include <functional>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "lint/analysis_project.hpp"

namespace dulko {

/// What one analysis run gives the lint layer.
struct PlatformLints {
  /// Sorted by file, line, column and rule.
  LintFindings findings;
  /// Inputs (as given) that the project holds under neither their canonical nor their given path.
  std::vector<std::string> unanalysed_inputs;
  bool library_map_used = false;
  /// What the set-up could not do without failing, one text each.
  std::vector<std::string> warnings;
};

/// The canonical form of `path`, or `path` itself when that fails.
std::filesystem::path canonical_or_given(const std::filesystem::path& path);

/// A text that two paths share exactly when they compare equal, for hashing paths that
/// are looked up often.
std::string path_identity(const std::filesystem::path& path);

/// From each input's canonical path to its given path; a later input replaces an earlier one.
std::map<std::filesystem::path, std::string> input_by_canonical_path(const std::vector<AnalysisInput>& inputs);

/// The diagnostic's message with its related items appended as
/// " (<message> at line <n>, ...)"; unchanged without related items.
std::string fold_related_items(const semantic::Diagnostic& diagnostic);

/// The same, an item in another file than the diagnostic's followed by " of <file>" with
/// the file as `file_text` writes it.
std::string fold_related_items(const semantic::Diagnostic& diagnostic,
                               const std::function<std::string(const std::filesystem::path&)>& file_text);

/// Where a finding's related items go: appended to its message (reports), or apart as its
/// related locations (an editor lists them as entries of their own).
enum class RelatedItems : std::uint8_t { InMessage, Apart };

/// Puts the in-memory texts into `project` as buffer texts, which stand until the project
/// restores their sources, analyses it and maps the diagnostics of the
/// inputs. Leaves the project analysed.
PlatformLints run_platform_lints(AnalysisProject& project, const std::vector<AnalysisInput>& inputs,
                                 RelatedItems related = RelatedItems::InMessage);

/// Without a library map, leaves out the findings of the rules that need one (all but the
/// sensitivity-list rules'); gives how many went.
std::size_t drop_unmapped_findings(LintFindings& findings, bool library_map_used);

/// All findings with a library map; without one only those of the sensitivity-list rules.
LintFindings keep_platform_lints(PlatformLints lints);

/// lint_760: the subprograms of the inputs whose bodies call themselves, at the designator
/// of the body; `project` must have been analysed by `run_platform_lints`. Sorted by file,
/// line and column.
LintFindings scan_platform_recursion(const AnalysisProject& project, const std::vector<AnalysisInput>& inputs);

/// The command line's analysis run over all inputs, with the current directory's library
/// map, the recursion scan's findings among the others (unless `scan_recursion` is false);
/// or the set-up's error text.
std::variant<PlatformLints, std::string> run_project_platform_lints(const std::vector<AnalysisInput>& inputs,
                                                                    bool scan_recursion = true);

/// Sorts stably by file (component-wise), line, column, then rule as bytes.
void sort_platform_findings(LintFindings& findings);

}  // namespace dulko
