// The analysis project of a run. The standard libraries live as files in a per-version
// cache directory so the analysis library reads them like any other source; a warm cache
// costs one metadata query per file and writes nothing.
#include "lint/analysis_project.hpp"

#include "config/path_text.hpp"
#include "lint/std_library_files.hpp"
#include "util/version.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace dulko {

namespace {

std::string os_error_text(int error) { return std::generic_category().message(error); }

// Writes `content` to `target` through a temporary file beside it, so a reader never sees
// a half-written file. Returns 0 or the errno of the failure.
int write_file_whole(const std::filesystem::path& target, std::string_view content) {
  std::string temporary = target.string() + ".tmpXXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return errno;
  int error = 0;
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fchmod(fd, 0644) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

std::string as_map_path(const std::filesystem::path& path) {
  return slashes_to_forward(path_to_text(path));
}

// A map has no way to write a literal '%' or wildcard character, so inputs whose names
// hold one are added to the project as they are instead of through the default map.
bool needs_literal_entry(const AnalysisInput& input) {
  return as_map_path(input.path).find_first_of("%*?[") != std::string::npos;
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

// Reads the user's library map as the set-up does; its error texts are the set-up's.
semantic::Outcome<semantic::LibraryMap> read_given_library_map(const std::filesystem::path& library_map) {
  semantic::Outcome<semantic::LibraryMap> outcome;
  std::error_code ec;
  const auto status = std::filesystem::status(library_map, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    const int error = ec ? ec.value() : std::filesystem::is_directory(status) ? EISDIR : EINVAL;
    outcome.error = path_to_text(library_map) + ": " + os_error_text(error);
    return outcome;
  }
  errno = 0;
  std::optional<std::string> read = read_whole_file(library_map);
  if (!read) {
    outcome.error = path_to_text(library_map) + ": " + os_error_text(errno ? errno : EIO);
    return outcome;
  }
  if (!is_well_formed_utf8(*read)) {
    outcome.error = path_to_text(library_map) + ": stream did not contain valid UTF-8";
    return outcome;
  }
  std::filesystem::path base = library_map.parent_path();
  if (base.empty()) base = ".";
  return semantic::read_library_map(*read, base);
}

}  // namespace

std::filesystem::path analysis_cache_directory() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME")) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME")) {
    base = std::filesystem::path(home) / ".cache";
  } else {
    std::error_code ec;
    base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
  }
  return base / "dulko" / ("vhdl_libraries-" + std::string(program_version));
}

std::optional<std::string> write_std_library_files(const std::filesystem::path& cache_dir) {
  for (const StdLibraryFile& file : std_library_files()) {
    const std::filesystem::path target = cache_dir / file.path;
    std::error_code ec;
    (void)std::filesystem::symlink_status(target, ec);
    if (!ec) continue;
    const std::filesystem::path parent = target.parent_path();
    std::filesystem::create_directories(parent, ec);
    if (ec) return path_to_text(parent) + ": " + ec.message();
    if (const int error = write_file_whole(target, file.content); error != 0) {
      return path_to_text(target) + ": " + os_error_text(error);
    }
  }
  return std::nullopt;
}

std::string toml_path_string(std::string_view path) {
  if (path.find('\'') == std::string_view::npos) return "'" + std::string(path) + "'";
  std::string out = "\"";
  for (const char c : path) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string standard_map_text(std::string_view cache_dir_text) {
  const std::string d(cache_dir_text);
  return "[libraries]\nstd.files = [" + toml_path_string(d + "/std/*.vhd") +
         "]\nstd.is_third_party = true\nieee.files = [" +
         toml_path_string(d + "/ieee2008/*.vhdl") + ", " +
         toml_path_string(d + "/synopsys/*.vhdl") + ", " +
         toml_path_string(d + "/vital2000/*.vhdl") + "]\nieee.is_third_party = true\n";
}

std::string default_map_text(const std::vector<AnalysisInput>& inputs) {
  std::string list;
  for (const AnalysisInput& input : inputs) {
    if (needs_literal_entry(input)) continue;
    if (!list.empty()) list += ", ";
    list += toml_path_string(as_map_path(input.path));
  }
  return "[libraries]\ndefaultlib.files = [" + list + "]\n";
}

AnalysisProjectOutcome setup_analysis_project(
    const std::vector<AnalysisInput>& inputs,
    const std::optional<std::filesystem::path>& library_map) {
  AnalysisProjectOutcome outcome;
  const std::filesystem::path cache_dir = analysis_cache_directory();
  if (std::optional<std::string> error = write_std_library_files(cache_dir)) {
    outcome.error = std::move(*error);
    return outcome;
  }
  semantic::Outcome<semantic::LibraryMap> standard =
      semantic::read_library_map(standard_map_text(as_map_path(cache_dir)), ".");
  if (!standard) {
    outcome.error = std::move(standard.error);
    return outcome;
  }
  semantic::Outcome<semantic::LibraryMap> second;
  if (library_map) {
    second = read_given_library_map(*library_map);
  } else {
    second = semantic::read_library_map(default_map_text(inputs), ".");
  }
  if (!second) {
    outcome.error = std::move(second.error);
    return outcome;
  }
  const semantic::LibraryMap merged =
      semantic::merge_library_maps(*standard.value, *second.value, semantic::discard_messages);
  outcome.project = AnalysisProject{semantic::create_project(merged, semantic::discard_messages),
                                    library_map.has_value()};
  if (!library_map) {
    for (const AnalysisInput& input : inputs) {
      if (!needs_literal_entry(input)) continue;
      const std::filesystem::path path = as_map_path(input.path);
      if (outcome.project->project.find_source(path) != nullptr) continue;
      if (std::optional<std::string> text = read_whole_file(input.path)) {
        outcome.project->project.replace_source(path, std::move(*text), "defaultlib");
      }
    }
  }
  return outcome;
}

std::optional<std::string> library_map_error_here() {
  const std::filesystem::path here = "libmap.toml";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(here, ec)) return std::nullopt;
  semantic::Outcome<semantic::LibraryMap> map = read_given_library_map(here);
  if (map) return std::nullopt;
  return std::move(map.error);
}

AnalysisProjectOutcome setup_analysis_project_here(const std::vector<AnalysisInput>& inputs) {
  const std::filesystem::path here = "libmap.toml";
  std::error_code ec;
  if (std::filesystem::is_regular_file(here, ec)) return setup_analysis_project(inputs, here);
  return setup_analysis_project(inputs, std::nullopt);
}

}  // namespace dulko
