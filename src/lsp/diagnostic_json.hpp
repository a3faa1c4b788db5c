// The protocol diagnostics of a document as records, and their JSON text written directly:
// a large list is the one message the server writes after every change, and building it as
// a JSON library tree first would cost as much as writing it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/protocol_text.hpp"

namespace dulko::lsp {

/// One "relatedInformation" entry: a location (a URI and an empty range at `at`) and a message.
struct RelatedEntry {
  std::string uri;
  ProtocolPosition at;
  std::string message;
  friend bool operator==(const RelatedEntry&, const RelatedEntry&) = default;
};

/// One protocol diagnostic; "source" is always "dulko".
struct LspDiagnostic {
  ProtocolPosition start;
  ProtocolPosition end;
  /// 1 error, 2 warning.
  int severity = 1;
  /// Absent only on the library-map warning.
  std::optional<std::string> code;
  std::string message;
  /// Absent from the text when empty.
  std::vector<RelatedEntry> related;
  friend bool operator==(const LspDiagnostic&, const LspDiagnostic&) = default;
};

/// Appends `text` as a JSON string exactly as the JSON library writes it without ASCII
/// escaping, invalid UTF-8 replaced by U+FFFD.
void append_json_string(std::string& out, std::string_view text);

/// The compact JSON array of `diagnostics`, each with the keys "range", "severity", "code",
/// "source", "message" and "relatedInformation" in that order.
std::string diagnostics_json_text(const std::vector<LspDiagnostic>& diagnostics);

}  // namespace dulko::lsp
