// Starting a set of worker processes, handing each its request and collecting each
// one's whole standard output and exit status, with a time limit on the whole set.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dulko::workers {

/// A worker's whole standard output. It is read straight into memory of its own that
/// grows without copying what it holds (on Linux a mapping that the kernel moves), so a
/// reply of many MiB is written to memory once and leaves no stale copies in the heap.
class WorkerOutput {
 public:
  WorkerOutput() = default;
  WorkerOutput(WorkerOutput&& other) noexcept;
  WorkerOutput& operator=(WorkerOutput&& other) noexcept;
  WorkerOutput(const WorkerOutput&) = delete;
  WorkerOutput& operator=(const WorkerOutput&) = delete;
  ~WorkerOutput();

  std::string_view view() const { return {data_, size_}; }
  /// Makes room for at least `count` more bytes after the text; false when there is no
  /// memory for them, the text being kept.
  bool make_room(std::size_t count);
  /// The room after the text, of `room()` bytes, and the step that takes `count` of them
  /// into the text.
  char* tail() { return data_ + size_; }
  std::size_t room() const { return capacity_ - size_; }
  void extend(std::size_t count) { size_ += count; }
  /// Gives the memory back; the output is empty afterwards.
  void release();
  /// Lets the first `count` bytes go, moving the rest to the front.
  void drop_front(std::size_t count);
  /// The text, to be changed in place.
  char* data() { return data_; }

  friend bool operator==(const WorkerOutput& output, std::string_view text) { return output.view() == text; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

/// How workers are started: the program, its arguments (without the program name), and
/// how long a worker may take before it is ended: its own limit in `worker_limits` (in
/// start order) when it has one, else `time_limit`. `worker_bytes` is each one's input
/// size, for the notice about a worker that is waited for long.
struct WorkerLaunch {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::chrono::milliseconds time_limit{0};
  std::vector<std::chrono::milliseconds> worker_limits;
  std::vector<std::uint64_t> worker_bytes;
};

/// Workers started ahead of their requests: by the time a request is written its worker
/// has loaded the program and set itself up, so a phase can start its workers while an
/// earlier phase still runs. Workers that never get their requests are ended and waited
/// for when the set goes.
class StartedWorkers {
 public:
  /// Starts `count` workers at once; when a start fails, every worker that did start is
  /// ended, and the set gives no replies.
  StartedWorkers(const WorkerLaunch& launch, std::size_t count);
  StartedWorkers(StartedWorkers&&) noexcept;
  StartedWorkers& operator=(StartedWorkers&&) = delete;
  ~StartedWorkers();
  std::size_t size() const;
  /// Hands each worker its request now, as far as its pipe takes it without waiting, so a
  /// worker can start on it as soon as it is set up; the rest goes out when the set runs,
  /// which must then be given the same requests. False (and nothing written) unless the
  /// set started whole, has no requests yet and gets one per worker.
  bool send(std::vector<std::string> requests);

 private:
  struct State;
  std::unique_ptr<State> state_;
  friend std::vector<std::optional<WorkerOutput>> run_worker_processes(
      StartedWorkers& started, const std::vector<std::string>& requests,
      const std::function<void(std::size_t, WorkerOutput&)>& on_output);
  friend std::vector<std::optional<WorkerOutput>> run_two_step_worker_processes(
      StartedWorkers& started, const std::vector<std::string>& starts, const struct TwoStepExchange& exchange);
};

/// What a two-step exchange asks of its caller.
struct TwoStepExchange {
  /// Given a worker's output so far: 0 while its header is incomplete, the header's
  /// length once it is complete, none when it is malformed.
  std::function<std::optional<std::size_t>(std::size_t, std::string_view)> header;
  /// Called once every worker's header is in: the rest of the request, the same for every
  /// worker, or none to end them all.
  std::function<std::optional<std::string>()> rest;
  /// When set, called once a worker has been handed the rest, after every read of its
  /// output and at its end (the flag): it may take what it has read from the front of the
  /// output. False when the output is malformed; the worker then gives no output.
  std::function<bool(std::size_t, WorkerOutput&, bool)> on_data;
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
std::vector<std::optional<WorkerOutput>> run_worker_processes(
    const WorkerLaunch& launch, const std::vector<std::string>& requests,
    const std::function<void(std::size_t, WorkerOutput&)>& on_output = {});

/// The same with workers started earlier, one per request, each handed its request now;
/// the time limit runs from here. A set serves once: used again, or with another number
/// of requests, it gives no replies.
std::vector<std::optional<WorkerOutput>> run_worker_processes(
    StartedWorkers& started, const std::vector<std::string>& requests,
    const std::function<void(std::size_t, WorkerOutput&)>& on_output = {});

/// A phase whose request goes out in two parts: each worker is handed its start at once
/// and keeps its input open; it answers with a header at the start of its output, and
/// when every header is in, every worker is handed the rest and its input is closed. Any
/// fault before then (a worker that ends or writes a malformed header, a start or write
/// that fails, a rest of none) ends every worker and gives no outputs at all. Afterwards
/// as `run_worker_processes`: per worker, what is left of its output after `on_data`
/// took its part, or none when it failed or `on_data` refused its output.
std::vector<std::optional<WorkerOutput>> run_two_step_worker_processes(StartedWorkers& started,
                                                                       const std::vector<std::string>& starts,
                                                                       const TwoStepExchange& exchange);

}  // namespace dulko::workers
