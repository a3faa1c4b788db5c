// The parent side of the worker phases: plans, the three dispatchers and the checks
// that turn replies into the records of the in-process passes. A phase uses the
// replies of all its workers or of none; on none the caller does the phase in-process.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "service/diagnostic.hpp"
#include "run/lint_run.hpp"
#include "run/run_state.hpp"
#include "run/worker_groups.hpp"
#include "workers/protocol.hpp"
#include "workers/worker_processes.hpp"

namespace dulko::workers {

/// `count` groups of neighbouring inputs of about equal size (bytes, 0 counting as 1),
/// each non-empty and in input order; none when `count` is below 2 or above the number
/// of inputs. Folding their index replies in group order folds the files in input order.
WorkerGroups plan_contiguous_groups(std::span<const std::uint64_t> sizes, std::size_t count);

/// The contiguous groups of the index phase: one per couple of MiB of text, at least two
/// and at most `workers`; none when `workers` is below 2 or the inputs are fewer than
/// the groups.
WorkerGroups plan_index_groups(std::span<const std::uint64_t> sizes, std::size_t workers);

/// With `started`, the requests go to those workers, started earlier, one per group.
std::optional<std::vector<Index>> run_index_workers(const WorkerLaunch& launch, const WorkerGroups& groups,
                                                   StartedWorkers* started = nullptr);
/// With `started`, the requests go to those workers, started earlier, one per group.
std::optional<std::vector<std::vector<FileResult>>> run_check_workers(
    const WorkerLaunch& launch, const WorkerGroups& groups, std::string_view project_json,
    std::span<const std::optional<std::filesystem::path>> sources, StartedWorkers* started = nullptr);
std::optional<std::vector<std::vector<PerFile>>> run_lint_workers(const WorkerLaunch& launch,
                                                                  const WorkerGroups& groups, const Design& design,
                                                                  std::span<const std::filesystem::path> configuration,
                                                                  const FileLibraries& libraries);

/// The replies folded in group order with the project and design merges.
Index merge_index_replies(std::vector<Index> replies);

/// The items of each reply in the slots of their group's inputs, in input order; none
/// unless every reply has one item per index of its group and names its input.
std::optional<std::vector<FileResult>> place_check_results(std::vector<std::vector<FileResult>> replies,
                                                           const WorkerGroups& groups,
                                                           std::span<const std::filesystem::path> inputs);
/// The same for lint replies; an item's test-bench note and findings must name its input.
std::optional<std::vector<PerFile>> place_lint_results(std::vector<std::vector<PerFile>> replies,
                                                       const WorkerGroups& groups,
                                                       std::span<const std::filesystem::path> inputs);

/// Replaces the time limit of the phases that follow; only test programs that stand in
/// hanging workers set it, the program itself never does.
void override_worker_time_limit(std::chrono::milliseconds limit);

/// The phases of a command-line run on copies of this executable; none when the run
/// uses no workers for the phase or they failed. `sizes` are the input sizes that `plan`
/// was made from.
/// The index workers of `plan`, started ahead so that the check workers can be started
/// right after them; none when the index phase would not use workers.
std::optional<StartedWorkers> start_index_workers(const RunState& run, const WorkerGroups& plan,
                                                 std::span<const std::uint64_t> sizes);
/// `started`, when set, holds the workers of `start_index_workers` for the same plan.
std::optional<Index> index_on_workers(const RunState& run, const WorkerGroups& plan,
                                      std::span<const std::uint64_t> sizes, StartedWorkers* started = nullptr);
/// The check workers of `plan`, started before the index phase so that their start-up
/// overlaps it; none when the check phase would not use workers.
std::optional<StartedWorkers> start_check_workers(const RunState& run, const WorkerGroups& plan,
                                                 std::span<const std::uint64_t> sizes);
/// `started`, when set, holds the workers of `start_check_workers` for the same plan.
std::optional<std::vector<FileResult>> check_on_workers(const RunState& run, const WorkerGroups& plan,
                                                        std::span<const std::uint64_t> sizes,
                                                        const DeclaredSpellings* project,
                                                        std::span<const std::optional<std::filesystem::path>> sources,
                                                        StartedWorkers* started = nullptr);
/// The index and check phases of a run at once on the check workers of `plan`: each
/// worker parses its files once, hands back their declarations first and checks them once
/// the merged project comes back. `none` when the run does not take this road (the
/// caller then goes the usual way), `failed` when it did and a worker failed (the caller
/// then does both phases in-process).
struct IndexedAndChecked {
  enum class Outcome { None, Failed, Done } outcome = Outcome::None;
  std::optional<DeclaredSpellings> project;
  std::optional<Design> design;
  std::vector<FileResult> results;
  std::chrono::steady_clock::duration index_time{};
  std::chrono::steady_clock::duration check_time{};
};
IndexedAndChecked index_and_check_on_workers(const RunState& run, const WorkerGroups& plan,
                                             std::span<const std::uint64_t> sizes,
                                             std::span<const std::optional<std::filesystem::path>> sources);

/// `lint_config` is the run's lint configuration: when its register-name options are
/// wrong every worker would fail on them, so the pass is left to this process, which
/// reports them once.
/// The workers a run of the lint layer alone starts when the count is left to it: one
/// for each large share of the inputs, at most one per processor; below two, none.
std::uint64_t lint_worker_count(std::span<const std::uint64_t> sizes);

std::optional<std::vector<PerFile>> lint_on_workers(const RunState& run, const Config& lint_config,
                                                    const Design& design, const FileLibraries& libraries);

}  // namespace dulko::workers
