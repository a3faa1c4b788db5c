// The bridge from the lint pass of a run to the VHDL semantic-analysis library (library
// map, analysis project, the findings of lint_001 to lint_502 and lint_760).
#pragma once

#include <cstddef>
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

struct Config;

/// What one analysis of a run's inputs gives.
struct AnalysisFindings {
  /// True once the inputs were analysed.
  bool available = false;
  /// Whether a library map was found; without one only the sensitivity-list rules keep
  /// their findings.
  bool library_map_found = false;
  /// Sorted by file, line, column and rule.
  LintFindings findings;
  /// Inputs the facility could not analyse, as given.
  std::vector<std::string> unanalysed;
  /// What the set-up could not do without failing, one text each.
  std::vector<std::string> warnings;
};

/// The facility's findings over the inputs, or the reason its project could not be set up.
/// With `lint_config`, the scan for self-calling subprograms (lint_760) runs only when its
/// rtl or its testbench section enables that rule, since nothing else keeps its findings.
std::variant<AnalysisFindings, std::string> collect_analysis_findings(std::span<const AnalysisInput> inputs,
                                                                      const Config* lint_config = nullptr);

}  // namespace dulko
