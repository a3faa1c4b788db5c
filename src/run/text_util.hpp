// Small text helpers of the command line: decimal integers with the reasons shown to
// users, and comma-separated layer lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "util/utf8.hpp"

namespace dulko {

/// An unsigned decimal: an optional "+", then one or more digits. Failure gives the
/// reason: "cannot parse integer from empty string", "invalid digit found in
/// string" or "number too large to fit in target type".
std::variant<std::uint64_t, std::string> parse_decimal_u64(std::string_view text);

/// A signed decimal: an optional "+" or "-", then one or more digits; the reasons
/// add "number too small to fit in target type".
std::variant<std::int64_t, std::string> parse_decimal_i64(std::string_view text);

/// The pieces of a comma-separated list, each trimmed; an empty piece after a
/// trailing comma counts.
std::vector<std::string_view> split_layer_list(std::string_view list);

/// True when a trimmed piece of `list` equals `layer`.
bool layer_list_contains(std::string_view list, std::string_view layer);

}  // namespace dulko
