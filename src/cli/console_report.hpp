// The console layouts of a run's report: the outside tool's per-file text report, the
// summary and syntastic lines, the statistics table, and the layer and failure counts
// that --fail_on and the statistics share.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "service/diagnostic.hpp"
#include "catalogue/rule_class.hpp"

namespace dulko {

/// Findings whose severity is not exactly "warning".
std::size_t count_failing(std::span<const RunFinding> findings);

/// The same, only for findings whose layer is one of `layers`.
std::size_t count_failing_in_layers(std::span<const RunFinding> findings, std::span<const std::string> layers);

/// Takes the report text made so far and empties it, so that a long report is written in
/// pieces rather than held whole.
using ReportSpill = std::function<void(std::string&)>;

/// Appends the per-file report in the outside tool's text layout; with `spill`, hands it
/// the text whenever a piece of it has grown large.
void render_text_report(std::string& report, const FileResult& file, std::size_t rule_count,
                        const ReportSpill* spill = nullptr);

/// Appends "File: {name} {OK|ERROR} ({n} rules checked) [Error: {}] [Warning: {}]".
void summary_line(std::string& report, const FileResult& file, std::size_t rules_checked);

/// Appends one "{ERROR|WARNING}: {name}({line}){rule} -- {message}" line per finding.
/// `spill` as for `render_text_report`.
void syntastic_lines(std::string& report, const FileResult& file, const ReportSpill* spill = nullptr);

/// The per-rule statistics table of all results with its total line.
std::string render_statistics(std::span<const FileResult> results, const Config& config);

}  // namespace dulko
