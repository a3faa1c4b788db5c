// The one entry of the formatter: refusals, the token-level layout, printing, re-parse and
// token verification, then the text-level passes and line separators.
#pragma once

#include <functional>
#include <optional>

#include "config/format_settings.hpp"
#include "document/document.hpp"
#include "rules/rule_context.hpp"

namespace dulko {

struct FormatterState;

/// Readies `state` for laying out `document`: off regions, blank-line policy and room for
/// the pieces. `index`, when given, is the nodes-by-kind index of `document`.
void prepare_formatter_state(FormatterState& state, const Document& document, const FormatSettings& settings,
                             const NodeKindIndex* index = nullptr);

/// What a caller of `format_document` may lend it and take back.
struct FormatExtras {
  /// The nodes-by-kind index of the document, when the caller has one.
  const NodeKindIndex* node_index = nullptr;
  /// Receives the parse of the result when the result is exactly the text verification
  /// parsed (no later pass changed it), so the caller need not parse it again. The text is
  /// then read from the parse: the string returned is empty.
  std::optional<Document>* parsed = nullptr;
  /// The document being formatted (this very object, else it is ignored), when the caller reads no more than its text, messages
  /// and directive lines afterwards: its tree then goes once the text is printed, before
  /// the printed text is parsed, so the two trees are never held at once.
  Document* disposable = nullptr;
  /// Called once the text is printed and the layout pieces are gone, just before the tree
  /// of `disposable` goes: the last moment to read it.
  std::function<void()> before_release = {};
  /// The parse received through `parsed` may have an empty token list: a caller that
  /// reads its tokens from its tree spares the list's memory.
  bool unlisted_tokens = false;
  /// The text of `disposable` is read no more either: it goes with the tree.
  bool disposable_text = false;
  /// Called once `node_index` is read, before the layout is built: it is read no more.
  std::function<void()> index_read = {};
};

/// The whole formatted text of `document`, or why it cannot be formatted.
FormatResult format_document(const Document& document, const FormatSettings& settings);
FormatResult format_document(const Document& document, const FormatSettings& settings, const FormatExtras& extras);

/// The format pipeline's `format_and_parse` for a document the caller hands over (the
/// formatted document may have no token list, only its tree): its tree
/// goes once the text is printed (see `FormatExtras::disposable`), right after
/// `before_release` has read it, and everything else of it stays.
FormattedDocument format_and_parse_spent(Document& document, const Config& config,
                                         std::function<void()> before_release);

/// The formatter as the rule engine calls it (`format_document` with the configuration's
/// formatter settings).
const DocumentFormatter& pipeline_formatter();

}  // namespace dulko
