// The fixer's own checks before a file is replaced through the file-access module.
#include "run/fixed_file.hpp"

#include "config/path_text.hpp"
#include "util/os.hpp"

namespace dulko {
namespace {

std::string failure(const std::filesystem::path& path, const std::string& why) {
  return path_to_text(path) + ": " + why;
}

}  // namespace

std::optional<std::string> write_fixed_file(const std::filesystem::path& path, std::string_view text,
                                            bool backup) {
  std::string old_text;
  if (auto error = read_file_bytes(path, old_text)) return failure(path, *error);
  if (old_text == text) return std::nullopt;
  if (backup) {
    std::filesystem::path bak = path;
    bak += ".bak";
    // Through a temporary file too, so an interrupted run never leaves a cut backup.
    if (auto error = replace_file(bak, old_text)) return failure(bak, *error);
  }
  std::error_code ec;
  std::filesystem::path target = std::filesystem::canonical(path, ec);
  if (ec) target = path;
  {
    // The rename would replace a file its owner made read-only; refuse, as an editor does.
    struct stat info {};
    if (os::file_status(target, info) && !os::this_process_may_write(info)) {
      return failure(path, "the file is read-only for this user; not rewritten");
    }
  }
  if (auto error = replace_file(target, text)) return failure(path, *error);
  return std::nullopt;
}

}  // namespace dulko
