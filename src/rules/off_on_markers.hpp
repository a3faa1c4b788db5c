// The `kdr_off` / `kdr_on` comment regions that switch style findings off and on, and the
// filter and order that the rule walk gives its findings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/violation.hpp"

namespace dulko {

class Document;

/// One `kdr_off` or `kdr_on` comment.
struct OffOnMarker {
  /// The lower-cased words after the marker word; empty when the marker names no rule.
  std::vector<std::string> rule_ids;
  /// Text start of the token whose leading trivia hold the comment.
  std::uint64_t position = 0;
  /// `kdr_on`, else `kdr_off`.
  bool is_on = false;
};

/// Every marker of the document's line comments, in document order, read as the rule
/// engine reads them (`read_rule_switch_comment`).
std::vector<OffOnMarker> collect_off_on_markers(const Document& document);

/// Drops the findings that a `kdr_off` region covers: for each finding, the last marker at
/// or before its start that names no rule or names its rule decides. Only the findings
/// from place `from` on are weighed; those before it stay.
void filter_off_regions(Violations& violations, const std::vector<OffOnMarker>& markers, std::size_t from = 0);

/// Stable sort by start, then rule id (byte-wise), then end.
void sort_violations(Violations& violations);

}  // namespace dulko
