// Repacking an array's records into smaller ones in its own block: every record must come
// out in order, also from a block with room to spare, and the source must be left empty.
// Growing and shrinking across the size from which blocks are mapped keeps every record.
#include "util/pod_array.hpp"

#include "tokens/trivia.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace treelex::detail {
namespace {

struct Wide {
  std::uint32_t a;
  std::uint32_t b;
  std::uint32_t c;
  std::uint32_t d;
};

struct Pair {
  std::uint32_t b;
  std::uint32_t d;
};

TEST(PodArrayRepack, KeepsEveryRecordInOrder) {
  struct Row {
    std::size_t count;
    std::size_t reserved;
  };
  const Row rows[] = {{0, 0}, {0, 10}, {1, 1}, {3, 64}, {1000, 1000}, {100000, 250000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    PodArray<Wide> wide;
    wide.reserve(row.reserved);
    for (std::uint32_t i = 0; i < row.count; ++i) wide.push_back(Wide{i, i * 3 + 1, ~i, i ^ 0x5A5A5A5Au});

    PodArray<Pair> pairs = std::move(wide).repack<Pair>([](const Wide& w) { return Pair{w.b, w.d}; });
    EXPECT_EQ(wide.size(), 0u);
    ASSERT_EQ(pairs.size(), row.count);
    EXPECT_GE(pairs.capacity(), pairs.size());
    for (std::uint32_t i = 0; i < row.count; ++i) {
      ASSERT_EQ(pairs[i].b, i * 3 + 1) << i;
      ASSERT_EQ(pairs[i].d, i ^ 0x5A5A5A5Au) << i;
    }

    // Down again, to a quarter of the first size, and the result still grows as usual.
    PodArray<std::uint32_t> firsts = std::move(pairs).repack<std::uint32_t>([](const Pair& p) { return p.b; });
    EXPECT_EQ(pairs.size(), 0u);
    ASSERT_EQ(firsts.size(), row.count);
    for (std::uint32_t i = 0; i < row.count; ++i) ASSERT_EQ(firsts[i], i * 3 + 1) << i;
    firsts.push_back(7);
    EXPECT_EQ(firsts.back(), 7u);
    EXPECT_EQ(firsts.size(), row.count + 1);
  }
}

TEST(PodArrayBlocks, RecordsSurviveMovesBetweenHeapAndMappedBlocks) {
  // From a heap block to a mapped one by doubling, within mapped blocks, shrinking within
  // the heap, and a mapped block shrunk to another mapped size. A mapped block shrunk
  // below the mapped size keeps that size instead of moving back to the heap.
  const std::size_t threshold = mapped_block_bytes / sizeof(std::uint32_t);
  const struct {
    std::size_t count;
    std::size_t shrunk;        // the capacity once shrunk to `count`
    std::size_t third_shrunk;  // and once shrunk to a third of it
  } rows[] = {
      {1000, 1000, 1000 / 3},
      {threshold - 1, threshold, threshold},
      {threshold, threshold, threshold},
      {threshold + 1, threshold + 1, threshold},
      {3 * threshold + 5, 3 * threshold + 5, (3 * threshold + 5) / 3},
  };
  for (const auto& row : rows) {
    const std::size_t count = row.count;
    SCOPED_TRACE(count);
    PodArray<std::uint32_t> values;
    for (std::uint32_t i = 0; i < count; ++i) values.push_back(i * 7 + 3);
    ASSERT_EQ(values.size(), count);
    values.shrink_to_fit();
    EXPECT_EQ(values.capacity(), row.shrunk);
    for (std::uint32_t i = 0; i < count; ++i) ASSERT_EQ(values[i], i * 7 + 3) << i;
    values.truncate(count / 3);
    values.shrink_to_fit();
    EXPECT_EQ(values.capacity(), row.third_shrunk);
    for (std::uint32_t i = 0; i < count / 3; ++i) ASSERT_EQ(values[i], i * 7 + 3) << i;
    values.reserve(2 * count);
    values.push_back(11);
    EXPECT_EQ(values.back(), 11u);
    for (std::uint32_t i = 0; i < count / 3; ++i) ASSERT_EQ(values[i], i * 7 + 3) << i;
  }
}

TEST(PodArrayBlocks, TriviaListsGrowAcrossTheMappedSize) {
  TriviaVector items;
  const std::size_t count = 2 * mapped_block_bytes / sizeof(Trivia) + 3;
  for (std::size_t i = 0; i < count; ++i) items.push_back(Trivia::run(TriviaKind::Spaces, i + 1));
  TriviaVector moved = std::move(items);
  ASSERT_EQ(moved.size(), count);
  for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(moved[i].count(), i + 1) << i;
}

}  // namespace
}  // namespace treelex::detail
