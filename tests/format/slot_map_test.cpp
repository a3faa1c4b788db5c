// The padding index reads back what was put in, for few keys (a slot each) and for many
// (open addressing): neighbouring runs, keys that share a home, growth, absent keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "format/slot_map.hpp"

namespace dulko {
namespace {

std::vector<std::uint32_t> keys_of_runs(std::uint32_t limit) {
  std::vector<std::uint32_t> keys;
  // Runs of neighbours, as the tokens of aligned lists give, and scattered singles.
  for (std::uint32_t start = 3; start + 40 < limit; start += 977) {
    for (std::uint32_t k = start; k < start + 40; k += 3) keys.push_back(k);
  }
  for (std::uint32_t k = 1; k < limit; k = k * 5 + 1) keys.push_back(k);
  keys.push_back(0);
  keys.push_back(limit - 1);
  return keys;
}

TEST(SlotMap, ReadsBackEveryValueAndZeroElsewhere) {
  const std::uint32_t limits[] = {100, static_cast<std::uint32_t>(SlotMap::dense_keys),
                                  static_cast<std::uint32_t>(SlotMap::dense_keys) * 4 + 7};
  for (const std::uint32_t limit : limits) {
    SCOPED_TRACE(limit);
    SlotMap map;
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(5), 0u);
    map.cover(limit);
    std::map<std::uint32_t, std::uint32_t> expected;
    for (const std::uint32_t key : keys_of_runs(limit)) {
      if (expected.contains(key)) continue;
      const auto value = static_cast<std::uint32_t>(expected.size() + 1);
      map.insert(key, value);
      expected.emplace(key, value);
    }
    EXPECT_EQ(map.size(), expected.size());
    for (std::uint32_t key = 0; key < limit; ++key) {
      const auto it = expected.find(key);
      ASSERT_EQ(map.find(key), it == expected.end() ? 0u : it->second) << key;
    }
    EXPECT_EQ(map.find(limit), 0u);
    EXPECT_EQ(map.find(limit + 1000), 0u);
  }
}

// More entries than the first table holds, all in one run: the table grows and keeps them.
TEST(SlotMap, GrowsPastItsFirstTable) {
  SlotMap map;
  const std::uint32_t limit = static_cast<std::uint32_t>(SlotMap::dense_keys) * 2;
  map.cover(limit);
  for (std::uint32_t k = 0; k < 5000; ++k) map.insert(limit - 1 - k, k + 1);
  for (std::uint32_t k = 0; k < 5000; ++k) ASSERT_EQ(map.find(limit - 1 - k), k + 1);
  EXPECT_EQ(map.find(limit - 5001), 0u);
  EXPECT_EQ(map.size(), 5000u);
}

}  // namespace
}  // namespace dulko
