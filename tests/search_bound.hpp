// The time bound of the tests that guard a search against blowing up (exponential or
// quadratic work), not a speed figure: generous, and wider under the sanitizers, which
// slow every step many times over.
#pragma once

#include <chrono>

namespace dulko::testing {

inline constexpr std::chrono::seconds search_time_bound() {
#if defined(__SANITIZE_ADDRESS__) || defined(DULKO_PROGRAM_SANITIZED)
  return std::chrono::seconds(30);
#else
  return std::chrono::seconds(2);
#endif
}

}  // namespace dulko::testing
