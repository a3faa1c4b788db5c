// The time bound of the tests that guard a search against blowing up (exponential or
// quadratic work), not a speed figure: generous, and wider under the sanitizers, which
// slow every step many times over.
#pragma once

#include <time.h>

#include <chrono>

#include "build_facts.hpp"

namespace dulko::testing {

// The processor time of the calling thread: load on the machine does not stretch it, as it
// stretches the wall clock.
inline std::chrono::nanoseconds thread_cpu_time() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

inline std::chrono::seconds search_time_bound() {
  return std::chrono::seconds(program_sanitized() ? 30 : 2);
}

}  // namespace dulko::testing
