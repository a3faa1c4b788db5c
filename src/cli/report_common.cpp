// Shared pieces of the report writers.
#include "cli/report_common.hpp"

#include <algorithm>
#include <filesystem>

#include "catalogue/kdr_defaults.hpp"
#include "rules/registry.hpp"
#include "catalogue/rule_class.hpp"

namespace dulko {

bool is_error_severity(std::string_view severity) {
  return severity != "warning";
}

std::string_view severity_word(std::string_view severity) {
  return is_error_severity(severity) ? "Error" : "Warning";
}

namespace {

std::vector<const RunFinding*> finding_refs(std::span<const RunFinding> findings) {
  std::vector<const RunFinding*> refs;
  refs.reserve(findings.size());
  for (const RunFinding& finding : findings) {
    refs.push_back(&finding);
  }
  return refs;
}

}  // namespace

std::vector<const RunFinding*> sort_findings_by_line(std::span<const RunFinding> findings) {
  auto refs = finding_refs(findings);
  std::stable_sort(refs.begin(), refs.end(), [](const RunFinding* a, const RunFinding* b) {
    if (a->line != b->line) {
      return a->line < b->line;
    }
    return a->rule < b->rule;
  });
  return refs;
}

std::vector<const RunFinding*> sort_findings_by_rule(std::span<const RunFinding> findings) {
  auto refs = finding_refs(findings);
  std::stable_sort(refs.begin(), refs.end(), [](const RunFinding* a, const RunFinding* b) {
    if (a->rule != b->rule) {
      return a->rule < b->rule;
    }
    return a->line < b->line;
  });
  return refs;
}

bool is_formatter_rule(std::string_view rule_id) {
  if (rule_id == "format") {
    return true;
  }
  if (find_rule_entry(rule_id) != nullptr) {
    return false;
  }
  return rule_id != "global" && builtin_default_rule(rule_id) != nullptr &&
         rule_class(rule_id) == RunBy::Formatter;
}

std::span<const RunFinding> reported_findings(const FileResult& file, std::vector<RunFinding>& scratch) {
  if (!file.error) {
    return file.violations;
  }
  scratch = file.violations;
  RunFinding failure;
  failure.rule = "source_file_001";
  failure.severity = "error";
  failure.message = *file.error;
  scratch.push_back(std::move(failure));
  return scratch;
}

std::string report_path(std::string_view name) {
  std::string text(name);
  if constexpr (std::filesystem::path::preferred_separator == '\\') {
    std::replace(text.begin(), text.end(), '\\', '/');
  }
  return text;
}

std::string report_json_text(const nlohmann::ordered_json& value) {
  return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void append_json_list_item(std::string& out, const nlohmann::ordered_json& item, std::size_t indent, bool& first) {
  out += first ? "\n" : ",\n";
  first = false;
  const std::string text = report_json_text(item);
  out.append(indent, ' ');
  for (const char c : text) {
    out += c;
    // Strings in the text hold no line feed of their own: each one starts a line.
    if (c == '\n') out.append(indent, ' ');
  }
}

}  // namespace dulko
