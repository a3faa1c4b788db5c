// The per-file lint run: the register-name options read once per section, then each file
// read, parsed, classified and linted on the pool into its own slot.
#include "kdr_cli/lint_run.hpp"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include "config/per_file.hpp"
#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "kdr_cli/fixed_file.hpp"
#include "lib/document.hpp"
#include "lint/cross_file_lints.hpp"
#include "lint/lint_driver.hpp"
#include "lint/testbench.hpp"

namespace dulko {
namespace {

/// One rule section ("rtl" or "testbench") as the per-file lints use it.
struct SectionSettings {
  ConfigRef config;
  // Read from `config` of the same section, so the two must not be mixed between sections.
  LintAffixOptions affixes;
};

// Gives the section, or the error text of its affix options, which `run_lint_layer` passes on as
// the result of the whole run.
std::variant<SectionSettings, std::string> section_settings(const Config& config, std::string_view name) {
  SectionSettings section{config_for_section(config, name), {}};
  auto affixes = read_lint_affixes(*section.config);
  if (auto* error = std::get_if<std::string>(&affixes)) return std::move(*error);
  section.affixes = std::move(std::get<LintAffixOptions>(affixes));
  return section;
}

void append(LintFindings& findings, LintFindings&& more) {
  findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Lints one input without touching shared state: the design and both sections are only read, so
// pool threads can run it side by side.
PerFile lint_one_file(const LintInput& input, const Design& design, const TestbenchSettings& testbench,
                      const SectionSettings& rtl, const SectionSettings& bench) {
  PerFile out;
  std::string text;
  // Text carried by the input takes precedence over the disk. It is copied because the input is
  // const and the document takes its text by move. A file that cannot be read gives an empty
  // `PerFile`.
  if (input.text) {
    text = *input.text;
  } else if (read_file_bytes(input.path, text)) {
    return out;
  }
  const Document document = build_document(std::move(text));
  const std::string path = path_to_text(input.path);
  // A file with syntax errors is linted as far as its tree goes; the style layer reports
  // the errors themselves.
  const std::optional<std::string_view> reason = classify_testbench(document, input.path, testbench);
  // Any reason from the classification selects the testbench section, which then decides the
  // affixes, the synchronizers and the rule settings of this file together.
  const SectionSettings& section = reason ? bench : rtl;
  LintFindings findings =
      run_lint_analyses(document, path, section.affixes, std::span<const std::string>(section.config->synchronizers));
  // These three checks also take `design`; their findings join the others before the filter below,
  // so rule settings apply to both kinds alike.
  append(findings, check_lint_730(document, path, design));
  append(findings, check_lint_750(document, path, design));
  append(findings, check_lint_751(document, path, design));
  out.found.reserve(findings.size());
  for (LintFinding& finding : findings) {
    // A finding of a disabled rule comes back empty and is dropped, so `found` may end up shorter
    // than the reserved size.
    if (auto result = finding_to_result(*section.config, std::move(finding))) out.found.push_back(std::move(*result));
  }
  // Files that were not classified as testbench get no entry in `kind`.
  if (reason) out.kind.emplace(path, *reason);
  return out;
}

}  // namespace

// Turns a finding into a pair of file name and diagnostic, or nothing when its rule is disabled.
// The finding's strings are moved out, so the caller must not use it afterwards.
std::optional<std::pair<std::string, Diagnostic>> finding_to_result(const Config& section, LintFinding&& finding) {
  const auto settings = resolve_rule_settings(section, finding.rule);
  if (settings && !settings->enabled) return std::nullopt;
  Diagnostic diagnostic;
  diagnostic.line = finding.line;
  diagnostic.column = finding.column;
  diagnostic.rule = std::string(finding.rule);
  // A rule without settings counts as enabled and as an error; only settings that exist with
  // `severity_error` false give "warning".
  diagnostic.severity = !settings || settings->severity_error ? "error" : "warning";
  diagnostic.message = std::move(finding.message);
  diagnostic.fixable = false;
  diagnostic.related.reserve(finding.related.size());
  for (LintRelated& related : finding.related) {
    diagnostic.related.push_back(Related{std::move(related.file), related.line, related.column,
                                         std::move(related.message)});
  }
  return std::make_pair(std::move(finding.file), std::move(diagnostic));
}

std::variant<std::vector<PerFile>, std::string> run_lint_layer(std::span<const LintInput> inputs,
                                                               std::span<const std::size_t> indices,
                                                               const Design& design, const Config& config,
                                                               const TestbenchContext& testbench) {
  // Both sections are resolved before any file is linted, so a bad option ends the run without
  // partial results; with errors in both, the "rtl" one is returned.
  auto rtl = section_settings(config, "rtl");
  if (auto* error = std::get_if<std::string>(&rtl)) return std::move(*error);
  auto bench = section_settings(config, "testbench");
  if (auto* error = std::get_if<std::string>(&bench)) return std::move(*error);
  const TestbenchSettings settings{testbench.files, testbench.libraries, &testbench.table};
  // Sized before the loop so that each task assigns its own element; the vector never grows while
  // threads write, and no lock is needed.
  std::vector<PerFile> results(indices.size());
  // A grain size of 1 lets the range split down to single files, so one slow file need not hold up
  // others.
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, indices.size(), 1),
                    [&](const tbb::blocked_range<std::size_t>& range) {
                      for (std::size_t i = range.begin(); i != range.end(); ++i) {
                        // Slots follow `indices`, not `inputs`: with indices {4, 7}, slot 0 holds
                        // input 4 and slot 1 holds input 7. Each index must be below
                        // `inputs.size()`.
                        results[i] = lint_one_file(inputs[indices[i]], design, settings,
                                                   std::get<SectionSettings>(rtl), std::get<SectionSettings>(bench));
                      }
                    });
  return results;
}

}  // namespace dulko
