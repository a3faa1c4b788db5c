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
  // Each file's entry is written out as soon as it is built: the tree of a long run's
  // findings would take many times the report's own size.
  std::string out = "{\n  \"files\": [";
  bool first = true;
  std::vector<RunFinding> scratch;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const FileResult& file = files[i];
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
    append_json_list_item(out, entry, 4, first);
  }
  out += "\n  ]\n}";
  return out;
}

}  // namespace dulko
