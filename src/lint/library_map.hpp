// Finding the library map ("libmap.toml") that governs a directory, and the files a map
// names with their libraries.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dulko {

/// Each file the library map names (canonical path when the system gives one) to the
/// lower-cased names of the libraries that name it, in the order the libraries were visited.
/// Paths order component by component.
using FileLibraries = std::map<std::filesystem::path, std::vector<std::string>>;

/// The first regular file "libmap.toml" in `directory` or one of its ancestors. Never fails.
std::optional<std::filesystem::path> find_library_map(const std::filesystem::path& directory);

/// The files of the "libmap.toml" of the current directory; empty when there is none or it
/// cannot be read. Never fails, reports nothing.
FileLibraries read_library_map_files();

/// What the entry at `path` is when something is there that is not a regular file, even
/// through its links ("a folder", "a named pipe", "a device", "a socket", "a link to
/// nothing"); none when it is a regular file or nothing is there.
std::optional<std::string> non_file_kind(const std::filesystem::path& path);

/// `read_library_map_files` for the map at `map_path` (tests and tools use a given map).
FileLibraries read_library_map_files_at(const std::filesystem::path& map_path);

}  // namespace dulko
