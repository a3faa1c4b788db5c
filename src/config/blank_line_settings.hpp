// Compilation of the formatter-only rules into `FormatSettings`: blank-line policies and the
// blank-line limit, pragma regions, alignment policies, spacing overrides of the whitespace
// rules and the keyword-case tables. Each step reads the configuration's rule layers.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/format_settings.hpp"
#include "util/regex.hpp"

namespace dulko {

struct Config;

/// The built-in pragma region patterns, as texts, in the order they are tried.
inline constexpr std::array<std::string_view, 3> kBuiltinPragmaOpenPatterns = {
    R"(^\s*--\s+synthesis\s+translate_off\s*$)", R"(^\s*--vhdl_comp_off\s*$)",
    R"(^\s*--\s+RTL_SYNTHESIS\s+OFF\s*$)"};
inline constexpr std::array<std::string_view, 3> kBuiltinPragmaClosePatterns = {
    R"(^\s*--\s+synthesis\s+translate_on\s*$)", R"(^\s*--vhdl_comp_on\s*$)",
    R"(^\s*--\s+RTL_SYNTHESIS\s+ON\s*$)"};

/// The pragma-region rules; the first enabled one turns regions on.
inline constexpr std::array<std::string_view, 4> kPragmaRuleIds = {"pragma_400", "pragma_401",
                                                                   "pragma_402", "pragma_403"};
inline constexpr std::array<std::string_view, 1> kBlankLineGroups = {"blank_line"};

/// The alignment policy rules, in the order of the `alignment` field.
inline constexpr std::array<std::string_view, kAlignmentRuleCount> kAlignmentRuleIds = {
    "architecture_029", "architecture_026", "declarative_part_400", "concurrent_006",
    "process_400",      "architecture_027", "entity_020",           "instantiation_029",
    "concurrent_008",   "process_035"};
inline constexpr std::array<std::string_view, 1> kAlignmentGroups = {"alignment"};
inline constexpr std::string_view kAlignmentDescription = "Alignment policy (applied by the formatter).";

/// The compiled patterns of the texts that compile, in order; the others are left out.
std::vector<Regex> compile_pattern_list(std::span<const std::string> texts);
std::vector<Regex> compile_pattern_list(std::span<const std::string_view> texts);

/// Blank-line settings of a configuration that says nothing.
BlankLineSettings default_blank_line_settings();

/// Blank-line policies, the blank-line limit and pragma regions from the rule layers;
/// warnings go into `config`.
BlankLineSettings compile_blank_line_settings(Config& config);

/// The ten alignment policies, recomputed from their defaults.
std::array<AlignmentPolicy, kAlignmentRuleCount> compile_alignment_policies(const Config& config);

/// The spacing overrides of the whitespace rules whose `number_of_spaces` differs from the
/// built-in default; warnings go into `config`.
std::vector<SpacingOverride> compile_spacing_overrides(Config& config);

/// Rebuilds `keyword_case_by_construct` and `keyword_case_by_keyword` of
/// `config.format_settings` against its `keyword_case`; a disagreement warning goes into
/// `config`.
void compile_keyword_case_tables(Config& config);

}  // namespace dulko
