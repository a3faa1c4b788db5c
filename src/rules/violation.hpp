// The findings of style rules and the edits of their fixes; shared by the rule checks,
// the rule walk, the fix loop and every front end that reports findings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dulko {

/// Where an edit goes among the edits that start at the same offset: merged fixes are
/// ordered by start, then by this (in the order listed), then by end.
enum class EditOrder : std::uint8_t {
  Ordinary,
  /// The name that the end-name rules insert after `end`.
  EndName,
  /// The optional `is` that the optional-keyword rules insert.
  OptionalIs,
};

/// One edit of a fix: `replacement` replaces the bytes [start, end) of the text.
struct FixEdit {
  std::string replacement;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  EditOrder order_mark = EditOrder::Ordinary;
};

/// The order in which merged fixes apply their edits: by start, then `order_mark`, then end.
inline bool edit_applies_before(const FixEdit& a, const FixEdit& b) {
  if (a.start != b.start) return a.start < b.start;
  if (a.order_mark != b.order_mark) return a.order_mark < b.order_mark;
  return a.end < b.end;
}

/// One finding of a style rule.
struct Violation {
  std::string message;
  /// Absent when the finding has no fix.
  std::optional<std::vector<FixEdit>> fix;
  /// The fix may only be applied on explicit request; meaningful only with a fix.
  bool unsafe_fix = false;
  /// The id of the rule that produced the finding; points into constant rule tables.
  std::string_view rule_id;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  /// An error, else a warning.
  bool severity_error = true;
};

using Violations = std::vector<Violation>;

}  // namespace dulko
