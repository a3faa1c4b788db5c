// A set of byte offsets in one flat open-addressed table: the formatter marks every token
// once, and a node-based hash set spends most of that time on allocation and cache misses.
#pragma once

#include <cstdint>
#include <vector>

namespace dulko {

/// Insert-only set of u64 offsets (linear probing, load at most one half).
class OffsetSet {
 public:
  OffsetSet() : slots_(16, kEmpty) {}

  /// Makes room for `n` offsets without growing.
  void reserve(std::size_t n) {
    std::size_t want = 16;
    while (want < 2 * n + 2) want *= 2;
    if (want > slots_.size()) rehash(want);
  }
  /// True when `offset` was not in the set yet.
  bool insert(std::uint64_t offset) {
    if (offset == kEmpty) {
      const bool added = !has_max_;
      has_max_ = true;
      return added;
    }
    if (2 * (size_ + 1) > slots_.size()) rehash(slots_.size() * 2);
    std::size_t i = slot(offset);
    while (slots_[i] != kEmpty) {
      if (slots_[i] == offset) return false;
      i = (i + 1) & (slots_.size() - 1);
    }
    slots_[i] = offset;
    ++size_;
    return true;
  }
  bool contains(std::uint64_t offset) const {
    if (offset == kEmpty) return has_max_;
    std::size_t i = slot(offset);
    while (slots_[i] != kEmpty) {
      if (slots_[i] == offset) return true;
      i = (i + 1) & (slots_.size() - 1);
    }
    return false;
  }
  std::size_t size() const { return size_ + (has_max_ ? 1 : 0); }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  std::size_t slot(std::uint64_t offset) const {
    return static_cast<std::size_t>((offset * 0x9E3779B97F4A7C15ull) >> 20) & (slots_.size() - 1);
  }
  void rehash(std::size_t capacity) {
    std::vector<std::uint64_t> old(capacity, kEmpty);
    old.swap(slots_);
    size_ = 0;
    for (const std::uint64_t v : old) {
      if (v != kEmpty) insert(v);
    }
  }
  std::vector<std::uint64_t> slots_;
  std::size_t size_ = 0;
  bool has_max_ = false;
};

}  // namespace dulko
