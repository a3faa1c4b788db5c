// The per-document service: one document's text, the path it is shown under and the
// settings resolved for that path go in; findings, the formatted or fixed text and the
// fixes of the findings come out. The command line reaches the style rules, the
// formatter, the fix loop and the per-file lints only through here, and so do the
// servers; nothing here knows a command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "analysis/scope/signal_scope.hpp"
#include "config/config.hpp"
#include "config/per_file.hpp"
#include "fix/fix_loop.hpp"
#include "document/document.hpp"
#include "lint/analysis_project.hpp"
#include "lint/design_index.hpp"
#include "lint/platform_lints.hpp"
#include "lint/lint_driver.hpp"
#include "rules/declared_spellings.hpp"
#include "rules/rule_context.hpp"
#include "service/diagnostic.hpp"
#include "util/text_edit.hpp"

namespace dulko {

/// What the style layer does with a document.
enum class StyleAction : std::uint8_t {
  /// Only the syntax check (the style layer is not selected): a syntax failure is the
  /// one thing reported.
  SyntaxOnly,
  /// The rule findings, then the layout findings of a text the formatter changes.
  Check,
  /// The fixed text and the findings left in it.
  Fix,
};

/// Lines `first` to `last` of a document, counted from 1; `last` 0 runs to the end.
struct LineSpan {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

/// How the style layer treats one document. Copyable and cheap; one request serves many
/// documents of a run.
struct StyleRequest {
  StyleAction action = StyleAction::Check;
  /// The indent-only preset: the formatter changes indentation and nothing else, and no
  /// rule runs.
  bool indent_only = false;
  /// With `Fix` (and without `indent_only`): only the changes that touch these lines are kept.
  std::optional<LineSpan> fix_lines;
  /// The fix-only selection, the cross-file declarations, whether unsafe fixes apply, and
  /// from which input size on a run keeps only one tree at a time (a check then takes
  /// ahead what the layout findings read of the input).
  FixOptions fix;
  /// Whether findings carry the lines and columns of their fix's edits; without, `fix`
  /// of every finding stays empty while `fixable` still tells whether --fix repairs it.
  bool fix_positions = true;
  /// Whether findings carry their columns; without, a finding's column is 0 and its fix's
  /// edits are not placed either (as without `fix_positions`): a report that shows lines
  /// alone needs no walk over each finding's line.
  bool finding_columns = true;
};

/// The style layer on one document under `config` (the settings resolved for its path):
/// a syntax failure in `error` (a text that holds only comments and white space is no
/// failure), else what `request` asks for. Never fails otherwise: every problem of
/// formatting or fixing becomes `error`. `name` is the path as shown to people.
FileResult check_document_style(std::string name, Document document, const Config& config,
                                const StyleRequest& request);

/// The `SyntaxOnly` or `Check` action on a document that stays with the caller, so that
/// the lint layer reads the same tree afterwards; the same result as
/// `check_document_style`.
FileResult check_kept_document_style(std::string name, const Document& document, const Config& config,
                                     const StyleRequest& request);

/// The same over a text not parsed yet.
FileResult check_text_style(std::string name, std::string text, const Config& config, const StyleRequest& request);

/// What an editor shows of the style layer on one parsed document without syntax errors.
struct StyleFindings {
  /// The check-mode findings with their byte offsets and fixes, in the rule table's order.
  Violations violations;
  /// The layout findings (line from 1, rule or "format", message) of the formatter's
  /// changes: one per line and rule, or the one "format" finding worded by the first
  /// change of a disabled rule. Empty when the formatter changes nothing or fails.
  std::vector<RunFinding> layout;
};

/// The style rules and the formatter once over `document` under `config`, without
/// cross-file declarations.
StyleFindings check_document_findings(const Document& document, const Config& config);

/// The same with the formatted document taken from `formatted` (called once, when a rule
/// or the layout first needs it), so that a caller may format on another thread, on a
/// parse of its own, while the rules run.
StyleFindings check_document_findings(const Document& document, const Config& config,
                                      const std::function<FormattedDocument()>& formatted);

/// The formatter alone over `document` under `config`, its output parsed: the formatted
/// document that the style rules read.
FormattedDocument format_and_parse_document(const Document& document, const Config& config);

/// The check-mode findings alone (with their fixes), without cross-file declarations.
Violations document_rule_findings(const Document& document, const Config& config);

/// The text the fix run gives for `document`: safe fixes (unsafe ones too when `options`
/// allow them), then the formatter; with the findings left in it.
std::variant<FixOutcome, FormatError> fix_document(const Document& document, const Config& config,
                                                   const FixOptions& options);

/// The edits of the document's text, ordered and disjoint, that fix and format the lines
/// the byte range [start, end) touches.
std::variant<std::vector<TextEdit>, FormatError> fix_range_edits(const Document& document, const Config& config,
                                                                const FixOptions& options, std::uint64_t start,
                                                                std::uint64_t end);

/// The whole text with its library and use clauses sorted, or none when they cannot be.
std::optional<std::string> sort_document_clauses(const Document& document);

/// The signals that one inner region alone uses, with the edits that move each there.
std::vector<NarrowScopeSignal> document_narrow_scope_signals(const Document& document);

/// Keeps of the analysis facility's findings those of rules that the settings of their
/// file (`settings_of` the finding's file) do not disable, and without a library map only
/// those of rules that need none: the one filter of analysis findings, for one document or
/// a batch. Gives how many enabled findings were held back for want of a map.
std::size_t keep_analysis_findings(LintFindings& findings, bool library_map_found,
                                   const std::function<const Config&(std::string_view file)>& settings_of);

/// The analysis facility's findings of the in-memory `text` of `path` in `project` (the
/// project keeps the text), with their related items where `related` puts them, kept as
/// `keep_analysis_findings` keeps them under `config`. `root`, when given, is the text's
/// tree from `plain_parse_tree`, taken in place of a parse.
LintFindings buffer_platform_lints(AnalysisProject& project, const std::filesystem::path& path, std::string text,
                                   RelatedItems related, const Config& config, treelex::SyntaxNode root = {});

/// The error text of a document that cannot be formatted or fixed, ending in
/// "; left unchanged" (the PSL message stands alone).
std::string format_failure_text(const Document& document, const FormatError& error);

/// The error text of a document with syntax errors in a run that formats nothing:
/// "{n} syntax error(s) (first at {line}:{column}: {message})".
std::string syntax_failure_text(const Document& document);


/// One rule section ("rtl" or "testbench") as the per-file lints read it: the section's
/// settings and its register-name options, compiled once for every document of a run.
struct LintSection {
  ConfigRef config;
  LintAffixOptions affixes;
};

/// The section `name` of `config`, or the error of a bad register-name option.
std::variant<LintSection, std::string> lint_section(const Config& config, std::string_view name);

/// Whether the register-name options of both sections read, so that the per-file lints
/// of a batch will run rather than end it.
bool lint_sections_read(const Config& config);

/// The lint findings of one document: the per-file lints and the cross-file lints that
/// read `design` (the index of every input), each with the path its lint named, less the
/// findings of rules the section disables. `path` is the document's path as shown.
std::vector<std::pair<std::string, RunFinding>> lint_document(const Document& document, std::string_view path,
                                                              const LintSection& section, const Design& design);

/// The `RunFinding` of a lint finding under a section's settings, with the path its lint
/// named; none when the settings know the rule and disable it.
std::optional<std::pair<std::string, RunFinding>> lint_finding_to_diagnostic(const Config& section,
                                                                             LintFinding&& finding);

}  // namespace dulko
