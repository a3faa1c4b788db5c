// The analysis project of a run. The standard libraries come from the program's own texts;
// a per-version cache directory keeps a copy of them on disk, checked on every set-up and
// written again when it differs.
#include "lint/analysis_project.hpp"

#include "config/path_text.hpp"
#include "lint/std_library_files.hpp"
#include "util/file_access.hpp"
#include "util/os.hpp"
#include "util/version.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

namespace dulko {

namespace {

std::string os_error_text(int error) { return std::generic_category().message(error); }

std::filesystem::path canonical_or_same(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::canonical(path, ec);
  return ec ? path : canonical;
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
  std::string text;
  if (read_file_bytes(path, text)) return std::nullopt;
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
  std::string text;
  if (std::optional<std::string> failed = read_stream_file(library_map, text, kLargestSettingsBytes)) {
    outcome.error = path_to_text(library_map) + ": " + *failed;
    return outcome;
  }
  const std::optional<std::string> read = std::move(text);
  if (!is_well_formed_utf8(*read)) {
    outcome.error = path_to_text(library_map) + ": stream did not contain valid UTF-8";
    return outcome;
  }
  std::filesystem::path base = library_map.parent_path();
  if (base.empty()) base = ".";
  return semantic::read_library_map(*read, base);
}

}  // namespace

namespace {

// A directory named by the environment counts only when absolute: a relative one would
// put the cache wherever the run happens to start.
std::optional<std::filesystem::path> absolute_directory_from(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}


// Where the cache lives: the folder the user's settings name (followed as it is, links
// included), and the folders below it that the program makes and checks itself.
struct CacheLocation {
  std::filesystem::path base;
  std::vector<std::string> own;
};

CacheLocation cache_location() {
  CacheLocation location;
  const std::string version_folder = "vhdl_libraries-" + std::string(program_version);
  if (auto xdg = absolute_directory_from("XDG_CACHE_HOME")) {
    location.base = std::move(*xdg);
  } else if (auto home = absolute_directory_from("HOME")) {
    location.base = *home / ".cache";
  } else if (auto account = os::account_home()) {
    location.base = *account / ".cache";
  } else {
    // A shared temporary folder: a folder of this user's own inside it, which nobody
    // else can have made first unnoticed, since its owner and mode are checked.
    std::error_code ec;
    location.base = std::filesystem::temp_directory_path(ec);
    if (ec || !location.base.is_absolute()) location.base = "/tmp";
    location.own.push_back("dulko-" + std::to_string(os::effective_user()));
  }
  location.own.push_back("dulko");
  location.own.push_back(version_folder);
  return location;
}

// Opens the folder `name` below `parent`, making it with mode 0700 when missing. It must be
// a real folder (not a link) of this user; one that others may write to is made the user's
// alone.
int open_own_folder(int parent, const std::string& name, const std::filesystem::path& path, std::string& error) {
  std::string refusal;
  const int fd = os::open_own_folder_at(parent, name, refusal);
  if (fd < 0) error = path_to_text(path) + ": " + refusal;
  return fd;
}

// Makes the folder the user's settings name, with mode 0700 for the parts that are missing.
std::optional<std::string> make_base_folder(const std::filesystem::path& base) {
  std::error_code ec;
  if (std::filesystem::is_directory(base, ec)) return std::nullopt;
  std::filesystem::path made;
  for (const std::filesystem::path& part : base) {
    made /= part;
    if (std::filesystem::is_directory(made, ec)) continue;
    if (const int failed = os::make_folder(made, 0700); failed != 0 && failed != EEXIST) {
      return path_to_text(made) + ": " + os_error_text(failed);
    }
  }
  if (!std::filesystem::is_directory(base, ec)) return path_to_text(base) + ": " + os_error_text(ENOTDIR);
  return std::nullopt;
}

// Writes `content` as `name` in the folder `dir` through a new temporary file renamed
// over whatever has that name (a link is replaced, never followed; a folder is removed
// first). The reason of a failure.
std::optional<std::string> replace_in_folder(int dir, const std::filesystem::path& dir_path, const std::string& name,
                                             std::string_view content) {
  if (os::entry_kind_at(dir, name) == os::EntryKind::Directory) {
    std::error_code ec;
    std::filesystem::remove_all(dir_path / name, ec);
    if (ec) return os_error_text(ec.value());
  }
  if (auto failed = replace_file_in_folder(dir, dir_path, name, content, 0644)) return failed;
  return std::nullopt;
}

struct FolderHandle {
  int fd = -1;
  FolderHandle() = default;
  explicit FolderHandle(int opened) : fd(opened) {}
  FolderHandle(FolderHandle&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  FolderHandle& operator=(FolderHandle&& other) noexcept {
    std::swap(fd, other.fd);
    return *this;
  }
  ~FolderHandle() { os::close_descriptor(fd); }
};

}  // namespace

std::filesystem::path analysis_cache_directory() {
  CacheLocation location = cache_location();
  std::filesystem::path path = location.base;
  for (const std::string& part : location.own) path /= part;
  return path;
}

std::optional<std::string> write_std_library_files(const std::filesystem::path& cache_dir) {
  // The folders that the user's settings name are taken as they are; from the first one
  // the program makes itself, every folder must be its own.
  const CacheLocation location = cache_location();
  std::filesystem::path base = location.base;
  std::vector<std::string> own = location.own;
  std::filesystem::path expected = base;
  for (const std::string& part : own) expected /= part;
  if (expected != cache_dir) {
    base = cache_dir.parent_path();
    own = {cache_dir.filename().string()};
  }
  if (auto error = make_base_folder(base)) return error;
  int failed = 0;
  FolderHandle folder(os::open_folder(base, failed));
  if (folder.fd < 0) return path_to_text(base) + ": " + os_error_text(failed);
  std::filesystem::path path = base;
  std::string error;
  for (const std::string& part : own) {
    path /= part;
    FolderHandle next(open_own_folder(folder.fd, part, path, error));
    if (next.fd < 0) return error;
    folder = std::move(next);
  }
  std::map<std::string, FolderHandle> subfolders;
  for (const StdLibraryFile& file : std_library_files()) {
    const std::filesystem::path relative(file.path);
    int dir = folder.fd;
    std::filesystem::path dir_path = cache_dir;
    if (relative.has_parent_path()) {
      const std::string sub = relative.parent_path().string();
      dir_path /= sub;
      auto found = subfolders.find(sub);
      if (found == subfolders.end()) {
        FolderHandle opened(open_own_folder(folder.fd, sub, dir_path, error));
        if (opened.fd < 0) return error;
        found = subfolders.emplace(sub, std::move(opened)).first;
      }
      dir = found->second.fd;
    }
    const std::string name = relative.filename().string();
    if (file_in_folder_holds(dir, name, file.content)) continue;
    if (const auto failed = replace_in_folder(dir, dir_path, name, file.content)) {
      return path_to_text(cache_dir / relative) + ": " + *failed;
    }
  }
  return std::nullopt;
}

semantic::LibraryMap standard_library_map(const std::filesystem::path& cache_dir) {
  // The analysis takes the built-in texts from memory, so a damaged cache cannot change
  // what it sees; the paths are the cached copies', for the positions it reports.
  const std::string d = as_map_path(cache_dir);
  semantic::MapLibrary ieee{"ieee", {}, {}, true, {}};
  semantic::MapLibrary std_library{"std", {}, {}, true, {}};
  const auto in_folder = [](std::string_view path, std::string_view folder, std::string_view extension) {
    return path.starts_with(folder) && path.find('/', folder.size()) == std::string_view::npos &&
           path.ends_with(extension);
  };
  for (const std::string_view folder : {"ieee2008/", "synopsys/", "vital2000/"}) {
    for (const StdLibraryFile& file : std_library_files()) {
      if (in_folder(file.path, folder, ".vhdl")) ieee.sources.push_back({d + "/" + std::string(file.path), file.content});
    }
  }
  for (const StdLibraryFile& file : std_library_files()) {
    if (in_folder(file.path, "std/", ".vhd")) std_library.sources.push_back({d + "/" + std::string(file.path), file.content});
  }
  const auto by_path = [](const semantic::MapSource& a, const semantic::MapSource& b) { return a.path < b.path; };
  std::stable_sort(ieee.sources.begin(), ieee.sources.end(), by_path);
  std::stable_sort(std_library.sources.begin(), std_library.sources.end(), by_path);
  semantic::LibraryMap map;
  map.libraries.push_back(std::move(ieee));
  map.libraries.push_back(std::move(std_library));
  return map;
}

std::shared_ptr<const semantic::Prelude> standard_prelude(const std::filesystem::path& cache_dir) {
  // Made on first use, once per cache folder (the folder names the sources in findings),
  // and kept for the rest of the process; a second caller waits for the first.
  static std::mutex lock;
  static std::map<std::filesystem::path, std::shared_ptr<const semantic::Prelude>> made;
  std::lock_guard guard(lock);
  std::shared_ptr<const semantic::Prelude>& prelude = made[cache_dir];
  if (!prelude) prelude = semantic::make_prelude(standard_library_map(cache_dir), semantic::discard_messages);
  return prelude;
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
  // The cache is a copy for people and other tools; the analysis does not depend on it.
  if (std::optional<std::string> error = write_std_library_files(cache_dir)) {
    outcome.warnings.push_back("the standard-library cache was not written: " + *error);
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
  // A map that declares std or ieee itself replaces the built-in library, so the shared
  // prelude holds only the libraries the map leaves alone.
  const bool own_standard = std::any_of(second.value->libraries.begin(), second.value->libraries.end(),
                                        [](const semantic::MapLibrary& library) {
                                          return library.name == "std" || library.name == "ieee";
                                        });
  // Only the files that could not be read are told: the other messages are about patterns
  // that match nothing, which a map may have on purpose.
  std::vector<std::string> unreadable;
  const semantic::MessageSink keep_unreadable = [&unreadable](std::string_view message) {
    if (message.starts_with("cannot read ")) unreadable.emplace_back(message.substr(12));
    if (message.starts_with("listing ")) unreadable.emplace_back(message.substr(8));
  };
  // The inputs the caller parsed already are not parsed again when their files still hold
  // the texts it read.
  std::vector<semantic::ParsedText> parsed;
  for (const AnalysisInput& input : inputs) {
    if (!input.root.is_none()) {
      parsed.push_back({input.text ? std::string_view(*input.text) : input.parsed_text, input.root, input.parse_errors});
    }
  }
  if (own_standard) {
    const semantic::LibraryMap merged =
        semantic::merge_library_maps(standard_library_map(cache_dir), *second.value, semantic::discard_messages);
    outcome.project =
        AnalysisProject{semantic::create_project(merged, keep_unreadable, nullptr, parsed), library_map.has_value()};
  } else {
    outcome.project = AnalysisProject{
        semantic::create_project(*second.value, keep_unreadable, standard_prelude(cache_dir), parsed),
        library_map.has_value()};
  }
  // An input that cannot be read is told by the run already, so only the others are.
  if (!unreadable.empty()) {
    std::set<std::filesystem::path> given;
    for (const AnalysisInput& input : inputs) given.insert(canonical_or_same(input.path));
    for (std::string& message : unreadable) {
      const std::size_t colon = message.rfind(": ");
      if (colon != std::string::npos && given.contains(canonical_or_same(message.substr(0, colon)))) continue;
      outcome.warnings.push_back(message.ends_with("left out") ? std::move(message)
                                                                : std::move(message) + "; left out of the analysis");
    }
  }
  if (!library_map) {
    for (const AnalysisInput& input : inputs) {
      if (!needs_literal_entry(input)) continue;
      const std::filesystem::path path = as_map_path(input.path);
      if (outcome.project->project.find_source(path) != nullptr) continue;
      if (std::optional<std::string> text = read_whole_file(input.path)) {
        const bool same = !input.root.is_none() && input.parse_errors.empty() &&
                          *text == (input.text ? std::string_view(*input.text) : input.parsed_text);
        outcome.project->project.replace_source(path, std::move(*text), "defaultlib",
                                                same ? input.root : treelex::SyntaxNode());
      }
    }
  }
  return outcome;
}

void add_unmapped_input(AnalysisProject& project, const AnalysisInput& input) {
  semantic::Project& facility = project.project;
  std::filesystem::path path;
  if (needs_literal_entry(input)) {
    path = as_map_path(input.path);
  } else {
    // The path the default map gives the input, as the set-up reads it.
    const semantic::Outcome<semantic::LibraryMap> map = semantic::read_library_map(default_map_text({input}), ".");
    if (!map || map.value->libraries.empty()) return;
    const std::vector<std::filesystem::path> files =
        semantic::list_library_files(map.value->libraries.front(), semantic::discard_messages);
    if (files.size() != 1) return;
    path = files.front();
  }
  if (facility.find_source(path) != nullptr) return;
  const std::filesystem::path key = canonical_or_same(input.path);
  for (const std::filesystem::path& held : facility.source_paths()) {
    if (canonical_or_same(held) == key) return;
  }
  std::optional<std::string> text = read_whole_file(path);
  if (!text) return;
  const bool same = !input.root.is_none() && input.parse_errors.empty() &&
                    *text == (input.text ? std::string_view(*input.text) : input.parsed_text);
  facility.replace_source(path, std::move(*text), "defaultlib", same ? input.root : treelex::SyntaxNode());
}

std::optional<std::string> library_map_listing(const std::filesystem::path& library_map) {
  const semantic::Outcome<semantic::LibraryMap> map = read_given_library_map(library_map);
  if (!map) return std::nullopt;
  std::string listing;
  for (const semantic::MapLibrary& library : map.value->libraries) {
    listing += library.name;
    listing += '\n';
    for (const std::filesystem::path& file : semantic::list_library_files(library, semantic::discard_messages)) {
      listing += path_to_text(file);
      listing += '\n';
    }
  }
  return listing;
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
