// Storage for the per-text arrays of tokens, trivia and nodes. Blocks from a megabyte on
// are mapped on their own: freed, they go back to the system at once, and room never
// written costs nothing, where inside the heap each freed array of a large text left a
// hole that later blocks did not fit and the process kept resident.
#pragma once

#include <cstddef>
#include <new>

namespace treelex::detail {

/// Blocks of at least this many bytes are mapped on their own.
inline constexpr std::size_t mapped_block_bytes = std::size_t{1} << 20;

/// A block of `bytes` (more than 0); throws `std::bad_alloc` when there is no memory.
void* allocate_block(std::size_t bytes);
/// The block of `bytes` moved to one of `new_bytes` (more than 0), keeping its first
/// `used_bytes`; throws `std::bad_alloc`, the old block kept, when there is no memory.
/// `block` may be null, with `bytes` 0.
void* resize_block(void* block, std::size_t bytes, std::size_t used_bytes, std::size_t new_bytes);
/// Frees a block of `bytes` (null is ignored).
void free_block(void* block, std::size_t bytes) noexcept;

/// An allocator over these blocks, for the standard containers.
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocate_block(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { free_block(p, n * sizeof(T)); }
  template <class U>
  friend bool operator==(const BlockAllocator&, const BlockAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace treelex::detail
