/*
 * Turns one JSON string escape into UTF-8: a letter maps straight to its character, while a
 * four-digit unit is read by a helper and, if it is a high surrogate, joined with the unit that
 * must follow it. Output is appended only on success, but the position may already have moved when
 * a call fails.
 */
#include "util/json_escape.hpp"

#include <cstdint>

#include "util/ascii_case.hpp"
#include "util/utf8.hpp"

namespace dulko {

namespace {

// The position moves only after four good digits; the unit may hold a partial value on failure.
bool hex_unit(std::string_view text, std::size_t& pos, std::uint32_t& unit) {
  if (pos + 4 > text.size()) return false;
  unit = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const int digit = hex_value(text[pos + i]);
    if (digit < 0) return false;
    unit = unit * 16 + static_cast<std::uint32_t>(digit);
  }
  pos += 4;
  return true;
}

}  // namespace

bool decode_json_escape(std::string_view text, std::size_t& pos, std::string& out) {
  if (pos >= text.size()) return false;
  switch (text[pos++]) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  std::uint32_t code = 0;
  if (!hex_unit(text, pos, code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
  if (code >= 0xD800 && code <= 0xDBFF) {
    // Only a pair of surrogates names a character; a lone one has no UTF-8 form.
    std::uint32_t low = 0;
    if (text.substr(pos, 2) != "\\u") return false;
    pos += 2;
    if (!hex_unit(text, pos, low) || low < 0xDC00 || low > 0xDFFF) return false;
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  append_utf8(out, code);
  return true;
}

}  // namespace dulko
