// The process-wide table of the 83 blank-line policy rules. They are not style checks: the
// configuration compiles their settings and the formatter applies them, so the table is data
// only; the rule engine keeps each row's token selector in a list parallel to this one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dulko {

/// How blank lines above a token are laid out. Where several rules pick one token the
/// largest code wins, so the numeric values matter.
enum class BlankLineStyle : std::uint8_t {
    NoBlankLine = 0,
    NoCode = 1,
    RequireBlankLine = 2,
    /// A rule without a style of its own until configuration gives one; applied as NoBlankLine.
    NoStyle = 255,
};

/// The rule engine's name for the same codes.
using BlankLinePolicy = BlankLineStyle;

/// One blank-line policy rule; every row is a constant.
struct BlankLineRule {
    std::string_view rule_id;
    /// Always the one group "blank_line".
    std::span<const std::string_view> groups;
    std::string_view description;
    bool error_by_default;
    bool enabled_by_default;
    BlankLineStyle default_policy;
};

inline constexpr std::size_t kBlankLineRuleCount = 83;

/// The rows in ascending rule-id order (byte-wise), ids unique; built at compile time and
/// never changed.
std::span<const BlankLineRule> blank_line_rules();

}  // namespace dulko
