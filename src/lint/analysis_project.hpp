// Setting up the analysis project of a run: the standard libraries from the cache
// directory, and the project's own libraries from the library map or from the inputs.
#pragma once

#include "semantic/facility.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dulko {

/// One source handed to the analysis: the path as given, and an in-memory text that
/// replaces the file's content (an editor buffer), if any.
struct AnalysisInput {
  AnalysisInput() = default;
  AnalysisInput(std::filesystem::path given, std::optional<std::string> buffer)
      : path(std::move(given)), text(std::move(buffer)) {}

  std::filesystem::path path;
  std::optional<std::string> text;
  /// The tree of the input when its caller parsed it already, as `semantic::ParsedText`
  /// holds one: of `text` when that is given, else of `parsed_text`, the file's text as the
  /// caller read it, which must outlive the analysis. None: the analysis parses the input.
  treelex::SyntaxNode root;
  std::string_view parsed_text;
  /// The errors of the parse that gave `root`; they too must outlive the analysis.
  std::span<const treelex::ParseError> parse_errors;
};

/// The analysis library's project and whether a library map gave its libraries.
struct AnalysisProject {
  semantic::Project project;
  bool library_map_used = false;
};

/// Either a project or the reason there is none, and what the set-up could not do without
/// failing (the cache not written, map files that could not be read), one text each.
struct AnalysisProjectOutcome {
  std::optional<AnalysisProject> project;
  std::string error;
  std::vector<std::string> warnings;
};

/// The cache directory of the standard library sources: $XDG_CACHE_HOME, else
/// $HOME/.cache, else the account's home directory's .cache (each only when absolute),
/// then "dulko/vhdl_libraries-<version>"; with no home at all, a folder "dulko-<uid>"
/// of the user's own in the temporary directory takes the place of the base.
std::filesystem::path analysis_cache_directory();

/// Makes every built-in file below `cache_dir` hold its built-in text: a file that differs
/// in any way (missing, other bytes, a link, a pipe, a folder) is written again through a
/// temporary file that is flushed to disk and renamed over it. The folders the program
/// makes are created with mode 0700; one that is a link or is owned by another user is
/// refused, and one of the user's own that others may write to is made the user's alone. Returns the error text of the first failure, or none.
std::optional<std::string> write_std_library_files(const std::filesystem::path& cache_dir);

/// The map declaring std and ieee over the built-in texts, held in memory under the paths
/// of their copies below `cache_dir`.
semantic::LibraryMap standard_library_map(const std::filesystem::path& cache_dir);

/// The standard libraries of `standard_library_map(cache_dir)` parsed and analysed once per
/// process and cache directory, shared by every project set up after.
std::shared_ptr<const semantic::Prelude> standard_prelude(const std::filesystem::path& cache_dir);

/// A path as a TOML string that stands for it exactly.
std::string toml_path_string(std::string_view path);

/// The map text declaring every input as library "defaultlib".
std::string default_map_text(const std::vector<AnalysisInput>& inputs);

/// The project over the standard libraries and `library_map` (or the inputs as
/// "defaultlib" when none is given).
AnalysisProjectOutcome setup_analysis_project(const std::vector<AnalysisInput>& inputs,
                                              const std::optional<std::filesystem::path>& library_map);

/// Adds `input` to a project set up without a library map the way the set-up adds its
/// inputs (the file's text, into "defaultlib"), when the project holds no source of that
/// file and the file reads: the project then holds what one set up for `input` would.
void add_unmapped_input(AnalysisProject& project, const AnalysisInput& input);

/// The libraries of `library_map` with the files each names now, one per line; none when
/// the map does not read. Two equal listings set up the same project's files.
std::optional<std::string> library_map_listing(const std::filesystem::path& library_map);

/// Why the current directory's "libmap.toml" cannot be read, in the words of
/// `setup_analysis_project_here`; none when it reads or there is none.
std::optional<std::string> library_map_error_here();

/// `setup_analysis_project` with the current directory's "libmap.toml" when it is a
/// regular file, and with no library map otherwise.
AnalysisProjectOutcome setup_analysis_project_here(const std::vector<AnalysisInput>& inputs);

}  // namespace dulko
