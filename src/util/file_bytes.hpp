// Whole-file and whole-stream reads with a bound on what is held in memory, and the
// operating system's reason when a read fails. A read never throws: a device, a pipe
// without end or a file whose read fails gives a reason, never an exception.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace dulko {

/// The largest input read into memory.
inline constexpr std::uint64_t kLargestInputBytes = std::uint64_t{2} << 30;

/// The largest configuration, waiver, fix selection or library map file read.
inline constexpr std::uint64_t kLargestSettingsBytes = std::uint64_t{64} << 20;

/// The reason given for a text above `limit` bytes ("larger than 2 GB; not read").
std::string too_large_reason(std::uint64_t limit);

/// Why a file with metadata `info` is not read as an input: a directory, anything that is
/// not a regular file, or a file above `kLargestInputBytes`; none when it may be read.
std::optional<std::string> input_file_refusal(const struct stat& info);

/// Reads the whole input file into `text`; the operating system's reason on failure, or
/// the refusal of `input_file_refusal`. Only regular files are opened, and one that gives
/// more than `limit` bytes (a /proc file may never end) is refused.
std::optional<std::string> read_file_bytes(const std::filesystem::path& path, std::string& text,
                                           std::uint64_t limit = kLargestInputBytes);

/// Reads everything `fd` gives until its end into `text`, at most `limit` bytes; the
/// reason on failure (`text` is then empty). The descriptor stays open.
std::optional<std::string> read_descriptor_bytes(int fd, std::string& text, std::uint64_t limit);

/// Reads the whole file at `path` into `text`, whatever kind of file it is (a pipe named
/// by the shell's process substitution is a common one), at most `limit` bytes; a
/// directory gives its reason. The reason on failure, `text` then empty.
std::optional<std::string> read_stream_file(const std::filesystem::path& path, std::string& text,
                                            std::uint64_t limit);

}  // namespace dulko
