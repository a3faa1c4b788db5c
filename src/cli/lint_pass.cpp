// The lint pass: the analysis taken from its early start or asked of the service beside
// or after the per-file lints, the per-file lints on worker processes or the pool, and
// the lint layer's notices.
#include "cli/lint_pass.hpp"

#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <iostream>
#include <numeric>

#include "config/path_text.hpp"
#include "lint/library_map.hpp"
#include "run/lint_run.hpp"
#include "service/document_service.hpp"
#include "workers/dispatch.hpp"

namespace dulko {
namespace {

void print_error(std::string_view text) { std::cerr << "ERROR: " << text << '\n' << std::flush; }

void print_analysis_notices(const RunState& run, const ProjectAnalysisSummary& summary, std::size_t input_count) {
  for (const std::string& warning : summary.warnings) std::cerr << "WARNING: " << warning << '\n';
  if (!summary.library_map_found) {
    const std::optional<std::string> misfit = non_file_kind("libmap.toml");
    std::cerr << "WARNING: " << (misfit ? "libmap.toml is " + *misfit + ", not a file" : "no libmap.toml found") << ", so "
              << summary.rules_needing_map << " of " << summary.rule_total << " lint rules did not run";
    if (summary.held_back != 0) std::cerr << ", and " << summary.held_back << " finding(s) of theirs were held back";
    std::cerr << ". They need to know which library each file is in; see README.md, section \"Lint layer\"\n";
  }
  if (!summary.unanalysed.empty()) {
    std::cerr << "\tWARNING: " << summary.unanalysed.size() << " of " << input_count
              << " file(s) could not be analysed by the lint layer"
              << (run.args.debug ? ":" : "; run --debug to list them") << '\n';
    if (run.args.debug) {
      for (const std::string& file : summary.unanalysed) std::cerr << "\tDEBUG:   " << file << '\n';
    }
  }
}

// Whether the analysis may run beside the per-file lints: the pool has threads to spare,
// and the lints will run, so no broken option ends the run while the analysis works.
bool can_lint_beside_analysis(const Config& lint_config) {
  return tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism) >= 2 &&
         lint_sections_read(lint_config);
}

}  // namespace

std::optional<std::uint8_t> run_lint_pass(const RunState& run, std::optional<Design> indexed,
                                          const std::vector<std::optional<Document>>& documents,
                                          const std::string& stdin_text, std::vector<FileResult>& results,
                                          ProjectAnalysisSummary& summary, ProjectAnalysis* early) {
  auto loaded = load_lint_configuration(run);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    print_error(*error);
    return 1;
  }
  if (!run.layers.lint_selected) return std::nullopt;
  const std::optional<Config>& own_config = std::get<std::optional<Config>>(loaded);
  const Config& lint_config = own_config ? *own_config : run.config;
  const Args& args = run.args;

  // An analysis under way parses the files for the lint run too, so the lint run waits
  // for that and then runs beside the rest of the analysis.
  if (early != nullptr) early->wait_until_parsed();
  std::vector<LintInput> inputs;
  if (args.use_stdin) {
    const Document* kept = !documents.empty() && documents[0] ? &*documents[0] : nullptr;
    inputs.push_back(LintInput{args.stdin_filename.value_or("stdin.vhd"), stdin_text, kept});
  } else {
    inputs.reserve(run.inputs.size());
    for (std::size_t i = 0; i < run.inputs.size(); ++i) {
      const Document* kept = i < documents.size() && documents[i] ? &*documents[i] : nullptr;
      if (kept == nullptr && early != nullptr) kept = early->document(i);
      inputs.push_back(LintInput{run.inputs[i], std::nullopt, kept});
    }
  }

  // With every input's document kept and threads to spare, the analysis, which reads the
  // same trees, runs on a thread of its own beside the per-file lints.
  std::optional<ProjectAnalysis> beside;
  if (early == nullptr && !inputs.empty() && can_lint_beside_analysis(lint_config) &&
      std::all_of(inputs.begin(), inputs.end(), [](const LintInput& input) { return input.document != nullptr; })) {
    std::vector<AnalysisInput> analysis_inputs;
    analysis_inputs.reserve(inputs.size());
    for (const LintInput& input : inputs) {
      analysis_inputs.push_back(analysis_input_of(input.path, input.text, *input.document));
    }
    beside.emplace(ProjectAnalysis::analyse(std::move(analysis_inputs), lint_config));
  }

  const Design design = lint_design_index(run, std::move(indexed), documents);

  const TestbenchContext testbench = testbench_context(
      lint_config, lint_config.testbench_libraries.empty() ? FileLibraries{} : read_library_map_files());

  std::variant<std::vector<PerFile>, std::string> linted;
  // The trees of the inputs linted here go on to the analysis, which parses only the rest.
  std::vector<ParsedInput> parsed;
  if (auto from_workers = workers::lint_on_workers(run, lint_config, design, testbench.table)) {
    linted = std::move(*from_workers);
    parsed.resize(early != nullptr || beside ? 0 : inputs.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      if (inputs[i].document == nullptr) continue;
      parsed[i].root = plain_parse_tree(*inputs[i].document);
      parsed[i].kept = inputs[i].document;
    }
  } else {
    std::vector<std::size_t> indices(inputs.size());
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    linted = run_lint_layer(inputs, indices, design, lint_config, testbench,
                            early != nullptr || beside ? nullptr : &parsed);
  }
  if (auto* error = std::get_if<std::string>(&linted)) {
    print_error(*error);
    return 1;
  }

  ProjectLintFindings found(lint_config, results, args.use_stdin);
  found.add_file_lints(std::get<std::vector<PerFile>>(linted));
  const auto& benches = found.testbenches();
  if (args.debug && !benches.empty()) {
    std::cerr << "DEBUG: " << benches.size() << " file(s) treated as testbench:\n";
    for (const auto& [path, reason] : benches) std::cerr << "\tDEBUG:   " << path_to_text(path) << " (" << reason << ")\n";
  }

  const auto analyse_here = [&] {
    std::vector<AnalysisInput> analysis_inputs;
    analysis_inputs.reserve(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      AnalysisInput& input = analysis_inputs.emplace_back();
      input.path = std::move(inputs[i].path);
      input.text = std::move(inputs[i].text);
      if (i < parsed.size()) {
        input.root = std::move(parsed[i].root);
        input.parsed_text = parsed[i].parsed_text();
        input.parse_errors = parsed[i].parse_errors();
      }
    }
    return ProjectAnalysis::analyse_in_place(analysis_inputs, lint_config);
  };
  summary = found.add_analysis(early != nullptr ? early->take() : beside ? beside->take() : analyse_here());
  if (summary.error) {
    // The run reports what it has, then fails: a layer it was asked for was not checked.
    std::cerr << "WARNING: the lint layer did not run: " << *summary.error << '\n' << std::flush;
    return std::nullopt;
  }
  print_analysis_notices(run, summary, inputs.size());
  std::cerr << std::flush;
  return std::nullopt;
}

}  // namespace dulko
