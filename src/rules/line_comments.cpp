// Reading line comments out of leading trivia.
#include "rules/line_comments.hpp"

#include <string_view>

#include "config/path_text.hpp"
#include "tokens/trivia.hpp"

namespace dulko {

using treelex::SyntaxToken;

namespace {

// Vertical tabs and form feeds end a line here just as line feeds do, so a comment behind one of
// them counts as standing on a line of its own.
bool is_line_break(treelex::TriviaKind kind) {
  switch (kind) {
    case treelex::TriviaKind::VerticalTabs:
    case treelex::TriviaKind::CarriageReturns:
    case treelex::TriviaKind::CrLfs:
    case treelex::TriviaKind::LineFeeds:
    case treelex::TriviaKind::FormFeeds:
      return true;
    default:
      return false;
  }
}

// Length of the white space character (Unicode White_Space) that ends `text`, or 0.
std::size_t trailing_space_length(std::string_view text) {
  // Calling `back()` on an empty string is undefined, and `trim_end_unicode` gets here with one
  // when the text was nothing but white space.
  if (text.empty()) return 0;
  const unsigned char last = static_cast<unsigned char>(text.back());
  if (last == ' ' || (last >= 0x09 && last <= 0x0D)) return 1;
  auto ends_with = [&](std::string_view tail) { return text.size() >= tail.size() && text.ends_with(tail); };
  // The whole sequence is compared because its last byte proves nothing: 0x85 also ends the
  // three-byte space E2 80 85.
  if (ends_with("\xC2\x85") || ends_with("\xC2\xA0")) return 2;
  static constexpr std::string_view three_byte[] = {
      "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
      "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
      "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
  for (std::string_view s : three_byte) {
    if (ends_with(s)) return 3;
  }
  return 0;
}

std::string trim_end_unicode(std::string text) {
  // Each round removes one whole character, so a no-break space followed by a blank goes in two
  // steps, 1 byte and then 2.
  for (std::size_t n = trailing_space_length(text); n != 0; n = trailing_space_length(text)) {
    text.resize(text.size() - n);
  }
  return text;
}

}  // namespace

std::vector<LineComment> collect_line_comments(const treelex::TokenList& tokens) {
  std::vector<LineComment> out;
  for (std::uint64_t index = 0; index < tokens.size(); ++index) {
    std::uint64_t position = tokens.offset(index);
    // Only the first token has no token before it; for later ones the trivia starts behind code
    // until a line break is seen.
    bool line_start = index == 0;
    for (const treelex::Trivia& item : tokens.trivia(index)) {
      if (item.kind() == treelex::TriviaKind::LineComment) {
        out.push_back({trim_end_unicode(utf8_lossy(item.text())), position, index, !line_start});
      }
      if (is_line_break(item.kind())) line_start = true;
      // Advances by the raw length, not that of the stored text, which trimming and U+FFFD
      // replacement may have changed.
      position += item.byte_length();
    }
  }
  return out;
}

}  // namespace dulko
