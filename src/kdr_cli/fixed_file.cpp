// POSIX calls throughout, because the replacement needs exclusive creation, fsync,
// fchmod and an atomic rename, and their errno is the reason users see.
#include "kdr_cli/fixed_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "config/path_text.hpp"
#include "kdr_cli/text_file.hpp"

namespace dulko {
namespace {

// Replaces a file's content so that its name leads to either the old text or the new, not to a
// half-written mix. `write_fixed_file` compares the bytes on disk with the new text, writes a
// backup if asked, then fills a temporary file from `create_temporary` through `write_all`. Flush,
// permissions, close and rename follow in that order, since the rename publishes whatever the
// temporary holds. Once the temporary exists, the first errno is kept, the remaining steps except
// the close are skipped and the temporary is unlinked.
std::string reason(int error) { return std::strerror(error); }

std::string failure(const std::filesystem::path& path, const std::string& why) {
  return path_to_text(path) + ": " + why;
}

// Writes all of `text`, retrying interrupted and partial writes; 0 or errno.
int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A partial write only shortens the view: if 4 of 10 bytes went out, the next call gets the
    // last 6.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Creates a fresh ".tmpXXXXXX" file in `dir`; its descriptor, or -1 with `error` set.
int create_temporary(const std::filesystem::path& dir, std::filesystem::path& made, std::string& error) {
  static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937_64 random(seed());
  // The array's size counts the terminating NUL: 63 bytes give a highest index of 61, the last
  // digit.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(alphabet) - 2);
  for (int attempt = 0; attempt < 65536; ++attempt) {
    std::string name = ".tmp";
    for (int i = 0; i < 6; ++i) name += alphabet[pick(random)];
    made = dir / name;
    // O_EXCL refuses a name that exists, even as a link, and mode 0600 keeps the new text private
    // until the target's permissions are copied.
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = reason(errno);
      return -1;
    }
  }
  error = "too many temporary files exist";
  return -1;
}

}  // namespace

std::optional<std::string> read_file_bytes(const std::filesystem::path& path, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return reason(errno);
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved before the close, which may set errno itself.
      const int error = errno;
      ::close(fd);
      text.clear();
      return reason(error);
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return std::nullopt;
}

std::optional<std::string> write_fixed_file(const std::filesystem::path& path, std::string_view text,
                                            bool backup) {
  std::string old_text;
  if (auto error = read_file_bytes(path, old_text)) return failure(path, *error);
  // Equal text ends here, so neither a backup nor a new modification time results.
  if (old_text == text) return std::nullopt;
  if (backup) {
    std::filesystem::path bak = path;
    bak += ".bak";
    if (auto error = write_text_file(bak, old_text)) return *error;
  }
  std::error_code ec;
  // Renaming onto a symbolic link would replace the link, so the file behind it becomes the
  // target; the backup still sits beside `path` as given.
  std::filesystem::path target = std::filesystem::canonical(path, ec);
  if (ec) target = path;
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  if (dir.is_relative()) {
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return failure(path, ec.message());
    dir = cwd / dir;
  }
  std::filesystem::path temporary;
  std::string why;
  const int fd = create_temporary(dir, temporary, why);
  if (fd < 0) return failure(path, why);
  int error = write_all(fd, text);
  // Flushed before the rename, so that a crash cannot leave the name on data that never reached
  // the disk.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error == 0) {
    struct stat info {};
    // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644.
    if (::stat(target.c_str(), &info) != 0 || ::fchmod(fd, info.st_mode & 07777) != 0) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failure(path, reason(error));
  }
  return std::nullopt;
}

}  // namespace dulko
