// Code-quality issues: description, fingerprint, severity, category from the lint
// certainty class, location by line.
#include "cli/report_quality.hpp"

#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "cli/report_common.hpp"
#include "catalogue/lint_catalogue.hpp"

namespace dulko {
namespace {

// Renders reported findings as one JSON array of issues, appended to the output text item by item.
// Path, rule, line and message of a finding are joined into a source text, whose hash becomes the
// issue's fingerprint. A set of fingerprints already handed out keeps two issues of one report
// from sharing one, so the numbering of repeats depends on the order in which files and findings
// are walked.
constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;

// An id without a lint class lands in the same category as Policy, so style and layout rules need
// no table here.
std::string_view quality_category(std::string_view rule_id) {
  const auto lint = lint_class(rule_id);
  if (!lint) {
    return "Style";
  }
  switch (*lint) {
    case LintClass::Definite: return "Bug Risk";
    case LintClass::Advisory:
    case LintClass::Experimental: return "Clarity";
    case LintClass::Policy: return "Style";
  }
  return "Style";
}

}  // namespace

std::string quality_fingerprint(std::string_view source) {
  std::uint64_t forward = 0xcbf29ce484222325ULL;
  // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
  // give other fingerprints on such platforms. The multiplication wraps modulo 2^64, as FNV
  // expects.
  for (const char c : source) {
    forward = (forward ^ static_cast<unsigned char>(c)) * fnv_prime;
  }
  std::uint64_t backward = 0x84222325cbf29ce4ULL;
  for (auto it = source.rbegin(); it != source.rend(); ++it) {
    backward = (backward ^ static_cast<unsigned char>(*it)) * fnv_prime;
  }
  // Two zero-padded 16-digit halves plus the terminating null make 33.
  char buffer[33];
  std::snprintf(buffer, sizeof buffer, "%016llx%016llx", static_cast<unsigned long long>(forward),
                static_cast<unsigned long long>(backward));
  return buffer;
}

namespace {

// The column is left out, so two findings with the same rule, line and message give equal texts
// even at different columns; the caller tells them apart by number.
std::string fingerprint_source(std::string_view path, const RunFinding& finding) {
  std::string source(path);
  source += ':';
  source += finding.rule;
  source += ':';
  source += std::to_string(finding.line);
  source += ':';
  source += finding.message;
  return source;
}

nlohmann::ordered_json issue_object(const std::string& path, const RunFinding& finding, std::string fingerprint) {
  nlohmann::ordered_json lines;
  lines["begin"] = finding.line;
  nlohmann::ordered_json location;
  location["path"] = path;
  location["lines"] = std::move(lines);

  nlohmann::ordered_json issue;
  issue["description"] = finding.rule + " :: " + finding.message;
  issue["fingerprint"] = std::move(fingerprint);
  issue["severity"] = is_error_severity(finding.severity) ? "critical" : "minor";
  issue["categories"] = nlohmann::ordered_json::array({quality_category(finding.rule)});
  issue["location"] = std::move(location);
  return issue;
}

}  // namespace

std::string render_quality_report(std::span<const FileResult> files) {
  std::string out = "[";
  bool first = true;
  std::vector<RunFinding> scratch;
  // A consumer keeps one issue per fingerprint, so a repeated source (one rule twice
  // on a line) folds its occurrence number into the hashed text; the first occurrence
  // keeps the plain fingerprint, and the walk order makes the numbers the same every run.
  std::unordered_map<std::string, std::uint64_t> occurrences;
  std::unordered_set<std::string> taken;
  for (const FileResult& file : files) {
    const std::string path = report_path(file.name);
    for (const RunFinding* finding : sort_findings_by_rule(reported_findings(file, scratch))) {
      std::string source = fingerprint_source(path, *finding);
      std::uint64_t& seen = occurrences[source];
      std::string fingerprint;
      // The first finding of a source hashes the plain text, the second hashes it with ":2"
      // appended. If that fingerprint is already taken, the count goes on to ":3" and so forth.
      // The set stores a copy, so the string can still be moved into the issue afterwards.
      do {
        ++seen;
        fingerprint = quality_fingerprint(seen == 1 ? source : source + ":" + std::to_string(seen));
      } while (!taken.insert(fingerprint).second);
      append_json_list_item(out, issue_object(path, *finding, std::move(fingerprint)), 2, first);
    }
  }
  out += first ? "]" : "\n]";
  return out;
}

}  // namespace dulko
