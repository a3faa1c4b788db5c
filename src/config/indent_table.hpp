// Compilation of the free-form `indent.tokens` section into the formatter's `IndentTable`:
// only the entries the formatter supports are read, and overrides it cannot honour become
// messages for the configuration's warnings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/format_settings.hpp"

namespace dulko {

/// The meaning of one written indentation value.
struct IndentValue {
    enum class Kind : std::uint8_t { Relative, Absolute, Invalid };
    Kind kind = Kind::Invalid;
    std::int64_t number = 0;
    friend bool operator==(const IndentValue&, const IndentValue&) = default;
};

/// "current" is relative 0, "+N", "-N" and "N" texts are relative, JSON integers are
/// absolute; anything else (missing included) is invalid.
IndentValue parse_indent_value(const nlohmann::ordered_json* value);

/// The compiled table and the messages, in order, that the compilation raised.
struct IndentTableResult {
    IndentTable table;
    std::vector<std::string> messages;
};

/// Compiles the configured `tokens` object (or none) against the built-in defaults' `tokens`
/// object, which supplies every value the configuration leaves out or gets wrong.
IndentTableResult compile_indent_table(const nlohmann::ordered_json* tokens,
                                       const nlohmann::ordered_json& builtin_tokens);

/// The same, with the `indent.tokens` of the built-in default configuration.
IndentTableResult compile_indent_table(const nlohmann::ordered_json* tokens);

/// JSON equality in which object keys may come in any order and integers never equal floats.
bool json_equal_unordered(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

}  // namespace dulko
