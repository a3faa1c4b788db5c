// Path patterns of library maps: %VARIABLE% expansion, joining to the map's directory and
// wildcard expansion against the file system.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace semantic {

/// Replaces every %NAME% by the environment variable NAME and joins the result to
/// `base_dir` (unless absolute), with '/' for every '\'. On a fault returns none and sets
/// `error` to its message.
std::optional<std::string> expand_pattern(std::string_view pattern,
                                          const std::filesystem::path& base_dir,
                                          std::string& error);

/// True when `pattern` has a wildcard character ('*', '?' or '[').
bool has_wildcard(std::string_view pattern);

/// Whether `name` (one path component) matches the component pattern `pattern`; none when
/// the pattern is malformed (an unclosed '[').
std::optional<bool> match_component(std::string_view pattern, std::string_view name);

/// The most paths one wildcard pattern may list at any step of its expansion: a pattern such
/// as '/**/*.vhd' would otherwise walk, and hold, the whole file system.
inline constexpr std::size_t kMostListedPaths = 1'000'000;

/// The existing non-directory paths that a wildcard pattern matches, sorted; none when the
/// pattern is malformed. Past `most_paths` listed paths the expansion stops, sets
/// `*stopped` (when given) and gives no path.
std::optional<std::vector<std::string>> expand_wildcard(std::string_view pattern,
                                                        std::size_t most_paths = kMostListedPaths,
                                                        bool* stopped = nullptr);

}  // namespace semantic
