#include "lint/analysis_seam.hpp"

#include "catalogue/lint_catalogue.hpp"
#include "lint/platform_lints.hpp"

namespace dulko {

std::size_t unchecked_analysis_rules() {
  std::size_t count = 0;
  for (const PlatformLintInfo& row : platform_lint_rules()) {
    bool checked = false;
    for (std::size_t i = 0; !checked && i <= static_cast<std::size_t>(semantic::Code::Related); ++i) {
      const auto candidate = static_cast<semantic::Code>(i);
      checked = semantic::code_name(candidate) == row.code_name && semantic::code_is_checked(candidate);
    }
    if (!checked) ++count;
  }
  return count;
}

std::variant<AnalysisFindings, std::string> collect_analysis_findings(std::span<const AnalysisInput> inputs) {
  auto run = run_project_platform_lints(std::vector<AnalysisInput>(inputs.begin(), inputs.end()));
  if (auto* error = std::get_if<std::string>(&run)) return std::move(*error);
  PlatformLints& lints = std::get<PlatformLints>(run);
  AnalysisFindings out;
  out.available = true;
  out.library_map_found = lints.library_map_used;
  out.findings = std::move(lints.findings);
  out.unanalysed = std::move(lints.unanalysed_inputs);
  out.unchecked_rules = unchecked_analysis_rules();
  out.warnings = std::move(lints.warnings);
  return out;
}

bool analysis_rule_is_checked(std::string_view code_name) {
  for (std::size_t i = 0; i <= static_cast<std::size_t>(semantic::Code::Related); ++i) {
    const auto candidate = static_cast<semantic::Code>(i);
    if (semantic::code_name(candidate) == code_name && semantic::code_is_checked(candidate)) return true;
  }
  return false;
}

}  // namespace dulko
