// POSIX calls throughout, because the replacement needs exclusive creation, fsync,
// fchmod and an atomic rename, and their errno is the reason users see.
#include "run/fixed_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "config/path_text.hpp"
#include "service/temp_files.hpp"
#include "service/text_file.hpp"

namespace dulko {
namespace {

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
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Creates a fresh ".tmpXXXXXX" file in `dir`; its descriptor, or -1 with `error` set.
int create_temporary(const std::filesystem::path& dir, std::filesystem::path& made, std::string& error) {
  static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937_64 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(alphabet) - 2);
  for (int attempt = 0; attempt < 65536; ++attempt) {
    std::string name = ".tmp";
    for (int i = 0; i < 6; ++i) name += alphabet[pick(random)];
    made = dir / name;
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

bool may_write_file(const struct stat& info, uid_t uid, gid_t gid, std::span<const gid_t> groups) {
  if (uid == 0) return true;
  if (info.st_uid == uid) return (info.st_mode & S_IWUSR) != 0;
  const bool in_group = info.st_gid == gid || std::find(groups.begin(), groups.end(), info.st_gid) != groups.end();
  if (in_group) return (info.st_mode & S_IWGRP) != 0;
  return (info.st_mode & S_IWOTH) != 0;
}

std::optional<std::string> write_fixed_file(const std::filesystem::path& path, std::string_view text,
                                            bool backup) {
  std::string old_text;
  if (auto error = read_file_bytes(path, old_text)) return failure(path, *error);
  if (old_text == text) return std::nullopt;
  if (backup) {
    std::filesystem::path bak = path;
    bak += ".bak";
    // Through a temporary file too, so an interrupted run never leaves a cut backup.
    if (auto error = replace_text_file(bak, old_text)) return *error;
  }
  std::error_code ec;
  std::filesystem::path target = std::filesystem::canonical(path, ec);
  if (ec) target = path;
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  if (dir.is_relative()) {
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return failure(path, ec.message());
    dir = cwd / dir;
  }
  {
    // The rename would replace a file its owner made read-only; refuse, as an editor does.
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
      std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
      const int count = groups.empty() ? 0 : ::getgroups(static_cast<int>(groups.size()), groups.data());
      groups.resize(static_cast<std::size_t>(std::max(count, 0)));
      if (!may_write_file(info, ::geteuid(), ::getegid(), groups)) {
        return failure(path, "the file is read-only for this user; not rewritten");
      }
    }
  }
  std::filesystem::path temporary;
  std::string why;
  std::optional<std::size_t> slot;
  int fd = -1;
  {
    const CleanupSignalsBlocked blocked;
    fd = create_temporary(dir, temporary, why);
    if (fd >= 0) slot = register_temporary_file(temporary.c_str());
  }
  if (fd < 0) return failure(path, why);
  int error = write_all(fd, text);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error == 0) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || ::fchmod(fd, info.st_mode & 07777) != 0) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  const CleanupSignalsBlocked blocked;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  release_temporary_file(slot);
  if (error != 0) return failure(path, reason(error));
  return std::nullopt;
}

}  // namespace dulko
