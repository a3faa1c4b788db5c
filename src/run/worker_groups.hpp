// How a run would split its inputs over worker processes: largest files first, each
// to the least loaded group. Apart from the passes so the worker side can share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace dulko {

/// One list of input indices per worker process; empty when the passes run in-process.
using WorkerGroups = std::vector<std::vector<std::size_t>>;

/// The size in bytes of each input as the file system reports it (0 when unknown).
std::vector<std::uint64_t> input_sizes(std::span<const std::filesystem::path> inputs);

/// Groups for `sizes` (bytes per input) and `count` workers: none unless at least two
/// groups of 64 KiB of input each can be formed.
WorkerGroups plan_groups_by_size(std::span<const std::uint64_t> sizes, std::uint64_t count);

/// The logical processors this process may run on (at least 1).
std::uint64_t usable_processors();

/// The groups of inputs of `sizes` (taken with `input_sizes`): `jobs` workers when given,
/// else one per logical processor the process may run on.
WorkerGroups plan_worker_groups(std::span<const std::uint64_t> sizes, std::optional<std::uint64_t> jobs);

}  // namespace dulko
