/*
 * Allocates, resizes and frees raw memory blocks. On Linux the byte size alone decides between a
 * private mapping and the C heap; elsewhere the heap serves every size. Nothing about the choice
 * is stored with a block, so callers must pass back the size it was last allocated or resized to,
 * or it would go to the wrong release call.
 */
#include "util/blocks.hpp"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace treelex::detail {

namespace {

#if defined(__linux__)
constexpr std::size_t page = 4096;

// Rounds up to whole pages: 1048577 bytes become 1052672.
std::size_t mapped_size(std::size_t bytes) { return (bytes + page - 1) & ~(page - 1); }

bool is_mapped(std::size_t bytes) { return bytes >= mapped_block_bytes; }

void* map_block(std::size_t bytes) {
  void* block = ::mmap(nullptr, mapped_size(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  // Left in small pages: room reserved and never written then stays out of memory, where
  // in large pages the kernel fills it in.
  return block;
}
#endif

void* heap_block(std::size_t bytes) {
  void* block = std::malloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

#if defined(__linux__)

void* allocate_block(std::size_t bytes) { return is_mapped(bytes) ? map_block(bytes) : heap_block(bytes); }

void* resize_block(void* block, std::size_t bytes, std::size_t used_bytes, std::size_t new_bytes) {
  if (block == nullptr) return allocate_block(new_bytes);
  if (is_mapped(bytes) && is_mapped(new_bytes)) {
    // The same number of pages needs no system call.
    if (mapped_size(bytes) == mapped_size(new_bytes)) return block;
    // Remaps the pages, possibly at a new address, without copying their bytes.
    void* moved = ::mremap(block, mapped_size(bytes), mapped_size(new_bytes), MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    return moved;
  }
  if (!is_mapped(bytes) && !is_mapped(new_bytes)) {
    void* moved = std::realloc(block, new_bytes);
    if (moved == nullptr) throw std::bad_alloc();
    return moved;
  }
  // The block changes between heap and mapping here, so its contents are copied; allocating first
  // keeps the old block intact on failure.
  void* moved = allocate_block(new_bytes);
  std::memcpy(moved, block, used_bytes < new_bytes ? used_bytes : new_bytes);
  free_block(block, bytes);
  return moved;
}

void free_block(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (is_mapped(bytes)) {
    ::munmap(block, mapped_size(bytes));
  } else {
    std::free(block);
  }
}

#else

void* allocate_block(std::size_t bytes) { return heap_block(bytes); }

// `realloc` treats a null block as a fresh allocation.
void* resize_block(void* block, std::size_t, std::size_t, std::size_t new_bytes) {
  void* moved = std::realloc(block, new_bytes);
  if (moved == nullptr) throw std::bad_alloc();
  return moved;
}

void free_block(void* block, std::size_t) noexcept { std::free(block); }

#endif

}  // namespace treelex::detail
