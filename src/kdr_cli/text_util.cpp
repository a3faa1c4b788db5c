// Text helpers shared by the option values and the run set-up.
#include "kdr_cli/text_util.hpp"

#include <limits>

namespace dulko {
namespace {

// Length of the Unicode white-space character at the start of `text`, or 0.
std::size_t space_at_front(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto c0 = static_cast<unsigned char>(text[0]);
  if (c0 == ' ' || (c0 >= 0x09 && c0 <= 0x0D)) {
    return 1;
  }
  // From here on the bytes are matched as UTF-8: 0xC2 leads the two-byte forms U+0085 and U+00A0,
  // and the remaining spaces take three bytes.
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

// Length of the Unicode white-space character at the end of `text`, or 0.
std::size_t space_at_back(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const std::string_view tail = text.substr(text.size() - length);
    // The match must fill the whole tail. For "a b" the two-byte tail " b" starts with a space of
    // length 1, not 2, so nothing is trimmed; a final U+00A0 fails at length 1 and matches at 2.
    if (space_at_front(tail) == length) {
      return length;
    }
  }
  return 0;
}

constexpr std::string_view empty_reason = "cannot parse integer from empty string";
constexpr std::string_view digit_reason = "invalid digit found in string";
constexpr std::string_view large_reason = "number too large to fit in target type";
constexpr std::string_view small_reason = "number too small to fit in target type";

}  // namespace

// The result is a view into the caller's storage. Text made only of white space is used up by the
// first loop and comes back empty.
std::string_view trim_unicode_space(std::string_view text) {
  while (const std::size_t n = space_at_front(text)) {
    text.remove_prefix(n);
  }
  while (const std::size_t n = space_at_back(text)) {
    text.remove_suffix(n);
  }
  return text;
}

// Accepts one leading '+' and then digits only, so "-5", "+" and " 5" all give the digit reason.
// Scanning stops at the first problem: twenty nines followed by a letter are reported as too
// large, not as a bad digit.
std::variant<std::uint64_t, std::string> parse_decimal_u64(std::string_view text) {
  if (text.empty()) {
    return std::string(empty_reason);
  }
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty()) {
      return std::string(digit_reason);
    }
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::string(digit_reason);
    }
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned overflow would wrap silently. With value
    // 1844674407370955161, digit 5 passes and gives the maximum 18446744073709551615, while digit
    // 6 lowers the bound to 1844674407370955160 and is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
      return std::string(large_reason);
    }
    value = value * 10 + digit;
  }
  return value;
}

std::variant<std::int64_t, std::string> parse_decimal_i64(std::string_view text) {
  if (text.empty()) {
    return std::string(empty_reason);
  }
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
    if (text.empty()) {
      return std::string(digit_reason);
    }
  }
  // Accumulate the magnitude; the negative range holds one value more.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::string(digit_reason);
    }
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // The same test against the sign's own limit: after 922337203685477580 a further 8 is accepted
    // for a negative number and refused for a positive one.
    if (magnitude > (limit - digit) / 10) {
      return std::string(negative ? small_reason : large_reason);
    }
    magnitude = magnitude * 10 + digit;
  }
  if (negative) {
    // The magnitude 2^63 has no positive int64 counterpart to negate, so the minimum is returned
    // directly.
    return magnitude == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(magnitude);
  }
  return static_cast<std::int64_t>(magnitude);
}

// Empty items are kept: "" gives one empty piece and "style," gives "style" and an empty one,
// which `select_layers` then rejects as an unknown layer. The pieces point into `list`, whose
// storage must outlive them.
std::vector<std::string_view> split_layer_list(std::string_view list) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // Without a further comma the count is huge, and substr cuts it at the end of the list.
    pieces.push_back(trim_unicode_space(list.substr(start, comma - start)));
    if (comma == std::string_view::npos) {
      break;
    }
    start = comma + 1;
  }
  return pieces;
}

// Compares whole trimmed items with exact case, so "style" is found in "lint, style" but not in
// "styles".
bool layer_list_contains(std::string_view list, std::string_view layer) {
  for (const auto piece : split_layer_list(list)) {
    if (piece == layer) {
      return true;
    }
  }
  return false;
}

}  // namespace dulko
