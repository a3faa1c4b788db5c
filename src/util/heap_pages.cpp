#include "util/heap_pages.hpp"

#include <atomic>
#include <cstdint>  // also brings the C library's own macros

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace dulko {

#if defined(__linux__) && defined(__GLIBC__)
namespace {

constexpr std::uintptr_t small_page = 4096;
// Large steps of the heap's end keep whole large pages inside each step. Blocks below the
// mapping threshold come from the advised heap; larger ones are mapped on their own as
// before (the allocator's own threshold never grows past this either).
constexpr int heap_step = 32 << 20;
constexpr int mapping_threshold = 32 << 20;

std::atomic<std::uintptr_t> advised_end{0};

}  // namespace

void advise_new_heap_pages() {
  // sbrk(0) reads the cached end of the heap; it makes no system call.
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  std::uintptr_t from = advised_end.load(std::memory_order_relaxed);
  if (from == 0 || end <= from) return;
  // Another thread may advise the same stretch at the same time; advice is idempotent.
  if (!advised_end.compare_exchange_strong(from, end, std::memory_order_relaxed)) return;
  ::madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
}

void set_up_heap_pages() {
  if (advised_end.load(std::memory_order_relaxed) != 0) return;
  const auto start = reinterpret_cast<std::uintptr_t>(::sbrk(0)) & ~(small_page - 1);
  ::mallopt(M_MMAP_THRESHOLD, mapping_threshold);
  ::mallopt(M_TOP_PAD, heap_step);
  // What the heap holds already stays as it is; the next growth is the first advised.
  advised_end.store(start, std::memory_order_relaxed);
}

#else

void set_up_heap_pages() {}
void advise_new_heap_pages() {}

#endif

}  // namespace dulko
