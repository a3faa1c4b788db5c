// The worker plan: when there are groups at all, and how files are balanced over them.
#include "run/worker_groups.hpp"

#include <gtest/gtest.h>

#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

#include "../cli/cli_runner.hpp"

namespace dulko {
namespace {

// Checks how input files are shared out among workers, and when the plan stays empty. The first
// three tests feed made-up sizes to plan_groups_by_size, so they need neither files nor a
// particular machine. The Linux test writes real files, measures them with input_sizes and narrows
// the calling thread's affinity through BoundProcessors, whose lifetime decides what
// usable_processors may count. Groups hold indexes into the sizes, not paths.
TEST(WorkerGroups, TenEqualFilesOnEightProcessorsMakeThreeGroups) {
  const std::vector<std::uint64_t> sizes(10, 20480);
  // Eight workers are allowed, but 10 * 20480 = 204800 bytes yield only three groups; equal sizes
  // are then dealt in turn, so index 3 returns to group 0.
  const WorkerGroups groups = plan_groups_by_size(sizes, 8);
  const WorkerGroups expected = {{0, 3, 6, 9}, {1, 4, 7}, {2, 5, 8}};
  EXPECT_EQ(groups, expected);
}

TEST(WorkerGroups, LargestFilesGoFirstToTheLightestGroup) {
  const std::vector<std::uint64_t> sizes = {1000, 200000, 70000, 70000, 0};
  // File 1 (200000) takes group 0. Files 2 and 3 bring group 1 to 140000, which is still lighter,
  // so files 0 and 4 join it too and it ends at 141000.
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
  // The boundary itself: 131072 bytes split in two, while the last row above, one byte smaller,
  // does not.
  EXPECT_EQ(plan_groups_by_size(std::vector<std::uint64_t>{65536, 65536}, 8).size(), 2u);
}

#if defined(__linux__)
// Binds the calling thread to the first `count` processors it may use, for one scope.
class BoundProcessors {
 public:
  explicit BoundProcessors(int count) {
    sched_getaffinity(0, sizeof saved_, &saved_);
    cpu_set_t bound;
    CPU_ZERO(&bound);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
      if (!CPU_ISSET(cpu, &saved_)) continue;
      CPU_SET(cpu, &bound);
      ++taken;
    }
    // With fewer than `count` processors available, the && stops before the affinity is changed,
    // and ok() reports false.
    ok_ = taken == count && sched_setaffinity(0, sizeof bound, &bound) == 0;
  }
  ~BoundProcessors() { sched_setaffinity(0, sizeof saved_, &saved_); }
  BoundProcessors(const BoundProcessors&) = delete;
  BoundProcessors& operator=(const BoundProcessors&) = delete;
  bool ok() const { return ok_; }

 private:
  cpu_set_t saved_{};
  bool ok_ = false;
};

TEST(WorkerGroups, WorkersWithoutJobsFollowTheProcessorsTheProcessMayUse) {
  testing::TempDir dir;
  std::vector<std::filesystem::path> inputs;
  for (const char* name : {"a.vhd", "b.vhd", "c.vhd"}) inputs.push_back(dir.write(name, std::string(100000, '-')));
  const std::vector<std::uint64_t> sizes = input_sizes(inputs);
  {
    BoundProcessors one(1);
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(usable_processors(), 1u);
    EXPECT_TRUE(plan_worker_groups(sizes, std::nullopt).empty());
    // --jobs is taken as given, whatever the binding.
    EXPECT_EQ(plan_worker_groups(sizes, 3).size(), 3u);
  }
  // The block above has ended, so the saved mask is back; with `one` still alive only a single
  // processor could be taken here.
  BoundProcessors two(2);
  if (!two.ok()) GTEST_SKIP() << "fewer than two processors to bind to";
  EXPECT_EQ(usable_processors(), 2u);
  EXPECT_EQ(plan_worker_groups(sizes, std::nullopt).size(), 2u);
}
#endif

}  // namespace
}  // namespace dulko
