// The language server's front end over the workspace service: it asks for what a
// request needs and turns the answers into protocol records (UTF-16 positions, protocol
// severities, related entries).
#include "lsp/editor_checks.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "analysis/design/lint_finding.hpp"
#include "config/config_cursors.hpp"
#include "config/path_text.hpp"
#include "config/per_file.hpp"
#include "config/rule_settings.hpp"
#include "config/wildcard.hpp"
#include "document/document.hpp"
#include "document/line_index.hpp"
#include "service/document_service.hpp"
#include "service/workspace_service.hpp"
#include "util/file_access.hpp"

namespace dulko::lsp {
namespace {

// Answers an editor's requests for diagnostics, formatting and code actions. The formatting and
// action tasks first ask the service for the file's settings and leave early on an error or an
// excluded path; only then do they fetch the revision for the text and borrow its tree for as long
// as they work. document_diagnostics instead gets settings errors, syntax errors and findings in
// one report. PositionMap turns text offsets into line and character positions as the records are
// built.
constexpr std::uint64_t u32_max = std::numeric_limits<std::uint32_t>::max();

std::string path_text(const std::filesystem::path& path) { return path_to_text(path); }

// A value counted from 1 as a zero-based protocol number: 0 stays 0, too large gives 0.
std::uint32_t from_one_based(std::uint64_t value) {
  // Zero is tested first, because subtracting from it would wrap around. 4294967296 still fits, as
  // 4294967295; the next value gives 0.
  if (value == 0 || value - 1 > u32_max) return 0;
  return static_cast<std::uint32_t>(value - 1);
}

LspDiagnostic make_diagnostic(ProtocolPosition start, ProtocolPosition end, int severity, std::optional<std::string_view> code,
                              std::string message) {
  LspDiagnostic d;
  d.start = start;
  d.end = end;
  d.severity = severity;
  // The code is copied into a string of the record's own, so the view need not outlive this call.
  if (code) d.code.emplace(*code);
  d.message = std::move(message);
  return d;
}

// The line number named after the first " line " of a configuration error, from 1.
std::uint32_t config_error_line(std::string_view error) {
  const std::size_t at = error.find(" line ");
  if (at == std::string_view::npos) return 0;
  std::uint64_t value = 0;
  // Skips the six characters of ` line `.
  std::size_t i = at + 6;
  const std::size_t first_digit = i;
  while (i < error.size() && error[i] >= '0' && error[i] <= '9') {
    value = value * 10 + static_cast<std::uint64_t>(error[i] - '0');
    // Leaving as soon as the value passes 32 bits keeps the multiplication from overflowing on a
    // long run of digits.
    if (value > u32_max) return 0;
    ++i;
  }
  if (i == first_digit || value == 0) return 0;
  return static_cast<std::uint32_t>(value - 1);
}

// The settings error in the words the server shows.
std::string settings_error_text(const SettingsError& failed) {
  std::string text = format_config_message(failed.error);
  if (failed.file) {
    const std::string found_text = path_text(*failed.file);
    // The file is put in front only when the message does not already begin with it, so it is not
    // named twice.
    if (!text.starts_with(found_text)) text = found_text + ": " + text;
  }
  return text;
}

// Puts the error at the very start of the checked document, since its real place is in another
// file. That place follows as a related entry, which is left out when the file is unknown or has
// no URI; the diagnostic itself is returned in any case.
LspDiagnostic configuration_error_diagnostic(const SettingsError& failed) {
  const std::string error = settings_error_text(failed);
  LspDiagnostic d = make_diagnostic({}, {}, 1, "config", error + " (dulko is not checking this file until it is fixed)");
  if (!failed.file) return d;
  const auto uri = path_to_file_uri(*failed.file);
  if (!uri) return d;
  d.related.push_back(RelatedEntry{*uri, ProtocolPosition{config_error_line(error), 0}, "the configuration error is here"});
  return d;
}

// UTF-16 length of line `line` (from 0) of the text, with a carriage return before its
// line feed left out; 0 when the text has no such line. A text ending in a line feed has
// no line after it.
std::uint32_t line_length_units(const PositionMap& positions, std::uint64_t line) {
  const auto span = positions.line_span(line);
  if (!span || span->first >= positions.text().size()) return 0;
  auto [start, stop] = *span;
  // A stop before the end of the text means that a line feed follows. A carriage return that ends
  // the text without one is still counted.
  if (stop > start && stop < positions.text().size() && positions.text()[stop - 1] == '\r') --stop;
  return positions(stop).character;
}

LspDiagnostic layout_diagnostic(const PlacedFinding& finding, const PositionMap& positions) {
  const std::uint64_t zero_based = finding.line == 0 || finding.line - 1 > u32_max ? 0 : finding.line - 1;
  const ProtocolPosition start{static_cast<std::uint32_t>(zero_based), 0};
  // The range runs from the first character to the end of the line, so the editor marks the line
  // as a whole.
  const ProtocolPosition end{start.line, line_length_units(positions, zero_based)};
  return make_diagnostic(start, end, 1, finding.rule, std::string(finding.message));
}

// The UTF-16 position of an analysis line and column (code points) in a file other than
// the document, read from disk; the column minus one when the file cannot be read.
ProtocolPosition other_file_position(std::string_view file, std::uint64_t line, std::uint64_t column) {
  std::string text;
  // A true result means that the read failed. Without the text, code points cannot be converted to
  // UTF-16 units, so the column is used as if they were the same.
  if (read_file_bytes(std::string(file), text)) return ProtocolPosition{from_one_based(line), from_one_based(column)};
  return PositionMap(text).from_code_points(line, column);
}

// Without a filter every kind passes, with an empty one none does. `source` does not admit
// `source.fixAll` here, so such an action has to be asked for by its full kind.
bool kind_exact(const std::optional<std::vector<std::string>>& only, std::string_view kind) {
  return !only || std::find(only->begin(), only->end(), kind) != only->end();
}

bool kind_prefix(const std::optional<std::vector<std::string>>& only, std::string_view kind) {
  if (!only) return true;
  // A requested kind also admits the kinds that begin with it: `refactor` lets `refactor.move`
  // through.
  return std::any_of(only->begin(), only->end(), [&](const std::string& entry) { return kind.starts_with(entry); });
}

Json code_action(std::string title, std::string_view kind, Json edit, bool preferred) {
  Json action = Json::object();
  action["title"] = std::move(title);
  action["kind"] = std::string(kind);
  action["edit"] = std::move(edit);
  // The key is written only when true; otherwise it is absent.
  if (preferred) action["isPreferred"] = true;
  return action;
}

}  // namespace

LspDiagnostic lint_diagnostic(const PlacedFinding& finding, const PositionMap& positions) {
  // The start serves as both ends, so the diagnostic marks a point and not a stretch of text.
  const ProtocolPosition at = positions(finding.start);
  LspDiagnostic d = make_diagnostic(at, at, 1, finding.rule, std::string(finding.message));
  for (const RelatedPlace& place : finding.related) {
    const auto uri = path_to_file_uri(std::string(place.file));
    // A place whose path gives no URI is dropped, while the finding and its other places stay.
    if (!uri) continue;
    const ProtocolPosition where =
        place.offset ? positions(*place.offset) : other_file_position(place.file, place.line, place.column);
    d.related.push_back(RelatedEntry{*uri, where, std::string(place.message)});
  }
  return d;
}

std::vector<LspDiagnostic> document_diagnostics(WorkspaceService& service, const std::filesystem::path& path,
                                                std::string_view text, std::string_view waiver_file,
                                                const std::function<bool()>& abandoned) {
  std::vector<LspDiagnostic> out;
  ReportRequest request;
  request.waiver_file = waiver_file;
  request.abandoned = abandoned;
  const DocumentReport report = service.report(path, text, request);
  if (report.settings_error) {
    // A settings error stands alone: nothing else in the report is shown with it.
    out.push_back(configuration_error_diagnostic(*report.settings_error));
    return out;
  }
  // A run given up early yields an empty list, which looks the same as a document without
  // findings.
  if (report.abandoned || !report.revision) return out;
  const Document& document = report.revision->document;
  const PositionMap positions(document.text);
  // Syntax errors are returned alone, without the findings of rules and lints.
  if (!report.syntax_errors.empty()) {
    for (const ParseMessage* message : report.syntax_errors) {
      const ProtocolPosition at = positions(message->offset);
      out.push_back(make_diagnostic(at, at, 1, "syntax", "syntax error: " + message->message));
    }
    return out;
  }
  // The setup error stands between the rules' findings and the lints'.
  bool setup_error_shown = !report.analysis_setup_error;
  const auto show_setup_error = [&] {
    if (setup_error_shown) return;
    setup_error_shown = true;
    out.push_back(make_diagnostic({}, {}, 2, std::nullopt,
                                  "The rules that resolve names across files are not running: the project's "
                                  "library map could not be read. " +
                                      *report.analysis_setup_error));
  };
  for (const PlacedFinding& finding : placed_findings(report, path)) {
    switch (finding.kind) {
      case PlacedFinding::Kind::Layout:
        out.push_back(layout_diagnostic(finding, positions));
        break;
      case PlacedFinding::Kind::Rule:
        out.push_back(make_diagnostic(positions(finding.start), positions(finding.end), finding.warning ? 2 : 1,
                                      finding.rule, std::string(finding.message)));
        break;
      case PlacedFinding::Kind::Lint:
        // The first lint finding brings the setup error in ahead of itself; for later ones the
        // call does nothing.
        show_setup_error();
        out.push_back(lint_diagnostic(finding, positions));
        break;
    }
  }
  // Covers the case of no lint finding, in which the error has not been shown yet.
  show_setup_error();
  return out;
}

std::variant<FormatRefusal, NotFormatted, FixedText> formatting_task(WorkspaceService& service,
                                                                     const std::filesystem::path& path,
                                                                     std::string text) {
  SettingsOutcome settings = service.settings(path);
  // A settings error is refused with its text, while an excluded path just below gives
  // NotFormatted.
  if (auto* error = std::get_if<SettingsError>(&settings)) return FormatRefusal{settings_error_text(*error)};
  const Config& config = *std::get<std::shared_ptr<const Config>>(settings);
  if (is_excluded(config, path)) return NotFormatted{};
  // The revision diagnosed last is normally the one to format: its tree is taken.
  const std::shared_ptr<DocumentRevision> revision = service.revision(path, text);
  // The borrow has to last until fix_document is done with the tree, so it is held to the end of
  // the method.
  const treelex::TreeBorrow borrow(revision->document.root);
  auto fixed = fix_document(revision->document, config, FixOptions{});
  // The reason is dropped here; range_formatting_task passes its format error on as a refusal
  // text.
  if (std::holds_alternative<FormatError>(fixed)) return NotFormatted{};
  return FixedText{std::move(std::get<FixOutcome>(fixed).text)};
}

std::variant<FormatRefusal, std::vector<TextEdit>> range_formatting_task(WorkspaceService& service,
                                                                        const std::filesystem::path& path,
                                                                        std::string text, std::uint64_t start,
                                                                        std::uint64_t end) {
  SettingsOutcome settings = service.settings(path);
  if (auto* error = std::get_if<SettingsError>(&settings)) return FormatRefusal{settings_error_text(*error)};
  const Config& config = *std::get<std::shared_ptr<const Config>>(settings);
  // An excluded file gets an empty list of edits, not a refusal.
  if (is_excluded(config, path)) return std::vector<TextEdit>{};
  const std::shared_ptr<DocumentRevision> revision = service.revision(path, text);
  const treelex::TreeBorrow borrow(revision->document.root);
  auto edits = fix_range_edits(revision->document, config, FixOptions{}, start, end);
  if (const auto* error = std::get_if<FormatError>(&edits)) return FormatRefusal{describe_format_error(*error)};
  return std::move(std::get<std::vector<TextEdit>>(edits));
}

Json workspace_edit_for(const std::string& uri, Json edits) {
  Json changes = Json::object();
  changes[uri] = std::move(edits);
  Json edit = Json::object();
  edit["changes"] = std::move(changes);
  return edit;
}

Json whole_text_edit(std::string_view old_text, std::string new_text) {
  Json edit = Json::object();
  // The range has to span the old text, which is what the edit replaces; the length of the new
  // text plays no part.
  edit["range"] = range_json(ProtocolPosition{}, offset_to_position(old_text, old_text.size()));
  edit["newText"] = std::move(new_text);
  return edit;
}

Json code_action_task(WorkspaceService& service, const std::filesystem::path& path, std::string text,
                      const std::string& uri, const std::optional<std::vector<std::string>>& only,
                      ProtocolPosition start, ProtocolPosition end) {
  Json actions = Json::array();
  SettingsOutcome settings = service.settings(path);
  // A settings error offers no actions and no text; document_diagnostics is where it is shown.
  if (std::holds_alternative<SettingsError>(settings)) return actions;
  const Config& config = *std::get<std::shared_ptr<const Config>>(settings);
  if (is_excluded(config, path)) return actions;
  const std::shared_ptr<DocumentRevision> revision = service.revision(path, text);
  const Document& document = revision->document;
  // The diagnostics of the revision may be reading the same tree meanwhile.
  const treelex::TreeBorrow borrow(document.root);
  const std::string_view source = document.text;
  const PositionMap positions(source);
  const std::uint32_t first_line = start.line;
  const std::uint32_t last_line = last_selected_line(start, end);

  if (kind_exact(only, "quickfix")) {
    for (const Violation& v : revision_violations(*revision, config)) {
      if (!v.fix) continue;
      const ProtocolPosition s = positions(v.start);
      const ProtocolPosition e = positions(v.end);
      // Touching counts as overlapping: a cursor exactly at the end of a violation still gets its
      // fix. Only a selection wholly before or after it is passed over.
      if (end < s || e < start) continue;
      std::string title = std::string(v.rule_id) + ": " + v.message;
      if (v.unsafe_fix != 0) title += " (may change behaviour)";
      // A copy, because the violation is read-only here and its edits have to be sorted.
      std::vector<FixEdit> sorted = *v.fix;
      // Stable, so that edits the comparison ranks equal keep their given order; the joining below
      // depends on it.
      std::stable_sort(sorted.begin(), sorted.end(), edit_applies_before);
      std::vector<FixEdit> merged;
      for (const FixEdit& edit : sorted) {
        // Edits of the same range become one with their replacements joined: two insertions at
        // offset 10, `a` then `b`, turn into one of `ab`. Looking at the last merged edit is
        // enough when equal ranges stand side by side.
        if (!merged.empty() && merged.back().start == edit.start && merged.back().end == edit.end) {
          merged.back().replacement += edit.replacement;
        } else {
          merged.push_back(edit);
        }
      }
      Json edits = Json::array();
      for (const FixEdit& edit : merged) {
        Json item = Json::object();
        item["range"] = range_json(positions(edit.start), positions(edit.end));
        item["newText"] = edit.replacement;
        edits.push_back(std::move(item));
      }
      actions.push_back(code_action(std::move(title), "quickfix", workspace_edit_for(uri, std::move(edits)),
                                    v.unsafe_fix == 0));
    }
    const auto [from, to] = line_range_offsets(source, first_line, last_line);
    // An empty stretch of text has nothing to format, so no edits are asked for.
    if (from < to) {
      const std::optional<std::vector<TextEdit>> found = revision_range_edits(*revision, config, from, to);
      // No result and an empty list are treated alike: neither gives an action.
      if (const auto* list = found ? &*found : nullptr; list && !list->empty()) {
        std::string title = first_line == last_line
                                ? "dulko: format line " + std::to_string(std::uint64_t{first_line} + 1)
                                : "dulko: format lines " + std::to_string(std::uint64_t{first_line} + 1) + "-" +
                                      std::to_string(std::uint64_t{last_line} + 1);
        actions.push_back(code_action(std::move(title), "quickfix",
                                      workspace_edit_for(uri, edits_to_text_edits(source, *list)), false));
      }
    }
  }

  const auto lint_790 = resolve_rule_settings(config, "lint_790");
  // With the rule switched on, the move is offered as a fix for its finding; otherwise, or without
  // settings for it, as a refactoring.
  const std::string_view move_kind = lint_790 && lint_790->enabled ? "quickfix" : "refactor.move";
  // Matched by prefix, unlike the other kinds, so a request for `refactor` in general also gets
  // the moves.
  if (kind_prefix(only, move_kind)) {
    for (const NarrowScopeSignal& signal : document_narrow_scope_signals(document)) {
      const std::uint32_t line = positions(signal.start).line;
      // Whole lines are compared, so a selection anywhere on the signal's line will do, whatever
      // the character.
      if (line < first_line || line > last_line) continue;
      std::string title = "Move signal " + signal.name + " into " + signal.region +
                          (signal.per_iteration ? " (one per iteration)" : "");
      actions.push_back(code_action(std::move(title), move_kind,
                                    workspace_edit_for(uri, edits_to_text_edits(source, signal.edits)), false));
    }
  }

  if (kind_exact(only, "source.organizeImports")) {
    // No action is offered when the sorting gives no result.
    if (auto sorted = sort_document_clauses(document)) {
      actions.push_back(code_action("Sort library and use clauses", "source.organizeImports",
                                    workspace_edit_for(uri, Json::array({whole_text_edit(source, std::move(*sorted))})),
                                    false));
    }
  }

  if (kind_exact(only, "source.fixAll")) {
    // Works on the whole document, whatever lines are selected, and replaces the text in a single
    // edit.
    std::optional<std::string> fixed_text = revision_fixed_text(*revision, config);
    if (fixed_text) {
      actions.push_back(code_action("Fix all dulko findings", "source.fixAll",
                                    workspace_edit_for(uri, Json::array({whole_text_edit(source, std::move(*fixed_text))})),
                                    false));
    }
  }
  return actions;
}

}  // namespace dulko::lsp
