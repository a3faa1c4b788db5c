// Findings as one line each ("line:column rule message"), so a test compares whole lists.
#pragma once

#include <string>
#include <vector>

#include "analysis/design/lint_finding.hpp"

namespace dulko::testing {

inline std::vector<std::string> render_findings(const LintFindings& findings) {
  std::vector<std::string> out;
  for (const LintFinding& f : findings) {
    out.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) + " " + std::string(f.rule) + " " +
                  f.message);
  }
  return out;
}

}  // namespace dulko::testing
