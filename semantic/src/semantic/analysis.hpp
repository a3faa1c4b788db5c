// The analysis of a project's sources: declarations in an arena, declarative regions,
// visibility and the diagnostics that need only those. Internal to the library; the
// public header hands the results out.
#pragma once

#include "semantic/facility.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace semantic::detail {

/// One source as the analysis sees it: the project's source under one of its libraries.
struct AnalysisSource {
  const Source* source = nullptr;
  std::string library;
};

struct AnalysisResult {
  std::vector<Diagnostic> diagnostics;
  AnalysisStatistics statistics;
  std::vector<SelfCallingSubprogram> self_calling;
};

/// Analyses `sources` as one project; every library named by a source exists.
AnalysisResult analyse_sources(const std::vector<AnalysisSource>& sources);

}  // namespace semantic::detail
