// Putting fixed text back on disk: whole-file reads with the bare system reason, and
// the replacement of a file through a temporary file renamed over it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <optional>
#include <string>
#include <string_view>

#include "util/file_bytes.hpp"

namespace dulko {

/// Whether a process of effective user `uid`, group `gid` and supplementary `groups` may
/// write a file of metadata `info`, by its permission bits as access(W_OK) decides them.
bool may_write_file(const struct stat& info, uid_t uid, gid_t gid, std::span<const gid_t> groups);

/// Replaces the file at `path` with `text` when it differs: the text goes to a
/// ".tmp"-prefixed file in the target's directory, is flushed to disk, takes the
/// target's permissions and is renamed over it; with `backup` the old text is first
/// kept in `path` + ".bak". Gives "{path}: {reason}" on failure, leaving the file as it was.
std::optional<std::string> write_fixed_file(const std::filesystem::path& path, std::string_view text,
                                            bool backup);

}  // namespace dulko
