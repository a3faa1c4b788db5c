// The language server's requests over the workspace service, in protocol records: the
// configuration of a document, its diagnostics with the analysis projects of the
// workspace, whole and range formatting, and code actions. Every function may run on any
// thread; only `document_diagnostics` touches the service's analysis projects. Code actions read
// the findings and fixes of the revision that was diagnosed, and make each missing one once.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "config/config.hpp"
#include "util/text_edit.hpp"
#include "lsp/diagnostic_json.hpp"
#include "service/workspace_service.hpp"
#include "lsp/protocol_text.hpp"

namespace dulko::lsp {

/// The protocol diagnostics of the document at `path` with `text`: configuration error,
/// syntax errors, layout and style findings, lint findings, less the waived ones.
/// `abandoned`, asked where the work can stop, ends it early with an empty list once it
/// answers true (a newer text has come).
std::vector<LspDiagnostic> document_diagnostics(WorkspaceService& service, const std::filesystem::path& path,
                                                std::string_view text, std::string_view waiver_file,
                                                const std::function<bool()>& abandoned = {});

/// The diagnostic of one placed lint finding, with its related places: those in the
/// document through `positions`, those in other files read from disk.
LspDiagnostic lint_diagnostic(const PlacedFinding& finding, const PositionMap& positions);

/// Why a document was not formatted, in words for the user.
struct FormatRefusal {
  std::string text;
};
/// The document is excluded or cannot be fixed: nothing to offer.
struct NotFormatted {};
/// The whole fixed and formatted text.
struct FixedText {
  std::string text;
};

std::variant<FormatRefusal, NotFormatted, FixedText> formatting_task(WorkspaceService& service,
                                                                     const std::filesystem::path& path,
                                                                     std::string text);

std::variant<FormatRefusal, std::vector<TextEdit>> range_formatting_task(WorkspaceService& service,
                                                                        const std::filesystem::path& path,
                                                                        std::string text, std::uint64_t start,
                                                                        std::uint64_t end);

/// The code actions for the selection [start, end] of the document at `uri`; `only`
/// limits the kinds when given.
Json code_action_task(WorkspaceService& service, const std::filesystem::path& path, std::string text,
                      const std::string& uri,
                      const std::optional<std::vector<std::string>>& only, ProtocolPosition start, ProtocolPosition end);

/// The protocol's workspace edit changing the one document at `uri`.
Json workspace_edit_for(const std::string& uri, Json edits);

/// The one text edit that replaces the whole of `old_text` with `new_text`.
Json whole_text_edit(std::string_view old_text, std::string new_text);

}  // namespace dulko::lsp
