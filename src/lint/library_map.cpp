// The library map as the lint layer reads it: the search upwards for "libmap.toml", and the
// listing of the files it names. Reading the map itself is the analysis library's.
#include "lint/library_map.hpp"

#include "config/path_text.hpp"
#include "semantic/facility.hpp"
#include "util/ascii_case.hpp"
#include "util/file_access.hpp"

#include <system_error>

namespace dulko {

namespace {

bool is_regular_path(const std::filesystem::path& path) {
  std::error_code ec;
  // The overload with an error code makes a path that cannot be examined count as no regular file
  // instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::optional<std::filesystem::path> find_library_map(const std::filesystem::path& directory) {
  std::filesystem::path dir = directory;
  while (true) {
    std::filesystem::path candidate = dir / "libmap.toml";
    if (is_regular_path(candidate)) return candidate;
    // Tested after the candidate, so the last directory is searched too. From `/x/y` the search
    // tries `/x/y`, `/x` and `/`. A relative `a/b` goes through `a` to the empty path, which is
    // the current directory, and does not climb above it.
    if (dir.empty() || !dir.has_relative_path()) return std::nullopt;
    std::filesystem::path parent = dir.parent_path();
    if (parent == dir) return std::nullopt;
    dir = std::move(parent);
  }
}

std::optional<std::string> non_file_kind(const std::filesystem::path& path) {
  std::error_code ec;
  // The link itself is examined first, without following it. That separates a path where nothing
  // exists, which gives none, from a link whose target is missing, which is reported below.
  const auto link = std::filesystem::symlink_status(path, ec);
  if (ec || link.type() == std::filesystem::file_type::not_found) return std::nullopt;
  const auto status = std::filesystem::status(path, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return std::string("a link to nothing");
  switch (status.type()) {
    case std::filesystem::file_type::regular: return std::nullopt;
    case std::filesystem::file_type::directory: return std::string("a folder");
    case std::filesystem::file_type::fifo: return std::string("a named pipe");
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return std::string("a device");
    case std::filesystem::file_type::socket: return std::string("a socket");
    default: return std::string("not a regular file");
  }
}

// Each way the map can fail to load (not a regular file, unreadable, too large, not UTF-8, not a
// valid map) returns the same empty table, so callers cannot tell them from a map that names no
// files.
FileLibraries read_library_map_files_at(const std::filesystem::path& map_path) {
  FileLibraries files;
  if (!is_regular_path(map_path)) return files;
  std::string text;
  if (read_stream_file(map_path, text, kLargestSettingsBytes) || !is_well_formed_utf8(text)) return files;
  std::filesystem::path base = map_path.parent_path();
  semantic::Outcome<semantic::LibraryMap> map = semantic::read_library_map(text, base);
  if (!map) return files;
  for (const semantic::MapLibrary& library : map.value->libraries) {
    const std::string name = ascii_lower(library.name);
    for (const std::filesystem::path& file :
         semantic::list_library_files(library, semantic::discard_messages)) {
      std::error_code ec;
      std::filesystem::path key = std::filesystem::canonical(file, ec);
      // `canonical` fails for a file that does not exist; the path as listed then serves as the
      // key, so the entry is not lost.
      if (ec) key = file;
      // Different spellings of one file share its canonical key, so a file named by two libraries
      // collects both names, in the order of the map.
      files[key].push_back(name);
    }
  }
  return files;
}

FileLibraries read_library_map_files() { return read_library_map_files_at("libmap.toml"); }

}  // namespace dulko
