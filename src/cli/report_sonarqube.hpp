// The SonarQube generic-issue report file (--sonarqube): {"issues": [...]}, one issue
// per finding.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "service/diagnostic.hpp"

namespace dulko {

/// The issue object of one finding of the file named `file_name`.
nlohmann::ordered_json sonar_issue(std::string_view file_name, const RunFinding& finding);

/// The SonarQube report of a run's results (input order), without a final line feed.
std::string render_sonar_report(std::span<const FileResult> files);

}  // namespace dulko
