// The checks the lint driver runs, as tables generated from tools/gen/lint_rules.txt:
// the per-file checks, each once in the catalogue order of its first rule, and the
// cross-file checks over the design index, likewise.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "analysis/design/lint_finding.hpp"
#include "analysis/design/register_names.hpp"

namespace dulko {

class AssignmentTargetTable;
class Document;
class FileSyntaxIndex;
struct Design;

/// What every per-file check may read of the file being linted.
struct LintEntryInput {
  const Document& document;
  /// The index the rules of widths, suspension, ranges and control flow share; built
  /// only when one of the checks that run reads it.
  const FileSyntaxIndex* index;
  /// The signal-assignment targets that most design rules read; built only when one of
  /// the checks that run reads them.
  const AssignmentTargetTable* targets;
  std::string_view path;
  const RegisterAffixes& affixes;
  std::span<const std::string> synchronizers;
};

using LintEntry = LintFindings (*)(const LintEntryInput&);
using DesignLintEntry = LintFindings (*)(const Document&, std::string_view, const Design&);

/// A per-file check with the rules its findings can name, and whether it reads the index
/// and the targets.
struct FileLintEntry {
  LintEntry run;
  std::span<const std::string_view> rules;
  bool reads_index;
  bool reads_targets;
};

/// A cross-file check with the rules its findings can name.
struct DesignLintEntryRow {
  DesignLintEntry run;
  std::span<const std::string_view> rules;
};

/// The per-file checks in the order their findings come out.
std::span<const FileLintEntry> file_lint_entries();

/// The cross-file checks in the order their findings come out.
std::span<const DesignLintEntryRow> design_lint_entries();

}  // namespace dulko
