// The per-file lint run: the register-name options read once per section, then each file
// read, parsed, classified and linted on the pool into its own slot; and what it reads
// besides, the design index and an analysis started early.
#include "run/lint_run.hpp"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <memory>

#include "config/per_file.hpp"
#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "run/fixed_file.hpp"
#include "document/document.hpp"
#include "service/document_service.hpp"
#include "lint/library_map.hpp"
#include "lint/testbench.hpp"

namespace dulko {
namespace {

PerFile lint_one_file(const LintInput& input, const Design& design, const TestbenchSettings& testbench,
                      const LintSection& rtl, const LintSection& bench, ParsedInput* kept_parse) {
  PerFile out;
  std::optional<Document> parsed;
  if (input.document == nullptr) {
    std::string text;
    if (input.text) {
      text = *input.text;
    } else if (read_file_bytes(input.path, text)) {
      return out;
    }
    parsed.emplace(build_document(std::move(text)));
  }
  const Document& document = input.document != nullptr ? *input.document : *parsed;
  const std::string path = path_to_text(input.path);
  const std::optional<std::string_view> reason = classify_testbench(document, input.path, testbench);
  out.found = lint_document(document, path, reason ? bench : rtl, design);
  if (reason) out.kind.emplace(path, *reason);
  if (kept_parse != nullptr) {
    kept_parse->root = plain_parse_tree(document);
    if (input.document != nullptr) {
      kept_parse->kept = input.document;
    } else if (!kept_parse->root.is_none()) {
      kept_parse->text = std::move(parsed->text);
      kept_parse->errors = std::move(parsed->parse_errors);
    }
  }
  return out;
}

}  // namespace

std::vector<std::filesystem::path> lint_configuration_files(const RunState& run) {
  if (run.args.lint_configuration.empty()) return {};
  std::vector<std::filesystem::path> files = run.config_files;
  files.insert(files.end(), run.args.lint_configuration.begin(), run.args.lint_configuration.end());
  return files;
}

std::variant<std::optional<Config>, std::string> load_lint_configuration(const RunState& run) {
  if (run.args.lint_configuration.empty()) return std::optional<Config>();
  auto loaded = load_config_files(lint_configuration_files(run));
  if (auto* error = std::get_if<ConfigError>(&loaded)) return path_to_text(error->path) + ": " + error->message;
  return std::optional<Config>(std::move(std::get<Config>(loaded)));
}

std::optional<ProjectAnalysis> start_early_analysis(const RunState& run) {
  // Without the style layer the index pass parses every input on the pool and keeps it,
  // and the analysis starts from those documents beside the per-file lints: parsing them
  // again on one thread would only lengthen the run.
  if (!run.layers.lint_selected || !run.layers.style_selected || run.args.use_stdin) return std::nullopt;
  auto loaded = load_lint_configuration(run);
  if (std::holds_alternative<std::string>(loaded)) return std::nullopt;
  std::optional<Config>& own = std::get<std::optional<Config>>(loaded);
  // The run's own configuration outlives the run's passes, so it is only lent.
  std::shared_ptr<const Config> lint_config =
      own ? std::make_shared<const Config>(std::move(*own)) : std::shared_ptr<const Config>(std::shared_ptr<void>(), &run.config);
  return ProjectAnalysis::read_and_analyse(run.inputs, std::move(lint_config));
}

Design lint_design_index(const RunState& run, std::optional<Design> indexed,
                         std::span<const std::optional<Document>> documents) {
  Design design;
  if (indexed) {
    design = std::move(*indexed);
  } else if (!run.args.use_stdin) {
    // Each document the check pass kept is read as it is, as the index pass reads its parts.
    for (std::size_t i = 0; i < run.inputs.size(); ++i) {
      if (i < documents.size() && documents[i]) {
        Design part;
        add_to_design_index(part, *documents[i]);
        merge_design_index(design, std::move(part));
      } else {
        merge_design_index(design, build_design_index(std::span(&run.inputs[i], 1)));
      }
    }
  }
  design.complete = !run.args.use_stdin && library_map_covered(read_library_map_files(), run.inputs);
  return design;
}

TestbenchContext testbench_context(const Config& lint_config, FileLibraries table) {
  return TestbenchContext{lint_config.testbench_files, lint_config.testbench_libraries, std::move(table)};
}

std::variant<std::vector<PerFile>, std::string> run_lint_layer(std::span<const LintInput> inputs,
                                                               std::span<const std::size_t> indices,
                                                               const Design& design, const Config& config,
                                                               const TestbenchContext& testbench,
                                                               std::vector<ParsedInput>* parsed) {
  auto rtl = lint_section(config, "rtl");
  if (auto* error = std::get_if<std::string>(&rtl)) return std::move(*error);
  auto bench = lint_section(config, "testbench");
  if (auto* error = std::get_if<std::string>(&bench)) return std::move(*error);
  const TestbenchSettings settings{testbench.files, testbench.libraries, &testbench.table};
  std::vector<PerFile> results(indices.size());
  if (parsed != nullptr) parsed->assign(indices.size(), ParsedInput{});
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, indices.size(), 1),
                    [&](const tbb::blocked_range<std::size_t>& range) {
                      for (std::size_t i = range.begin(); i != range.end(); ++i) {
                        results[i] = lint_one_file(inputs[indices[i]], design, settings,
                                                   std::get<LintSection>(rtl), std::get<LintSection>(bench),
                                                   parsed != nullptr ? &(*parsed)[i] : nullptr);
                      }
                    });
  return results;
}

}  // namespace dulko
