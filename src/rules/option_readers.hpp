// Typed reads of single rule options for the naming, comment and length checks: a value of
// the wrong kind counts as absent, and tags around a value are looked through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/rule_settings.hpp"

namespace dulko {

/// The option's value when it is a non-negative integer; otherwise nothing.
std::optional<std::uint64_t> option_uint(const OptionMap& options, std::string_view key);

/// The option's value when it is a string; otherwise null.
const std::string* option_string(const OptionMap& options, std::string_view key);

/// Whether the options hold the key at all, whatever its value.
bool option_present(const OptionMap& options, std::string_view key);

}  // namespace dulko
