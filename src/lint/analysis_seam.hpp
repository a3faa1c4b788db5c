// SEAM: the bridge to the VHDL semantic-analysis facility (library map, analysis
// project, the findings of lint_001 to lint_502 and lint_760). The lint pass of a run
// takes everything it needs of that facility from here; the facility itself is not
// part of this build yet, so the answers below say so and carry no findings.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "analysis/design/lint_finding.hpp"
#include "lint/analysis_project.hpp"
#include "lint/library_map.hpp"

namespace dulko {

/// What one analysis of a run's inputs gives.
struct AnalysisFindings {
  /// False while this build has no analysis facility: nothing was analysed.
  bool available = false;
  /// Whether a library map was found; without one only the sensitivity-list rules keep
  /// their findings.
  bool library_map_found = false;
  /// Sorted by file, line, column and rule.
  LintFindings findings;
  /// Inputs the facility could not analyse, as given.
  std::vector<std::string> unanalysed;
};

/// The facility's findings over the inputs, or the reason its project could not be set up.
std::variant<AnalysisFindings, std::string> collect_analysis_findings(std::span<const AnalysisInput> inputs);

}  // namespace dulko
