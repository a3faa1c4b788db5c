// The width-aware printer of layout documents: break propagation, the fits measure and the
// group-or-break print loop, all on explicit stacks so nesting depth costs heap, not stack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "doc/doc.hpp"

namespace dulko {

struct FormatSettings;

/// What the printer takes from the formatter settings.
struct PrintOptions {
  std::uint64_t line_length = 120;
  std::uint64_t indent_size = 2;
  /// Whole indent levels written as tabs.
  bool smart_tabs = false;
  /// Every `Align` acts as a `Nest`.
  bool align_left = false;
};

/// The printer's options from `settings`.
PrintOptions print_options(const FormatSettings& settings);

/// Marks every `Group` that holds a forced break (hard line, empty lines, break parent, a
/// text with a line feed, a `Deferred` piece) as broken and records in each `Wrap` whether its child holds
/// one. Returns whether the root holds a forced break.
bool propagate_breaks(Doc& doc);

/// Lays the document out. The text ends with exactly one line feed unless it is empty.
/// Every group id must be below `group_count`.
std::string print_doc(const Doc& doc, const PrintOptions& options, std::uint64_t group_count);

/// Builds the pieces of the `Deferred` pieces of a document while it prints.
class DeferredSource {
 public:
  virtual ~DeferredSource() = default;
  /// Appends the pieces that the `Deferred` piece of `key` stands for to `doc` and returns
  /// their root. They may hold `Deferred` pieces themselves.
  virtual DocId expand(Doc& doc, std::uint32_t key) = 0;
  /// One more than the largest group id taken so far.
  virtual std::uint64_t group_count() const = 0;
};

/// `print_doc` of a document with `Deferred` pieces: each is built by `source` when the
/// printer comes to it, and its pieces dropped from `doc` again once printed. The source
/// makes them with the builders, which mark their breaks as `propagate_breaks` would. The text is the one the document would print with every `Deferred`
/// built in place beforehand. `expected_size` is the room the text gets at once (a text
/// that outgrows it is moved as it grows).
std::string print_doc(Doc& doc, const PrintOptions& options, std::uint64_t group_count, DeferredSource& source,
                      std::size_t expected_size);
std::string print_doc(const Doc& doc, const FormatSettings& settings, std::uint64_t group_count);

/// How a piece begins: with a text with or without its `space_before`, or with no text at
/// all; a line break first counts as no space.
enum class FirstTextSpacing : std::uint8_t { NoSpace, SpaceBefore, NoTextFirst };

/// The spacing of the first text the piece prints.
FirstTextSpacing first_text_spacing(const Doc& doc, DocId id);
/// The same, with `scratch` as its work list (cleared first), so repeated calls reuse it.
FirstTextSpacing first_text_spacing(const Doc& doc, DocId id, std::vector<DocId>& scratch);

}  // namespace dulko
