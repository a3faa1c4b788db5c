// One reading each for the rule engine's and the formatter's switch comments.
#include "document/directive_comments.hpp"

#include "util/ascii_case.hpp"
#include "util/utf8.hpp"

namespace dulko {

std::optional<RuleSwitchComment> read_rule_switch_comment(std::string_view comment_text) {
  // Cheap rejection first: almost no comment is a marker.
  if (comment_text.find_first_of("kK") == std::string_view::npos) return std::nullopt;
  while (!comment_text.empty() && comment_text.front() == '-') comment_text.remove_prefix(1);
  // Replacement characters are no white space and no letters, so the words can be cut
  // from the repaired text.
  const std::string text = ascii_lower(utf8_lossy(comment_text));
  std::vector<std::string> words;
  std::string_view rest = text;
  while (!rest.empty()) {
    if (const std::size_t space = unicode_space_prefix(rest)) {
      rest.remove_prefix(space);
      continue;
    }
    std::size_t end = 0;
    while (end < rest.size() && unicode_space_prefix(rest.substr(end)) == 0) ++end;
    words.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  if (words.empty()) return std::nullopt;
  RuleSwitchComment result;
  if (words.front() == "kdr_on") {
    result.is_on = true;
  } else if (words.front() != "kdr_off") {
    return std::nullopt;
  }
  result.rule_ids.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
  return result;
}

std::optional<FormatSwitch> read_format_switch_comment(std::string_view text) {
  // Every marker ends in "on" or "off", and a last byte of ASCII other than white space
  // stays last whatever is trimmed: nearly every comment is told apart by that byte alone.
  if (!text.empty()) {
    const auto last = static_cast<unsigned char>(text.back());
    const bool space = last == ' ' || (last >= 0x09 && last <= 0x0D);
    if (last < 0x80 && !space && last != 'n' && last != 'N' && last != 'f' && last != 'F') return std::nullopt;
  }
  // Invalid UTF-8 could only ever decode to replacement characters, which no marker holds,
  // so the bytes are compared as they are. Dashes and white space have no case, so they
  // are stripped first and the rest is compared without case, with no copy.
  text = trim_unicode_space(text);
  while (!text.empty() && text.front() == '-') text.remove_prefix(1);
  text = trim_unicode_space(text);
  if (ascii_iequals(text, "kdr_off") || ascii_iequals(text, "dulko: fmt off")) return FormatSwitch::Off;
  if (ascii_iequals(text, "kdr_on") || ascii_iequals(text, "dulko: fmt on")) return FormatSwitch::On;
  return std::nullopt;
}

}  // namespace dulko
