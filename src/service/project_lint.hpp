// The lint layer over a batch of inputs under one configuration, as a command-line run
// asks for it: the analysis facility over every input (on a thread of its own from the
// start of the run, on one beside the per-file lints, or in place after them), and the
// per-file lints' and the analysis's findings attached to the results of their files,
// each under its file's rule section, with what the run tells of them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "config/config.hpp"
#include "document/document.hpp"
#include "lint/analysis_seam.hpp"
#include "lint/file_libraries.hpp"
#include "service/diagnostic.hpp"
#include "util/text_hash.hpp"

namespace dulko {

/// The per-file lints' result for one file.
struct PerFile {
  /// The input's path and why it counts as a test bench; none for other files.
  std::optional<std::pair<std::string, std::string_view>> kind;
  /// Each finding with the path its lint named.
  std::vector<std::pair<std::string, RunFinding>> found;
};

/// The analysis facility's findings over a batch, or why its project could not be set up.
using ProjectAnalysisResult = std::variant<AnalysisFindings, std::string>;

/// Whether every file of the library map `table` is among `inputs`: the cross-file lints
/// then see the whole design.
bool library_map_covered(const FileLibraries& table, const std::vector<std::filesystem::path>& inputs);

/// The analysis input of the file at `path` (with `text` in place of its content, if
/// given) that `document` holds: its tree is lent when it is a plain parse of the text,
/// so the analysis does not parse it again. `document` must outlive the analysis.
AnalysisInput analysis_input_of(std::filesystem::path path, std::optional<std::string> text, const Document& document);

/// The analysis of a batch on a thread of its own. It takes large pages for the heaps it
/// will fill, since a thread's own heaps get small ones unless asked.
class ProjectAnalysis {
 public:
  /// Reads and parses `paths` itself (on the pool), keeping each document for the per-file lints, then
  /// analyses them under `lint_config`.
  static ProjectAnalysis read_and_analyse(std::vector<std::filesystem::path> paths,
                                          std::shared_ptr<const Config> lint_config);
  /// Analyses `inputs`, whose trees and texts belong to documents that outlive it, under
  /// `lint_config`, which outlives it too.
  static ProjectAnalysis analyse(std::vector<AnalysisInput> inputs, const Config& lint_config);
  /// Analyses `inputs` under `lint_config` on the calling thread.
  static ProjectAnalysisResult analyse_in_place(std::span<const AnalysisInput> inputs, const Config& lint_config);
  /// Waits until every input is parsed.
  void wait_until_parsed() const;
  /// After `wait_until_parsed`, the document of input `index` as `read_and_analyse`
  /// parsed it, if any.
  const Document* document(std::size_t index) const;
  /// Waits for the findings; once only.
  ProjectAnalysisResult take();

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::shared_future<void> parsed_;
  std::future<ProjectAnalysisResult> findings_;
};

/// What the analysis of a batch tells the run once its findings are attached.
struct ProjectAnalysisSummary {
  /// Why the analysis could not run; none when it ran.
  std::optional<std::string> error;
  /// The lint rules enabled in the rtl or the testbench section that ran: the facility's
  /// only when it ran, those needing a library map only with one.
  std::size_t rules_checked = 0;
  bool library_map_found = false;
  /// Without a library map: the lint rules that did not run for want of one, of how many,
  /// and how many findings of theirs were held back.
  std::size_t rules_needing_map = 0;
  std::size_t rule_total = 0;
  std::size_t held_back = 0;
  /// The facility's set-up warnings and the inputs it could not analyse.
  std::vector<std::string> warnings;
  std::vector<std::string> unanalysed;
};

/// The lint findings of a batch added to its results: each goes to the first result whose
/// name denotes its file (the one result of standard input), under the rule section of its
/// file (testbench for a test bench, else rtl).
class ProjectLintFindings {
 public:
  ProjectLintFindings(const Config& lint_config, std::vector<FileResult>& results, bool from_stdin);

  /// Adds the per-file lints' findings and notes the test benches.
  void add_file_lints(std::vector<PerFile>& files);
  /// The test benches met so far, by path, with why each counts as one.
  const std::map<std::filesystem::path, std::string_view>& testbenches() const { return testbenches_; }
  /// Adds the analysis's findings less those the sections disable, holds back without a
  /// library map those of rules that need one, and orders each result's findings by
  /// position. An analysis that did not run adds nothing and orders nothing.
  ProjectAnalysisSummary add_analysis(ProjectAnalysisResult analysed);

 private:
  std::optional<std::size_t> result_of(std::string_view path);

  const Config& lint_config_;
  std::vector<FileResult>& results_;
  bool from_stdin_;
  std::map<std::filesystem::path, std::size_t> first_result_;
  // Findings name few files, each many times, and a path comparison splits both paths,
  // so each text is looked up as a path once.
  TextMap<std::optional<std::size_t>> result_by_text_;
  std::map<std::filesystem::path, std::string_view> testbenches_;
};

}  // namespace dulko
