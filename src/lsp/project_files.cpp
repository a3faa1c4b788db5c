// A closed document that the map names goes back to its disk text; one the map does not
// name keeps its place with an empty text, which holds no design unit, so what it
// declared is gone from the analysis of the other documents.
#include "lsp/project_files.hpp"

#include <algorithm>
#include <string>
#include <system_error>

#include "lint/platform_lints.hpp"
#include "util/file_access.hpp"

namespace dulko::lsp {
namespace {

std::filesystem::file_time_type modification_time(const std::filesystem::path& path, bool& exists) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  exists = !error;
  return error ? std::filesystem::file_time_type::min() : time;
}

bool is_standard(const semantic::Source& source) {
  return std::any_of(source.libraries.begin(), source.libraries.end(),
                     [](const std::string& library) { return library == "std" || library == "ieee"; });
}

// The path under which the project holds the file at `path`, as the analysis run finds it.
std::filesystem::path held_path(const semantic::Project& project, const std::filesystem::path& path) {
  if (project.find_source(path) != nullptr) return path;
  const std::filesystem::path key = canonical_or_given(path);
  for (const semantic::Source* source : project.sources()) {
    if (!is_standard(*source) && canonical_or_given(source->path) == key) return source->path;
  }
  return key;
}

}  // namespace

void ProjectFiles::record_disk_sources(const semantic::Project& project) {
  for (const semantic::Source* source : project.sources()) {
    if (is_standard(*source)) continue;
    bool exists = false;
    disk_[source->path] = modification_time(source->path, exists);
  }
}

void ProjectFiles::note_buffer(const semantic::Project& project, const std::filesystem::path& path,
                               bool map_names_files) {
  if (buffers_.contains(path)) return;
  Buffer buffer;
  buffer.held = held_path(project, path);
  buffer.named = map_names_files && disk_.contains(buffer.held);
  buffers_.emplace(path, std::move(buffer));
}

bool ProjectFiles::refresh(semantic::Project& project) {
  bool changed = false;
  for (auto& [path, recorded] : disk_) {
    const bool buffered = std::any_of(buffers_.begin(), buffers_.end(),
                                      [&](const auto& entry) { return entry.second.held == path; });
    if (buffered) continue;
    bool exists = false;
    const auto now = modification_time(path, exists);
    if (now == recorded) continue;
    std::string text;
    if (!exists || read_file_bytes(path, text)) text.clear();
    project.replace_source(path, std::move(text), "work");
    recorded = now;
    changed = true;
  }
  return changed;
}

void ProjectFiles::mark_changed(const std::filesystem::path& path) {
  for (auto& [held, recorded] : disk_) {
    if (held == path || held.lexically_normal() == path.lexically_normal()) {
      recorded = std::filesystem::file_time_type::max();
    }
  }
}

bool ProjectFiles::release_buffer(semantic::Project& project, const std::filesystem::path& path) {
  const auto found = buffers_.find(path);
  if (found == buffers_.end()) return false;
  const Buffer buffer = std::move(found->second);
  buffers_.erase(found);
  std::string text;
  if (buffer.named) {
    bool exists = false;
    const auto time = modification_time(buffer.held, exists);
    if (!exists || read_file_bytes(buffer.held, text)) text.clear();
    disk_[buffer.held] = time;
  }
  project.replace_source(buffer.held, std::move(text), "work");
  return true;
}

}  // namespace dulko::lsp
