/*
 * Runs the platform lints once over a copy of all the inputs and repacks the result as
 * `AnalysisFindings`; an error text from that run is handed on in its place. The configuration has
 * one use here: it decides whether the recursion scan is part of the run.
 */
#include "lint/analysis_seam.hpp"

#include "config/per_file.hpp"
#include "config/rule_settings.hpp"
#include "lint/platform_lints.hpp"

namespace dulko {

namespace {

bool recursion_scan_wanted(const Config* lint_config) {
  if (lint_config == nullptr) return true;
  for (const std::string_view section : {"rtl", "testbench"}) {
    // One section that does not switch the rule off is enough: with rtl off and testbench on, the
    // second pass returns true.
    if (!rule_known_and_disabled(*config_for_section(*lint_config, section), "lint_760")) return true;
  }
  return false;
}

}  // namespace

std::variant<AnalysisFindings, std::string> collect_analysis_findings(std::span<const AnalysisInput> inputs,
                                                                      const Config* lint_config) {
  auto run = run_project_platform_lints(std::vector<AnalysisInput>(inputs.begin(), inputs.end()),
                                        recursion_scan_wanted(lint_config));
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
