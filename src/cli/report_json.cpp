// The JSON report: {"files": [{"file_path", "violations": [...]}, ...]}.
#include "cli/report_json.hpp"

#include <nlohmann/json.hpp>

#include "cli/report_common.hpp"

namespace dulko {

std::string render_json_report(std::span<const FileResult> files) {
  if (files.empty()) {
    nlohmann::ordered_json log;
    log["files"] = nlohmann::ordered_json::array();
    return report_json_text(log);
  }
  // Each finding's entry is written out as soon as it is built: the tree of a long run's
  // findings would take many times the report's own size.
  std::string out = "{\n  \"files\": [";
  bool first = true;
  std::vector<RunFinding> scratch;
  for (const FileResult& file : files) {
    out += first ? "\n" : ",\n";
    first = false;
    out += "    {\n      \"file_path\": ";
    out += report_json_text(nlohmann::ordered_json(report_path(file.name)));
    out += ",\n      \"violations\": [";
    bool first_finding = true;
    for (const RunFinding* finding : sort_findings_by_rule(reported_findings(file, scratch))) {
      nlohmann::ordered_json entry;
      entry["rule"] = finding->rule;
      entry["linenumber"] = finding->line;
      entry["severity"] = severity_word(finding->severity);
      entry["solution"] = finding->message;
      append_json_list_item(out, entry, 8, first_finding);
    }
    out += first_finding ? "]\n    }" : "\n      ]\n    }";
  }
  out += "\n  ]\n}";
  return out;
}

}  // namespace dulko
