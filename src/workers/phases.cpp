/*
 * Splits a run's inputs over worker processes, then drives the index phase and the check phase
 * over that split, with work in this process as the fallback. plan_run makes the sizes and groups
 * that both later calls take. run_index_phase leaves in IndexPhase the tables, the outcome of the
 * combined road and the check workers it managed to start. check_phase_on_workers must come after
 * it, since it takes those results or workers out of the IndexPhase.
 */
#include "workers/phases.hpp"

#include <utility>

namespace dulko::workers {

RunPlan plan_run(const RunState& run) {
  RunPlan plan;
  if (run.args.use_stdin) return plan;
  plan.sizes = input_sizes(run.inputs);
  // An explicit job count is passed on as it is, and so is its absence when the style layer runs
  // or there are no sizes; otherwise the count is worked out from the sizes.
  const std::optional<std::uint64_t> jobs = run.args.jobs || run.layers.style_selected || plan.sizes.empty()
                                                ? run.args.jobs
                                                : std::optional(lint_worker_count(plan.sizes));
  plan.groups = plan_worker_groups(plan.sizes, jobs);
  return plan;
}

IndexPhase run_index_phase(const RunState& run, const RunPlan& plan,
                           std::span<const std::optional<std::filesystem::path>> sources) {
  IndexPhase out;
  const bool several_files = !run.args.use_stdin && run.inputs.size() >= 2;
  const bool wanted = several_files && (run.layers.style_selected || run.layers.lint_selected);
  const auto start = std::chrono::steady_clock::now();
  // Check workers that index their own files first parse each file once; when they fail,
  // both phases run in this process.
  if (wanted) out.both = index_and_check_on_workers(run, plan.groups, plan.sizes, sources);
  using Outcome = IndexedAndChecked::Outcome;
  // The index workers start first; the check workers load the program and set themselves
  // up while the index phase runs, and their requests follow once the project is known.
  std::optional<StartedWorkers> index_workers =
      wanted && out.both.outcome == Outcome::None ? start_index_workers(run, plan.groups, plan.sizes) : std::nullopt;
  // This stands before the return for a run of fewer than two files, so such a run can have check
  // workers too.
  if (out.both.outcome == Outcome::None) {
    if (auto started = start_check_workers(run, plan.groups, plan.sizes)) out.check_workers.emplace(std::move(*started));
  }
  if (!several_files) return out;
  if (out.both.outcome == Outcome::Done) {
    if (out.both.project) out.tables.project = std::make_shared<const DeclaredSpellings>(std::move(*out.both.project));
    out.tables.design = std::move(out.both.design);
    out.time = out.both.index_time;
    return out;
  }
  if (auto from_workers = wanted && out.both.outcome == Outcome::None
                              ? index_on_workers(run, plan.groups, plan.sizes, index_workers ? &*index_workers : nullptr)
                              : std::nullopt) {
    if (from_workers->project) {
      out.tables.project = std::make_shared<const DeclaredSpellings>(std::move(*from_workers->project));
    }
    out.tables.design = std::move(from_workers->design);
  } else {
    out.tables = index_inputs(run, sources);
  }
  // Ended before the clock is read, so the time includes letting these workers go.
  index_workers.reset();
  out.time = std::chrono::steady_clock::now() - start;
  return out;
}

std::optional<std::vector<FileResult>> check_phase_on_workers(
    const RunState& run, const RunPlan& plan, IndexPhase& indexed, const DeclaredSpellings* project,
    std::span<const std::optional<std::filesystem::path>> sources) {
  using Outcome = IndexedAndChecked::Outcome;
  // The results are moved out, so they can be asked for only once.
  if (indexed.both.outcome == Outcome::Done) return std::move(indexed.both.results);
  if (indexed.both.outcome == Outcome::Failed) return std::nullopt;
  auto results = check_on_workers(run, plan.groups, plan.sizes, project, sources,
                                  indexed.check_workers ? &*indexed.check_workers : nullptr);
  indexed.check_workers.reset();
  return results;
}

}  // namespace dulko::workers
