// Turning platform paths into UTF-8 text for matching and messages. Kept apart because
// discovery, exclusions, per-file configuration and the outputs all need the same lossy rule.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dulko {

/// True when `text` is well-formed UTF-8.
bool is_well_formed_utf8(std::string_view text);

/// `text` with every ill-formed UTF-8 sequence replaced by U+FFFD (one per maximal
/// ill-formed subpart); valid input comes back unchanged.
std::string utf8_lossy(std::string_view text);

/// The path as UTF-8 text; parts that are not valid Unicode become U+FFFD.
std::string path_to_text(const std::filesystem::path& path);

/// Every '\' of `text` turned into '/'.
std::string slashes_to_forward(std::string text);

/// `text` without all leading repetitions of "./".
std::string_view strip_leading_dot_slash(std::string_view text);

}  // namespace dulko
