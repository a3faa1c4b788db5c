// The JSON report file (--json): every input with its findings, ordered by rule.
#pragma once

#include <span>
#include <string>

#include "service/diagnostic.hpp"

namespace dulko {

/// The JSON report of a run's results (input order), without a final line feed.
std::string render_json_report(std::span<const FileResult> files);

}  // namespace dulko
