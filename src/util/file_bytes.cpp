// POSIX reads, because the C++ streams throw from their buffer when a read fails (EIO from
// a /proc file) and give no reason, and a bound is needed for files that never end.
#include "util/file_bytes.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

}  // namespace dulko
