// The POSIX calls of the program, in one place.
#include "util/os.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace dulko::os {

// Gives 0 once everything is written, otherwise the error number. A short write continues with the
// rest, so on failure a first part of the bytes may already be out.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing would be tried for ever.
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Only an interrupted call is repeated. Any other failure, such as EAGAIN on a non-blocking
// descriptor, comes back as -1 with errno still set for the caller.
std::ptrdiff_t read_some(int fd, char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

std::ptrdiff_t write_some(int fd, const char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::write(fd, data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// A failure discards what was read so far, so a text that is returned is complete; an empty one
// means the input ended at once.
std::optional<std::string> read_to_end(int fd) {
  std::string text;
  char buffer[1 << 16];
  while (true) {
    const std::ptrdiff_t got = read_some(fd, buffer, sizeof buffer);
    if (got == 0) return text;
    if (got < 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// Setting the variable to -1 makes a second close do nothing, which the cleanup paths below rely
// on.
void close_descriptor(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The close-on-exec flag is set as the pipe is made, so a child started by another thread in
// between cannot inherit the ends.
bool make_pipe(int ends[2]) { return ::pipe2(ends, O_CLOEXEC) == 0; }

// Waits without a time limit: 1 when fd has something, 2 when wake has, -1 on failure. A hang-up
// or an error also counts as something, so the read that follows may find the end of the input.
int wait_for_input(int fd, int wake) {
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // Looked at first, so a wake-up wins when both descriptors are ready together.
    if (fds[1].revents != 0) return 2;
    return 1;
  }
}

int wait_for_descriptors(std::span<WaitedDescriptor> waited, int timeout_ms) {
  std::vector<pollfd> polled;
  polled.reserve(waited.size());
  for (const WaitedDescriptor& one : waited) {
    polled.push_back(pollfd{one.fd, static_cast<short>(one.write ? POLLOUT : POLLIN), 0});
  }
  const int ready = ::poll(polled.data(), polled.size(), timeout_ms);
  // After a timeout or a failure every flag is cleared, so no mark from an earlier call survives.
  // A hang-up or error sets the flag too, though only reading or writing was asked for.
  for (std::size_t i = 0; i < waited.size(); ++i) waited[i].ready = ready > 0 && polled[i].revents != 0;
  return ready;
}

#if defined(__linux__)

// A null block starts a new mapping; otherwise the kernel may move the old one, and earlier
// pointers into it are then stale. On failure the result is null and the old block is still the
// caller's. No size is stored, so the caller must pass the current one here and when freeing.
char* resize_memory(char* at, std::size_t old_size, std::size_t size) {
  void* made = at == nullptr ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                             : ::mremap(at, old_size, size, MREMAP_MAYMOVE);
  if (made == MAP_FAILED) return nullptr;
  ::madvise(made, size, MADV_HUGEPAGE);
  return static_cast<char*>(made);
}

void free_memory(char* at, std::size_t size) {
  if (at != nullptr) ::munmap(at, size);
}

#else

char* resize_memory(char* at, std::size_t, std::size_t size) { return static_cast<char*>(std::realloc(at, size)); }

void free_memory(char* at, std::size_t) { std::free(at); }

#endif

bool is_terminal(int fd) { return ::isatty(fd) != 0; }

bool same_open_file(int a, int b) {
  struct stat first {};
  struct stat second {};
  // Descriptors that cannot be examined count as the same file.
  if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0) return true;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::vector<std::string> environment_entries() {
  std::vector<std::string> out;
  for (char** entry = environ; entry && *entry; ++entry) out.emplace_back(*entry);
  return out;
}

bool file_status(const std::filesystem::path& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

pid_t process_id() { return ::getpid(); }

uid_t effective_user() { return ::geteuid(); }

std::optional<std::filesystem::path> account_home() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  struct passwd entry {};
  struct passwd* found = nullptr;
  // The call returns 0 with a null entry when the user has no account record, so both are tested.
  // A home that is not an absolute path is refused as well.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || *found->pw_dir != '/') {
    return std::nullopt;
  }
  // The entry's strings lie in the local buffer, so the path is copied out before the return.
  return std::filesystem::path(found->pw_dir);
}

// The first class that fits decides alone, as in the kernel's mode check: with mode 0466 the owner
// is refused although group and others may write. User 0 passes whatever the bits say.
bool may_write_file(const struct stat& info, uid_t uid, gid_t gid, std::span<const gid_t> groups) {
  if (uid == 0) return true;
  if (info.st_uid == uid) return (info.st_mode & S_IWUSR) != 0;
  const bool in_group = info.st_gid == gid || std::find(groups.begin(), groups.end(), info.st_gid) != groups.end();
  if (in_group) return (info.st_mode & S_IWGRP) != 0;
  return (info.st_mode & S_IWOTH) != 0;
}

bool this_process_may_write(const struct stat& info) {
  // The first call only asks for the number of groups. Should either call fail, its -1 becomes 0
  // and the check goes on without supplementary groups.
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  const int count = groups.empty() ? 0 : ::getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(static_cast<std::size_t>(std::max(count, 0)));
  return may_write_file(info, ::geteuid(), ::getegid(), groups);
}

// On success the caller owns the process, which it must wait for, and the pipe ends in the result;
// a stream without a pipe has -1 there. On failure every pipe is closed and the error number is
// set.
std::optional<Child> start_child(const ChildStart& start, int& error) {
  // [0] the child's end, [1] this process's; for standard input the other way round.
  std::array<std::array<int, 2>, 3> pipes{{{-1, -1}, {-1, -1}, {-1, -1}}};
  const ChildStream kinds[3] = {start.in, start.out, start.err};
  const auto close_all = [&] {
    for (auto& ends : pipes) {
      close_descriptor(ends[0]);
      close_descriptor(ends[1]);
    }
  };
  for (int stream = 0; stream < 3; ++stream) {
    if (kinds[stream] != ChildStream::Pipe) continue;
    int made[2];
    if (::pipe2(made, O_CLOEXEC) != 0) {
      error = errno;
      close_all();
      return std::nullopt;
    }
    // Standard input is read by the child and the other two are written by it, so the ends are
    // swapped here; after this, index 0 is the child's end for all three.
    pipes[stream] = stream == 0 ? std::array<int, 2>{made[0], made[1]} : std::array<int, 2>{made[1], made[0]};
    // A pipe that holds a whole large request or a good part of a reply at once spares a
    // round trip for every 64 KiB; where the system refuses, the pipe keeps its size.
    if (start.pipe_bytes > 0) ::fcntl(pipes[stream][1], F_SETPIPE_SZ, start.pipe_bytes);
  }
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  for (int stream = 0; stream < 3; ++stream) {
    // The copy made at the stream's number stays open in the new program, while the close-on-exec
    // originals vanish. A stream that is neither a pipe nor null gets no action and is inherited.
    if (kinds[stream] == ChildStream::Pipe) posix_spawn_file_actions_adddup2(&actions, pipes[stream][0], stream);
    if (kinds[stream] == ChildStream::Null) {
      posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
    }
  }
  if (start.signal_mask != nullptr) {
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored SIGPIPE and a blocked signal mask both survive the start of a new program, so
    // they are set explicitly for the child.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, start.signal_mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  char* const* environment = start.environment != nullptr ? start.environment : environ;
  pid_t pid = -1;
  const int status = start.search_path
                         ? ::posix_spawnp(&pid, start.program, &actions, &attributes, start.arguments, environment)
                         : ::posix_spawn(&pid, start.program, &actions, &attributes, start.arguments, environment);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // While this process kept a write end of the child's output, reading that output would never
  // reach its end.
  for (auto& ends : pipes) close_descriptor(ends[0]);
  if (status != 0) {
    // The spawn calls return the error number rather than setting errno.
    error = status;
    close_all();
    return std::nullopt;
  }
  return Child{pid, pipes[0][1], pipes[1][1], pipes[2][1]};
}

// Gives the raw wait status, which exit_code_of turns into a code. The wait also reaps the child,
// so its number must not be used afterwards.
std::optional<int> wait_for_child(pid_t pid, bool kill_first) {
  if (kill_first) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  return status;
}

std::optional<int> child_status_now(pid_t pid, bool& failed) {
  int status = 0;
  const pid_t done = ::waitpid(pid, &status, WNOHANG);
  // A child still running gives 0 from the call, so the result is none with failed false; an
  // interrupted call is reported the same way.
  failed = done < 0 && errno != EINTR;
  if (done == pid) return status;
  return std::nullopt;
}

// A child ended by a signal has no exit code and gives -1.
int exit_code_of(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

ChildOutput run_child_to_end(std::span<const std::string> arguments) {
  ChildOutput result;
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ChildStart start;
  start.program = argv[0];
  start.search_path = true;
  start.arguments = argv.data();
  start.in = ChildStream::Null;
  start.out = ChildStream::Pipe;
  start.err = ChildStream::Pipe;
  int error = 0;
  std::optional<Child> child = start_child(start, error);
  if (!child) {
    result.start_error = std::strerror(error);
    return result;
  }
  // Both streams are watched together: a child that filled one pipe while this process waited on
  // the other would block for ever.
  std::array<pollfd, 2> fds = {pollfd{child->out, POLLIN, 0}, pollfd{child->err, POLLIN, 0}};
  std::array<std::string*, 2> sinks = {&result.out, &result.err};
  int open_streams = 2;
  char buffer[65536];
  while (open_streams > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // A finished stream has descriptor -1, which poll ignores.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        close_descriptor(fds[i].fd);
        --open_streams;
      }
    }
  }
  // Finds something to close only when poll failed. Closing before the wait keeps the child from
  // blocking on a full pipe that is no longer read.
  for (pollfd& fd : fds) close_descriptor(fd.fd);
  const std::optional<int> status = wait_for_child(child->pid, false);
  result.exit_code = status ? exit_code_of(*status) : -1;
  return result;
}

// While SIGPIPE is blocked in this thread, a write to a pipe without a reader fails with EPIPE and
// the signal stays pending instead of ending the process.
SigpipeHeld::SigpipeHeld() {
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_only, &previous_);
  was_blocked_ = sigismember(&previous_, SIGPIPE) == 1;
}

SigpipeHeld::~SigpipeHeld() {
  // If the signal was blocked before, the mask needs no change, and a pending signal may belong to
  // the outer holder.
  if (was_blocked_) return;
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  const timespec none{0, 0};
  // A pending SIGPIPE is taken out before the mask is restored, as it would be delivered at that
  // moment. The zero timeout ends the loop at once when none is left.
  while (::sigtimedwait(&pipe_only, nullptr, &none) == SIGPIPE) {
  }
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

bool list_directory(const std::filesystem::path& dir,
                    const std::function<void(const char* name, EntryKind kind)>& visit) {
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) return false;
  while (true) {
    errno = 0;
    const dirent* found = ::readdir(stream);
    if (found == nullptr) break;
    EntryKind kind = found->d_type == DT_DIR ? EntryKind::Directory
                     : found->d_type == DT_LNK ? EntryKind::Link
                                               : EntryKind::Other;
    // The listing usually tells each entry's kind, so asking for it costs no call.
    if (found->d_type == DT_UNKNOWN) {
      struct stat status;
      // An entry that vanished since it was listed is skipped. Links are not followed, so a link
      // to a folder is reported as a link.
      if (::fstatat(::dirfd(stream), found->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
      kind = S_ISDIR(status.st_mode) ? EntryKind::Directory : S_ISLNK(status.st_mode) ? EntryKind::Link : EntryKind::Other;
    }
    // The name belongs to the directory stream and holds only during the call; the entries for the
    // folder itself and its parent are passed on too.
    visit(found->d_name, kind);
  }
  ::closedir(stream);
  return true;
}

std::optional<EntryKind> entry_kind_at(int folder, const std::string& name) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return S_ISDIR(info.st_mode) ? EntryKind::Directory : S_ISLNK(info.st_mode) ? EntryKind::Link : EntryKind::Other;
}

int make_folder(const std::filesystem::path& path, mode_t mode) { return ::mkdir(path.c_str(), mode) == 0 ? 0 : errno; }

int open_folder(const std::filesystem::path& path, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) error = errno;
  return fd;
}

// Creates the folder if needed, then checks it through the open descriptor, so a later change of
// the name does not affect the result. The refusal text must be empty on entry, because any text
// in it at the end counts as a refusal.
int open_own_folder_at(int parent, const std::string& name, std::string& refusal) {
  if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) {
    refusal = std::strerror(errno);
    return -1;
  }
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // Saved because the look at the entry's kind may overwrite errno. That look is needed since
    // the open error alone need not tell a link from a plain file.
    const int why = errno;
    refusal = entry_kind_at(parent, name) == EntryKind::Link ? std::string("a symbolic link; not followed")
                                                              : std::string(std::strerror(why));
    return -1;
  }
  struct stat info {};
  // Only write permission for group or others leads to a mode change: 0775 becomes 0700, while
  // 0755 stays as it is.
  if (::fstat(fd, &info) != 0) {
    refusal = std::strerror(errno);
  } else if (info.st_uid != ::geteuid()) {
    refusal = "owned by another user; not used";
  } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && ::fchmod(fd, info.st_mode & 0700) != 0) {
    // The user's own folder, made by an older version under a loose umask: it becomes the
    // user's alone (every file in it is checked before it is kept anyway).
    refusal = std::string("writable by other users, and its mode cannot be changed: ") + std::strerror(errno);
  }
  if (!refusal.empty()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace dulko::os
