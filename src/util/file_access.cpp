// POSIX calls, because the C++ streams throw from their buffer when a read fails (EIO from
// a /proc file) and give no reason, a bound is needed for files that never end, and the
// replacement needs exclusive creation, fchmod, fsync and an atomic rename.
//
// The signal handler may run on any thread at any moment, so it reads only lock-free
// atomics and fixed buffers and calls only unlink, sigaction and raise.
#include "util/file_access.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>

namespace dulko {
namespace {

std::string reason(int error) { return std::strerror(error); }

// Appends what `fd` gives to `text` until its end; the reason on failure or past `limit`.
std::optional<std::string> read_until_end(int fd, std::string& text, std::uint64_t limit) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      text.clear();
      return reason(error);
    }
    if (got == 0) return std::nullopt;
    if (text.size() + static_cast<std::uint64_t>(got) > limit) {
      text.clear();
      text.shrink_to_fit();
      return too_large_reason(limit);
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// Writes all of `text`, retrying interrupted and partial writes; 0 or errno.
int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

constexpr std::size_t kSlots = 64;
constexpr std::size_t kPathBytes = 4096;

// 0 free, 1 being filled, 2 holds a path.
std::atomic<int> slot_state[kSlots];
char slot_path[kSlots][kPathBytes];

static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kSignals[] = {SIGINT, SIGTERM};

extern "C" void remove_temporaries_and_die(int signal_number) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (slot_state[i].load(std::memory_order_acquire) == 2) ::unlink(slot_path[i]);
  }
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(signal_number, &plain, nullptr);
  ::raise(signal_number);
}

void install_handlers() {
  for (const int s : kSignals) {
    struct sigaction current {};
    if (::sigaction(s, nullptr, &current) != 0) continue;
    // A run started to ignore the signal (nohup, a background job) keeps ignoring it.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &remove_temporaries_and_die;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(s, &action, nullptr);
  }
}

// A name for system calls on `name` in the folder: the name itself below an open folder,
// the whole path when the folder could not be opened.
std::string name_at(int folder, const std::filesystem::path& folder_path, const std::string& name) {
  return folder == AT_FDCWD ? (folder_path / name).string() : name;
}

// Creates a fresh ".tmpXXXXXX" file in the folder, registered for the signal cleanup; its
// descriptor, or -1 with `error` set.
int create_temporary(int folder, const std::filesystem::path& folder_path, mode_t mode, std::string& made,
                     std::optional<std::size_t>& slot, int& error) {
  static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937_64 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(alphabet) - 2);
  std::error_code ec;
  const std::filesystem::path absolute_folder = std::filesystem::absolute(folder_path, ec);
  for (int attempt = 0; attempt < 65536; ++attempt) {
    made = ".tmp";
    for (int i = 0; i < 6; ++i) made += alphabet[pick(random)];
    const CleanupSignalsBlocked blocked;
    const int fd = ::openat(folder, name_at(folder, folder_path, made).c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      slot = register_temporary_file(((ec ? folder_path : absolute_folder) / made).c_str());
      return fd;
    }
    if (errno != EEXIST) {
      error = errno;
      return -1;
    }
  }
  error = EEXIST;
  return -1;
}

// The replacement in an open folder (or AT_FDCWD); `mode` none keeps the old file's bits.
std::optional<std::string> replace_at(int folder, const std::filesystem::path& folder_path, const std::string& name,
                                      std::string_view text, std::optional<mode_t> mode) {
  const std::string target = name_at(folder, folder_path, name);
  if (!mode) {
    struct stat info {};
    if (::fstatat(folder, target.c_str(), &info, 0) == 0) mode = info.st_mode & 07777;
  }
  std::string temporary;
  std::optional<std::size_t> slot;
  int error = 0;
  // Without bits to keep, the new file gets what any new file gets under the umask.
  const int fd = create_temporary(folder, folder_path, mode ? 0600 : 0666, temporary, slot, error);
  if (fd < 0) return reason(error);
  const std::string temporary_at = name_at(folder, folder_path, temporary);
  error = write_all(fd, text);
  if (error == 0 && mode && ::fchmod(fd, *mode) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  const CleanupSignalsBlocked blocked;
  if (error == 0 && ::renameat(folder, temporary_at.c_str(), folder, target.c_str()) != 0) error = errno;
  if (error != 0) ::unlinkat(folder, temporary_at.c_str(), 0);
  release_temporary_file(slot);
  if (error != 0) return reason(error);
  // The rename itself lasts only once the folder is on disk; the new text is there either way.
  if (folder != AT_FDCWD) ::fsync(folder);
  return std::nullopt;
}

}  // namespace

