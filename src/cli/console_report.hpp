// The console layouts of a run's report: the outside tool's per-file text report, the
// summary and syntastic lines, the statistics table, and the layer and failure counts
// that --fail_on and the statistics share.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "service/diagnostic.hpp"
#include "catalogue/rule_class.hpp"

namespace dulko {

/// Findings whose severity is not exactly "warning".
std::size_t count_failing(std::span<const Diagnostic> findings);

/// The same, only for findings whose layer is one of `layers`.
std::size_t count_failing_in_layers(std::span<const Diagnostic> findings, std::span<const std::string> layers);

/// Appends the per-file report in the outside tool's text layout.
void render_text_report(std::string& report, const FileResult& file, std::size_t rule_count);

/// Appends "File: {name} {OK|ERROR} ({n} rules checked) [Error: {}] [Warning: {}]".
void summary_line(std::string& report, const FileResult& file, std::size_t rules_checked);

/// Appends one "{ERROR|WARNING}: {name}({line}){rule} -- {message}" line per finding.
void syntastic_lines(std::string& report, const FileResult& file);

/// The per-rule statistics table of all results with its total line.
std::string render_statistics(std::span<const FileResult> results, const Config& config);

}  // namespace dulko
