// The JSON report: {"files": [{"file_path", "violations": [...]}, ...]}.
#include "cli/report_json.hpp"

#include <nlohmann/json.hpp>

#include "cli/report_common.hpp"

namespace dulko {

namespace {

// `text` as a member of the list under "files": every line moved in by two levels.
void append_nested(std::string& out, const std::string& text) {
  out += "    ";
  for (const char c : text) {
    out += c;
    if (c == '\n') out += "    ";
  }
}

}  // namespace

std::string render_json_report(std::span<const FileResult> files) {
  if (files.empty()) {
    nlohmann::ordered_json log;
    log["files"] = nlohmann::ordered_json::array();
    return report_json_text(log);
  }
  // Each file's entry is written out as soon as it is built: the tree of a long run's
  // findings would take many times the report's own size.
  std::string out = "{\n  \"files\": [\n";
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
    append_nested(out, report_json_text(entry));
    out += i + 1 < files.size() ? ",\n" : "\n";
  }
  out += "  ]\n}";
  return out;
}

}  // namespace dulko
