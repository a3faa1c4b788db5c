// The lint layer's own rules over a set of inputs: per file the per-file and cross-file
// lints under the file's rule section, as `RunFinding` records, and for a test bench why
// it counts as one. The lint pass of a run calls it for all inputs at once.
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
#include "service/diagnostic.hpp"
#include "lint/design_index.hpp"
#include "lint/file_libraries.hpp"

namespace dulko {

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

/// The lint run's result for one file.
struct PerFile {
  /// The input's path and why it counts as a test bench; none for other files.
  std::optional<std::pair<std::string, std::string_view>> kind;
  /// Each finding with the path its lint named.
  std::vector<std::pair<std::string, RunFinding>> found;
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

/// The results of the inputs at `indices`, in that order, or the error of a bad
/// register-name option. Files are linted in parallel; the results never depend on it.
/// With `parsed`, it receives each input's parse in the same order.
std::variant<std::vector<PerFile>, std::string> run_lint_layer(std::span<const LintInput> inputs,
                                                               std::span<const std::size_t> indices,
                                                               const Design& design, const Config& config,
                                                               const TestbenchContext& testbench,
                                                               std::vector<ParsedInput>* parsed = nullptr);

}  // namespace dulko
