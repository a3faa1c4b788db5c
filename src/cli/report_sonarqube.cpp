// SonarQube issues: type from the lint certainty class, severity from fixability, the
// error rule and the layer, zero-based start column.
#include "cli/report_sonarqube.hpp"

#include <algorithm>

#include "cli/report_common.hpp"
#include "catalogue/lint_catalogue.hpp"

namespace dulko {
namespace {

std::string_view sonar_severity(const RunFinding& finding) {
  if (finding.fixable) {
    return "INFO";
  }
  if (!is_error_severity(finding.severity)) {
    return "MINOR";
  }
  if (finding.rule.starts_with("lint_")) {
    return "CRITICAL";
  }
  return "MAJOR";
}

}  // namespace

nlohmann::ordered_json sonar_issue(std::string_view file_name, const RunFinding& finding) {
  nlohmann::ordered_json range;
  // SonarQube refuses line 0, which only findings about a whole input carry.
  range["startLine"] = std::max<std::uint64_t>(finding.line, 1);
  if (finding.column > 0) {
    range["startColumn"] = finding.column - 1;
  }
  nlohmann::ordered_json location;
  location["message"] = finding.message;
  location["filePath"] = report_path(file_name);
  location["textRange"] = std::move(range);

  nlohmann::ordered_json issue;
  issue["engineId"] = "dulko";
  issue["ruleId"] = finding.rule;
  issue["type"] = lint_class(finding.rule) == LintClass::Definite ? "BUG" : "CODE_SMELL";
  issue["severity"] = sonar_severity(finding);
  issue["primaryLocation"] = std::move(location);
  return issue;
}

std::string render_sonar_report(std::span<const FileResult> files) {
  std::string out = "{\n  \"issues\": [";
  bool first = true;
  std::vector<RunFinding> scratch;
  for (const FileResult& file : files) {
    for (const RunFinding* finding : sort_findings_by_rule(reported_findings(file, scratch))) {
      append_json_list_item(out, sonar_issue(file.name, *finding), 4, first);
    }
  }
  out += first ? "]\n}" : "\n  ]\n}";
  return out;
}

}  // namespace dulko
