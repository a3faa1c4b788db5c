// The findings of style rules and the edits of their fixes; shared by the rule checks,
// the rule walk, the fix loop and every front end that reports findings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dulko {

/// One edit of a fix: `replacement` replaces the bytes [start, end) of the text.
struct FixEdit {
  std::string replacement;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  /// Orders edits at the same start: 0 ordinary, 1 end-name insertions, 2 the optional `is`.
  std::uint8_t order_mark = 0;
};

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
