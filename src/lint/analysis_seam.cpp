#include "lint/analysis_seam.hpp"

#include "lint/platform_lints.hpp"

namespace dulko {

std::variant<AnalysisFindings, std::string> collect_analysis_findings(std::span<const AnalysisInput> inputs) {
  auto run = run_project_platform_lints(std::vector<AnalysisInput>(inputs.begin(), inputs.end()));
  if (auto* error = std::get_if<std::string>(&run)) return std::move(*error);
  PlatformLints& lints = std::get<PlatformLints>(run);
  AnalysisFindings out;
  out.available = true;
  out.library_map_found = lints.library_map_used;
  out.findings = std::move(lints.findings);
  out.unanalysed = std::move(lints.unanalysed_inputs);
  out.warnings = std::move(lints.warnings);
  return out;
}

}  // namespace dulko
