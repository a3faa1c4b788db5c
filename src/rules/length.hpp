// The line-length rule: lines wider than the limit, with the reason why each is long,
// found by comparing the source with the formatter's output token for token.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "document/document.hpp"
#include "rules/violation.hpp"

namespace dulko {

class RuleContext;
struct ResolvedRuleSettings;

/// One line wider than the limit: [start, end) excludes the line feed and a carriage
/// return directly before it (or ending the text).
struct LongLine {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  /// Display width in columns: tabs advance to the next multiple of 4; in valid UTF-8
  /// text characters count, otherwise bytes.
  std::uint64_t width = 0;
};

/// The lines of `text` wider than `limit`, in text order.
std::vector<LongLine> overlong_lines(std::string_view text, bool is_utf8, std::uint64_t limit);

/// length_001: flags every line wider than `length` (default: the formatter's line length)
/// and says whether the formatter would fold it. Never offers a fix.
void check_length_001(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);

}  // namespace dulko
