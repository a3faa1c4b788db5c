// The lint layer's own rules over a set of inputs: per file the per-file and cross-file
// lints under the file's rule section, as `RunFinding` records, and for a test bench why
// it counts as one; the lint configuration of a run, the design index its lint pass reads
// and the analysis it may start early. The lint pass of a run calls it for all inputs at
// once, as do the lint workers for their share.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "config/config.hpp"
#include "document/document.hpp"
#include "lint/design_index.hpp"
#include "lint/file_libraries.hpp"
#include "run/run_state.hpp"
#include "service/diagnostic.hpp"
#include "service/project_lint.hpp"

namespace dulko {

/// The files of the lint configuration given with --lint_configuration: the run's own
/// configuration files followed by those; empty without the option (the run's own
/// configuration then serves).
std::vector<std::filesystem::path> lint_configuration_files(const RunState& run);

/// The lint configuration: none when the run's own serves, else the files of
/// `lint_configuration_files` loaded; an error text when they fail to load.
std::variant<std::optional<Config>, std::string> load_lint_configuration(const RunState& run);

/// The analysis of the run's inputs started from the start of the style layer's passes,
/// whose files then go to worker processes and leave this process waiting; it reads and
/// parses the files itself and keeps the documents for the lint run. Nothing when the lint
/// or the style layer is not selected, the input is standard input or the lint
/// configuration does not load (the lint pass then reports that as it does without this).
std::optional<ProjectAnalysis> start_early_analysis(const RunState& run);

/// The design index the lint run reads: `indexed`, the index pass's, when it ran; else,
/// for files, one built from the `documents` that earlier passes kept and from the other
/// inputs' files, merged in input order. Complete when the library map's files are all
/// inputs, which standard input never is.
Design lint_design_index(const RunState& run, std::optional<Design> indexed,
                         std::span<const std::optional<Document>> documents);

/// One input of the lint run; without `text` the file is read from `path`.
struct LintInput {
  std::filesystem::path path;
  std::optional<std::string> text;
  /// The input already parsed by an earlier pass of the run, read in place of `path`.
  const Document* document = nullptr;
};

/// What the test-bench classification needs of the run.
struct TestbenchContext {
  std::vector<std::string> files;
  std::vector<std::string> libraries;
  FileLibraries table;
};

/// An input as the lint run parsed it, for the analysis to take rather than parse again:
/// its tree when `plain_parse_tree` gives one, and the text it was parsed from.
struct ParsedInput {
  treelex::SyntaxNode root;
  /// The text the run read and the errors of its parse; `kept` instead when the input
  /// came as a document.
  std::string text;
  std::vector<treelex::ParseError> errors;
  const Document* kept = nullptr;
  std::string_view parsed_text() const { return kept != nullptr ? std::string_view(kept->text) : text; }
  std::span<const treelex::ParseError> parse_errors() const {
    return kept != nullptr ? std::span<const treelex::ParseError>(kept->parse_errors) : errors;
  }
};

/// The test-bench settings of `lint_config` with the library map's `table`.
TestbenchContext testbench_context(const Config& lint_config, FileLibraries table);

/// The results of the inputs at `indices`, in that order, or the error of a bad
/// register-name option. Files are linted in parallel; the results never depend on it.
/// With `parsed`, it receives each input's parse in the same order.
std::variant<std::vector<PerFile>, std::string> run_lint_layer(std::span<const LintInput> inputs,
                                                               std::span<const std::size_t> indices,
                                                               const Design& design, const Config& config,
                                                               const TestbenchContext& testbench,
                                                               std::vector<ParsedInput>* parsed = nullptr);

}  // namespace dulko
