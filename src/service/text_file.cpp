// The command line's names in front of the reasons of the file-access module.
#include "service/text_file.hpp"

#include <system_error>

#include "config/path_text.hpp"

namespace dulko {
namespace {

std::string failure(const std::filesystem::path& path, const std::string& reason) {
  return path_to_text(path) + ": " + reason;
}

}  // namespace

std::optional<std::string> write_text_file(const std::filesystem::path& path, std::string_view text) {
  if (auto error = write_file_directly(path, text)) return failure(path, *error);
  return std::nullopt;
}

std::optional<std::string> write_destination_file(const std::filesystem::path& path, std::string_view text) {
  // The link is followed by hand, so a link to a name that does not exist yet creates
  // that file and the link stays.
  const std::filesystem::path target = follow_links(path);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(target, ec);
  const auto type = status.type();
  if (ec || type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular ||
      type == std::filesystem::file_type::directory || type == std::filesystem::file_type::symlink) {
    if (auto error = replace_file(target, text)) return failure(path, *error);
    return std::nullopt;
  }
  if (auto error = write_file_directly(target, text)) return failure(path, *error);
  return std::nullopt;
}

FileText read_text_file(const std::filesystem::path& path, std::uint64_t limit) {
  std::string text;
  if (auto error = read_stream_file(path, text, limit)) return FileText{{}, failure(path, *error)};
  return FileText{std::move(text), std::nullopt};
}

}  // namespace dulko
