// Which editor buffers stand in a language server's analysis project, so that closing a
// document gives its source back to the project's file following.
#pragma once

#include <filesystem>
#include <map>

#include "semantic/facility.hpp"

namespace dulko {

/// The documents whose buffers one project holds.
class ProjectFiles {
 public:
  /// Notes that the buffer of the document at `path` is about to stand in the project;
  /// `map_names_files` tells whether a library map gave the project.
  void note_buffer(const semantic::Project& project, const std::filesystem::path& path, bool map_names_files);

  /// Reads again every file of the map that changed on disk and holds no buffer; returns
  /// whether any did.
  bool refresh(semantic::Project& project);

  /// The file at `path` changed on disk: read it again now, whatever its time.
  void mark_changed(semantic::Project& project, const std::filesystem::path& path);

  /// The document at `path` was closed: its source goes back to the file's disk text, or
  /// leaves the project when the map does not name the file. Returns whether the project
  /// held a buffer for it.
  bool release_buffer(semantic::Project& project, const std::filesystem::path& path);

  /// How many buffers the project holds now.
  std::size_t buffer_count() const { return buffers_.size(); }

 private:
  struct Buffer {
    std::filesystem::path held;
    bool mapped = false;
  };
  /// By the document's path.
  std::map<std::filesystem::path, Buffer> buffers_;
};

}  // namespace dulko
