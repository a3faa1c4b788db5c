// File access through the C library, whose errno gives the reason for a failure.
#include "kdr_cli/text_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#include "config/path_text.hpp"

namespace dulko {
namespace {

// Reads and writes whole files through C streams, which a `FileHandle` closes on early returns.
// Both writers instead release the handle and call fclose themselves, because buffered bytes may
// fail to reach the system only then, and this deleter discards that result. `write_text_file`
// truncates the file in place, while `replace_text_file` fills a temporary beside it and renames
// that over it. errno is zeroed beforehand, so that a failure which sets none is reported as EIO
// rather than with a stale reason.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string failure(const std::filesystem::path& path, int error) {
  return path_to_text(path) + ": " + std::strerror(error);
}

}  // namespace

std::optional<std::string> write_text_file(const std::filesystem::path& path, std::string_view text) {
  errno = 0;
  FileHandle file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    return failure(path, errno);
  }
  // An empty view may carry a null pointer, so fwrite is skipped; opening has already emptied the
  // file.
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) {
    return failure(path, errno != 0 ? errno : EIO);
  }
  if (std::fclose(file.release()) != 0) {
    return failure(path, errno != 0 ? errno : EIO);
  }
  return std::nullopt;
}

std::optional<std::string> replace_text_file(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path temporary;
  FileHandle file;
  std::random_device seed;
  std::mt19937_64 random(seed());
  // "x" opens exclusively, so a name another process holds is never overwritten.
  for (int attempt = 0; attempt < 16 && !file; ++attempt) {
    temporary = path;
    // Appending to the full path keeps the temporary in the same directory, as rename cannot cross
    // file systems.
    temporary += ".tmp-" + std::to_string(random());
    errno = 0;
    file.reset(std::fopen(temporary.c_str(), "wbx"));
    // Only a name clash is worth another random name; other errors would recur.
    if (!file && errno != EEXIST) {
      return failure(path, errno);
    }
  }
  if (!file) {
    return failure(path, EEXIST);
  }
  // The errno arrives by value, so closing and removing the temporary cannot change the reported
  // reason. After a release, the reset does nothing.
  const auto give_up = [&](int error) {
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return failure(path, error != 0 ? error : EIO);
  };
  errno = 0;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) {
    return give_up(errno);
  }
  if (std::fflush(file.get()) != 0) {
    return give_up(errno);
  }
  if (std::fclose(file.release()) != 0) {
    return give_up(errno);
  }
  errno = 0;
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    return give_up(errno);
  }
  return std::nullopt;
}

FileText read_text_file(const std::filesystem::path& path) {
  errno = 0;
  std::error_code ec;
  // Opening a directory for reading can succeed and fail only at the first read, so it is refused
  // here.
  if (std::filesystem::is_directory(path, ec)) {
    return FileText{{}, failure(path, EISDIR)};
  }
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    return FileText{{}, failure(path, errno)};
  }
  std::string text;
  char buffer[1 << 16];
  while (true) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    text.append(buffer, n);
    // A short count means end or error, and ferror tells which. A file of exactly 65536 bytes
    // takes a second read, which returns 0.
    if (n < sizeof buffer) {
      if (std::ferror(file.get()) != 0) {
        return FileText{{}, failure(path, errno != 0 ? errno : EIO)};
      }
      break;
    }
  }
  return FileText{std::move(text), std::nullopt};
}

}  // namespace dulko
