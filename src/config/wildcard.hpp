// The one wildcard matcher behind every path and name pattern (exclusions, file rules, file
// lists, test-bench files, waivers, lint name patterns), so all of them agree on its meaning.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace dulko {

struct Config;

/// True when the whole `text` matches the whole `pattern`, byte by byte. '*' matches any run
/// within one path component, "**" any run at all (a '/' right after it is part of it), '?'
/// one byte other than '/'; every other byte stands for itself. Runs in O(|pattern| * |text|).
bool wildcard_match(std::string_view pattern, std::string_view text);

/// True when `pattern` matches the whole `text` or, unless the pattern begins with '/', the
/// text after some '/' of it.
bool wildcard_match_tail(std::string_view pattern, std::string_view text);

/// True when `path` is excluded by `patterns` (already in the loader's normal form: '/' as
/// separator, no leading "./", no trailing '/'): some pattern matches a run of whole components
/// of the path, or, for a pattern beginning with '/', the path or one of its leading directories.
bool is_excluded_by(std::span<const std::string> patterns, const std::filesystem::path& path);

/// True when the configuration's `exclude` list excludes `path`.
bool is_excluded(const Config& config, const std::filesystem::path& path);

}  // namespace dulko
