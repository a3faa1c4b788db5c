// Diagnostics are matched to inputs by canonical path, so an input named relatively or
// through a link still gets its findings, filed under the path the user gave.
#include "lint/platform_lints.hpp"

#include <algorithm>
#include <set>
#include <system_error>

#include "catalogue/lint_catalogue.hpp"
#include "config/path_text.hpp"

namespace dulko {

std::filesystem::path canonical_or_given(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::canonical(path, error);
  return error ? path : canonical;
}

std::map<std::filesystem::path, std::string> input_by_canonical_path(const std::vector<AnalysisInput>& inputs) {
  std::map<std::filesystem::path, std::string> out;
  for (const AnalysisInput& input : inputs) out.insert_or_assign(canonical_or_given(input.path), input.path.string());
  return out;
}

std::string_view analysis_error_code_name(semantic::Code code) { return semantic::code_name(code); }

std::string fold_related_items(const semantic::Diagnostic& diagnostic) {
  std::string message = diagnostic.message;
  if (diagnostic.related.empty()) return message;
  message += " (";
  bool first = true;
  for (const semantic::RelatedItem& item : diagnostic.related) {
    if (!first) message += ", ";
    first = false;
    message += item.message;
    message += " at line ";
    message += std::to_string(std::uint64_t{item.range.start.line} + 1);
  }
  message += ')';
  return message;
}

namespace {

// The project's source for an input: under the name as given, else a source that is the
// same file on disk (a map may name it through another spelling), else the canonical path.
std::filesystem::path held_source_path(const semantic::Project& project, const std::filesystem::path& given) {
  if (project.find_source(given) != nullptr) return given;
  const std::filesystem::path key = canonical_or_given(given);
  for (const semantic::Source* source : project.sources()) {
    if (canonical_or_given(source->path) == key) return source->path;
  }
  return key;
}

bool is_sensitivity_rule(std::string_view rule) {
  return rule == "lint_001" || rule == "lint_002" || rule == "lint_003";
}

}  // namespace

void sort_platform_findings(LintFindings& findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const LintFinding& a, const LintFinding& b) {
    if (a.file != b.file) {
      const int order = std::filesystem::path(a.file).compare(std::filesystem::path(b.file));
      if (order != 0) return order < 0;
    }
    if (a.line != b.line) return a.line < b.line;
    if (a.column != b.column) return a.column < b.column;
    return a.rule < b.rule;
  });
}

PlatformLints run_platform_lints(AnalysisProject& project, const std::vector<AnalysisInput>& inputs,
                                 RelatedItems related) {
  semantic::Project& facility = project.project;
  for (const AnalysisInput& input : inputs) {
    if (!input.text) continue;
    facility.replace_source(held_source_path(facility, input.path), *input.text, "work");
  }

  PlatformLints out;
  out.library_map_used = project.library_map_used;
  const auto inputs_by_key = input_by_canonical_path(inputs);

  // The project's sources by path as held and canonical, so that a source named through
  // another spelling of the same file counts as contained.
  std::set<std::filesystem::path> held;
  for (const semantic::Source* source : facility.sources()) {
    held.insert(source->path);
    held.insert(canonical_or_given(source->path));
  }
  for (const auto& [key, given] : inputs_by_key) {
    if (!held.contains(key) && !held.contains(std::filesystem::path(given))) out.unanalysed_inputs.push_back(given);
  }

  std::map<std::filesystem::path, std::filesystem::path> canonical_of;  // one system call per file
  const auto input_of = [&](const std::filesystem::path& file) {
    auto known = canonical_of.find(file);
    if (known == canonical_of.end()) known = canonical_of.emplace(file, canonical_or_given(file)).first;
    return inputs_by_key.find(known->second);
  };
  for (const semantic::Diagnostic& diagnostic : facility.analyse()) {
    const PlatformLintInfo* row = find_platform_lint_by_code(analysis_error_code_name(diagnostic.code));
    if (row == nullptr) continue;
    const auto input = input_of(diagnostic.range.file);
    if (input == inputs_by_key.end()) continue;
    LintFinding finding;
    finding.file = input->second;
    if (related == RelatedItems::InMessage) {
      finding.message = fold_related_items(diagnostic);
    } else {
      finding.message = diagnostic.message;
      for (const semantic::RelatedItem& item : diagnostic.related) {
        // An item in an input is filed under the input's path, as the finding is.
        const auto in_input = input_of(item.range.file);
        std::string file = in_input != inputs_by_key.end() ? in_input->second : path_to_text(item.range.file);
        finding.related.push_back(LintRelated{std::move(file), item.message,
                                              std::uint64_t{item.range.start.line} + 1,
                                              std::uint64_t{item.range.start.character} + 1});
      }
    }
    finding.rule = row->id;
    finding.line = std::uint64_t{diagnostic.range.start.line} + 1;
    finding.column = std::uint64_t{diagnostic.range.start.character} + 1;
    out.findings.push_back(std::move(finding));
  }
  sort_platform_findings(out.findings);
  return out;
}

LintFindings keep_platform_lints(PlatformLints lints) {
  if (lints.library_map_used) return std::move(lints.findings);
  LintFindings kept;
  for (LintFinding& finding : lints.findings) {
    if (is_sensitivity_rule(finding.rule)) kept.push_back(std::move(finding));
  }
  return kept;
}

std::variant<LintFindings, std::string> lint_buffer_on_platform(const std::filesystem::path& path, std::string text,
                                                                const std::optional<std::filesystem::path>& library_map) {
  std::vector<AnalysisInput> inputs{AnalysisInput{path, std::move(text)}};
  AnalysisProjectOutcome setup = setup_analysis_project(inputs, library_map);
  if (!setup.project) return std::move(setup.error);
  return keep_platform_lints(run_platform_lints(*setup.project, inputs));
}

LintFindings scan_platform_recursion(const AnalysisProject& project, const std::vector<AnalysisInput>& inputs) {
  const auto inputs_by_key = input_by_canonical_path(inputs);
  LintFindings findings;
  for (const semantic::SelfCallingSubprogram& subprogram : project.project.self_calling_subprograms()) {
    const auto input = inputs_by_key.find(canonical_or_given(subprogram.name_range.file));
    if (input == inputs_by_key.end()) continue;
    LintFinding finding;
    finding.file = input->second;
    finding.message = "Subprogram '" + subprogram.name +
                      "' calls itself. Recursion is legal VHDL and simulates, but no synthesis tool accepts it: the "
                      "hardware for a call is inlined, and a call that reaches itself has no bottom to inline from.";
    finding.rule = "lint_760";
    finding.line = std::uint64_t{subprogram.name_range.start.line} + 1;
    finding.column = std::uint64_t{subprogram.name_range.start.character} + 1;
    findings.push_back(std::move(finding));
  }
  sort_platform_findings(findings);
  return findings;
}

std::variant<PlatformLints, std::string> run_project_platform_lints(const std::vector<AnalysisInput>& inputs) {
  AnalysisProjectOutcome setup = setup_analysis_project_here(inputs);
  if (!setup.project) return std::move(setup.error);
  PlatformLints lints = run_platform_lints(*setup.project, inputs);
  LintFindings recursive = scan_platform_recursion(*setup.project, inputs);
  lints.findings.insert(lints.findings.end(), std::make_move_iterator(recursive.begin()),
                        std::make_move_iterator(recursive.end()));
  sort_platform_findings(lints.findings);
  return lints;
}

}  // namespace dulko
