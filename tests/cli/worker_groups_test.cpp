// The worker plan: when there are groups at all, and how files are balanced over them.
#include "cli/worker_groups.hpp"

#include <gtest/gtest.h>

namespace dulko {
namespace {

TEST(WorkerGroups, TenEqualFilesOnEightProcessorsMakeThreeGroups) {
  const std::vector<std::uint64_t> sizes(10, 20480);
  const WorkerGroups groups = plan_groups_by_size(sizes, 8);
  const WorkerGroups expected = {{0, 3, 6, 9}, {1, 4, 7}, {2, 5, 8}};
  EXPECT_EQ(groups, expected);
}

TEST(WorkerGroups, LargestFilesGoFirstToTheLightestGroup) {
  const std::vector<std::uint64_t> sizes = {1000, 200000, 70000, 70000, 0};
  const WorkerGroups groups = plan_groups_by_size(sizes, 2);
  const WorkerGroups expected = {{1}, {2, 3, 0, 4}};
  EXPECT_EQ(groups, expected);
}

TEST(WorkerGroups, NoGroupsBelowTwoWorkers) {
  struct Row {
    std::vector<std::uint64_t> sizes;
    std::uint64_t count;
  };
  const Row rows[] = {
      {{100000, 100000}, 1},      // one worker
      {{100000, 100000}, 0},      // --jobs 0
      {{500000}, 8},              // one input
      {{65536, 65535}, 8},        // less than 128 KiB in total
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    EXPECT_TRUE(plan_groups_by_size(row.sizes, row.count).empty());
  }
  EXPECT_EQ(plan_groups_by_size(std::vector<std::uint64_t>{65536, 65536}, 8).size(), 2u);
}

}  // namespace
}  // namespace dulko
