// Workers started with an argument vector (no shell) and close-on-exec pipes, so no worker
// holds another's pipe open. One poll loop feeds every request and drains every reply
// at once: a large request never waits for a worker that is still writing.
#include "workers/worker_processes.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <utility>
#include <thread>

#include "util/os.hpp"
#include "util/plain_threads.hpp"

namespace dulko::workers {
namespace {

struct Worker {
  pid_t pid = -1;
  int in = -1;
  int out = -1;
  std::size_t written = 0;
  bool delivered = false;
  bool broken = false;
  WorkerOutput output;
};

void close_fd(int& fd) { os::close_descriptor(fd); }

// SIGPIPE from a worker that exits before reading its request is kept pending, not
// delivered, while this thread writes; the pending signal is then discarded.
using SigpipeBlock = os::SigpipeHeld;

std::vector<std::string> worker_environment() {
  std::vector<std::string> out;
  for (std::string& entry : os::environment_entries()) {
    if (entry.starts_with("DULKO_WORKER=") || entry == "DULKO_WORKER") continue;
    out.push_back(std::move(entry));
  }
  out.emplace_back("DULKO_WORKER=1");
  return out;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  out.reserve(texts.size() + 1);
  for (std::string& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

bool start_worker(Worker& worker, const std::string& program, char* const* argv, char* const* envp,
                  const sigset_t& child_mask) {
  os::ChildStart start;
  start.program = program.c_str();
  start.arguments = argv;
  start.environment = envp;
  start.in = os::ChildStream::Pipe;
  start.out = os::ChildStream::Pipe;
  start.signal_mask = &child_mask;
  start.pipe_bytes = 1 << 20;
  int error = 0;
  const std::optional<os::Child> child = os::start_child(start, error);
  if (!child) return false;
  worker.pid = child->pid;
  worker.in = child->in;
  worker.out = child->out;
  os::set_nonblocking(worker.in);
  os::set_nonblocking(worker.out);
  return true;
}

// Waits for the process, ending it first when `end` is set; the status when it exited.
std::optional<int> reap(pid_t pid, bool end) { return os::wait_for_child(pid, end); }

// Waits until the process exits or the deadline passes; ends it at the deadline.
std::optional<int> reap_by(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  auto pause = std::chrono::microseconds(200);
  while (true) {
    bool failed = false;
    if (const std::optional<int> status = os::child_status_now(pid, failed)) return status;
    if (failed) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) {
      reap(pid, true);
      return std::nullopt;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
}

void feed(Worker& worker, const std::string& request) {
  while (worker.written < request.size()) {
    const std::ptrdiff_t put = os::write_some(worker.in, request.data() + worker.written, request.size() - worker.written);
    if (put > 0) {
      worker.written += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    close_fd(worker.in);
    return;
  }
  worker.delivered = true;
  close_fd(worker.in);
}

// Each read takes what the pipe holds, up to its whole size, straight into the output.
void drain(Worker& worker) {
  constexpr std::size_t step = std::size_t{1} << 20;
  while (true) {
    if (worker.output.room() == 0 && !worker.output.make_room(step)) {
      worker.broken = true;
      close_fd(worker.out);
      return;
    }
    const std::ptrdiff_t got = os::read_some(worker.out, worker.output.tail(), worker.output.room());
    if (got > 0) {
      worker.output.extend(static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got < 0) worker.broken = true;
    close_fd(worker.out);
    return;
  }
}

using Clock = std::chrono::steady_clock;

// Each worker has a limit in proportion to its input; one that takes long is named on
// standard error once, so a run that waits says what for.
class WorkerClock {
 public:
  WorkerClock(std::size_t count, const std::vector<std::chrono::milliseconds>& limits,
              std::chrono::milliseconds fallback, const std::vector<std::uint64_t>& bytes)
      : ended(count, 0), begun_(Clock::now()), deadlines_(count), notices_(count), noticed_(count, 0), bytes_(bytes) {
    for (std::size_t i = 0; i < count; ++i) {
      const auto limit = i < limits.size() ? limits[i] : fallback;
      deadlines_[i] = begun_ + limit;
      notices_[i] = begun_ + limit / 6;
    }
  }

  /// Ends the workers past their limit and warns once of each past a sixth of it; gives
  /// the time to look again, and sets `ended_one` when it ended a worker.
  Clock::time_point watch(std::vector<Worker>& workers, bool& ended_one) {
    const auto now = Clock::now();
    auto wake = now + std::chrono::seconds(60);
    for (std::size_t i = 0; i < workers.size(); ++i) {
      Worker& worker = workers[i];
      if (worker.in < 0 && worker.out < 0) continue;
      if (now >= deadlines_[i]) {
        std::fprintf(stderr, "WARNING: worker copy %zu of %zu (process %ld) passed its time limit and was ended\n",
                     i + 1, workers.size(), static_cast<long>(worker.pid));
        close_fd(worker.in);
        close_fd(worker.out);
        reap(worker.pid, true);
        ended[i] = 1;
        ended_one = true;
        continue;
      }
      if (!noticed_[i] && now >= notices_[i]) {
        noticed_[i] = 1;
        const auto waited = std::chrono::duration_cast<std::chrono::seconds>(now - begun_).count();
        const auto limit = std::chrono::duration_cast<std::chrono::seconds>(deadlines_[i] - begun_).count();
        const unsigned long long bytes = i < bytes_.size() ? bytes_[i] : 0;
        std::fprintf(stderr,
                     "WARNING: waiting for worker copy %zu of %zu (process %ld, %llu bytes of input) for %llds; "
                     "it is ended after %llds\n",
                     i + 1, workers.size(), static_cast<long>(worker.pid), bytes, static_cast<long long>(waited),
                     static_cast<long long>(limit));
        std::fflush(stderr);
      }
      wake = std::min(wake, noticed_[i] ? deadlines_[i] : notices_[i]);
    }
    return wake;
  }

  Clock::time_point deadline(std::size_t i) const { return deadlines_[i]; }

  std::vector<char> ended;

 private:
  Clock::time_point begun_;
  std::vector<Clock::time_point> deadlines_;
  std::vector<Clock::time_point> notices_;
  std::vector<char> noticed_;
  const std::vector<std::uint64_t>& bytes_;
};

/// Waits on every open output, and the open inputs that `writing` names, until `wake`; no
/// answer when no pipe is open. `owners` gives each waited pipe's worker and whether it
/// is the input side.
std::optional<int> poll_pipes(const std::vector<Worker>& workers, const std::function<bool(std::size_t)>& writing,
                              Clock::time_point wake, std::vector<os::WaitedDescriptor>& polled,
                              std::vector<std::pair<std::size_t, bool>>& owners) {
  polled.clear();
  owners.clear();
  for (std::size_t i = 0; i < workers.size(); ++i) {
    if (workers[i].in >= 0 && writing(i)) {
      polled.push_back(os::WaitedDescriptor{workers[i].in, true});
      owners.emplace_back(i, true);
    }
    if (workers[i].out >= 0) {
      polled.push_back(os::WaitedDescriptor{workers[i].out, false});
      owners.emplace_back(i, false);
    }
  }
  if (polled.empty()) return std::nullopt;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
  return os::wait_for_descriptors(polled, static_cast<int>(std::clamp<long long>(left.count(), 0, 60000)));
}

}  // namespace

WorkerOutput::WorkerOutput(WorkerOutput&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

WorkerOutput& WorkerOutput::operator=(WorkerOutput&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

WorkerOutput::~WorkerOutput() { release(); }

// The room doubles, in whole large pages; on Linux the pages move, not their bytes, and a
// reply of several MiB costs a few faults instead of one per 4 KiB.
bool WorkerOutput::make_room(std::size_t count) {
  if (room() >= count) return true;
  constexpr std::size_t first = std::size_t{2} << 20;
  std::size_t wanted = std::max(capacity_ == 0 ? first : capacity_ * 2, size_ + count);
  wanted = (wanted + first - 1) & ~(first - 1);
  char* at = os::resize_memory(data_, capacity_, wanted);
  if (at == nullptr) return false;
  data_ = at;
  capacity_ = wanted;
  return true;
}

void WorkerOutput::release() {
  os::free_memory(data_, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

void WorkerOutput::drop_front(std::size_t count) {
  count = std::min(count, size_);
  if (count == 0) return;
  std::memmove(data_, data_ + count, size_ - count);
  size_ -= count;
}

std::optional<WorkerLaunch> own_worker_launch(std::vector<std::string> received) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return std::nullopt;
  WorkerLaunch launch;
  launch.program = std::move(program);
  launch.arguments = std::move(received);
  return launch;
}

struct StartedWorkers::State {
  std::vector<Worker> workers;
  std::chrono::milliseconds time_limit{0};
  std::vector<std::chrono::milliseconds> worker_limits;
  std::vector<std::uint64_t> worker_bytes;
  bool all_started = false;
  bool used = false;
  // The requests handed over by `send`, kept until the set runs.
  std::optional<std::vector<std::string>> sent;
};

StartedWorkers::StartedWorkers(const WorkerLaunch& launch, std::size_t count) : state_(std::make_unique<State>()) {
  state_->time_limit = launch.time_limit;
  state_->worker_limits = launch.worker_limits;
  state_->worker_bytes = launch.worker_bytes;
  state_->workers.resize(count);
  if (count == 0) {
    state_->all_started = true;
    return;
  }
  // The children start with the signal mask of this thread as it is now, before any
  // block that the writing of the requests adds.
  sigset_t child_mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &child_mask);
  std::vector<std::string> argument_texts;
  argument_texts.reserve(launch.arguments.size() + 1);
  argument_texts.push_back(launch.program.native());
  argument_texts.insert(argument_texts.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<char*> argv = pointers(argument_texts);
  std::vector<std::string> environment = worker_environment();
  std::vector<char*> envp = pointers(environment);

  std::vector<Worker>& workers = state_->workers;
  // Each start waits until its child has loaded the program, so the starts run on threads
  // of their own, all at once; every pipe is closed on exec, so no child keeps another's.
  std::vector<char> started(count, 0);
  const auto start = [&](std::size_t i) {
    started[i] = start_worker(workers[i], launch.program.native(), argv.data(), envp.data(), child_mask);
  };
  run_parts_on_threads(count, start);
  state_->all_started = std::find(started.begin(), started.end(), 0) == started.end();
  if (state_->all_started) return;
  for (std::size_t i = 0; i < workers.size(); ++i) {
    if (!started[i]) continue;
    close_fd(workers[i].in);
    close_fd(workers[i].out);
    reap(workers[i].pid, true);
    workers[i].pid = -1;
  }
}

StartedWorkers::StartedWorkers(StartedWorkers&&) noexcept = default;

// Workers that never got their requests are ended, not left waiting for them.
StartedWorkers::~StartedWorkers() {
  if (!state_ || state_->used) return;
  for (Worker& worker : state_->workers) {
    close_fd(worker.in);
    close_fd(worker.out);
    if (worker.pid > 0) reap(worker.pid, true);
  }
}

std::size_t StartedWorkers::size() const { return state_ ? state_->workers.size() : 0; }

bool StartedWorkers::send(std::vector<std::string> requests) {
  if (!state_ || state_->used || state_->sent || !state_->all_started ||
      state_->workers.size() != requests.size()) {
    return false;
  }
  SigpipeBlock sigpipe;
  for (std::size_t i = 0; i < requests.size(); ++i) feed(state_->workers[i], requests[i]);
  state_->sent = std::move(requests);
  return true;
}

std::vector<std::optional<WorkerOutput>> run_worker_processes(
    const WorkerLaunch& launch, const std::vector<std::string>& requests,
    const std::function<void(std::size_t, WorkerOutput&)>& on_output) {
  if (requests.empty()) return std::vector<std::optional<WorkerOutput>>(0);
  StartedWorkers started(launch, requests.size());
  return run_worker_processes(started, requests, on_output);
}

std::vector<std::optional<WorkerOutput>> run_worker_processes(
    StartedWorkers& started, const std::vector<std::string>& requests,
    const std::function<void(std::size_t, WorkerOutput&)>& on_output) {
  std::vector<std::optional<WorkerOutput>> replies(requests.size());
  // A set serves one phase, with one request per worker; anything else ends its workers.
  if (!started.state_ || started.state_->used || !started.state_->all_started ||
      started.state_->workers.size() != requests.size() ||
      (started.state_->sent && *started.state_->sent != requests)) {
    return replies;
  }
  if (requests.empty()) return replies;
  started.state_->used = true;
  std::vector<Worker>& workers = started.state_->workers;
  SigpipeBlock sigpipe;

  const StartedWorkers::State& state = *started.state_;
  WorkerClock clock(workers.size(), state.worker_limits, state.time_limit, state.worker_bytes);
  std::vector<char>& ended = clock.ended;
  std::vector<os::WaitedDescriptor> polled;
  std::vector<std::pair<std::size_t, bool>> owners;  // worker, whether it is the input side
  while (true) {
    bool ended_one = false;
    const auto wake = clock.watch(workers, ended_one);
    const std::optional<int> polled_ready = poll_pipes(workers, [](std::size_t) { return true; }, wake, polled, owners);
    if (!polled_ready) break;
    const int ready = *polled_ready;
    if (ready < 0 && errno != EINTR) {
      for (std::size_t i = 0; i < workers.size(); ++i) {
        if (workers[i].in < 0 && workers[i].out < 0) continue;
        close_fd(workers[i].in);
        close_fd(workers[i].out);
        reap(workers[i].pid, true);
        ended[i] = 1;
      }
      break;
    }
    for (std::size_t k = 0; ready > 0 && k < polled.size(); ++k) {
      if (!polled[k].ready) continue;
      Worker& worker = workers[owners[k].first];
      if (owners[k].second) {
        feed(worker, requests[owners[k].first]);
      } else {
        drain(worker);
        if (worker.out < 0 && !worker.broken && on_output) on_output(owners[k].first, worker.output);
      }
    }
  }

  for (std::size_t i = 0; i < workers.size(); ++i) {
    Worker& worker = workers[i];
    if (ended[i]) continue;
    const std::optional<int> status = reap_by(worker.pid, clock.deadline(i));
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) continue;
    if (!worker.delivered || worker.broken) continue;
    replies[i] = std::move(worker.output);
  }
  return replies;
}

std::vector<std::optional<WorkerOutput>> run_two_step_worker_processes(StartedWorkers& started,
                                                                       const std::vector<std::string>& starts,
                                                                       const TwoStepExchange& exchange) {
  std::vector<std::optional<WorkerOutput>> replies(starts.size());
  if (!started.state_ || started.state_->used || started.state_->sent || !started.state_->all_started ||
      started.state_->workers.size() != starts.size() || starts.empty()) {
    return replies;
  }
  started.state_->used = true;
  std::vector<Worker>& workers = started.state_->workers;
  const StartedWorkers::State& state = *started.state_;
  SigpipeBlock sigpipe;

  WorkerClock clock(workers.size(), state.worker_limits, state.time_limit, state.worker_bytes);
  // What each worker is still to be handed, and whether its input closes after it.
  std::vector<const std::string*> pending(workers.size());
  std::vector<char> closes(workers.size(), 0);
  for (std::size_t i = 0; i < workers.size(); ++i) pending[i] = &starts[i];
  std::vector<char> headed(workers.size(), 0);
  std::size_t headers = 0;
  std::string rest;
  bool failed = false;
  std::vector<char>& ended = clock.ended;
  std::vector<char> refused(workers.size(), 0);

  const auto put = [&](std::size_t i) {
    Worker& worker = workers[i];
    const std::string& text = *pending[i];
    while (worker.written < text.size()) {
      const std::ptrdiff_t wrote = os::write_some(worker.in, text.data() + worker.written, text.size() - worker.written);
      if (wrote > 0) {
        worker.written += static_cast<std::size_t>(wrote);
        continue;
      }
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      close_fd(worker.in);
      failed = failed || !closes[i];
      return;
    }
    pending[i] = nullptr;
    if (closes[i]) {
      worker.delivered = true;
      close_fd(worker.in);
    }
  };
  const auto end_all = [&] {
    for (std::size_t i = 0; i < workers.size(); ++i) {
      if (ended[i]) continue;
      close_fd(workers[i].in);
      close_fd(workers[i].out);
      reap(workers[i].pid, true);
      ended[i] = 1;
    }
  };

  std::vector<os::WaitedDescriptor> polled;
  std::vector<std::pair<std::size_t, bool>> owners;
  while (!failed) {
    bool ended_one = false;
    const auto wake = clock.watch(workers, ended_one);
    if (ended_one) failed = headers < workers.size();
    if (failed) break;
    const std::optional<int> polled_ready =
        poll_pipes(workers, [&](std::size_t i) { return pending[i] != nullptr; }, wake, polled, owners);
    if (!polled_ready) break;
    const int ready = *polled_ready;
    if (ready < 0 && errno != EINTR) {
      failed = true;
      break;
    }
    for (std::size_t k = 0; ready > 0 && k < polled.size() && !failed; ++k) {
      if (!polled[k].ready) continue;
      const std::size_t i = owners[k].first;
      Worker& worker = workers[i];
      if (owners[k].second) {
        put(i);
        continue;
      }
      drain(worker);
      if (!headed[i]) {
        const std::optional<std::size_t> length = worker.broken ? std::nullopt : exchange.header(i, worker.output.view());
        if (!length || (*length == 0 && worker.out < 0)) {
          failed = true;
          break;
        }
        if (*length == 0) continue;
        headed[i] = 1;
        if (++headers == workers.size()) {
          std::optional<std::string> made = exchange.rest();
          if (!made) {
            failed = true;
            break;
          }
          rest = std::move(*made);
          for (std::size_t j = 0; j < workers.size(); ++j) {
            // A worker still being handed its start would lose the rest's place.
            if (pending[j] != nullptr || workers[j].in < 0) {
              failed = true;
              break;
            }
            workers[j].written = 0;
            pending[j] = &rest;
            closes[j] = 1;
            put(j);
          }
          if (failed) break;
        }
      }
      if (closes[i] && exchange.on_data && !worker.broken && !refused[i] &&
          !exchange.on_data(i, worker.output, worker.out < 0)) {
        refused[i] = 1;
      }
    }
  }
  if (failed) {
    end_all();
    return replies;
  }
  for (std::size_t i = 0; i < workers.size(); ++i) {
    Worker& worker = workers[i];
    if (ended[i]) continue;
    const std::optional<int> status = reap_by(worker.pid, clock.deadline(i));
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) continue;
    if (!worker.delivered || worker.broken || refused[i]) continue;
    replies[i] = std::move(worker.output);
  }
  return replies;
}

}  // namespace dulko::workers
