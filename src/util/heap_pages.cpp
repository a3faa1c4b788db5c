#include "util/heap_pages.hpp"

#include <atomic>
#include <cstdint>  // also brings the C library's own macros
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace dulko {

#if defined(__linux__) && defined(__GLIBC__)
namespace {

constexpr std::uintptr_t small_page = 4096;
constexpr std::uintptr_t large_page = std::uintptr_t{2} << 20;
// Large steps of the heap's end keep whole large pages inside each step. Blocks below the
// mapping threshold come from the advised heap; larger ones are mapped on their own as
// before (the allocator's own threshold never grows past this either).
constexpr int heap_step = 32 << 20;
constexpr int mapping_threshold = 32 << 20;

std::atomic<std::uintptr_t> advised_end{0};
// Held for the whole run so the stretch stays taken.
std::atomic<void*> unused_stretch{nullptr};
std::atomic<std::uintptr_t> heap_start{0};
constexpr std::uintptr_t thread_heap_size = std::uintptr_t{64} << 20;
thread_local std::uintptr_t advised_thread_heap = 0;

// A thread other than the main one allocates from a heap of its own, which the allocator
// maps on a boundary of its fixed size; what it takes later from that mapping can still
// come in large pages (the allocator's own large-page setting does the same).
void advise_thread_heap(std::uintptr_t main_end) {
  void* probe = std::malloc(1);
  const auto at = reinterpret_cast<std::uintptr_t>(probe);
  std::free(probe);
  if (at >= heap_start.load(std::memory_order_relaxed) && at < main_end) return;
  const std::uintptr_t mapping = at & ~(thread_heap_size - 1);
  if (mapping == advised_thread_heap) return;
  advised_thread_heap = mapping;
  ::madvise(reinterpret_cast<void*>(mapping), thread_heap_size, MADV_HUGEPAGE);
}

}  // namespace

void release_free_heap() {
  ::malloc_trim(0);
  // A heap that shrank grows again in a new stretch, which needs advice of its own.
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  std::uintptr_t advised = advised_end.load(std::memory_order_relaxed);
  while (advised != 0 && end < advised &&
         !advised_end.compare_exchange_weak(advised, end, std::memory_order_relaxed)) {
  }
}

void advise_new_heap_pages() {
  // sbrk(0) reads the cached end of the heap; it makes no system call.
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  if (advised_end.load(std::memory_order_relaxed) != 0) advise_thread_heap(end);
  std::uintptr_t from = advised_end.load(std::memory_order_relaxed);
  if (from == 0 || end <= from) return;
  // Another thread may advise the same stretch at the same time; advice is idempotent.
  if (!advised_end.compare_exchange_strong(from, end, std::memory_order_relaxed)) return;
  ::madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
}

void set_up_heap_pages() {
  if (advised_end.load(std::memory_order_relaxed) != 0) return;
  const auto start = reinterpret_cast<std::uintptr_t>(::sbrk(0)) & ~(small_page - 1);
  heap_start.store(reinterpret_cast<std::uintptr_t>(::sbrk(0)) - ::mallinfo2().arena, std::memory_order_relaxed);
  ::mallopt(M_MMAP_THRESHOLD, mapping_threshold);
  ::mallopt(M_TOP_PAD, heap_step);
  // A page touched before its stretch is advised stays small, and start-up alone
  // (settings, tables, a worker's request) touches hundreds of them. So the stretch from
  // the start of the free top of the heap up to the first large-page boundary is taken by
  // a block that is never used (so never backed by memory), and the step that taking it
  // grows the heap by is advised before anything is put there. The block ends one chunk
  // header short of the boundary: the allocator writes the header of the free top, which
  // follows the block, below the boundary.
  constexpr std::uintptr_t header = 2 * sizeof(std::size_t);
  const auto free_start = reinterpret_cast<std::uintptr_t>(::sbrk(0)) - ::mallinfo2().keepcost;
  std::uintptr_t boundary = (free_start + large_page - 1) & ~(large_page - 1);
  // A small block could come from the free lists instead of the top.
  if (boundary - free_start < (std::uintptr_t{64} << 10)) boundary += large_page;
  // A block of n bytes takes a chunk of n plus one size word, rounded up to the header.
  const std::size_t chunk = boundary - header - free_start;
  unused_stretch.store(std::malloc(chunk - sizeof(std::size_t)), std::memory_order_relaxed);
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  advised_end.store(end > start ? end : start, std::memory_order_relaxed);
}

#else

void set_up_heap_pages() {}
void advise_new_heap_pages() {}
void release_free_heap() {}

#endif

}  // namespace dulko
