// The built-in default configuration: the outside style tool's whole rule catalogue with
// default options and groups, the default indentation and pragma settings. The text is
// generated into kdr_defaults_text.cpp and parsed once, on first use; a generated table
// (kdr_defaults_table.cpp) says where each rule's entry lies, so a run that needs a few
// entries parses only those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dulko {

/// The embedded text in pieces (joined they are the whole text).
std::span<const std::string_view> builtin_defaults_text_pieces();
/// The length of the whole text in bytes.
std::size_t builtin_defaults_text_size();
/// The whole embedded text: one line of compact JSON ended by CR LF.
const std::string& builtin_defaults_text();

/// One JSON text as an ordered value, keys in the order written (a repeated key is kept
/// twice, as written); none when the text is not exactly one JSON value.
std::optional<nlohmann::ordered_json> parse_ordered_json(std::string_view text);

/// `BUILTIN_DEFAULTS`: the parsed defaults (`indent`, `pragma`, `rule`, `groups`), built
/// once by whichever thread asks first and read-only afterwards.
const nlohmann::ordered_json& load_builtin_defaults();

/// The default settings object of a rule id under `rule`, or null for an unknown id.
/// Each entry is parsed on its first lookup, by whichever thread asks first.
const nlohmann::ordered_json* builtin_default_rule(std::string_view rule_id);

/// The rule ids of the defaults, in their (ascending) order.
std::span<const std::string_view> builtin_default_rule_ids();

/// What settings resolution reads of one rule of the defaults without parsing its entry.
struct BuiltinRuleRow {
  /// Where the rule's value under `rule` lies in `builtin_defaults_text()`, in bytes.
  std::uint32_t entry_offset = 0;
  std::uint32_t entry_size = 0;
  /// The rule's list under `groups`: a stretch of `builtin_group_names()`.
  std::uint16_t first_group = 0;
  std::uint16_t group_count = 0;
  /// "disable" is true.
  bool disabled = false;
  /// "severity" is "Warning".
  bool warning = false;
  /// "fixable" is false.
  bool not_fixable = false;
  /// The entry has a "phase".
  bool has_phase = false;
};

/// One row per id of `builtin_default_rule_ids()`, in the same order.
std::span<const BuiltinRuleRow> builtin_rule_rows();

/// The group names that the rows' stretches point into.
std::span<const std::string_view> builtin_group_names();

/// The position of a rule id in `builtin_default_rule_ids()`, or none.
std::optional<std::size_t> builtin_rule_position(std::string_view rule_id);

/// The groups of the rule at a position, in the order of the defaults' list.
std::span<const std::string_view> builtin_rule_groups(std::size_t position);

/// The texts of the `indent` and `pragma` values of the defaults.
std::string_view builtin_defaults_indent_text();
std::string_view builtin_defaults_pragma_text();

/// The `indent` value of the defaults, parsed on first use from its own text.
const nlohmann::ordered_json& builtin_default_indent();

}  // namespace dulko
