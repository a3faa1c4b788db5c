// The letter-case conventions of the case rules (lower, upper, camelCase, PascalCase or a
// configured pattern, with whole-name, prefix and suffix exceptions) and the check that
// the name and label case rules share.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/rule_settings.hpp"
#include "rules/violation.hpp"
#include "syntax/node.hpp"
#include "util/regex.hpp"
#include "util/utf8.hpp"

namespace dulko {

class RuleContext;
struct Config;

/// Picks the tokens a rule examines out of a rule run.
using TokenSelector = std::vector<treelex::SyntaxToken> (*)(const RuleContext& ctx);

/// The answer for one name under one rule's case options.
struct CaseVerdict {
  enum class Kind : std::uint8_t { Correct, Respell, PatternMismatch };
  Kind kind = Kind::Correct;
  /// For `Respell`: the spelling the name should have (always differs from the name).
  std::string spelling;
};

/// One rule's case options, read and compiled once and then applied to many names.
class CaseConvention {
 public:
  /// Reads `case`, `case_exceptions`, `prefix_exceptions`, `suffix_exceptions` and `regex`;
  /// patterns come from a process-wide cache, so each distinct pattern compiles once.
  explicit CaseConvention(const ResolvedRuleSettings& settings);

  /// The verdict for `name` (UTF-8 text, or the raw bytes of a token).
  CaseVerdict judge(std::string_view name) const;

  /// The `case` text as written, or "lower" when absent or not a text.
  const std::string& case_name() const { return case_name_; }

 private:
  enum class Style : std::uint8_t { Lower, Upper, Pattern, Other };
  Style style_ = Style::Lower;
  std::string case_name_;
  std::vector<std::string_view> case_exceptions_;
  std::vector<std::string_view> prefix_exceptions_;
  std::vector<std::string_view> suffix_exceptions_;
  /// The pattern of `Style::Pattern`; null when it matches every name (empty or broken).
  std::shared_ptr<const Regex> pattern_;
};

/// The convention of `settings` under `config`: made once per configuration when
/// `settings` is a row of the configuration's style rule table (as the rule walk passes
/// them), otherwise made into `own`.
const CaseConvention& case_convention(const Config& config, const ResolvedRuleSettings& settings,
                                      std::optional<CaseConvention>& own);

/// Whether `name` is correct under the rule's case options, how it should be spelled, or
/// that it breaks a pattern convention.
CaseVerdict expected_case_spelling(const ResolvedRuleSettings& settings, std::string_view name);

/// Whether the text of a name is well-formed UTF-8. Names are nearly all short ASCII,
/// told here a word at a time without a call; any other text takes the full test.
inline bool is_well_formed_name(std::string_view name) {
  std::uint64_t bytes = 0;
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    bytes |= word;
  }
  for (; i < name.size(); ++i) bytes |= static_cast<unsigned char>(name[i]);
  return (bytes & 0x8080808080808080ULL) == 0 || is_well_formed_utf8(name);
}

/// The check of the case rules: every identifier the selector returns (extended
/// identifiers excepted) is judged, and each wrong one gives a finding, with a fix when a
/// spelling can be proposed.
void check_token_case(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                      std::string_view rule_id, TokenSelector selector);

}  // namespace dulko
