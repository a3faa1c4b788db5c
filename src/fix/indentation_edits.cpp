// Edits from comparing two indentation maps.
#include "fix/indentation_edits.hpp"

#include <string>

namespace dulko {

// The cursor moves past each entry before it is judged, so repeated calls yield the edits in key
// order, then nullopt once the source map is used up.
std::optional<TextEdit> next_indentation_edit(IndentationCursor& cursor) {
  while (cursor.position != cursor.source_map.end()) {
    const auto& [key, range] = *cursor.position++;
    const auto other = cursor.formatted_map.find(key);
    if (other == cursor.formatted_map.end()) continue;
    const auto [s0, s1] = range;
    const auto [f0, f1] = other->second;
    // A range reversed or past its text is skipped: `substr` would throw or the length wrap
    // around.
    if (s1 > cursor.source_text.size() || s0 > s1 || f1 > cursor.formatted_text.size() || f0 > f1) continue;
    const std::string_view src = cursor.source_text.substr(s0, s1 - s0);
    const std::string_view fmt = cursor.formatted_text.substr(f0, f1 - f0);
    if (src == fmt) continue;
    return TextEdit{std::string(fmt), s0, s1};
  }
  return std::nullopt;
}

}  // namespace dulko
