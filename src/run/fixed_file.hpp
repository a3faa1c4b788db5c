// Putting fixed text back on disk, through the file-access module's replacement.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/file_access.hpp"

namespace dulko {

/// Replaces the file at `path` with `text` when it differs: the text goes to a
/// ".tmp"-prefixed file in the target's directory, is flushed to disk, takes the
/// target's permissions and is renamed over it; with `backup` the old text is first
/// kept in `path` + ".bak". Gives "{path}: {reason}" on failure, leaving the file as it was.
std::optional<std::string> write_fixed_file(const std::filesystem::path& path, std::string_view text,
                                            bool backup);

}  // namespace dulko
