// The SARIF log: results collected per file in line order with formatter findings merged,
// then the rule descriptors of the ids used, then the log around both.
#include "cli/report_sarif.hpp"

#include <algorithm>
#include <set>
#include <system_error>

#include "config/path_text.hpp"
#include "run/args.hpp"
#include "cli/report_common.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "catalogue/lint_catalogue.hpp"
#include "rules/registry.hpp"
#include "util/version.hpp"

namespace dulko {
namespace {

using Json = nlohmann::ordered_json;

// Builds the log in two passes over the files. The first collects the rule ids in use and renders
// a frame with the tool, the descriptors and an empty results array; the second writes the results
// as text into the gap in that frame. Within a file, findings are walked by line: formatter
// findings gather in an open FormatRun, which sarif_format_result turns into one result when a gap
// or the end of the file closes it, and the others become results at once. Both passes must map
// formatter rules to "format" alike, or results would name ids without a descriptor.
constexpr std::string_view schema_uri = "https://json.schemastore.org/sarif-2.1.0.json";
constexpr std::string_view home_page_uri = "https://dulko.example.org";
constexpr std::string_view rulebook_docs_uri = kdr_documentation_base;

std::uint64_t at_least_one(std::uint64_t value) {
  return std::max<std::uint64_t>(value, 1);
}

Json text_object(std::string_view text) {
  Json object;
  object["text"] = text;
  return object;
}

Json artifact_location(std::string_view path, const std::optional<std::filesystem::path>& current_dir) {
  Json object;
  object["uri"] = sarif_artifact_uri(path, current_dir);
  return object;
}

// The path after `base` when `path` is below it component by component.
std::optional<std::string> path_below(const std::filesystem::path& path, const std::filesystem::path& base) {
  // The comparison goes by whole components, so "/work/ab/x" is not below "/work/a" although the
  // text starts alike. It is purely lexical: links and ".." are not resolved.
  auto at = path.begin();
  for (const auto& component : base) {
    if (at == path.end() || *at != component) {
      return std::nullopt;
    }
    ++at;
  }
  std::filesystem::path rest;
  for (; at != path.end(); ++at) {
    rest /= *at;
  }
  return path_to_text(rest);
}

bool is_uri_safe(unsigned char c, bool keep_colon) {
  // Explicit ASCII ranges keep the answer independent of the locale, and bytes from 0x80 up fall
  // through to false, so each byte of a multi-byte UTF-8 character is encoded.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
    return true;
  }
  switch (c) {
    case '-': case '.': case '_': case '~': case '/':
    case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=': case '@':
      return true;
    case ':':
      return keep_colon;
    default:
      return false;
  }
}

// A colon stays only in an absolute address, where it belongs to a drive letter; in a
// relative one it would read as a scheme.
std::string percent_encode(std::string_view text, bool keep_colon) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Without the cast a negative char would index outside the digit table. A space (0x20) becomes
    // "%20", and the two bytes C3 A9 become "%C3%A9".
    const auto c = static_cast<unsigned char>(ch);
    if (is_uri_safe(c, keep_colon)) {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

Json rule_descriptor(const std::string& rule_id) {
  Json rule;
  rule["id"] = rule_id;
  rule["name"] = rule_id;
  rule["shortDescription"] = text_object(sarif_rule_description(rule_id));
  // Only ids with a lint class get properties; for the others the member is absent, not empty.
  if (const auto lint = lint_class(rule_id)) {
    Json properties;
    properties["tags"] = Json::array({lint_class_certainty_word(*lint)});
    rule["properties"] = std::move(properties);
  }
  // The page is named after the text before the last underscore, and the anchor is the same text
  // with hyphens plus the number: "some_group_012" gives "some_group_rules.html#some-group-012".
  // Ids outside the built-in default table get no link, since the rulebook pages are linked only
  // for rules of that table.
  const auto underscore = rule_id.rfind('_');
  if (underscore != std::string::npos && builtin_default_rule(rule_id) != nullptr) {
    const std::string group = rule_id.substr(0, underscore);
    std::string anchor = group;
    std::replace(anchor.begin(), anchor.end(), '_', '-');
    rule["helpUri"] = std::string(rulebook_docs_uri) + "/en/latest/" + group + "_rules.html#" + anchor + "-" +
                      rule_id.substr(underscore + 1);
  }
  return rule;
}

}  // namespace

std::string sarif_artifact_uri(std::string_view path, const std::optional<std::filesystem::path>& current_dir) {
  const std::filesystem::path as_path{std::string(path)};
  std::optional<std::string> below;
  if (current_dir && as_path.is_absolute()) {
    below = path_below(as_path, *current_dir);
  }
  const bool absolute = !below && as_path.is_absolute();
  // A backslash separates components only where the platform says so; elsewhere it is
  // part of a name and gets percent-encoded.
  const std::string text{strip_leading_dot_slash(report_path(below ? *below : path_to_text(as_path)))};
  if (!absolute) {
    return percent_encode(text, false);
  }
  std::string uri = "file://";
  if (text.empty() || text.front() != '/') {
    uri += '/';
  }
  return uri + percent_encode(text, true);
}

std::string sarif_artifact_uri(std::string_view path) {
  std::error_code ec;
  std::filesystem::path current = std::filesystem::current_path(ec);
  std::optional<std::filesystem::path> current_dir;
  if (!ec) {
    current_dir = std::move(current);
  }
  return sarif_artifact_uri(path, current_dir);
}

// The first source that knows the id decides: the style registry, the two fixed ids, the lint
// catalogue, then the formatter. Any id left over gets the text for local project rules, so the
// lookup cannot fail.
std::string_view sarif_rule_description(std::string_view rule_id) {
  if (const RuleEntry* entry = find_rule_entry(rule_id)) {
    return entry->description;
  }
  if (rule_id == "source_file_001") {
    return "Input files exist and can be read";
  }
  if (rule_id == "format") {
    return "Layout that differs from the formatted file (run --fix)";
  }
  if (const auto lint = find_lint_rule(rule_id)) {
    return lint->description;
  }
  if (is_formatter_rule(rule_id)) {
    return "Layout checked by the formatter (run --fix)";
  }
  return "Project rule checked by the outside style tool (local rules)";
}

Json sarif_result(std::string_view file_name, std::string_view rule_id, std::string_view level,
                  std::string_view message, std::uint64_t first_line, std::uint64_t last_line, std::uint64_t column,
                  std::span<const Related> related, std::span<const Replacement> fix,
                  const std::optional<std::filesystem::path>& current_dir) {
  // The region has no end column: an ordinary finding passes the same line twice, and only a
  // merged "format" result spans several lines.
  Json region;
  region["startLine"] = at_least_one(first_line);
  region["endLine"] = at_least_one(last_line);
  region["startColumn"] = at_least_one(column);
  Json physical;
  physical["artifactLocation"] = artifact_location(file_name, current_dir);
  physical["region"] = std::move(region);
  Json location;
  location["physicalLocation"] = std::move(physical);

  Json result;
  result["ruleId"] = rule_id;
  result["level"] = level;
  result["message"] = text_object(message);
  result["locations"] = Json::array({std::move(location)});
  // The related and fix members are written only when there is something to put in them, so a
  // plain finding has neither.
  if (!related.empty()) {
    Json related_locations = Json::array();
    for (const Related& item : related) {
      Json item_region;
      item_region["startLine"] = at_least_one(item.line);
      item_region["startColumn"] = at_least_one(item.column);
      Json item_physical;
      item_physical["artifactLocation"] = artifact_location(utf8_lossy(item.file), current_dir);
      item_physical["region"] = std::move(item_region);
      Json item_location;
      item_location["physicalLocation"] = std::move(item_physical);
      item_location["message"] = text_object(item.message);
      related_locations.push_back(std::move(item_location));
    }
    result["relatedLocations"] = std::move(related_locations);
  }
  // All edits go into a single change of a single fix, so a consumer applies them together. They
  // address the file of the finding itself. An edit with empty text only deletes, and one whose
  // start equals its end only inserts.
  if (!fix.empty()) {
    Json replacements = Json::array();
    for (const Replacement& edit : fix) {
      Json deleted;
      deleted["startLine"] = at_least_one(edit.line);
      deleted["startColumn"] = at_least_one(edit.column);
      deleted["endLine"] = at_least_one(edit.end_line);
      deleted["endColumn"] = at_least_one(edit.end_column);
      Json replacement;
      replacement["deletedRegion"] = std::move(deleted);
      replacement["insertedContent"] = text_object(edit.text);
      replacements.push_back(std::move(replacement));
    }
    Json change;
    change["artifactLocation"] = artifact_location(file_name, current_dir);
    change["replacements"] = std::move(replacements);
    Json fix_object;
    fix_object["description"] = text_object("Apply the " + std::string(rule_id) + " fix (dulko --fix)");
    fix_object["artifactChanges"] = Json::array({std::move(change)});
    result["fixes"] = Json::array({std::move(fix_object)});
  }
  return result;
}

void sarif_format_result(const FileResult& file, std::optional<FormatRun>& run, Json& results,
                         const std::optional<std::filesystem::path>& current_dir) {
  if (!run) {
    return;
  }
  // The slot is emptied before the result is built, so the caller can put the next run into it
  // straight away.
  FormatRun closed = std::move(*run);
  run.reset();
  std::vector<std::string>& ids = closed.rule_ids;
  std::erase(ids, "format");
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::string range = closed.first_line == closed.last_line
                          ? "line " + std::to_string(closed.first_line)
                          : "lines " + std::to_string(closed.first_line) + "-" + std::to_string(closed.last_line);
  std::string message = "Reformat " + range + " (dulko --fix)";
  if (!ids.empty()) {
    message += "; KDR rules: ";
    for (std::size_t i = 0; i < ids.size(); ++i) {
      message += (i == 0 ? "" : ", ") + ids[i];
    }
  }
  results.push_back(sarif_result(file.name, "format", closed.error ? "error" : "warning", message,
                                 closed.first_line, closed.last_line, 1, {}, {}, current_dir));
}

std::string render_sarif_report(std::span<const FileResult> files,
                                const std::optional<std::filesystem::path>& current_dir) {
  // The rules used come first in the log; the results follow, written out one file at a
  // time: the tree of a long run's results would take many times the report's own size.
  std::set<std::string> used_ids;
  std::vector<RunFinding> scratch;
  for (const FileResult& file : files) {
    for (const RunFinding& finding : reported_findings(file, scratch)) {
      // The set drops repeats and sorts the ids, so the descriptors come out in the same order
      // whatever the order of the files.
      used_ids.insert(is_formatter_rule(finding.rule) ? std::string("format") : finding.rule.str());
    }
  }
  Json rules = Json::array();
  for (const std::string& id : used_ids) {
    rules.push_back(rule_descriptor(id));
  }

  Json driver;
  driver["name"] = "dulko";
  driver["version"] = program_version;
  driver["informationUri"] = home_page_uri;
  driver["rules"] = std::move(rules);
  Json tool;
  tool["driver"] = std::move(driver);
  Json sarif_run;
  sarif_run["tool"] = std::move(tool);
  // The ordered JSON type keeps insertion order, so this member has to be added after the tool for
  // the empty array to end up last in the run.
  sarif_run["results"] = Json::array();
  Json log;
  log["$schema"] = schema_uri;
  log["version"] = "2.1.0";
  log["runs"] = Json::array({std::move(sarif_run)});
  const std::string frame = report_json_text(log);
  // The results are the last member of the one run: after them come only the closing
  // lines of the run, the runs and the log.
  constexpr std::string_view empty_results = "\"results\": []";
  // The position is that of the closing bracket: everything before it, including the opening
  // bracket, goes out first, and the rest of the frame follows the results. The search depends on
  // report_json_text writing the empty array exactly as in the constant. Searching from the end
  // passes over the descriptors that stand before it.
  const std::size_t at = frame.rfind(empty_results) + empty_results.size() - 1;

  std::string out(frame, 0, at);
  bool first_item = true;
  Json results = Json::array();
  // Writes the waiting results and empties the array, so that at most the results of one step are
  // held as a tree.
  const auto flush = [&] {
    for (const Json& result : results) append_json_list_item(out, result, 8, first_item);
    results = Json::array();
  };
  for (const FileResult& file : files) {
    // Declared per file, so a run never joins lines of two files.
    std::optional<FormatRun> run;
    for (const RunFinding* finding : sort_findings_by_line(reported_findings(file, scratch))) {
      const bool error = is_error_severity(finding->severity);
      if (is_formatter_rule(finding->rule)) {
        if (!run || finding->line > run->last_line + 1) {
          sarif_format_result(file, run, results, current_dir);
          flush();
          run = FormatRun{{finding->rule.str()}, finding->line, finding->line, error};
        } else {
          run->last_line = std::max(run->last_line, finding->line);
          run->rule_ids.push_back(finding->rule.str());
          run->error = run->error || error;
        }
        continue;
      }
      // An ordinary finding does not close the open run, so it can be written ahead of a "format"
      // result that began on an earlier line.
      results.push_back(sarif_result(file.name, finding->rule, error ? "error" : "warning", finding->message,
                                     finding->line, finding->line, finding->column, finding->related,
                                     finding->fix, current_dir));
      flush();
    }
    // Closes the run still open after the last finding, which would otherwise be lost.
    sarif_format_result(file, run, results, current_dir);
    flush();
  }
  // With no results the brackets stay together as "[]"; otherwise the closing one goes on a line
  // of its own.
  if (!first_item) out += "\n      ";
  out.append(frame, at);
  return out;
}

std::string render_sarif_report(std::span<const FileResult> files) {
  // The directory is read once here, so all addresses in the report are relative to the same
  // place.
  std::error_code ec;
  std::filesystem::path current = std::filesystem::current_path(ec);
  std::optional<std::filesystem::path> current_dir;
  if (!ec) {
    current_dir = std::move(current);
  }
  return render_sarif_report(files, current_dir);
}

}  // namespace dulko
