// Plain threads for the few places where the pool must stay asleep (its idle threads spin
// on processors that worker processes need). A thread that cannot be started is no
// failure: its work then runs on the calling thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace dulko {

/// Runs `work` on a new thread kept in `threads`, or here and now when none can be started.
template <class Work>
void start_or_run(std::vector<std::thread>& threads, const Work& work) {
  try {
    threads.emplace_back(work);
  } catch (const std::system_error&) {
    work();
  }
}

/// Runs `part(0)` to `part(parts - 1)` at once: part 0 on the calling thread, each other
/// on a thread of its own, and returns when all are done.
template <class Part>
void run_parts_on_threads(std::size_t parts, const Part& part) {
  std::vector<std::thread> threads;
  if (parts > 1) threads.reserve(parts - 1);
  for (std::size_t i = 1; i < parts; ++i) start_or_run(threads, [&part, i] { part(i); });
  if (parts > 0) part(0);
  for (std::thread& thread : threads) thread.join();
}

/// How many threads, the calling one included, can run at the same time, up to `wanted`:
/// the others are started, held until all are up or one cannot start, then ended. A
/// process or pids limit shows here, before a pool meets it halfway through a pass.
inline std::size_t startable_threads(std::size_t wanted) {
  if (wanted <= 1) return 1;
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::vector<std::thread> threads;
  threads.reserve(wanted - 1);
  for (std::size_t i = 1; i < wanted; ++i) {
    try {
      threads.emplace_back([&] {
        std::unique_lock<std::mutex> lock(mutex);
        released.wait(lock, [&] { return release; });
      });
    } catch (const std::system_error&) {
      break;
    }
  }
  {
    const std::lock_guard<std::mutex> lock(mutex);
    release = true;
  }
  released.notify_all();
  for (std::thread& thread : threads) thread.join();
  return threads.size() + 1;
}

}  // namespace dulko
