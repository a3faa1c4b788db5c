// Refilling runs of prose comment lines to the line length. A text pass after
// verification that only looks at whole comment lines.
#pragma once

#include <string>
#include <string_view>

#include "config/format_settings.hpp"

namespace dulko {

/// `text` with every run of prose comment lines at one indentation joined and broken
/// again before the line length; code-like, list, table and directive comments and
/// formatter-off regions stay as they are.
std::string reflow_comment_runs(std::string_view text, const FormatSettings& settings);

}  // namespace dulko
