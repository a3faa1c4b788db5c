// The register-name options of the lint layer: `suffixes` of lint_602 and `prefixes` of
// lint_603, read from a rule's resolved settings and compiled once before any check runs.
#pragma once

#include <string>
#include <string_view>

#include "analysis/design/register_names.hpp"
#include "config/rule_settings.hpp"

namespace dulko {

struct Config;

/// An affix entry with ASCII letters lowered, except in a "re:" entry the letters that
/// belong to an escape (`\D`, `\p{Lu}`, `\cA`), whose case carries meaning.
std::string lower_affix_entry(std::string_view entry);

/// The compiled `suffixes` (lint_602) or `prefixes` (lint_603) of the settings: the
/// defaults ("_q", "_r", "_reg"; "r_") when absent or empty, else the lowered entries; or
/// the failure "{rule id}: {text}" of the first entry that does not compile.
AffixPatternList read_lint_affix_options(const ResolvedRuleSettings& settings, std::string_view rule_id);

/// Both lists for `config`; when either fails, both lists are empty and `failure` holds
/// the first failure.
struct RegisterAffixesResult {
  RegisterAffixes affixes;
  std::optional<std::string> failure;
};
RegisterAffixesResult read_register_affixes(const Config& config);

}  // namespace dulko
