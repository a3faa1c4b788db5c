// Putting fixed text back on disk: whole-file reads with the bare system reason, and
// the replacement of a file through a temporary file renamed over it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dulko {

/// Reads the whole file into `text`; the operating system's reason on failure.
std::optional<std::string> read_file_bytes(const std::filesystem::path& path, std::string& text);

/// Replaces the file at `path` with `text` when it differs: the text goes to a
/// ".tmp"-prefixed file in the target's directory, is flushed to disk, takes the
/// target's permissions and is renamed over it; with `backup` the old text is first
/// kept in `path` + ".bak". Gives "{path}: {reason}" on failure, leaving the file as it was.
std::optional<std::string> write_fixed_file(const std::filesystem::path& path, std::string_view text,
                                            bool backup);

}  // namespace dulko