std::string too_large_reason(std::uint64_t limit) {
  const std::uint64_t mb = limit >> 20;
  if ((limit & ((std::uint64_t{1} << 20) - 1)) != 0) return "larger than " + std::to_string(limit) + " bytes; not read";
  if (mb >= 1024 && mb % 1024 == 0) return "larger than " + std::to_string(mb / 1024) + " GB; not read";
  return "larger than " + std::to_string(mb) + " MB; not read";
}

std::optional<std::string> input_file_refusal(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return reason(EISDIR);
  if (!S_ISREG(info.st_mode)) return std::string("not a regular file (a device, pipe or socket is not read)");
  if (static_cast<std::uint64_t>(info.st_size) > kLargestInputBytes) return too_large_reason(kLargestInputBytes);
  return std::nullopt;
}

std::optional<std::string> read_file_bytes(const std::filesystem::path& path, std::string& text,
                                           std::uint64_t limit) {
  text.clear();
  // Looked at before opening: opening a pipe would wait for a writer, and a device may
  // act on being opened.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return reason(errno);
  if (auto refused = input_file_refusal(info)) return refused;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return reason(errno);
  // The name may have been replaced in between; what counts is what was opened.
  if (::fstat(fd, &info) != 0 || input_file_refusal(info)) {
    const int error = errno;
    ::close(fd);
    if (auto refused = input_file_refusal(info)) return refused;
    return reason(error);
  }
  // The text is held for the whole run: sized from the file, it carries no growth slack.
  if (static_cast<std::uint64_t>(info.st_size) > limit) {
    ::close(fd);
    return too_large_reason(limit);
  }
  if (info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
  // A regular file may still never end (/proc/self/pagemap), so the bound holds here too.
  std::optional<std::string> failed = read_until_end(fd, text, limit);
  ::close(fd);
  return failed;
}

std::optional<std::string> read_descriptor_bytes(int fd, std::string& text, std::uint64_t limit) {
  text.clear();
  return read_until_end(fd, text, limit);
}

std::optional<std::string> read_stream_file(const std::filesystem::path& path, std::string& text,
                                            std::uint64_t limit) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return reason(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return reason(error);
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    return reason(EISDIR);
  }
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > limit) {
    ::close(fd);
    return too_large_reason(limit);
  }
  if (S_ISREG(info.st_mode) && info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
  std::optional<std::string> failed = read_until_end(fd, text, limit);
  ::close(fd);
  return failed;
}

std::optional<std::string> write_file_directly(const std::filesystem::path& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return reason(errno);
  int error = write_all(fd, text);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return reason(error);
  return std::nullopt;
}

std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path folder_path = path.parent_path();
  if (folder_path.empty()) folder_path = ".";
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return reason(EISDIR);
  // A folder that may be written but not read is still written, by whole paths.
  const int folder = ::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::optional<std::string> failed = replace_at(folder < 0 ? AT_FDCWD : folder, folder_path, name, text, std::nullopt);
  if (folder >= 0) ::close(folder);
  return failed;
}

std::optional<std::string> replace_file_in_folder(int folder, const std::filesystem::path& folder_path,
                                                  const std::string& name, std::string_view text,
                                                  mode_t mode) {
  return replace_at(folder, folder_path, name, text, mode);
}

bool file_in_folder_holds(int folder, const std::string& name, std::string_view content) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uint64_t>(info.st_size) != content.size()) {
    return false;
  }
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text;
  const bool read = !read_descriptor_bytes(fd, text, content.size() + 1);
  ::close(fd);
  return read && text == content;
}

std::filesystem::path follow_links(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    const std::filesystem::file_status link = std::filesystem::symlink_status(target, ec);
    if (ec || link.type() != std::filesystem::file_type::symlink) break;
    std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

CleanupSignalsBlocked::CleanupSignalsBlocked() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int s : kSignals) sigaddset(&blocked, s);
  ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
}

CleanupSignalsBlocked::~CleanupSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

std::optional<std::size_t> register_temporary_file(const char* path) {
  static std::once_flag installed;
  std::call_once(installed, install_handlers);
  const std::size_t length = std::strlen(path);
  if (length >= kPathBytes) return std::nullopt;
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!slot_state[i].compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) continue;
    std::memcpy(slot_path[i], path, length + 1);
    slot_state[i].store(2, std::memory_order_release);
    return i;
  }
  return std::nullopt;
}

void release_temporary_file(std::optional<std::size_t> slot) {
  if (slot && *slot < kSlots) slot_state[*slot].store(0, std::memory_order_release);
}

}  // namespace dulko
