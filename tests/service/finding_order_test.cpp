// Merging the sorted runs of a finding list against the stable sort it replaces.
#include "service/finding_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace dulko {
namespace {

RunFinding at(std::uint64_t line, std::uint64_t column, int tag) {
  RunFinding f;
  f.line = line;
  f.column = column;
  f.message = SharedText(std::to_string(tag));
  return f;
}

std::vector<RunFinding> stable_sorted(std::vector<RunFinding> findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const RunFinding& a, const RunFinding& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return findings;
}

// Lists made of sorted runs (as a result holds them) and of anything at all, with many
// equal positions, so that a merge taking equal findings in the wrong order shows.
TEST(FindingOrderTest, GivesWhatAStableSortGives) {
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    std::vector<RunFinding> findings;
    const int runs = round % 7;
    int tag = 0;
    for (int r = 0; r < runs; ++r) {
      const int count = static_cast<int>(random() % 9);
      std::vector<std::pair<std::uint64_t, std::uint64_t>> positions;
      for (int i = 0; i < count; ++i) positions.emplace_back(1 + random() % 4, 1 + random() % 3);
      if (round % 5 != 0) std::sort(positions.begin(), positions.end());
      for (const auto& [line, column] : positions) findings.push_back(at(line, column, tag++));
    }
    const std::vector<RunFinding> expected = stable_sorted(findings);
    order_by_position(findings);
    ASSERT_EQ(findings, expected) << "round " << round;
  }
}

TEST(FindingOrderTest, KeepsEqualPositionsInTheirOrder) {
  std::vector<RunFinding> findings{at(2, 1, 0), at(3, 1, 1), at(1, 5, 2), at(2, 1, 3), at(1, 5, 4), at(2, 1, 5)};
  order_by_position(findings);
  std::vector<std::string> tags;
  for (const RunFinding& f : findings) tags.emplace_back(f.message.view());
  EXPECT_EQ(tags, (std::vector<std::string>{"2", "4", "0", "3", "5", "1"}));
  std::vector<RunFinding> none;
  order_by_position(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace dulko
