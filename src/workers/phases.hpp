// Where the index and check phases of a command-line run go: on worker processes, and
// which road they take there, or in this process. Each phase uses its workers' replies
// whole or runs in this process.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "rules/declared_spellings.hpp"
#include "run/index_pass.hpp"
#include "run/run_state.hpp"
#include "run/worker_groups.hpp"
#include "service/diagnostic.hpp"
#include "workers/dispatch.hpp"
#include "workers/worker_processes.hpp"

namespace dulko::workers {

/// How a run spreads its inputs over worker processes.
struct RunPlan {
  /// The input sizes, taken once for the groups, the index groups and the time limits;
  /// none for standard input.
  std::vector<std::uint64_t> sizes;
  /// The groups of the check phase; none when the run stays in this process.
  WorkerGroups groups;
};

/// The plan of `run`: `--jobs` workers when given; otherwise one per processor, except
/// that a run of the lint layer alone gains from workers only on large inputs.
RunPlan plan_run(const RunState& run);

/// What the index phase hands to the check phase.
struct IndexPhase {
  /// The cross-file tables, and the documents parsed for them in this process.
  IndexTables tables;
  /// With `Done`, the check workers indexed their own files and checked them too;
  /// with `Failed`, they did not, and both phases ran or run in this process.
  IndexedAndChecked both;
  /// The check workers, started before the index phase so their start-up overlaps it.
  std::optional<StartedWorkers> check_workers;
  /// How long the index phase took, when it ran.
  std::optional<std::chrono::steady_clock::duration> time;
};

/// The index phase of a run of two or more files: on the check workers together with the
/// check, else on index workers, else on the pool. `sources[i]` is set where a local-rule
/// fix replaced input `i`'s source.
IndexPhase run_index_phase(const RunState& run, const RunPlan& plan,
                           std::span<const std::optional<std::filesystem::path>> sources);

/// The check phase on worker processes: the results the check workers made in the index
/// phase, else those of the check workers it started, which this ends; none when the phase
/// runs in this process. `project` is the index phase's declaration table.
std::optional<std::vector<FileResult>> check_phase_on_workers(
    const RunState& run, const RunPlan& plan, IndexPhase& indexed, const DeclaredSpellings* project,
    std::span<const std::optional<std::filesystem::path>> sources);

}  // namespace dulko::workers
