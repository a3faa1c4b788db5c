// Finding the project configuration file and listing the files below a directory. Kept apart
// from loading because it touches only the file system, never configuration contents.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace dulko {

/// The configuration file names, in the order they are tried within one directory.
inline constexpr std::array<std::string_view, 4> kConfigFileNames = {
    "dulko.yaml", ".dulko.yaml", "dulko.json", ".dulko.json"};

/// The textual parent of `path` (the path without its last component), or none for an empty
/// path and for a root. Trailing separators do not count as a component.
std::optional<std::filesystem::path> textual_parent(const std::filesystem::path& path);

/// The first configuration file (a regular file, links followed) found in `start` or, going
/// up textually, in one of its parents; the start is used as given, not made absolute.
std::optional<std::filesystem::path> find_config_file(const std::filesystem::path& start);

/// Every non-directory entry below `dir` (links are listed, not followed; names beginning with
/// '.' are skipped, such directories not entered), sorted component by component.
std::vector<std::filesystem::path> list_files_recursive(const std::filesystem::path& dir);

/// A listed file and whether it is a symbolic link, the one kind of entry whose target
/// may be missing.
struct ListedFile {
    std::filesystem::path path;
    bool link = false;
};

/// `find_vhdl_files` with each entry's link flag.
std::vector<ListedFile> list_vhdl_files(const std::filesystem::path& dir);

/// The entries of `list_files_recursive` whose extension is "vhd" or "vhdl" in any case.
std::vector<std::filesystem::path> find_vhdl_files(const std::filesystem::path& dir);

}  // namespace dulko
