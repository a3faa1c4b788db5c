// Jaro similarity values and the choice of the closest candidate.
#include "util/jaro.hpp"

#include <gtest/gtest.h>

#include <array>

namespace dulko {
namespace {

TEST(JaroSimilarity, KnownValues) {
  struct Row {
    const char* a;
    const char* b;
    double expected;
  };
  const Row rows[] = {
      {"", "", 1.0},
      {"abc", "", 0.0},
      {"", "abc", 0.0},
      {"abc", "abc", 1.0},
      {"abc", "xyz", 0.0},
      {"MARTHA", "MARHTA", 0.944444444},  // one transposition
      {"DIXON", "DICKSONX", 0.766666667},
      {"JELLYFISH", "SMELLYFISH", 0.896296296},
      {"sumary", "summary", 0.952380952},
      {"fxi", "fix", 0.555555556},  // the window of three-letter words is zero wide
      {"a", "a", 1.0},
      {"a", "b", 0.0},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa8", 0.777777778},  // code points, not bytes
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " / " + row.b);
    EXPECT_NEAR(jaro_similarity(row.a, row.b), row.expected, 1e-6);
    EXPECT_NEAR(jaro_similarity(row.b, row.a), row.expected, 1e-6);
  }
}

TEST(JaroSimilarity, ClosestCandidateNeedsMoreThanSevenTenths) {
  constexpr std::array<std::string_view, 3> formats = {"kdr", "syntastic", "summary"};
  EXPECT_EQ(closest_candidate("sumary", formats), "summary");
  EXPECT_EQ(closest_candidate("syntastik", formats), "syntastic");
  EXPECT_EQ(closest_candidate("json", formats), std::nullopt);
  EXPECT_EQ(closest_candidate("", formats), std::nullopt);
  // Equal scores: the earlier candidate wins.
  constexpr std::array<std::string_view, 2> twins = {"abcx", "abcy"};
  EXPECT_EQ(closest_candidate("abcz", twins), "abcx");
}

}  // namespace
}  // namespace dulko
