// Marker comments are read once per run; regions are applied to the finished finding list.
#include "rules/off_on_markers.hpp"

#include <algorithm>

#include "document/document.hpp"

namespace dulko {

namespace {

constexpr char32_t replacement_char = 0xFFFD;

// Decodes one code point at `i` (advancing it); an ill-formed sequence gives U+FFFD and
// skips its maximal ill-formed subpart.
char32_t decode_one(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  std::size_t len;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    ++i;
    return replacement_char;
  }
  std::size_t k = 1;
  for (; k < len; ++k) {
    if (i + k >= s.size()) break;
    const auto b = static_cast<unsigned char>(s[i + k]);
    const unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
    if (b < l || b > h) break;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (k < len) {
    i += k;
    return replacement_char;
  }
  i += len;
  return cp;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<MarkerWords> parse_off_on_comment(std::string_view text) {
  // Cheap rejection first: almost no comment is a marker.
  if (text.find_first_of("kK") == std::string_view::npos) return std::nullopt;
  std::size_t i = 0;
  while (i < text.size() && text[i] == '-') ++i;
  std::vector<std::string> words;
  std::string word;
  while (i < text.size()) {
    char32_t c = decode_one(text, i);
    if (is_white_space(c)) {
      if (!word.empty()) words.push_back(std::move(word)), word.clear();
      continue;
    }
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    append_utf8(word, c);
  }
  if (!word.empty()) words.push_back(std::move(word));
  if (words.empty()) return std::nullopt;
  MarkerWords result;
  if (words.front() == "kdr_off") {
    result.is_on = false;
  } else if (words.front() == "kdr_on") {
    result.is_on = true;
  } else {
    return std::nullopt;
  }
  result.rule_ids.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
  return result;
}

std::vector<OffOnMarker> collect_off_on_markers(const Document& document) {
  std::vector<OffOnMarker> markers;
  for (const auto& token : document.tokens) {
    const auto trivia = token.trivia();
    for (const auto& item : trivia) {
      if (item.kind() != treelex::TriviaKind::LineComment) continue;
      auto words = parse_off_on_comment(item.text());
      if (!words) continue;
      markers.push_back(OffOnMarker{std::move(words->rule_ids), text_start(token), words->is_on});
    }
  }
  return markers;
}

void filter_off_regions(Violations& violations, const std::vector<OffOnMarker>& markers) {
  if (markers.empty()) return;
  std::erase_if(violations, [&](const Violation& v) {
    const OffOnMarker* decider = nullptr;
    for (const auto& m : markers) {
      if (m.position > v.start) break;
      if (m.rule_ids.empty() || std::find(m.rule_ids.begin(), m.rule_ids.end(), v.rule_id) != m.rule_ids.end()) {
        decider = &m;
      }
    }
    return decider != nullptr && !decider->is_on;
  });
}

void sort_violations(Violations& violations) {
  std::stable_sort(violations.begin(), violations.end(), [](const Violation& a, const Violation& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.rule_id != b.rule_id) return a.rule_id < b.rule_id;
    return a.end < b.end;
  });
}

}  // namespace dulko
