// Tool calls read their arguments leniently: a member of the wrong type counts as
// missing, and every failure is a tool result with "isError", never a protocol error.
#include "mcp/tool_calls.hpp"

#include <filesystem>

#include "catalogue/lint_catalogue.hpp"
#include "config/config_cursors.hpp"
#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "mcp/buffer_checks.hpp"
#include "service/document_service.hpp"
#include "service/workspace_service.hpp"
#include "util/utf8.hpp"

namespace dulko {
namespace fs = std::filesystem;
namespace {

using ToolOutcome = std::variant<McpJson, std::string>;

// Turns one tool call into one tool result. mcp_call_tool picks the tool by name; lint and format
// then get their text and file name through mcp_source_argument, while explain_rule needs just a
// rule id and does not touch the service. A tool hands back either a JSON answer or an error
// string, and tool_result turns that choice into the reply, so returning the string alternative is
// what marks a failure. Nothing here keeps state between calls: settings and analysis come from
// the WorkspaceService passed in.
constexpr std::string_view missing_source = "give me either the source to work on or the path of a file";

// A number under the key, or arguments that are not an object, gives nothing just as a missing key
// does, so callers need one check for the three cases. An empty string still counts as present.
std::optional<std::string> string_member(const McpJson& arguments, const char* key) {
  if (!arguments.is_object()) return std::nullopt;
  const auto found = arguments.find(key);
  if (found == arguments.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

McpJson tool_result(const ToolOutcome& outcome) {
  const bool failed = std::holds_alternative<std::string>(outcome);
  // The answer travels as text inside the result, so it is dumped to a string first. Indent -1
  // keeps it on one line, and the replace handler puts U+FFFD for invalid UTF-8 where the default
  // handler would throw.
  const std::string text = failed ? std::get<std::string>(outcome)
                                  : std::get<McpJson>(outcome).dump(-1, ' ', false, McpJson::error_handler_t::replace);
  McpJson result = McpJson::object();
  result["content"] = McpJson::array({McpJson{{"type", "text"}, {"text", text}}});
  result["isError"] = failed;
  return mcp_finish_result(result);
}

// The settings of a file name, or "{found file}: {load error}" when the configuration
// file found does not load.
std::variant<std::shared_ptr<const Config>, std::string> tool_settings(WorkspaceService& service,
                                                                       const fs::path& name) {
  SettingsOutcome found = service.settings(name);
  if (auto* failed = std::get_if<SettingsError>(&found)) {
    // The found file's path always leads, even when the error names it again.
    if (failed->file) return path_to_text(*failed->file) + ": " + format_config_message(failed->error);
    return format_config_message(failed->error);
  }
  return std::get<std::shared_ptr<const Config>>(std::move(found));
}

// A rule without a lint class gives JSON null, not an absent key, so "certainty" is present in
// both rule cards and lint findings.
McpJson certainty_of(std::string_view rule) {
  if (const std::optional<LintClass> found = lint_class(rule)) return std::string(lint_class_certainty_word(*found));
  return nullptr;
}

ToolOutcome format_tool(WorkspaceService& service, const McpJson& arguments, bool write) {
  auto source = mcp_source_argument(arguments);
  if (auto* error = std::get_if<std::string>(&source)) return std::move(*error);
  ToolSource& input = std::get<ToolSource>(source);
  auto settings = tool_settings(service, input.name);
  if (auto* error = std::get_if<std::string>(&settings)) return std::move(*error);
  // The reference stays valid because `settings` holds the shared pointer until the function
  // returns.
  const Config& config = *std::get<std::shared_ptr<const Config>>(settings);

  const Document document = build_document(input.text);
  // The same fix run as `dulko --fix`.
  auto fixed = fix_document(document, config, FixOptions{});
  McpJson answer = McpJson::object();
  // Source that cannot be fixed gives a normal answer, with the text unchanged and the reason
  // under "error", not a tool failure. This return comes before the write, so the file stays as it
  // is even when `write` is set.
  if (const auto* error = std::get_if<FormatError>(&fixed)) {
    answer["source"] = input.text;
    answer["changed"] = false;
    answer["error"] = describe_format_error(*error);
    return answer;
  }
  std::string& text = std::get<FixOutcome>(fixed).text;
  if (!is_well_formed_utf8(text)) return std::string("stream did not contain valid UTF-8");
  // Compared before `text` is moved into the answer, since its value is unspecified afterwards.
  const bool changed = text != input.text;
  if (!write) {
    answer["source"] = std::move(text);
    answer["changed"] = changed;
    return answer;
  }
  // A file that is already formatted is not rewritten; "changed" and "written" are then both
  // false.
  if (changed) {
    if (std::optional<std::string> error = tool_write_file(input.name, text, config)) return std::move(*error);
  }
  answer["changed"] = changed;
  answer["written"] = changed;
  answer["path"] = input.name;
  return answer;
}

ToolOutcome explain_rule_tool(const McpJson& arguments) {
  const std::string rule = string_member(arguments, "rule").value_or("");
  const std::optional<std::string_view> description = tool_rule_description(rule);
  if (!description) return "no rule called '" + rule + "'";
  const LintCatalogueRow* found = lint_rule_row(rule);
  McpJson card = McpJson::object();
  card["rule"] = rule;
  card["description"] = std::string(*description);
  card["certainty"] = certainty_of(rule);
  // A described rule without a catalogue row gets null here, which is distinct from "off".
  card["default"] = found ? McpJson(found->enabled ? "on" : "off") : McpJson(nullptr);
  // The layer comes from the id's prefix alone: lint_740 gives "lint" and entity_019 gives
  // "style".
  card["layer"] = rule.size() >= 5 && rule.starts_with("lint_") ? "lint" : "style";
  return card;
}

// The map a lint call uses: the argument, which must be a regular file, or the nearest
// "libmap.toml" above the file name.
std::variant<std::optional<fs::path>, std::string> library_map_for(const std::string& name,
                                                                   const std::optional<std::string>& argument) {
  if (argument) {
    // With an error_code, a failed status lookup ends in the message below instead of an
    // exception.
    std::error_code ec;
    // A NUL byte would make the system look at a shorter name than the one given.
    if (argument->find('\0') != std::string::npos || !fs::is_regular_file(fs::status(*argument, ec)) || ec) {
      return *argument + ": no such library map";
    }
    return std::optional<fs::path>(fs::path(*argument));
  }
  return document_library_map(name);
}

}  // namespace

McpJson mcp_position(const Document& document, std::uint64_t offset) {
  const auto [line, column] = offset_to_line_col(document, offset);
  return McpJson{{"line", line}, {"column", column}};
}

std::variant<ToolSource, std::string> mcp_source_argument(const McpJson& arguments) {
  const std::optional<std::string> path = string_member(arguments, "path");
  // The source argument wins over the file: with both given, nothing is read and `path` serves as
  // the name from which settings and library map are looked up. An empty source string still
  // counts as given, whereas an empty path counts as missing.
  if (std::optional<std::string> source = string_member(arguments, "source")) {
    return ToolSource{std::move(*source), path && !path->empty() ? *path : std::string("buffer.vhd")};
  }
  if (!path || path->empty()) return std::string(missing_source);
  auto read = tool_read_file(*path);
  // Alternative 0 is the file's text, alternative 1 the reason it could not be read.
  if (read.index() == 1) return *path + ": " + std::get<1>(read);
  std::string& text = std::get<0>(read);
  if (!is_well_formed_utf8(text)) return *path + ": stream did not contain valid UTF-8";
  return ToolSource{std::move(text), *path};
}

std::variant<McpJson, std::string> mcp_lint_tool(WorkspaceService& service, const ToolSource& source,
                                                 const std::optional<std::string>& map) {
  // Resolved first, so a bad map argument ends the call before any analysis is requested.
  auto found_map = library_map_for(source.name, map);
  if (auto* error = std::get_if<std::string>(&found_map)) return std::move(*error);
  const std::optional<fs::path>& library_map = std::get<std::optional<fs::path>>(found_map);
  // Each call stands alone: its text is analysed in the service's project of the map found
  // and leaves it after.
  ReportRequest request;
  request.layout = false;
  request.related = RelatedItems::InMessage;
  request.library_map = library_map;
  request.release_text = true;
  request.honour_exclusion = false;
  request.keep_revision = false;
  DocumentReport report = service.report(fs::path(source.name), source.text, request);
  if (report.settings_error) {
    const SettingsError& failed = *report.settings_error;
    if (failed.file) return path_to_text(*failed.file) + ": " + format_config_message(failed.error);
    return format_config_message(failed.error);
  }
  const Document& document = report.revision->document;
  McpJson findings = McpJson::array();
  McpJson answer = McpJson::object();
  // With syntax errors the answer ends here: "findings" holds just those errors and the keys
  // "library_map" and "warning" are absent. A client must read "parsed" to know that style and
  // lint findings were left out.
  if (!report.syntax_errors.empty()) {
    for (const ParseMessage* message : report.syntax_errors) {
      findings.push_back(McpJson{{"rule", "syntax"},
                                 {"at", mcp_position(document, message->offset)},
                                 {"message", message->message}});
    }
    answer["findings"] = std::move(findings);
    answer["parsed"] = false;
    return answer;
  }

  // Violations carry a byte offset that has to be turned into line and column; the lint findings
  // further down bring both with them.
  for (const Violation& violation : *report.violations) {
    McpJson finding = McpJson::object();
    finding["rule"] = std::string(violation.rule_id);
    finding["at"] = mcp_position(document, violation.start);
    finding["message"] = violation.message;
    finding["severity"] = violation.severity_error != 0 ? "error" : "warning";
    findings.push_back(std::move(finding));
  }

  // A library map that cannot be read does not fail the call: the other findings are still
  // returned, and the warning tells why the cross-file ones are missing.
  std::optional<std::string> warning;
  if (report.analysis_setup_error) {
    warning = "The rules that resolve names across files did not run: the project's library map could not be "
              "read. " + *report.analysis_setup_error;
  }
  // Findings are appended source by source (violations, file lints, analysis lints) and are not
  // sorted by position as a whole.
  for (const LintFindings* part : {&report.file_lints, &report.analysis_lints}) {
    for (const LintFinding& lint : *part) {
      McpJson finding = McpJson::object();
      finding["rule"] = std::string(lint.rule);
      finding["at"] = McpJson{{"line", lint.line}, {"column", lint.column}};
      finding["message"] = lint.message;
      finding["certainty"] = certainty_of(lint.rule);
      findings.push_back(std::move(finding));
    }
  }

  answer["findings"] = std::move(findings);
  answer["parsed"] = true;
  answer["library_map"] = library_map ? McpJson(path_to_text(*library_map)) : McpJson(nullptr);
  if (warning) answer["warning"] = *warning;
  return answer;
}

McpJson mcp_call_tool(WorkspaceService& service, std::string_view name, const McpJson& arguments) {
  // A JSON true alone sets this; the string "true" or the number 1 leaves it false, so a mistyped
  // argument does not cause a write.
  bool write = false;
  if (arguments.is_object()) {
    const auto found = arguments.find("write");
    write = found != arguments.end() && found->is_boolean() && found->get<bool>();
  }
  if (name == "lint") {
    auto source = mcp_source_argument(arguments);
    if (auto* error = std::get_if<std::string>(&source)) return tool_result(*error);
    return tool_result(mcp_lint_tool(service, std::get<ToolSource>(source), string_member(arguments, "libmap_toml")));
  }
  if (name == "format") return tool_result(format_tool(service, arguments, write));
  if (name == "explain_rule") return tool_result(explain_rule_tool(arguments));
  return tool_result("no tool called '" + std::string(name) + "'");
}

}  // namespace dulko
