// A growable array of trivially copyable records in one block (see `blocks.hpp`): a block
// reserved for more records than were written shrinks in place, and appending inlines to
// a store and a compare, with the growth out of line.
#pragma once

#include "util/blocks.hpp"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace treelex::detail {

template <class T>
class PodArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  PodArray() = default;
  PodArray(const PodArray&) = delete;
  PodArray& operator=(const PodArray&) = delete;
  PodArray(PodArray&& other) noexcept { swap(other); }
  PodArray& operator=(PodArray&& other) noexcept {
    PodArray gone(std::move(*this));
    swap(other);
    return *this;
  }
  ~PodArray() { free_block(data_, capacity_ * sizeof(T)); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  const T& back() const { return data_[size_ - 1]; }
  T& back() { return data_[size_ - 1]; }

  /// Makes room for at least `capacity` records.
  void reserve(std::size_t capacity) {
    if (capacity > capacity_) resize_block(capacity);
  }
  /// Appends a record; the block moves only when it is full.
  void push_back(const T& record) {
    if (size_ == capacity_) [[unlikely]] grow();
    new (data_ + size_) T(record);
    ++size_;
  }
  /// Appends a record where the caller knows there is room.
  void push_back_in_room(const T& record) {
    new (data_ + size_) T(record);
    ++size_;
  }
  /// `push_back_in_room` where the caller knows the size, as for arrays kept as long as
  /// another.
  void push_back_in_room(std::size_t size, const T& record) {
    new (data_ + size) T(record);
    size_ = size + 1;
  }
  /// Appends `count` records left for the caller to write, and returns the first.
  T* append(std::size_t count) {
    if (capacity_ - size_ < count) [[unlikely]] grow_for(count);
    T* first = data_ + size_;
    size_ += count;
    return first;
  }
  /// `append` where the caller knows there is room.
  T* append_in_room(std::size_t count) {
    T* first = data_ + size_;
    size_ += count;
    return first;
  }
  /// Counts the first `count` records (up to the capacity) as written: the caller wrote
  /// them in place through `data()`.
  void set_size_in_room(std::size_t count) { size_ = count; }
  void pop_back() { --size_; }
  /// Keeps the first `count` records.
  void truncate(std::size_t count) {
    if (count < size_) size_ = count;
  }
  /// Gives back the room beyond the records; a large block shrinks in place. A large
  /// block that would drop below the size of one keeps that size rather than move to the
  /// heap: the move would copy every record, and the room kept costs only the pages that
  /// were written, which the records mostly fill.
  void shrink_to_fit() {
    if (size_ == capacity_ || size_ == 0) return;
    std::size_t kept = size_;
    if (capacity_ * sizeof(T) >= mapped_block_bytes && size_ * sizeof(T) < mapped_block_bytes) {
      kept = (mapped_block_bytes + sizeof(T) - 1) / sizeof(T);
      if (kept >= capacity_) return;
    }
    try {
      data_ = static_cast<T*>(detail::resize_block(data_, capacity_ * sizeof(T), size_ * sizeof(T), kept * sizeof(T)));
      capacity_ = kept;
    } catch (const std::bad_alloc&) {
      // The records stay where they are, with their room.
    }
  }
  /// The records rewritten as `U`s, one for one (`f` gives the `U` of a record), in this
  /// array's own block shrunk to fit them; this array is left empty. Each `U` lands at or
  /// before the record it comes from, so no second block is needed.
  template <class U, class F>
  PodArray<U> repack(F&& f) && {
    static_assert(sizeof(U) <= sizeof(T) && alignof(U) <= alignof(T));
    PodArray<U> out;
    if (size_ == 0) return out;
    auto* bytes = reinterpret_cast<unsigned char*>(data_);
    for (std::size_t i = 0; i < size_; ++i) {
      T record;
      std::memcpy(&record, bytes + i * sizeof(T), sizeof(T));
      const U packed = f(record);
      std::memcpy(bytes + i * sizeof(U), &packed, sizeof(U));
    }
    // The block takes the size of the records it now holds, so that its size in bytes
    // is again its capacity times the record's.
    out.data_ = static_cast<U*>(detail::resize_block(data_, capacity_ * sizeof(T), size_ * sizeof(U), size_ * sizeof(U)));
    out.capacity_ = size_;
    out.size_ = size_;
    data_ = nullptr;
    capacity_ = 0;
    size_ = 0;
    return out;
  }
  void swap(PodArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(size_, other.size_);
  }

 private:
  [[gnu::noinline]] void grow() { resize_block(capacity_ == 0 ? 64 : capacity_ * 2); }
  [[gnu::noinline]] void grow_for(std::size_t count) {
    std::size_t capacity = capacity_ == 0 ? 64 : capacity_ * 2;
    if (capacity - size_ < count) capacity = size_ + count;
    resize_block(capacity);
  }
  void resize_block(std::size_t capacity) {
    data_ = static_cast<T*>(detail::resize_block(data_, capacity_ * sizeof(T), size_ * sizeof(T), capacity * sizeof(T)));
    capacity_ = capacity;
  }

  template <class>
  friend class PodArray;

  T* data_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

}  // namespace treelex::detail
