// Whole-file reads and writes of the command line, with the file's name in the error
// text ("{path}: {reason}").
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/file_access.hpp"

namespace dulko {

/// Writes `text` as the whole file (created or truncated); the error text on failure.
std::optional<std::string> write_text_file(const std::filesystem::path& path, std::string_view text);

/// Writes a file that is given as a destination: through `replace_file` when the path,
/// with its symbolic links followed, names a regular file or nothing; a device, pipe or
/// other special file is opened and written directly, so it stays what it is.
std::optional<std::string> write_destination_file(const std::filesystem::path& path, std::string_view text);

/// A whole file read, or why it could not be.
struct FileText {
  std::string text;
  /// Present when reading failed; `text` is then empty.
  std::optional<std::string> error;
};

/// The whole file as bytes, at most `limit` of them, or the error text.
FileText read_text_file(const std::filesystem::path& path, std::uint64_t limit = kLargestInputBytes);

}  // namespace dulko
