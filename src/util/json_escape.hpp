// The escapes of JSON strings, shared by the program's own JSON readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dulko {

/// Decodes the escape whose backslash stands just before `pos` in `text`: appends its
/// character to `out` as UTF-8 and moves `pos` past it. False for an unknown escape, a
/// short or bad `\u` unit, or a surrogate that is not half of a pair.
bool decode_json_escape(std::string_view text, std::size_t& pos, std::string& out);

}  // namespace dulko
