// The lint pass of a command-line run: which analysis it asks the service for and when,
// the design index, the per-file lints (on worker processes or the pool), and the
// notices of the lint layer; the findings join the results of the check pass so waivers,
// reports and the exit code treat them like style findings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/document.hpp"
#include "lint/design_index.hpp"
#include "run/run_state.hpp"
#include "service/diagnostic.hpp"
#include "service/project_lint.hpp"

namespace dulko {

/// The analysis of the run's inputs started from the start of the style layer's passes,
/// whose files then go to worker processes and leave this process waiting; it reads and
/// parses the files itself and keeps the documents for the lint run. Nothing when the lint
/// or the style layer is not selected, the input is standard input or the lint
/// configuration does not load (the lint pass then reports that as it does without this).
std::optional<ProjectAnalysis> start_early_analysis(const RunState& run);

/// Runs the lint layer when it is selected, adds its findings to `results` and tells in
/// `summary` whether the analysis ran (a run whose analysis did not fails, since a layer
/// it asked for was not checked whole) and how many lint rules ran.
/// `indexed` is the design index of the index pass, if it ran; `documents` the inputs'
/// documents that earlier passes kept (read in place of the files); `stdin_text` the text
/// read from standard input; `early`, when given, the analysis already under way over
/// the same inputs. Gives the exit code when the run must end.
std::optional<std::uint8_t> run_lint_pass(const RunState& run, std::optional<Design> indexed,
                                          const std::vector<std::optional<Document>>& documents,
                                          const std::string& stdin_text, std::vector<FileResult>& results,
                                          ProjectAnalysisSummary& summary, ProjectAnalysis* early = nullptr);

}  // namespace dulko
