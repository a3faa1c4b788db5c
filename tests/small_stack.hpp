// Runs a test body on a thread with a deliberately small stack, as a pool thread may have,
// so that a recursion too deep for it crashes the test instead of passing unnoticed.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

#include "build_facts.hpp"

namespace dulko::testing {

/// A Windows thread's default stack; sanitizer frames need about four times the room.
inline std::size_t small_stack_bytes() { return std::size_t{program_sanitized() ? 4u : 1u} << 20; }

/// Runs `body` on a new thread with a stack of `small_stack_bytes`; false when no such
/// thread could be started.
inline bool run_on_small_stack(const std::function<void()>& body) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, small_stack_bytes());
  pthread_t thread;
  auto trampoline = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  const bool started =
      pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&body)) == 0;
  if (started) pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return started;
}

}  // namespace dulko::testing
