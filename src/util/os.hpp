// The program's one way to the operating system outside file contents: child processes
// with pipes, waiting for them, descriptors, the environment, terminals, users and
// directory listings. A failure gives the errno (0 means success) or an empty answer,
// never an exception.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dulko::os {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

/// Writes all of `bytes` to `fd`, retrying interrupted and partial writes; 0 or the errno.
int write_all(int fd, std::string_view bytes);

/// One read into `data`, retried when interrupted: the count, 0 at the end, or -1 with errno.
std::ptrdiff_t read_some(int fd, char* data, std::size_t size);

/// One write of `data`, retried when interrupted: the count written or -1 with errno.
std::ptrdiff_t write_some(int fd, const char* data, std::size_t size);

/// Reads `fd` to its end; none when a read fails.
std::optional<std::string> read_to_end(int fd);

/// Closes `fd` when open and marks it closed (-1).
void close_descriptor(int& fd);

/// Makes reads and writes of `fd` return at once instead of waiting.
void set_nonblocking(int fd);

/// Makes a pipe with close-on-exec ends ([0] to read, [1] to write); false on failure.
bool make_pipe(int ends[2]);

/// Waits until `fd` has input (or its end) or `wake` becomes readable: 1 for `fd`, 2 for
/// `wake` (which wins when both are), -1 when waiting fails.
int wait_for_input(int fd, int wake);

/// A descriptor that `wait_for_descriptors` waits for: to read from, or to write to.
struct WaitedDescriptor {
  int fd = -1;
  bool write = false;
  /// Set by the wait: the descriptor can be read or written, or it ended or failed.
  bool ready = false;
};

/// Waits at most `timeout_ms` until one of `waited` is ready and marks those that are; the
/// count of them, 0 when the time ran out, -1 when waiting failed (errno tells why).
int wait_for_descriptors(std::span<WaitedDescriptor> waited, int timeout_ms);

/// A growing buffer's memory, taken from the system: `resize_memory(nullptr, 0, size)`
/// makes `size` bytes, `resize_memory(at, old_size, size)` gives `size` bytes that start
/// with the first `old_size` of `at`; null when there is no memory (`at` then stays). On
/// Linux pages move instead of their bytes, and are advised for large pages.
char* resize_memory(char* at, std::size_t old_size, std::size_t size);

/// Gives back the `size` bytes at `at` that `resize_memory` made.
void free_memory(char* at, std::size_t size);

/// Whether `fd` is a terminal.
bool is_terminal(int fd);
/// Whether two descriptors are open on the same file (a terminal, a pipe or a file).
bool same_open_file(int a, int b);

/// This process's environment as "NAME=value" entries.
std::vector<std::string> environment_entries();

/// The metadata of the file at `path`, links followed; false when it cannot be had.
bool file_status(const std::filesystem::path& path, struct stat& info);

/// The id of this process.
pid_t process_id();

/// The effective user of this process.
uid_t effective_user();

/// The home folder of this process's user in the account database, when it is absolute.
std::optional<std::filesystem::path> account_home();

/// Whether a process of effective user `uid`, group `gid` and supplementary `groups` may
/// write a file of metadata `info`, by its permission bits as access(W_OK) decides them.
bool may_write_file(const struct stat& info, uid_t uid, gid_t gid, std::span<const gid_t> groups);

/// Whether this process may write the file of metadata `info`, by its permission bits.
bool this_process_may_write(const struct stat& info);

/// What a child's standard stream is joined to.
enum class ChildStream { Inherited, Pipe, Null };

/// How a child process is started: no shell, the arguments as they are.
struct ChildStart {
  /// The program's path, or with `search_path` a name looked up in PATH.
  const char* program = nullptr;
  bool search_path = false;
  /// Null-terminated argument and environment vectors; no environment means this process's.
  char* const* arguments = nullptr;
  char* const* environment = nullptr;
  ChildStream in = ChildStream::Inherited;
  ChildStream out = ChildStream::Inherited;
  ChildStream err = ChildStream::Inherited;
  /// The child's signal mask, when it is not this thread's; SIGPIPE is reset to its default.
  const sigset_t* signal_mask = nullptr;
  /// The size asked for the pipes (the system may refuse); 0 keeps its default.
  int pipe_bytes = 0;
};

/// A started child and this process's ends of its pipes (close-on-exec, -1 when not a pipe).
struct Child {
  pid_t pid = -1;
  int in = -1;
  int out = -1;
  int err = -1;
};

/// Starts the child; its process and pipe ends, or the errno of the failure.
std::optional<Child> start_child(const ChildStart& start, int& error);

/// Waits for the process to end, killing it first when `kill_first`; its wait status, or
/// none when it cannot be waited for.
std::optional<int> wait_for_child(pid_t pid, bool kill_first);

/// Whether the process has ended, without waiting: its wait status when it has, none
/// while it runs; `failed` is set when it cannot be waited for.
std::optional<int> child_status_now(pid_t pid, bool& failed);

/// The exit code of a wait status, or -1 when the process did not exit by itself.
int exit_code_of(int status);

/// Everything a child wrote to its standard output and error, read together so a child
/// filling one pipe never blocks on it; standard input is /dev/null.
struct ChildOutput {
  std::string out;
  std::string err;
  int exit_code = -1;
  /// Present when the child could not be started.
  std::optional<std::string> start_error;
};

/// Runs `arguments` (the program, looked up in PATH, first) to its end.
ChildOutput run_child_to_end(std::span<const std::string> arguments);

/// Holds SIGPIPE pending instead of delivered on this thread while it lives; pending ones
/// are then discarded, so a write to a pipe whose reader has gone gives EPIPE.
class SigpipeHeld {
 public:
  SigpipeHeld();
  ~SigpipeHeld();
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;
  /// The signal mask the thread had before.
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_{};
  bool was_blocked_ = false;
};

/// Kinds of directory entries; a symbolic link is never followed.
enum class EntryKind { Directory, Link, Other };

/// The kind of `name` in the open folder `folder`, links not followed; none when it
/// cannot be learnt (there is nothing by that name, say).
std::optional<EntryKind> entry_kind_at(int folder, const std::string& name);

/// Makes the folder `path` with permission bits `mode` (less the umask); 0 or the errno.
int make_folder(const std::filesystem::path& path, mode_t mode);

/// Opens the folder `path` for calls relative to it; the descriptor, or -1 with `error` set.
int open_folder(const std::filesystem::path& path, int& error);

/// Opens the folder `name` below the open folder `parent`, making it with mode 0700 when
/// missing. It must be a real folder (not a link) of this process's user; one that others
/// may write to is made the user's alone. The descriptor, or -1 with the reason in `refusal`.
int open_own_folder_at(int parent, const std::string& name, std::string& refusal);

/// Calls `visit` with the name and kind of each entry of the folder `dir`, in the order
/// the system gives them ("." and ".." included; an entry whose kind cannot be learnt is
/// left out); false when the folder cannot be opened. An entry that cannot be read ends
/// the listing.
bool list_directory(const std::filesystem::path& dir,
                    const std::function<void(const char* name, EntryKind kind)>& visit);

}  // namespace dulko::os
