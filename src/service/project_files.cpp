// A project made without a library map names only the documents it was set up for, so
// their buffers are taken out on close rather than read back from disk.
#include "service/project_files.hpp"

#include <algorithm>
#include <string>

#include "lint/platform_lints.hpp"

namespace dulko {
namespace {

bool is_standard(const semantic::Source& source) {
  return std::any_of(source.libraries.begin(), source.libraries.end(),
                     [](const std::string& library) { return library == "std" || library == "ieee"; });
}

// The path under which the project holds the file at `path`, as the analysis run finds it.
std::filesystem::path held_path(const semantic::Project& project, const std::filesystem::path& path) {
  if (project.find_source(path) != nullptr) return path;
  // By path first: a source is parsed only when it is the one.
  const std::filesystem::path key = canonical_or_given(path);
  for (const std::filesystem::path& held : project.source_paths()) {
    if (canonical_or_given(held) != key) continue;
    const semantic::Source* source = project.find_source(held);
    if (source != nullptr && !is_standard(*source)) return held;
  }
  return key;
}

}  // namespace

void ProjectFiles::note_buffer(const semantic::Project& project, const std::filesystem::path& path,
                               bool map_names_files) {
  if (buffers_.contains(path)) return;
  buffers_.emplace(path, Buffer{held_path(project, path), map_names_files});
}

bool ProjectFiles::refresh(semantic::Project& project) { return !project.refresh_changed_files().empty(); }

void ProjectFiles::mark_changed(semantic::Project& project, const std::filesystem::path& path) {
  project.file_changed(held_path(project, path));
}

bool ProjectFiles::release_buffer(semantic::Project& project, const std::filesystem::path& path) {
  const auto found = buffers_.find(path);
  if (found == buffers_.end()) return false;
  const Buffer buffer = std::move(found->second);
  buffers_.erase(found);
  if (buffer.mapped) {
    project.restore_source(buffer.held);
  } else {
    project.drop_source(buffer.held);
  }
  return true;
}

}  // namespace dulko
