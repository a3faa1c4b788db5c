// The lint pass of a command-line run: which analysis it asks the service for and when,
// the per-file lints (on worker processes or the pool), and the notices of the lint
// layer; the findings join the results of the check pass so waivers,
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
