// UTF-8 text: validation, lossy conversion and Unicode white space. The file, the
// configuration and the reports all take these from here, so every layer draws the line
// between valid and invalid text in one place.
#include "util/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace dulko {
namespace {

// U+FFFD in UTF-8. It is three bytes long, so replacing a single bad byte makes the output longer
// than the input.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at `pos`, or 0 with `bad` set to the length of
// the maximal ill-formed subpart (at least 1) that a replacement character stands for.
std::size_t utf8_sequence(std::string_view s, std::size_t pos, std::size_t& bad) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    bad = 1;
    if (b0 < 0x80) return 1;
    std::size_t need = 0;
    // These bounds hold for the second byte only; later bytes take the full 80..BF. The narrower
    // limits set below refuse overlong forms (E0 needs A0 or more, F0 needs 90 or more),
    // surrogates (ED stops at 9F) and values above U+10FFFF (F4 stops at 8F).
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only begin overlong forms, so they fall to the last branch with stray
    // continuation bytes and F5..FF, each bad on its own.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // On failure `bad` counts the bytes accepted so far and leaves out the offending one, which
    // may start a character itself. For E2 82 41 the check fails at i = 2, so E2 82 is one bad
    // part and 41 is read next as "A". A sequence cut off by the end of the text is counted the
    // same way.
    for (std::size_t i = 1; i <= need; ++i) {
        if (pos + i >= s.size()) {
            bad = i;
            return 0;
        }
        const auto b = static_cast<unsigned char>(s[pos + i]);
        const unsigned char l = i == 1 ? lo : 0x80;
        const unsigned char h = i == 1 ? hi : 0xBF;
        if (b < l || b > h) {
            bad = i;
            return 0;
        }
    }
    return need + 1;
}

}  // namespace

bool is_well_formed_utf8(std::string_view text) {
    const char* const data = text.data();
    std::size_t pos = 0;
    const std::size_t n = text.size();
    // The top bit of each of eight bytes. A word that has none of them set is all ASCII, whatever
    // the byte order of the machine.
    constexpr std::uint64_t tops = 0x8080808080808080ull;
    const auto word_at = [data](std::size_t at) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since `at` need not be aligned for a
        // 64-bit load.
        std::memcpy(&word, data + at, sizeof word);
        return word;
    };
    while (pos < n) {
        // Runs of ASCII, which is most of any source, 32 and then eight bytes at a time,
        // then byte by byte up to the next other byte or the end.
        while (pos + 32 <= n && ((word_at(pos) | word_at(pos + 8) | word_at(pos + 16) | word_at(pos + 24)) & tops) == 0) {
            pos += 32;
        }
        while (pos + 8 <= n && (word_at(pos) & tops) == 0) pos += 8;
        while (pos < n && static_cast<unsigned char>(data[pos]) < 0x80) ++pos;
        // The ASCII loops may have reached the end, and `utf8_sequence` reads its first byte
        // without a bounds check.
        if (pos >= n) break;
        std::size_t bad = 0;
        const std::size_t length = utf8_sequence(text, pos, bad);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

std::string utf8_lossy(std::string_view text) {
    if (is_well_formed_utf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t bad = 0;
        const std::size_t n = utf8_sequence(text, pos, bad);
        if (n == 0) {
            out += kReplacement;
            // `bad` is at least 1 here, so the loop always advances.
            pos += bad;
        } else {
            out.append(text.substr(pos, n));
            pos += n;
        }
    }
    return out;
}

std::string utf8_lossy_per_byte(std::string_view text) {
  if (is_well_formed_utf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits only propose a length; the check of the slice below then refuses
    // overlong forms and surrogates. E2 82 41 proposes 3 and fails, so E2 is replaced alone, then
    // 82 (length 0), then "A" is copied: two replacements where `utf8_lossy` writes one.
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length > 1 && i + length <= text.size() && is_well_formed_utf8(text.substr(i, length))) {
      out.append(text, i, length);
      i += length;
    } else if (length == 1) {
      out += text[i++];
    } else {
      out += kReplacement;
      ++i;
    }
  }
  return out;
}

// `unicode_space_prefix` spells out this same set as bytes, so a change to one needs the same
// change in the other.
bool is_unicode_space(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

std::size_t unicode_space_prefix(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto c0 = static_cast<unsigned char>(text[0]);
  if (c0 == ' ' || (c0 >= 0x09 && c0 <= 0x0D)) {
    return 1;
  }
  if (text.size() >= 2 && c0 == 0xC2) {
    const auto c1 = static_cast<unsigned char>(text[1]);
    return (c1 == 0x85 || c1 == 0xA0) ? 2 : 0;
  }
  if (text.size() >= 3) {
    const auto c1 = static_cast<unsigned char>(text[1]);
    const auto c2 = static_cast<unsigned char>(text[2]);
    if (c0 == 0xE1 && c1 == 0x9A && c2 == 0x80) {
      return 3;  // U+1680
    }
    if (c0 == 0xE2 && c1 == 0x80 &&
        ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF)) {
      return 3;  // U+2000..U+200A, U+2028, U+2029, U+202F
    }
    if (c0 == 0xE2 && c1 == 0x81 && c2 == 0x9F) {
      return 3;  // U+205F
    }
    if (c0 == 0xE3 && c1 == 0x80 && c2 == 0x80) {
      return 3;  // U+3000
    }
  }
  return 0;
}

std::size_t unicode_space_suffix(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const std::string_view tail = text.substr(text.size() - length);
    // The match must fill the whole tail: for " x" the two-byte tail starts with a space of length
    // 1, which is not at the end. U+3000 is found only at length 3, as its last bytes 80 and 80 80
    // match nothing.
    if (unicode_space_prefix(tail) == length) {
      return length;
    }
  }
  return 0;
}

std::string_view trim_unicode_space(std::string_view text) {
  // Each pass removes one whole character, and an empty view yields 0, which ends both loops. The
  // result still points into the caller's text.
  while (const std::size_t n = unicode_space_prefix(text)) {
    text.remove_prefix(n);
  }
  while (const std::size_t n = unicode_space_suffix(text)) {
    text.remove_suffix(n);
  }
  return text;
}

void append_utf8(std::string& out, char32_t code) {
  // Testing the ranges in ascending order picks the shortest form, the only one `utf8_sequence`
  // accepts. U+20AC takes the three-byte branch and gives E2 82 AC.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace dulko
