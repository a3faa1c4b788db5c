// Steps over configuration values and file rules that configuration loading and the
// per-file settings share, so both apply exactly the same decision. Each `next_*` step
// answers the next item or nothing at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "config/config_value.hpp"

namespace dulko {

/// A position in a list of configuration values.
struct ConfigValueCursor {
  std::span<const ConfigValue> items;
  std::size_t position = 0;
};

/// The next text item (tags looked through; other items skipped) as a path pattern:
/// backslashes turned into "/" and every leading "./" removed. An empty result is given too.
std::optional<std::string> next_path_pattern(ConfigValueCursor& cursor);

/// As `next_path_pattern`, then every trailing "/" removed; empty results are skipped.
std::optional<std::string> next_exclude_pattern(ConfigValueCursor& cursor);

/// Every pattern `next_exclude_pattern` gives for `items` (the form of `exclude`).
std::vector<std::string> collect_path_patterns(std::span<const ConfigValue> items);

/// Every pattern `next_path_pattern` gives for `items` (the form of `testbench_files`).
std::vector<std::string> collect_testbench_patterns(std::span<const ConfigValue> items);

/// A position in the file rules of a configuration, for one "/"-separated path.
struct FileRuleCursor {
  std::span<const FileRule> rules;
  std::string_view path;
  std::size_t position = 0;
};

/// The rule block of the next file rule whose pattern matches the whole path, or (for a
/// pattern that is empty or does not begin with "/") the path after some "/".
const ConfigValue* next_matching_file_rule(FileRuleCursor& cursor);

/// "{path}: {message}".
std::string format_config_message(const ConfigError& error);

}  // namespace dulko
