// The formatter's compiled settings, the first field of every `Config`: every layout decision
// that configuration can change, in a form the formatter and rule engine read without looking
// at rule options again. Loading sets the line separator and comment reflow; the compilation
// step fills in the rest from the rule layers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/config_value.hpp"
#include "config/rule_settings.hpp"
#include "parser/node_kind.hpp"
#include "catalogue/blank_line_table.hpp"
#include "util/regex.hpp"

namespace dulko {

struct Config;

/// Line ends that the formatter writes.
enum class LineSeparator : std::uint8_t { Lf, Crlf };

/// Case of keywords.
enum class KeywordCase : std::uint8_t {
    Lower = 0,
    Upper = 1,
    /// Keywords keep the case in which they are written.
    AsWritten = 2,
};

/// A position within a construct that an indentation level applies to.
enum class IndentSlot : std::uint8_t {
    Body = 0,
    MidKeyword = 1,
    AfterMidKeyword = 2,
    BranchKeyword = 3,
    EndKeyword = 4,
};

/// The formatter's own level of a slot, in indentation units from the construct's level.
constexpr std::int64_t builtin_indent_level(IndentSlot slot) {
    return slot == IndentSlot::Body || slot == IndentSlot::AfterMidKeyword ? 1 : 0;
}

struct IndentKey {
    treelex::NodeKind kind;
    IndentSlot slot;
    friend bool operator==(const IndentKey&, const IndentKey&) = default;
};

struct IndentKeyHash {
    std::size_t operator()(const IndentKey& key) const noexcept {
        return std::hash<std::uint32_t>{}((static_cast<std::uint32_t>(key.kind) << 8) |
                                          static_cast<std::uint32_t>(key.slot));
    }
};

/// Indentation levels from `indent.tokens`, kept only where they differ from the built-in ones.
struct IndentTable {
    /// Indentation of a use clause after a library clause, when it is not the usual +1.
    std::optional<std::int64_t> use_after_library;
    std::unordered_map<IndentKey, std::int64_t, IndentKeyHash> levels;

