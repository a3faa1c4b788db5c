// The built-in default configuration: the outside style tool's whole rule catalogue with
// default options and groups, the default indentation and pragma settings. The text is
// generated into kdr_defaults_text.cpp and parsed once, on first use.
#pragma once

#include <cstddef>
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
/// A binary search over the sorted ids; allocates nothing.
const nlohmann::ordered_json* builtin_default_rule(std::string_view rule_id);

/// The rule ids of the defaults, in their (ascending) order.
std::span<const std::string_view> builtin_default_rule_ids();

}  // namespace dulko
