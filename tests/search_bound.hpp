// The time bound of the tests that guard a search against blowing up (exponential or
// quadratic work), not a speed figure: generous, and wider under the sanitizers, which
// slow every step many times over.
#pragma once

#include <chrono>

#include "build_facts.hpp"

namespace dulko::testing {

inline std::chrono::seconds search_time_bound() {
  return std::chrono::seconds(program_sanitized() ? 30 : 2);
}

}  // namespace dulko::testing
