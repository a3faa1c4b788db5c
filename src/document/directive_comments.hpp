// The comments that switch the style rules and the formatter off and on. Both read the
// words `kdr_off` and `kdr_on` after the comment's dashes, in any letter case, but not
// alike: the rule engine takes the first word and reads the words after it as rule ids;
// the formatter takes the whole comment, which must be one marker and nothing else, and
// has two markers of its own ("dulko: fmt off", "dulko: fmt on").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dulko {

/// A comment that switches style-rule findings off or on.
struct RuleSwitchComment {
  bool is_on = false;
  /// The words after the marker word, lower-cased; empty when the marker names no rule.
  std::vector<std::string> rule_ids;
};

/// Reads a line comment's text (from its dashes on) as the rule engine does: decoded as
/// UTF-8 with invalid sequences replaced, ASCII letters lowered, leading dashes skipped,
/// split at Unicode white space; a marker when the first word is exactly "kdr_off" or
/// "kdr_on".
std::optional<RuleSwitchComment> read_rule_switch_comment(std::string_view comment_text);

/// What a formatter marker does.
enum class FormatSwitch : std::uint8_t { Off, On };

/// Reads a comment's text, or a whole line holding one, as the formatter does: without
/// the white space around it and its leading dashes, it is exactly "kdr_off" or
/// "dulko: fmt off" (off), or "kdr_on" or "dulko: fmt on" (on), in any ASCII letter case.
std::optional<FormatSwitch> read_format_switch_comment(std::string_view text);

}  // namespace dulko
