// What every report writer shares: the error rule and its words, the two orders in which
// a file's findings are walked, the formatter-rule test, the finding that stands for a
// file without a usable result, and the JSON text form of the report files.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "service/diagnostic.hpp"

namespace dulko {

/// True unless the severity is exactly "warning": any other text counts as an error.
bool is_error_severity(std::string_view severity);

/// "Warning" for a warning, "Error" for anything else.
std::string_view severity_word(std::string_view severity);

/// The findings by line, then by rule id (bytes); equal ones keep their stored order.
std::vector<const RunFinding*> sort_findings_by_line(std::span<const RunFinding> findings);

/// The findings by rule id (bytes), then by line; equal ones keep their stored order.
std::vector<const RunFinding*> sort_findings_by_rule(std::span<const RunFinding> findings);

/// True for "format" and the ids of the built-in defaults that only the formatter
/// applies; false for style-registry ids, lint ids and unknown ids.
bool is_formatter_rule(std::string_view rule_id);

/// The findings a report shows for one file. A file that has no usable result (it could
/// not be read or checked) is never shown as clean: it gets one more finding, rule
/// "source_file_001", severity "error", line and column 0, its error text as message.
/// `scratch` holds the copy in that case; otherwise the file's own list is returned.
std::span<const RunFinding> reported_findings(const FileResult& file, std::vector<RunFinding>& scratch);

/// A path as reports write it: '\' becomes '/' where it separates components.
std::string report_path(std::string_view name);

/// Two-space indented JSON; ill-formed UTF-8 becomes U+FFFD so the text is always valid.
std::string report_json_text(const nlohmann::ordered_json& value);

/// Appends `item` to `out` as the next element of a list being written out element by
/// element, as `report_json_text` lays a list out whose elements stand `indent` spaces in;
/// `first` tells whether none is there yet and is cleared. A long run's report then never
/// holds the tree of all its findings.
void append_json_list_item(std::string& out, const nlohmann::ordered_json& item, std::size_t indent, bool& first);

}  // namespace dulko
