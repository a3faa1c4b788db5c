// The one fix engine: rule fixes applied in rounds until none collide, then the format
// pipeline and a last rule run. Every front end that fixes a whole document comes here.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/config.hpp"
#include "config/fix_only.hpp"
#include "document/document.hpp"
#include "util/text_edit.hpp"
#include "rules/registry.hpp"
#include "rules/rule_context.hpp"
#include "rules/violation.hpp"

namespace dulko {

struct DeclaredSpellings;

/// What the caller decided about a fix run.
struct FixOptions {
  /// When set, only the fixes it selects are applied (lines of the input text) and the
  /// formatter is not run.
  const FixOnlyTable* fix_only = nullptr;
  /// The cross-file declarations, handed unchanged to every rule run.
  std::shared_ptr<const DeclaredSpellings> project;
  /// Whether fixes marked unsafe are applied too.
  bool unsafe_fixes = false;
  /// The formatter that the rule runs ask for the formatted document; null is the format
  /// pipeline.
  const DocumentFormatter* formatter = nullptr;
  /// From this input size on (bytes), a run lets a tree it no longer reads go before the
  /// next text is parsed, having taken ahead what it still needs of it: the same results
  /// in less memory, for a little more time.
  std::uint64_t lean_from_bytes = std::uint64_t{1} << 20;
};

/// The formatter of `options`: its own, else the format pipeline.
const DocumentFormatter& rule_formatter(const FixOptions& options);

/// The fixed text and the findings that remain in it.
struct FixOutcome {
  std::string text;
  Violations remaining;
};

/// Fixes and (without a fix-only selection) formats `document`; the document is only read.
/// `table` is the rule set to run (every style rule by default).
std::variant<FixOutcome, FormatError> apply_fixes(const Document& document, const Config& config,
                                                  const FixOptions& options,
                                                  std::span<const RuleEntry> table = rule_registry());

/// The same for a document the caller hands over: its tree and tokens are dropped as soon
/// as the first round's text is parsed, and its text stays for the caller's messages.
std::variant<FixOutcome, FormatError> apply_fixes(Document&& document, const Config& config, const FixOptions& options,
                                                  std::span<const RuleEntry> table = rule_registry());

/// The edits of one round, already sorted by (start, order mark, end), as `TextEdit`s for
/// `text`: a space is added where a replacement would glue two words together or a
/// deletion would join "-" and "-" or "/" and "*"; insertions inside a covered range move
/// to its end so the list suits `apply_edits`.
std::vector<TextEdit> spaced_text_edits(std::string_view text, std::span<const FixEdit* const> sorted);

}  // namespace dulko
