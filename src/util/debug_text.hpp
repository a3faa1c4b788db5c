// Quoting of texts in debug forms and messages, shared by the layout document's debug
// string and the verification messages so both show control characters alike.
#pragma once

#include <string>
#include <string_view>

namespace dulko {

/// Appends `text` in double quotes with `"`, `\`, line feed, carriage return and tab
/// escaped, and other control bytes as `\u{hex}`; every other byte as it is.
void append_debug_quoted(std::string& out, std::string_view text);

}  // namespace dulko
