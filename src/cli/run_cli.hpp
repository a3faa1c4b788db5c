// The front door of the command line: argument preparation, option parsing and the
// version answer, before the command-line run takes over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dulko {

/// Runs the program on `arguments` (program name first) and returns the exit code:
/// 0 success, 1 the program's own failures, 2 a rejected command line or a failed
/// worker process.
std::uint8_t run_cli(std::vector<std::string> arguments);

/// Whether `path` names something in the file system (a word such as "lint" that names a
/// path is read as that path).
bool path_metadata_readable(const std::filesystem::path& path);

}  // namespace dulko
