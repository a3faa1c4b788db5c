// Turning platform paths into UTF-8 text for matching and messages. Kept apart because
// discovery, exclusions, per-file configuration and the outputs all need the same lossy rule.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "util/utf8.hpp"

namespace dulko {

/// The path as UTF-8 text; parts that are not valid Unicode become U+FFFD.
std::string path_to_text(const std::filesystem::path& path);

/// Every '\' of `text` turned into '/'.
std::string slashes_to_forward(std::string text);

/// `text` without all leading repetitions of "./".
std::string_view strip_leading_dot_slash(std::string_view text);

}  // namespace dulko
