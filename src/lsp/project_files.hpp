// An analysis project that follows the files: a source read from disk is read again when
// its modification time changes or a watched-file notice names it, and an editor buffer
// gives way to the file's disk text when its document is closed.
#pragma once

#include <filesystem>
#include <map>

#include "semantic/facility.hpp"

namespace dulko::lsp {

/// Where the texts of one project's sources came from.
class ProjectFiles {
 public:
  /// Notes the modification times of the sources a library map named, as set up from
  /// disk; the standard libraries are the program's own and are not followed.
  void record_disk_sources(const semantic::Project& project);

  /// Notes that the buffer of the document at `path` is about to replace or join the
  /// project's sources; `map_names_files` tells whether a library map gave the project.
  void note_buffer(const semantic::Project& project, const std::filesystem::path& path, bool map_names_files);

  /// Reads again every source from disk whose modification time changed (a file that is
  /// gone leaves an empty text); returns whether any did.
  bool refresh(semantic::Project& project);

  /// Makes the next `refresh` read the source at `path` again, whatever its time.
  void mark_changed(const std::filesystem::path& path);

  /// The document at `path` was closed: the file's disk text replaces its buffer, or the
  /// buffer's text is emptied when the map does not name the file. Returns whether the
  /// project held a buffer for it.
  bool release_buffer(semantic::Project& project, const std::filesystem::path& path);

  /// How many buffers the project holds now.
  std::size_t buffer_count() const { return buffers_.size(); }

 private:
  struct Buffer {
    std::filesystem::path held;
    bool named = false;
  };
  /// By the path the project holds: the modification time of the text read.
  std::map<std::filesystem::path, std::filesystem::file_time_type> disk_;
  /// By the document's path.
  std::map<std::filesystem::path, Buffer> buffers_;
};

}  // namespace dulko::lsp
