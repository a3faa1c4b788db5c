// SEAM: until the analysis facility is built, no source is analysed, and the answer
// says exactly that. A library map that cannot be read is reported already, in the
// set-up's words, so a broken map never passes for a missing one.
#include "lint/analysis_seam.hpp"

namespace dulko {

std::variant<AnalysisFindings, std::string> collect_analysis_findings(std::span<const AnalysisInput>) {
  if (std::optional<std::string> error = library_map_error_here()) return std::move(*error);
  return AnalysisFindings{};
}

}  // namespace dulko
