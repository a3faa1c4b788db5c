// File access through the C library, whose errno gives the reason for a failure.
#include "service/text_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#include "config/path_text.hpp"
#include "service/temp_files.hpp"
#include "util/file_bytes.hpp"

namespace dulko {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string failure(const std::filesystem::path& path, int error) {
  return path_to_text(path) + ": " + std::strerror(error);
}

// The reason part of an error text that names `path`.
std::string error_reason(const std::string& error, const std::filesystem::path& path) {
  const std::string prefix = path_to_text(path) + ": ";
  return error.starts_with(prefix) ? error.substr(prefix.size()) : error;
}

std::string failure(const std::filesystem::path& path, const std::string& reason) {
  return path_to_text(path) + ": " + reason;
}

}  // namespace

std::optional<std::string> write_text_file(const std::filesystem::path& path, std::string_view text) {
  errno = 0;
  FileHandle file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    return failure(path, errno);
  }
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
  std::optional<std::size_t> slot;
  // "x" opens exclusively, so a name another process holds is never overwritten.
  for (int attempt = 0; attempt < 16 && !file; ++attempt) {
    temporary = path;
    temporary += ".tmp-" + std::to_string(random());
    errno = 0;
    const CleanupSignalsBlocked blocked;
    file.reset(std::fopen(temporary.c_str(), "wbx"));
    if (!file && errno != EEXIST) {
      return failure(path, errno);
    }
    if (file) slot = register_temporary_file(temporary.c_str());
  }
  if (!file) {
    return failure(path, EEXIST);
  }
  const auto give_up = [&](int error) {
    file.reset();
    const CleanupSignalsBlocked blocked;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    release_temporary_file(slot);
    return failure(path, error != 0 ? error : EIO);
  };
  errno = 0;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) {
    return give_up(errno);
  }
  if (std::fflush(file.get()) != 0 || ::fsync(::fileno(file.get())) != 0) {
    return give_up(errno);
  }
  if (std::fclose(file.release()) != 0) {
    return give_up(errno);
  }
  errno = 0;
  const CleanupSignalsBlocked blocked;
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    return give_up(errno);
  }
  release_temporary_file(slot);
  return std::nullopt;
}

std::optional<std::string> write_destination_file(const std::filesystem::path& path, std::string_view text) {
  // The link is followed by hand, so a link to a name that does not exist yet creates
  // that file and the link stays.
  std::filesystem::path target = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    const std::filesystem::file_status link = std::filesystem::symlink_status(target, ec);
    if (ec || link.type() != std::filesystem::file_type::symlink) break;
    std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(target, ec);
  const auto type = status.type();
  if (ec || type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular ||
      type == std::filesystem::file_type::directory || type == std::filesystem::file_type::symlink) {
    if (auto error = replace_text_file(target, text)) return failure(path, error_reason(*error, target));
    return std::nullopt;
  }
  if (auto error = write_text_file(target, text)) return failure(path, error_reason(*error, target));
  return std::nullopt;
}

FileText read_text_file(const std::filesystem::path& path, std::uint64_t limit) {
  std::string text;
  if (auto error = read_stream_file(path, text, limit)) return FileText{{}, failure(path, *error)};
  return FileText{std::move(text), std::nullopt};
}

}  // namespace dulko
