// The one entry of the formatter: refusals, the token-level layout, printing, re-parse and
// token verification, then the text-level passes and line separators.
#pragma once

#include "config/format_settings.hpp"
#include "lib/document.hpp"
#include "rules/rule_context.hpp"

namespace dulko {

struct FormatterState;

/// Readies `state` for laying out `document`: off regions, blank-line policy, token
/// positions and room for the pieces.
void prepare_formatter_state(FormatterState& state, const Document& document, const FormatSettings& settings);

/// The whole formatted text of `document`, or why it cannot be formatted.
FormatResult format_document(const Document& document, const FormatSettings& settings);

/// The formatter as the rule engine calls it (`format_document` with the configuration's
/// formatter settings).
const DocumentFormatter& pipeline_formatter();

/// Makes `pipeline_formatter()` the default formatter of rule contexts; call once at start-up.
void install_pipeline_formatter();

}  // namespace dulko
