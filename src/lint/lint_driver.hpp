// The lint driver: every lint that needs nothing but one parsed file, run in a fixed
// order over the same document, the cross-file lints over the design index, and the
// reading of the register-name options. The command line, the language server and the
// MCP server lint a file through it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "analysis/design/register_names.hpp"
#include "config/rule_settings.hpp"

namespace dulko {

struct Config;
struct Design;
class Document;

/// The register-name options of lint_602 (`suffixes`) and lint_603 (`prefixes`),
/// compiled; an empty list silences its rule.
using LintAffixOptions = RegisterAffixes;

/// The built-in defaults of the two options.
inline constexpr std::string_view lint_602_default_suffixes[] = {"_q", "_r", "_reg"};
inline constexpr std::string_view lint_603_default_prefixes[] = {"r_"};

/// The findings of every per-file lint, entry by entry in the driver's fixed order, each
/// entry's in its own order. With `enabled_in`, a check whose rules that configuration
/// all disables is not run, since none of its findings would be kept.
LintFindings run_lint_analyses(const Document& document, std::string_view path, const LintAffixOptions& affixes,
                               std::span<const std::string> synchronizers, const Config* enabled_in = nullptr);

/// The findings of every cross-file lint over one file of `design`, check by check in the
/// driver's fixed order; `enabled_in` as for `run_lint_analyses`.
LintFindings run_design_lints(const Document& document, std::string_view path, const Design& design,
                              const Config* enabled_in = nullptr);

/// The compiled entries of one register-name option: none while the rule is disabled,
/// the defaults when the option gives no entry, else its entries lower-cased. A bad
/// "re:" entry gives "{rule}: {message}".
std::variant<std::vector<AffixPattern>, std::string> read_lint_affix_options(
    const Config& config, std::string_view rule, std::string_view option, std::span<const std::string_view> defaults);

/// Both register-name options of `config`, or the error of the first that fails.
std::variant<LintAffixOptions, std::string> read_lint_affixes(const Config& config);

/// The servers' entry: the options read from `config` (a bad one silences lint_602 and
/// lint_603 alone), the per-file lints, and only the findings of enabled rules.
LintFindings run_file_lints(const Document& document, std::string_view path, const Config& config);

/// Leaves out the findings of rules that `config` knows and disables: the one rule filter
/// of the lint findings every front end shows.
void drop_disabled_lints(LintFindings& findings, const Config& config);

}  // namespace dulko
