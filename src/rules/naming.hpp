// The naming rules: allowed prefixes and suffixes of declared names and labels (52 rules
// over one check), reserved words used as names, configured architecture names and
// restricted packages and libraries. None offers a fix.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/case.hpp"
#include "rules/violation.hpp"

namespace dulko {

class RuleContext;
struct ResolvedRuleSettings;

/// Whether an affix rule checks the beginning or the end of a name.
enum class AffixKind : std::uint8_t { Prefix, Suffix };

/// A list option as ASCII lower-case texts (a single string is a one-item list); an
/// absent option gives `defaults`, a present one that yields no strings an empty list.
std::vector<std::string> affix_list_option(const ResolvedRuleSettings& settings, std::string_view key,
                                           std::span<const std::string_view> defaults);

/// The shared check of the prefix and suffix rules: every identifier the collector gives
/// must begin (end) with one of the allowed affixes, which must be shorter than the name;
/// names listed in `exceptions` are exempt.
void check_affix(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                 std::string_view rule_id, AffixKind kind, std::span<const std::string_view> defaults,
                 TokenSelector collector);

/// reserved_001: a declared name that is a reserved word of the selected VHDL standards.
void check_reserved_001(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);
/// architecture_025: an architecture name outside the configured `names`.
void check_architecture_025(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);
/// use_clause_001: a use clause whose package is in `names` (default std_logic_arith).
void check_use_clause_001(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);
/// library_012: a library clause naming a library in `names`.
void check_library_012(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out);

}  // namespace dulko
