// Text helpers shared by the option values and the run set-up.
#include "run/text_util.hpp"

#include <limits>

namespace dulko {
namespace {

// Strict decimal parsing and comma-list splitting for option values. The number parsers return
// either the value or one of these reasons as text, and they accept no spaces, separators or other
// bases. The list functions return or compare trimmed pieces of the text they are given.
constexpr std::string_view empty_reason = "cannot parse integer from empty string";
constexpr std::string_view digit_reason = "invalid digit found in string";
constexpr std::string_view large_reason = "number too large to fit in target type";
constexpr std::string_view small_reason = "number too small to fit in target type";

}  // namespace

std::variant<std::uint64_t, std::string> parse_decimal_u64(std::string_view text) {
  if (text.empty()) {
    return std::string(empty_reason);
  }
  // One leading '+' is allowed, but alone it is an invalid digit, not an empty string. A '-' fails
  // in the loop, even for "-0".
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
    // Tests before multiplying, so the value never wraps. The maximum ends in 5: after
    // 1844674407370955161 a digit 5 still fits, while for 6 the bound drops to 1844674407370955160
    // and the number is refused.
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
    if (magnitude > (limit - digit) / 10) {
      return std::string(negative ? small_reason : large_reason);
    }
    magnitude = magnitude * 10 + digit;
  }
  if (negative) {
    // The magnitude 2^63 does not fit a signed 64-bit integer, so it cannot be cast and negated
    // like the others.
    return magnitude == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(magnitude);
  }
  return static_cast<std::int64_t>(magnitude);
}

// The pieces are views into `list`, whose text must outlive them. Empty pieces are kept: "a,,b"
// gives three, and an empty list gives one.
std::vector<std::string_view> split_layer_list(std::string_view list) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // Without a further comma the length is huge, and `substr` cuts it at the end of the list.
    pieces.push_back(trim_unicode_space(list.substr(start, comma - start)));
    if (comma == std::string_view::npos) {
      break;
    }
    start = comma + 1;
  }
  return pieces;
}

// Compares whole pieces, case included: "style, lint" contains "lint" but not "lin". `layer`
// itself is not trimmed.
bool layer_list_contains(std::string_view list, std::string_view layer) {
  for (const auto piece : split_layer_list(list)) {
    if (piece == layer) {
      return true;
    }
  }
  return false;
}

}  // namespace dulko
