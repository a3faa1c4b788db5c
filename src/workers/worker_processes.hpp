// Starting a set of worker processes, handing each its request and collecting each
// one's whole standard output and exit status, with a time limit on the whole set.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dulko::workers {

/// How workers are started: the program, its arguments (without the program name), and
/// how long the set may take before every worker still running is ended.
struct WorkerLaunch {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::chrono::milliseconds time_limit{0};
};

/// The launch of copies of this executable with `received`; none when the running
/// executable's path is unknown.
std::optional<WorkerLaunch> own_worker_launch(std::vector<std::string> received);

/// Starts one process per request, each with the parent's environment plus
/// `DULKO_WORKER=1`, writes its request to its standard input and closes it, then
/// collects the outputs. Per request, the output of a worker that exited with status 0;
/// none for a worker that could not be started, was not handed its whole request,
/// failed, was killed or ran past the time limit. Every started process has been waited
/// for when this returns. The workers are started all at once; when a start fails, every
/// worker that did start is ended and no request is written.
///
/// `on_output`, when set, is handed each worker's whole output as soon as that worker
/// closes it, while others still run, so the caller can read it early; it may take the
/// text. Whether the worker then counts as failed is still decided here, as above.
std::vector<std::optional<std::string>> run_worker_processes(
    const WorkerLaunch& launch, const std::vector<std::string>& requests,
    const std::function<void(std::size_t, std::string&)>& on_output = {});

}  // namespace dulko::workers
