// SEAM: until the analysis facility is built, no source is analysed and no library map
// is read, and the answers say exactly that.
#include "lint/analysis_seam.hpp"

namespace dulko {

std::variant<AnalysisFindings, std::string> collect_analysis_findings(std::span<const AnalysisInput>) {
  return AnalysisFindings{};
}

FileLibraries read_library_map_files() { return {}; }

}  // namespace dulko
