// The --fix_only file: which rules may apply fixes, and on which lines. Read with the same
// configuration reader as every other file, so JSON and YAML forms are both accepted.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dulko {

/// The lines of one rule whose fixes may be applied.
struct FixOnlyLines {
    /// Every line of the rule.
    bool all = false;
    /// Lines counted from 1, in file order, duplicates kept; meaningful when `all` is false.
    std::vector<std::uint64_t> lines;
    friend bool operator==(const FixOnlyLines&, const FixOnlyLines&) = default;
};

/// Rule id -> the lines it may fix, sorted by rule id.
using FixOnlyTable = std::map<std::string, FixOnlyLines, std::less<>>;

/// Parses the text of a fix-only file: {"fix": {"rule": {id: ["all"] or [line, ...]}}}.
/// Gives the table or the failure text.
std::variant<FixOnlyTable, std::string> parse_fix_only(std::string_view text);

/// True when `table` lets a fix of `rule_id` that starts on `line` (from 1) be applied.
bool fix_only_allows(const FixOnlyTable& table, std::string_view rule_id, std::uint64_t line);

}  // namespace dulko
