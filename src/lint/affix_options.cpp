// Reading and compiling the register affix options of lint_602 and lint_603.
#include "lint/affix_options.hpp"

#include <array>

#include "config/config.hpp"
#include "config/rule_settings.hpp"
#include "util/ascii_case.hpp"

namespace dulko {

namespace {

// Turns the configured register-name affixes into compiled patterns. Entries pass through lowering
// first, so matching can work on one letter case, while escapes in "re:" entries are copied
// untouched by a small scanner. The reader picks suffixes or prefixes by rule id and falls back to
// the built-in lists; the last function runs it for both rules and returns both lists or one
// failure.
constexpr std::array<std::string_view, 3> default_suffixes{"_q", "_r", "_reg"};
constexpr std::array<std::string_view, 1> default_prefixes{"r_"};
constexpr std::string_view regex_marker = "re:";

bool escape_takes_braces(char c) { return c == 'p' || c == 'P' || c == 'x' || c == 'o' || c == 'N'; }

// Copies one escape starting at the backslash at `i` unchanged and returns the index after
// it: the backslash and its letter, a braced argument of \p, \x, \o or \N, the one-letter
// property of \pL and the character of \cX.
std::size_t copy_escape(std::string_view text, std::size_t i, std::string& out) {
  out += text[i++];
  if (i >= text.size()) return i;
  const char letter = text[i++];
  out += letter;
  if (i >= text.size()) return i;
  if (escape_takes_braces(letter) && text[i] == '{') {
    // An unclosed brace takes the rest of the text, so the returned index never passes the end.
    const std::size_t close = text.find('}', i);
    const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
    out += text.substr(i, end - i);
    return end;
  }
  if (letter == 'p' || letter == 'P' || letter == 'c') out += text[i++];
  return i;
}

}  // namespace

std::string lower_affix_entry(std::string_view entry) {
  std::string out;
  out.reserve(entry.size());
  // The marker is matched in either case, and the size check keeps shorter entries plain.
  // "RE:^R_\D+" becomes "re:^r_\D+": the marker and R are lowered, \D is kept.
  const bool regex = entry.size() >= regex_marker.size() && ascii_lower(std::string(entry.substr(0, 3))) == regex_marker;
  if (!regex) {
    // A backslash has no special meaning in a plain entry, so the letter after it is lowered too.
    for (const char c : entry) out += ascii_lower(c);
    return out;
  }
  out += regex_marker;
  for (std::size_t i = regex_marker.size(); i < entry.size();) {
    if (entry[i] == '\\') {
      i = copy_escape(entry, i, out);
    } else {
      out += ascii_lower(entry[i++]);
    }
  }
  return out;
}

AffixPatternList read_lint_affix_options(const ResolvedRuleSettings& settings, std::string_view rule_id) {
  // Every id other than lint_603 reads the suffixes.
  const bool prefixes = rule_id == "lint_603";
  const std::vector<std::string_view> configured = rule_option_list(settings.options, prefixes ? "prefixes" : "suffixes");
  std::vector<std::string> entries;
  // An empty list cannot switch the affixes off, since it selects the defaults. These skip the
  // lowering and so must be written in lower case above.
  if (configured.empty()) {
    if (prefixes) {
      entries.assign(default_prefixes.begin(), default_prefixes.end());
    } else {
      entries.assign(default_suffixes.begin(), default_suffixes.end());
    }
  } else {
    for (const std::string_view entry : configured) entries.push_back(lower_affix_entry(entry));
  }
  return collect_affix_patterns(rule_id, entries);
}

RegisterAffixesResult read_register_affixes(const Config& config) {
  RegisterAffixesResult result;
  const std::optional<ResolvedRuleSettings> suffix_settings = resolve_rule_settings(config, "lint_602");
  const std::optional<ResolvedRuleSettings> prefix_settings = resolve_rule_settings(config, "lint_603");
  // A rule that does not resolve is still read, with default-constructed settings.
  AffixPatternList suffixes = read_lint_affix_options(suffix_settings.value_or(ResolvedRuleSettings{}), "lint_602");
  AffixPatternList prefixes = read_lint_affix_options(prefix_settings.value_or(ResolvedRuleSettings{}), "lint_603");
  if (suffixes.failure || prefixes.failure) {
    // When both lists fail, only the suffix failure is reported.
    result.failure = suffixes.failure ? suffixes.failure : prefixes.failure;
    return result;
  }
  result.affixes.suffixes = std::move(suffixes.patterns);
  result.affixes.prefixes = std::move(prefixes.patterns);
  return result;
}

}  // namespace dulko
