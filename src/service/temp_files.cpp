// The handler may run on any thread at any moment, so it reads only lock-free atomics and
// fixed buffers and calls only unlink, sigaction and raise.
#include "service/temp_files.hpp"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace dulko {
namespace {

constexpr std::size_t kSlots = 64;
constexpr std::size_t kPathBytes = 4096;

// 0 free, 1 being filled, 2 holds a path.
std::atomic<int> slot_state[kSlots];
char slot_path[kSlots][kPathBytes];

static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kSignals[] = {SIGINT, SIGTERM};

extern "C" void remove_temporaries_and_die(int signal_number) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (slot_state[i].load(std::memory_order_acquire) == 2) ::unlink(slot_path[i]);
  }
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(signal_number, &plain, nullptr);
  ::raise(signal_number);
}

void install_handlers() {
  for (const int s : kSignals) {
    struct sigaction current {};
    if (::sigaction(s, nullptr, &current) != 0) continue;
    // A run started to ignore the signal (nohup, a background job) keeps ignoring it.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &remove_temporaries_and_die;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(s, &action, nullptr);
  }
}

}  // namespace

CleanupSignalsBlocked::CleanupSignalsBlocked() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int s : kSignals) sigaddset(&blocked, s);
  ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
}

CleanupSignalsBlocked::~CleanupSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

std::optional<std::size_t> register_temporary_file(const char* path) {
  static std::once_flag installed;
  std::call_once(installed, install_handlers);
  const std::size_t length = std::strlen(path);
  if (length >= kPathBytes) return std::nullopt;
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!slot_state[i].compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) continue;
    std::memcpy(slot_path[i], path, length + 1);
    slot_state[i].store(2, std::memory_order_release);
    return i;
  }
  return std::nullopt;
}

void release_temporary_file(std::optional<std::size_t> slot) {
  if (slot && *slot < kSlots) slot_state[*slot].store(0, std::memory_order_release);
}

}  // namespace dulko
