// Ending a command-line process as soon as its output is out. What the process still
// holds (the findings of every file, the configuration, the pool) goes back to the system
// with the process, so freeing it piece by piece first is work for nothing.
#pragma once

namespace dulko {

/// Called once by the program's entry; code that runs inside a test program never ends
/// its process early.
void allow_early_process_end();

/// Whether `end_process_early` may be called: allowed by the entry, and no leak checker
/// that needs the normal exit is built in.
bool early_process_end_allowed();

/// Flushes the standard streams and ends the process with `status` at once: no
/// destructors, no exit handlers.
[[noreturn]] void end_process_early(int status);

}  // namespace dulko
