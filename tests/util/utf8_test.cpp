// The UTF-8 module: the two lossy conversions differ only on ill-formed sequences longer
// than one byte, and the white space of Unicode is trimmed from both ends.
#include "util/utf8.hpp"

#include <gtest/gtest.h>

namespace dulko {
namespace {

constexpr std::string_view fffd = "\xEF\xBF\xBD";

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(Utf8, LossyConversionsReplaceBySubpartOrByByte) {
  struct Row {
    const char* name;
    std::string text;
    std::string by_subpart;
    std::string by_byte;
  };
  const Row rows[] = {
      {"valid text is kept", "a\xC3\xA9z", "a\xC3\xA9z", "a\xC3\xA9z"},
      {"a lone continuation byte", "a\x80z", "a" + std::string(fffd) + "z", "a" + std::string(fffd) + "z"},
      // A three-byte sequence cut after two bytes is one maximal subpart.
      {"a truncated sequence", "a\xE2\x82z", "a" + std::string(fffd) + "z", "a" + repeated(fffd, 2) + "z"},
      {"an overlong encoding", "\xC0\xA0", repeated(fffd, 2), repeated(fffd, 2)},
      {"a surrogate", "\xED\xA0\x80", repeated(fffd, 3), repeated(fffd, 3)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(is_well_formed_utf8(row.text), row.text == row.by_subpart);
    EXPECT_EQ(utf8_lossy(row.text), row.by_subpart);
    EXPECT_EQ(utf8_lossy_per_byte(row.text), row.by_byte);
  }
}

// ASCII is read many bytes at a time: a sequence placed at every offset of a long ASCII
// text, in the first, a middle or the last of those steps, is judged as alone.
TEST(Utf8, JudgesASequenceAtEveryPlaceOfALongAsciiText) {
  const std::string_view sequences[] = {"\xC3\xA9", "\xF0\x9F\x98\x80", "\x80", "\xE2\x82", "\xC0\xA0", "\xFF"};
  for (const std::string_view sequence : sequences) {
    const bool valid = is_well_formed_utf8(sequence);
    for (std::size_t at = 0; at <= 80; ++at) {
      std::string text(80, 'a');
      text.insert(at, sequence);
      EXPECT_EQ(is_well_formed_utf8(text), valid) << at;
    }
  }
  EXPECT_TRUE(is_well_formed_utf8(std::string(100, 'a')));
}

TEST(Utf8, TrimsUnicodeWhiteSpaceOnly) {
  struct Row {
    const char* text;
    const char* trimmed;
  };
  const Row rows[] = {
      {" \t a b \r\n", "a b"},
      {"\xC2\xA0" "x" "\xE3\x80\x80", "x"},        // U+00A0 and U+3000
      {"\xE2\x80\x8A" "x" "\xE2\x80\xA9", "x"},    // U+200A and U+2029
      {"\xE2\x80\x8B" "x", "\xE2\x80\x8B" "x"},    // U+200B is no white space
      {"\xC0\xA0" "x", "\xC0\xA0" "x"},            // an overlong space is not one
      {"   ", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(trim_unicode_space(row.text), row.trimmed);
  }
  EXPECT_TRUE(is_unicode_space(0x1680));
  EXPECT_FALSE(is_unicode_space(0x200B));
}

}  // namespace
}  // namespace dulko
