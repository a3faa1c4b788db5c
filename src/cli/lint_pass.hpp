// The lint pass of a command-line run: the lint configuration, the design index, the
// per-file lint run and the analysis facility's findings, all added to the results of
// the check pass so waivers, reports and the exit code treat them like style findings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service/diagnostic.hpp"
#include "document/document.hpp"
#include "run/run_state.hpp"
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

/// Runs the lint layer when it is selected and adds its findings to `results`.
/// `indexed` is the design index of the index pass, if it ran; `documents` the inputs'
/// documents that earlier passes kept (read in place of the files); `stdin_text` the text
/// read from standard input. Gives the exit code when the run must end.
std::optional<std::uint8_t> run_lint_pass(const RunState& run, std::optional<Design> indexed,
                                          const std::vector<std::optional<Document>>& documents,
                                          const std::string& stdin_text, std::vector<FileResult>& results,
                                          LintPassSummary& summary);

}  // namespace dulko
