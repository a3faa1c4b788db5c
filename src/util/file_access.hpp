// The program's one way to files: whole-file and whole-stream reads with a bound on what
// is held in memory, and the replacement of a file through a temporary file beside it.
// Every function gives the operating system's bare reason when it fails (callers put the
// name in front) and never throws: a device, a pipe without end or a failing read gives a
// reason, never an exception.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

/// Writes `text` as the whole file, created or truncated in place: for scratch files in a
/// folder of the run's own and for devices and pipes, which must stay what they are.
std::optional<std::string> write_file_directly(const std::filesystem::path& path, std::string_view text);

/// Replaces the file at `path` (a symbolic link there is replaced, not followed) with
/// `text`, so readers see the old file or the whole new one: the text goes to a new
/// ".tmp"-prefixed file in the same folder, which takes the old file's permission bits (a
/// new file gets 0666 less the umask), is flushed to disk and renamed over `path`; the
/// folder is then flushed too. On failure, or when SIGINT or SIGTERM ends the run, the
/// temporary file is removed and the old file is as it was.
std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view text);

/// As `replace_file`, for `name` in the open folder `folder` (whose path, for the signal
/// cleanup, is `folder_path`), with permission bits `mode` whatever the old file had.
std::optional<std::string> replace_file_in_folder(int folder, const std::filesystem::path& folder_path,
                                                  const std::string& name, std::string_view text,
                                                  mode_t mode);

/// Whether `name` in the open folder `folder` is a regular file (not a link) holding
/// exactly `content`.
bool file_in_folder_holds(int folder, const std::string& name, std::string_view content);

/// `path` with its symbolic links followed by hand as far as they lead, so a link to a
/// name that does not exist yet gives that name.
std::filesystem::path follow_links(const std::filesystem::path& path);

// Temporary files that an interrupted run must not leave behind: their names are kept in
// a fixed table that a signal handler can read, so SIGINT and SIGTERM remove them before
// the run ends with the signal's usual status.

/// Blocks SIGINT and SIGTERM for its lifetime, so a temporary file is never created
/// without being in the table.
class CleanupSignalsBlocked {
 public:
  CleanupSignalsBlocked();
  ~CleanupSignalsBlocked();
  CleanupSignalsBlocked(const CleanupSignalsBlocked&) = delete;
  CleanupSignalsBlocked& operator=(const CleanupSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

/// Enters `path` (a file this process just created) in the table and installs the signal
/// handlers on first use; the slot to release, or none when the table is full or the path
/// too long (the file is then only not cleaned up on a signal).
std::optional<std::size_t> register_temporary_file(const char* path);

/// Takes the entry out of the table once the file is renamed or removed.
void release_temporary_file(std::optional<std::size_t> slot);

}  // namespace dulko
