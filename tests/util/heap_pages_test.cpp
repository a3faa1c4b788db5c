// Large-page advice for the heap: blocks allocated after the heap grew lie in a mapping
// that the kernel lists as advised for large pages.

#include "util/heap_pages.hpp"

#include "../build_facts.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace dulko {
namespace {

// The VmFlags line of the mapping that holds `address`, or empty when none is found.
std::string mapping_flags(const void* address) {
  const auto target = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(maps, line)) {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= target && target < to;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) return line;
  }
  return {};
}

TEST(HeapPagesTest, GrownHeapIsAdvisedForLargePages) {
  if (testing::program_sanitized()) GTEST_SKIP() << "the sanitizer's allocator keeps no heap of its own to advise";
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "no large pages here";
  set_up_heap_pages();
  // Set-up itself takes the first step and advises it, before anything is put there.
  const void* start = ::sbrk(0);
  EXPECT_NE(mapping_flags(static_cast<const char*>(start) - 1).find(" hg"), std::string::npos);
  std::vector<std::unique_ptr<char[]>> blocks;
  // Blocks below the mapping threshold come from the heap; enough of them make it grow.
  while (::sbrk(0) == start && blocks.size() < 64) blocks.emplace_back(new char[8 << 20]);
  ASSERT_NE(::sbrk(0), start);
  advise_new_heap_pages();
  // The block may begin in the stretch the heap held before it grew.
  const char* inside = blocks.back().get() + (4 << 20);
  const std::string flags = mapping_flags(inside);
  ASSERT_FALSE(flags.empty());
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
  // Nothing new to advise: a second call changes nothing and must not fail.
  advise_new_heap_pages();
  EXPECT_NE(mapping_flags(inside).find(" hg"), std::string::npos);
}

TEST(HeapPagesTest, ThreadHeapIsAdvisedForLargePages) {
  if (testing::program_sanitized()) GTEST_SKIP() << "the sanitizer's allocator keeps no heap of its own to advise";
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "no large pages here";
  set_up_heap_pages();
  std::string before;
  std::string after;
  std::thread([&] {
    // A thread of its own gets a heap of its own with its first allocation.
    auto first = std::make_unique<char[]>(1 << 10);
    before = mapping_flags(first.get());
    advise_new_heap_pages();
    auto later = std::make_unique<char[]>(1 << 20);
    after = mapping_flags(later.get());
  }).join();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.find(" hg"), std::string::npos) << before;
  EXPECT_NE(after.find(" hg"), std::string::npos) << after;
}

}  // namespace
}  // namespace dulko
