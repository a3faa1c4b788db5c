// UTF-8 text: validation, the two lossy conversions, encoding, and Unicode white space.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dulko {

/// True when `text` is well-formed UTF-8.
bool is_well_formed_utf8(std::string_view text);

/// `text` with every ill-formed UTF-8 sequence replaced by U+FFFD (one per maximal
/// ill-formed subpart); valid input comes back unchanged.
std::string utf8_lossy(std::string_view text);

/// `text` with every byte that starts no well-formed sequence replaced by U+FFFD (one
/// per byte, as the unified diff shows text); valid input comes back unchanged.
std::string utf8_lossy_per_byte(std::string_view text);

/// Appends the UTF-8 encoding of `code`, a Unicode scalar value, to `out`.
void append_utf8(std::string& out, char32_t code);

/// The white space of Unicode: U+0009 to U+000D, U+0020, U+0085, U+00A0, U+1680,
/// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
bool is_unicode_space(char32_t cp);

/// The length in bytes of the Unicode white-space character at the start of `text`, or 0.
std::size_t unicode_space_prefix(std::string_view text);

/// The length in bytes of the Unicode white-space character at the end of `text`, or 0.
std::size_t unicode_space_suffix(std::string_view text);

/// `text` without leading and trailing Unicode white space.
std::string_view trim_unicode_space(std::string_view text);

}  // namespace dulko
