// Shared pieces of the report writers.
#include "cli/report_common.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "catalogue/kdr_defaults.hpp"
#include "rules/registry.hpp"
#include "util/byte_words.hpp"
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
  const auto by_line_then_rule = [](const RunFinding* a, const RunFinding* b) {
    if (a->line != b->line) {
      return a->line < b->line;
    }
    return bytes_before(a->rule, b->rule);
  };
  std::uint64_t last_line = 0;
  for (const RunFinding& finding : findings) last_line = std::max(last_line, finding.line);
  // Lines are few beside the findings of a file: the findings are dealt out by line in
  // their stored order, and only those of one line are sorted by rule, where the sort of
  // all of them compared rule ids across lines again and again.
  if (findings.size() < 2 || last_line > 4 * findings.size() + 1024) {
    auto refs = finding_refs(findings);
    std::stable_sort(refs.begin(), refs.end(), by_line_then_rule);
    return refs;
  }
  std::vector<std::uint32_t> line_ends(static_cast<std::size_t>(last_line) + 2, 0);
  for (const RunFinding& finding : findings) ++line_ends[static_cast<std::size_t>(finding.line) + 1];
  for (std::size_t l = 1; l < line_ends.size(); ++l) line_ends[l] += line_ends[l - 1];
  std::vector<const RunFinding*> refs(findings.size());
  std::vector<std::uint32_t> next(line_ends.begin(), line_ends.end() - 1);
  for (const RunFinding& finding : findings) refs[next[static_cast<std::size_t>(finding.line)]++] = &finding;
  for (std::size_t l = 0; l + 1 < line_ends.size(); ++l) {
    const auto begin = refs.begin() + line_ends[l];
    const auto end = refs.begin() + line_ends[l + 1];
    if (end - begin > 32) {
      std::stable_sort(begin, end, by_line_then_rule);
      continue;
    }
    // A line holds a few findings: sorted in place by rule, with no buffer to allocate.
    for (auto i = begin + 1; i < end; ++i) {
      const RunFinding* moving = *i;
      auto j = i;
      for (; j > begin && bytes_before(moving->rule, (*(j - 1))->rule); --j) *j = *(j - 1);
      *j = moving;
    }
  }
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
