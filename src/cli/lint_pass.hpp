// The lint pass of a command-line run: the lint configuration, the design index, the
// per-file lint run and the analysis facility's findings, all added to the results of
// the check pass so waivers, reports and the exit code treat them like style findings.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "service/diagnostic.hpp"
#include "document/document.hpp"
#include "run/run_state.hpp"
#include "lint/analysis_seam.hpp"
#include "lint/design_index.hpp"

namespace dulko {

/// The lint configuration: the run's own, or with --lint_configuration the run's files
/// followed by those; an error text when they fail to load.
std::variant<std::optional<Config>, std::string> load_lint_configuration(const RunState& run);

/// What a lint pass that went on to the end tells the rest of the run.
struct LintPassSummary {
  /// The analysis facility could not run, so the selected layer was not checked whole.
  bool did_not_run = false;
  /// The lint rules that were enabled and actually ran.
  std::size_t rules_checked = 0;
};

/// The analysis facility's findings over a run's input files, made on a thread of its
/// own from the start of the style layer's passes, whose files then go to worker
/// processes and leave this process waiting. The thread reads and parses the files
/// itself (on the pool), so it needs nothing of those passes, and keeps the documents for the lint run,
/// which runs beside the rest of the analysis once they are parsed.
class EarlyAnalysis {
 public:
  /// Starts the analysis, or gives nothing when the lint or the style layer is not
  /// selected, the input is standard input or the lint configuration does not load (the
  /// lint pass then reports that as it does without this).
  static std::optional<EarlyAnalysis> start(const RunState& run);
  /// Waits until every input is parsed.
  void wait_until_parsed() const;
  /// Waits for the findings; once only.
  std::variant<AnalysisFindings, std::string> take();
  /// After `wait_until_parsed`, the document of input `index` as the analysis parsed it,
  /// if any.
  const Document* document(std::size_t index) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::shared_future<void> parsed_;
  std::future<std::variant<AnalysisFindings, std::string>> findings_;
};

/// Runs the lint layer when it is selected and adds its findings to `results`.
/// `indexed` is the design index of the index pass, if it ran; `documents` the inputs'
/// documents that earlier passes kept (read in place of the files); `stdin_text` the text
/// read from standard input; `early`, when given, the analysis already under way over
/// the same inputs. Gives the exit code when the run must end.
std::optional<std::uint8_t> run_lint_pass(const RunState& run, std::optional<Design> indexed,
                                          const std::vector<std::optional<Document>>& documents,
                                          const std::string& stdin_text, std::vector<FileResult>& results,
                                          LintPassSummary& summary, EarlyAnalysis* early = nullptr);

}  // namespace dulko
