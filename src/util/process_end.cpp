/*
 * Combines a run-time flag with a compile-time sanitizer check to decide whether a quick exit is
 * allowed; the exit itself tests neither, so callers must ask first.
 */
#include "util/process_end.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace dulko {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool leak_checker_built_in = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool leak_checker_built_in = true;
#else
constexpr bool leak_checker_built_in = false;
#endif
#else
constexpr bool leak_checker_built_in = false;
#endif

bool allowed = false;

}  // namespace

void allow_early_process_end() { allowed = true; }

bool early_process_end_allowed() { return allowed && !leak_checker_built_in; }

void end_process_early(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  // Comes after the C++ streams, whose flush may pass bytes to stdio; null covers every open C
  // output stream.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace dulko
