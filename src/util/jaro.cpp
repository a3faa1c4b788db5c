// Jaro similarity over code points, with the usual match window of half the longer
// text minus one and half-counted transpositions.
#include "util/jaro.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "util/utf8.hpp"

namespace dulko {
namespace {

// Decodes UTF-8 into code points; any malformed sequence makes the whole text count
// as bytes, so a stray byte never merges with its neighbours.
std::vector<std::uint32_t> code_points(std::string_view text) {
  std::vector<std::uint32_t> out;
  // A code point takes at least one byte, so the byte count is enough room and the vector never
  // reallocates.
  out.reserve(text.size());
  if (!is_well_formed_utf8(text)) {
    for (const char c : text) out.push_back(static_cast<unsigned char>(c));
    return out;
  }
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Shifting the mask by the length strips the lead byte's length bits, and each further byte
    // adds six. E2 82 AC has length 3, so E2 & 0x0F gives 2, then 0x82, then 0x20AC. The check
    // above guarantees that the bytes at i + k exist.
    std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    out.push_back(cp);
    i += length;
  }
  return out;
}

}  // namespace

double jaro_similarity(std::string_view a_text, std::string_view b_text) {
  const auto a = code_points(a_text);
  const auto b = code_points(b_text);
  if (a.empty() && b.empty()) {
    return 1.0;
  }
  if (a.empty() || b.empty()) {
    return 0.0;
  }
  const std::size_t half = std::max(a.size(), b.size()) / 2;
  // Two texts of at most one code point give a half of 0, where subtracting would wrap the
  // unsigned value.
  const std::size_t window = half == 0 ? 0 : half - 1;
  std::vector<bool> a_matched(a.size(), false);
  std::vector<bool> b_matched(b.size(), false);
  std::size_t matches = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::size_t low = i > window ? i - window : 0;
    const std::size_t high = std::min(b.size(), i + window + 1);
    for (std::size_t j = low; j < high; ++j) {
      // Each position of b is used once, so "aa" against "a" counts one match.
      if (!b_matched[j] && a[i] == b[j]) {
        a_matched[i] = true;
        b_matched[j] = true;
        ++matches;
        break;
      }
    }
  }
  if (matches == 0) {
    return 0.0;
  }
  std::size_t half_transpositions = 0;
  std::size_t j = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a_matched[i]) {
      continue;
    }
    // Both flag lists hold the same number of matches, so j finds its partner before the end of b.
    while (!b_matched[j]) {
      ++j;
    }
    if (a[i] != b[j]) {
      ++half_transpositions;
    }
    ++j;
  }
  const double m = static_cast<double>(matches);
  // The integer division drops an odd half. MARTHA and MARHTA have 6 matches and 2 halves, so t is
  // 1 and the result is (1 + 1 + 5/6) / 3, about 0.944.
  const double t = static_cast<double>(half_transpositions / 2);
  return (m / static_cast<double>(a.size()) + m / static_cast<double>(b.size()) + (m - t) / m) /
         3.0;
}

std::optional<std::string_view> closest_candidate(std::string_view value,
                                                  std::span<const std::string_view> candidates) {
  std::optional<std::string_view> best;
  double best_score = 0.7;
  for (const auto candidate : candidates) {
    const double score = jaro_similarity(value, candidate);
    // The strict comparison leaves out a score of exactly 0.7 and keeps the earlier of equal
    // candidates.
    if (score > best_score) {
      best_score = score;
      best = candidate;
    }
  }
  return best;
}

}  // namespace dulko
