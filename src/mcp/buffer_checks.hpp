// What the MCP tools need of the rest of the program beside the workspace service, in
// one place: rule descriptions and the file system.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "config/config.hpp"

namespace dulko {

/// The description of a rule id: the lint catalogue's (analysis rows first), then the
/// style registry's; none for an unknown id.
std::optional<std::string_view> tool_rule_description(std::string_view rule);

/// The whole file as bytes, or the system's reason it cannot be read.
std::variant<std::string, std::string> tool_read_file(const std::filesystem::path& path);

/// Writes `text` to `name` through a temporary file renamed over it, creating the file
/// when it is missing. Refuses a target outside the current directory (by ".." or a link)
/// and one the configuration excludes. "{name}: {reason}" on failure.
std::optional<std::string> tool_write_file(const std::filesystem::path& name, std::string_view text,
                                           const Config& config);

}  // namespace dulko
