// Greedy balancing by size; ties go to the lowest-numbered group so the plan depends
// only on the sizes and their order.
#include "run/worker_groups.hpp"

#include <algorithm>
#include <numeric>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace dulko {

WorkerGroups plan_groups_by_size(std::span<const std::uint64_t> sizes, std::uint64_t count) {
  const std::uint64_t total = std::accumulate(sizes.begin(), sizes.end(), std::uint64_t{0});
  const std::uint64_t n = std::min({count, static_cast<std::uint64_t>(sizes.size()), total >> 16});
  if (n < 2) return {};
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
  WorkerGroups groups(static_cast<std::size_t>(n));
  std::vector<std::uint64_t> load(groups.size(), 0);
  for (const std::size_t index : order) {
    const auto lightest = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    load[lightest] += std::max<std::uint64_t>(sizes[index], 1);
    groups[lightest].push_back(index);
  }
  return groups;
}

std::vector<std::uint64_t> input_sizes(std::span<const std::filesystem::path> inputs) {
  std::vector<std::uint64_t> sizes;
  sizes.reserve(inputs.size());
  for (const auto& input : inputs) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(input, ec);
    sizes.push_back(ec ? 0 : static_cast<std::uint64_t>(size));
  }
  return sizes;
}

std::uint64_t usable_processors() {
#if defined(__linux__)
  // A process bound to some processors (a container's share, taskset) would otherwise
  // start more workers than it can run at once; the thread pool counts the same way.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<std::uint64_t>(count);
  }
#endif
  return std::max<std::uint64_t>(std::thread::hardware_concurrency(), 1);
}

WorkerGroups plan_worker_groups(std::span<const std::uint64_t> sizes, std::optional<std::uint64_t> jobs) {
  const std::uint64_t count = jobs ? *jobs : usable_processors();
  return plan_groups_by_size(sizes, count);
}

}  // namespace dulko