    /// The level of `slot` in constructs of `kind`: the configured one or the built-in one.
    std::int64_t level(treelex::NodeKind kind, IndentSlot slot) const {
        const auto it = levels.find({kind, slot});
        return it == levels.end() ? builtin_indent_level(slot) : it->second;
    }
    friend bool operator==(const IndentTable&, const IndentTable&) = default;
};

/// Compiled open and close patterns of pragma regions.
struct PragmaRegionPatterns {
    std::vector<Regex> open;
    std::vector<Regex> close;
};

/// Blank-line rule id -> style.
using BlankLinePolicies = std::map<std::string, BlankLineStyle, std::less<>>;

/// The built-in pragma region patterns (synthesis translate_off/on and the like), compiled
/// once per process.
const PragmaRegionPatterns& builtin_pragma_region_patterns();

/// Every blank-line rule that is enabled by default, with its default style.
const BlankLinePolicies& default_blank_line_policies();

/// Blank-line policies and pragma regions. A default-constructed value equals
/// `default_blank_line_settings()`.
struct BlankLineSettings {
    /// Absent when pragma regions are off.
    std::optional<PragmaRegionPatterns> region_patterns = builtin_pragma_region_patterns();
    /// One entry per enabled blank-line rule.
    BlankLinePolicies policies = default_blank_line_policies();
    /// Consecutive blank lines kept; 255 when whitespace_200 is disabled.
    std::uint64_t blank_lines_allowed = 1;
    bool allow_library_clause = false;
};

/// One alignment policy rule's settings.
struct AlignmentPolicy {
    bool enabled = true;
    bool blank_line_ends_group = true;
    bool comment_line_ends_group = true;
    bool include_lines_without_comments = false;
    bool compact_alignment = true;
    friend bool operator==(const AlignmentPolicy&, const AlignmentPolicy&) = default;
};

inline constexpr std::size_t kAlignmentRuleCount = 10;

/// The defaults of the alignment policy rules, in table order (row 9 is process_035).
inline constexpr std::array<AlignmentPolicy, kAlignmentRuleCount> kDefaultAlignment = {{
    {true, true, true, false, true}, {true, true, true, false, true},
    {true, true, true, false, true}, {true, true, true, false, true},
    {true, true, true, false, true}, {true, true, true, false, true},
    {true, true, true, false, true}, {true, true, true, false, true},
    {true, true, true, false, true}, {true, false, false, true, true},
}};

enum class SpacingKind : std::uint8_t { Exact = 0, AtLeast = 1 };

/// Spaces between a token whose text is `before` and the next one whose text is `after`
/// (absent: any token), within the constructs listed.
struct SpacingOverride {
    SpacingKind kind = SpacingKind::Exact;
    std::uint64_t spaces = 0;
    std::vector<treelex::NodeKind> constructs;
    /// Texts of the process-wide whitespace token-pair table.
    std::optional<std::string_view> before;
    std::optional<std::string_view> after;
    friend bool operator==(const SpacingOverride&, const SpacingOverride&) = default;
};

/// Spaces around the tokens of port_007, port_008 and port_009; both at least 1.
struct PortSpacing {
    std::uint64_t spaces_before = 1;
    std::uint64_t spaces_after = 1;
    friend bool operator==(const PortSpacing&, const PortSpacing&) = default;
};

/// A keyword's case within one construct kind.
using ConstructKeywordCase = std::pair<treelex::NodeKind, KeywordCase>;

/// Hash of keyword texts that also takes string views, so lookups per token allocate nothing.
struct KeywordTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

/// Keyword spelling -> per-construct case overrides.
using KeywordCaseByConstruct =
    std::unordered_map<std::string, std::vector<ConstructKeywordCase>, KeywordTextHash, std::equal_to<>>;

/// The largest indent size or number of spaces a setting may ask for: a line of text
/// never needs more, and larger values would only exhaust memory.
inline constexpr std::uint64_t kLargestSpacingSetting = 1000;

/// Records the setting `name` (as the user writes it) with `value` as out of range in
/// `config.setting_error`, unless an earlier one is recorded; true when it was in range.
bool check_spacing_setting(Config& config, std::string_view name, std::uint64_t value);

/// Compiled formatter settings. A default-constructed value equals `default_format_settings()`.
struct FormatSettings {
    IndentTable indent_table;
    std::vector<SpacingOverride> spacing_overrides;
    /// Clause kinds whose closing parenthesis stays on the line of the last element.
    std::vector<treelex::NodeKind> same_line_close_kinds;
    BlankLineSettings blank_lines;
    /// Keyword spelling -> per-construct case overrides, at most one per kind.
    KeywordCaseByConstruct keyword_case_by_construct;
    std::uint64_t line_length = 120;
    std::uint64_t indent_size = 2;
    /// Keyword spelling -> case that holds in every construct.
    std::map<std::string, KeywordCase, std::less<>> keyword_case_by_keyword;
    std::array<PortSpacing, 3> port_spacing = {{{1, 4}, {1, 3}, {1, 1}}};
    /// Least number of spaces before a comment's text (comment_004).
    std::uint64_t comment_spaces = 1;
    std::array<AlignmentPolicy, kAlignmentRuleCount> alignment = kDefaultAlignment;
    bool entity_017_enabled = true;
    bool component_017_enabled = true;
    bool procedure_410_enabled = true;
    bool instantiation_010_enabled = true;
    bool entity_018_enabled = true;
    bool entity_018_compact = true;
    bool entity_017_compact = true;
    bool component_017_compact = true;
    bool procedure_410_compact = true;
    bool instantiation_010_compact = true;
    /// Indentation written with tabs ("smart_tabs").
    bool smart_tabs = false;
    bool assignment_align_left = false;
    /// Comments are reflowed (`dulko.reflow_comments`).
    bool reflow_comments = false;
    KeywordCase keyword_case = KeywordCase::Lower;
    /// Line ends to write; none keeps the ends of the input (`linesep`).
    std::optional<LineSeparator> line_separator;
};

/// Field-by-field equality; compiled patterns compare by their texts.
bool operator==(const BlankLineSettings& a, const BlankLineSettings& b);
bool operator==(const FormatSettings& a, const FormatSettings& b);

/// The settings of a configuration that says nothing.
FormatSettings default_format_settings();

/// Rewrites `config.format_settings` from the configuration's rule layers and raw `indent`
/// section, empties `unknown_rule_ids` and appends warnings. A value out of its range is
/// left at its default and recorded in `config.setting_error`.
void compile_format_settings(Config& config);

/// "yes" (exactly) or a boolean; anything else, or no such key, gives `fallback`.
bool bool_option(const OptionMap& options, std::string_view key, bool fallback);
/// `bool_option` of "compact_alignment" with the default true.
bool compact_alignment_option(const OptionMap& options);
/// A non-negative integer, or a string that is an unsigned decimal text.
std::optional<std::uint64_t> uint_option(const OptionMap& options, std::string_view key);
/// Optional white space, one optional '+', then decimal digits fitting in 64 bits.
std::optional<std::uint64_t> parse_unsigned_decimal(std::string_view text);
/// `text` without leading and trailing Unicode white space.
std::string_view trim_config_space(std::string_view text);

}  // namespace dulko
