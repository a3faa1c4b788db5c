// Reading integers and ranges for the range rules.
#include "analysis/design/value_ranges.hpp"

#include <gtest/gtest.h>

namespace dulko {
namespace {

// Checks the two text readers behind the range rules, one for a single signed decimal integer and
// one for a `to` or `downto` range, each giving no value when the text is anything else.
TEST(ValueRangesTest, ReadDecimalInteger) {
  EXPECT_EQ(read_decimal_integer("42"), 42);
  EXPECT_EQ(read_decimal_integer("+7"), 7);
  EXPECT_EQ(read_decimal_integer("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(read_decimal_integer("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(read_decimal_integer("-0"), 0);
  // Leading zeros do not count towards overflow, so a limit on the text length cannot replace a
  // check of the value.
  EXPECT_EQ(read_decimal_integer("000000000000000000000000042"), 42);
  for (const char* text : {"", "+", "-", "1_0", "16#FF#", " 1", "9223372036854775808", "-9223372036854775809",
                           "99999999999999999999x", "--1", "1e3", "4 "}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(read_decimal_integer(text).has_value());
  }
}

TEST(ValueRangesTest, DeclaredRangeBounds) {
  struct Row {
    const char* text;
    std::optional<DeclaredRange> expected;
  };
  // The result is ordered low then high whatever the direction, so `1 TO 0`, a null range in VHDL,
  // gives {0, 1} just like `0 to 1`.
  const Row rows[] = {
      {"7 downto 0", DeclaredRange{0, 7}},
      {"(0 to 7)", DeclaredRange{0, 7}},
      {"((1 TO 0))", DeclaredRange{0, 1}},
      {"  -4 to 3 ", DeclaredRange{-4, 3}},
      {"w-1 downto 0", std::nullopt},
      {"0 to c_max", std::nullopt},
      {"7", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(declared_range_bounds(row.text), row.expected);
  }
}

}  // namespace
}  // namespace dulko
