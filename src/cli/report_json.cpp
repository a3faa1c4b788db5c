// The JSON report: {"files": [{"file_path", "violations": [...]}, ...]}.
#include "cli/report_json.hpp"

#include <nlohmann/json.hpp>

#include "cli/report_common.hpp"

namespace dulko {

std::string render_json_report(std::span<const FileResult> files) {
  nlohmann::ordered_json file_list = nlohmann::ordered_json::array();
  std::vector<RunFinding> scratch;
  for (const FileResult& file : files) {
    nlohmann::ordered_json violations = nlohmann::ordered_json::array();
    for (const RunFinding* finding : sort_findings_by_rule(reported_findings(file, scratch))) {
      nlohmann::ordered_json entry;
      entry["rule"] = finding->rule;
      entry["linenumber"] = finding->line;
      entry["severity"] = severity_word(finding->severity);
      entry["solution"] = finding->message;
      violations.push_back(std::move(entry));
    }
    nlohmann::ordered_json entry;
    entry["file_path"] = report_path(file.name);
    entry["violations"] = std::move(violations);
    file_list.push_back(std::move(entry));
  }
  nlohmann::ordered_json log;
  log["files"] = std::move(file_list);
  return report_json_text(log);
}

}  // namespace dulko
