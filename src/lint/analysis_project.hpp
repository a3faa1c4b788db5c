// Setting up the analysis project of a run: the standard libraries from the cache
// directory, and the project's own libraries from the library map or from the inputs.
#pragma once

#include "semantic/facility.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dulko {

/// One source handed to the analysis: the path as given, and an in-memory text that
/// replaces the file's content (an editor buffer), if any.
struct AnalysisInput {
  std::filesystem::path path;
  std::optional<std::string> text;
};

/// The analysis library's project and whether a library map gave its libraries.
struct AnalysisProject {
  semantic::Project project;
  bool library_map_used = false;
};

/// Either a project or the reason there is none.
struct AnalysisProjectOutcome {
  std::optional<AnalysisProject> project;
  std::string error;
};

/// The cache directory of the standard library sources:
/// $XDG_CACHE_HOME, else $HOME/.cache, else the temporary directory, then
/// "dulko/vhdl_libraries-<version>".
std::filesystem::path analysis_cache_directory();

/// Writes every built-in file that is missing below `cache_dir` (each through a temporary
/// file and a rename). Returns the error text of the first failure, or none.
std::optional<std::string> write_std_library_files(const std::filesystem::path& cache_dir);

/// A path as a TOML string that stands for it exactly.
std::string toml_path_string(std::string_view path);

/// The map text declaring std and ieee over the cached files below `cache_dir_text`.
std::string standard_map_text(std::string_view cache_dir_text);

/// The map text declaring every input as library "defaultlib".
std::string default_map_text(const std::vector<AnalysisInput>& inputs);

/// The project over the standard libraries and `library_map` (or the inputs as
/// "defaultlib" when none is given).
AnalysisProjectOutcome setup_analysis_project(const std::vector<AnalysisInput>& inputs,
                                              const std::optional<std::filesystem::path>& library_map);

/// Why the current directory's "libmap.toml" cannot be read, in the words of
/// `setup_analysis_project_here`; none when it reads or there is none.
std::optional<std::string> library_map_error_here();

/// `setup_analysis_project` with the current directory's "libmap.toml" when it is a
/// regular file, and with no library map otherwise.
AnalysisProjectOutcome setup_analysis_project_here(const std::vector<AnalysisInput>& inputs);

}  // namespace dulko
