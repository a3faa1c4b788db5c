// Temporary files that an interrupted run must not leave behind: their names are kept in
// a fixed table that a signal handler can read, so SIGINT and SIGTERM remove them before
// the run ends with the signal's usual status.
#pragma once

#include <csignal>
#include <cstddef>
#include <optional>

namespace dulko {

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
