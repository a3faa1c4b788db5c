/*
 * Checks same_bytes and bytes_before on every ordered pair from one list, equal pairs included,
 * against string_view's == and <.
 */
#include "util/byte_words.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dulko {
namespace {

// Both answers must agree with the library's compare of the same bytes.
TEST(ByteWords, AgreeWithStringViewCompare) {
  // Bytes compare as unsigned, so the text starting with 0xC3 sorts after "et"; "port_001" is a
  // prefix of "port_0011" and sorts first.
  const std::vector<std::string> texts = {
      "",          "a",           "b",           "port_001",        "port_002",
      "port_0011", "process_035", "process_035x", "signal_015_long", "signal_015_lonh",
      "\xc3\xa9t", "et",          "e\x7f",        std::string("a\0b", 3),
  };
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      const std::string_view x(a);
      const std::string_view y(b);
      EXPECT_EQ(same_bytes(x, y), x == y) << a << " / " << b;
      EXPECT_EQ(bytes_before(x, y), x < y) << a << " / " << b;
    }
  }
}

}  // namespace
}  // namespace dulko
