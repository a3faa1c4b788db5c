// A set of byte offsets as one bit per byte of the text: the formatter marks every token
// once, nearly in text order, so a bitmap stays in cache where a hash set would miss.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dulko {

/// Set of u64 offsets; grows to cover any offset inserted.
class OffsetSet {
 public:
  /// Makes room for offsets below `limit` without growing.
  void reserve(std::uint64_t limit) {
    const std::size_t words = static_cast<std::size_t>(limit / 64 + 1);
    if (words > bits_.size()) bits_.resize(words, 0);
  }
  /// True when `offset` was not in the set yet.
  bool insert(std::uint64_t offset) {
    reserve(offset + 1);
    std::uint64_t& word = bits_[offset / 64];
    const std::uint64_t bit = std::uint64_t{1} << (offset % 64);
    if ((word & bit) != 0) return false;
    word |= bit;
    return true;
  }
  bool contains(std::uint64_t offset) const {
    const std::size_t w = static_cast<std::size_t>(offset / 64);
    return w < bits_.size() && (bits_[w] & (std::uint64_t{1} << (offset % 64))) != 0;
  }

 private:
  std::vector<std::uint64_t> bits_;
};

/// A set of the few offsets held at one time (one per enclosing construct), kept in a
/// list searched in order: a hash set paid a hash and a heap node per insertion.
class FewOffsets {
 public:
  bool empty() const { return items_.empty(); }
  bool contains(std::uint64_t offset) const { return std::find(items_.begin(), items_.end(), offset) != items_.end(); }
  void insert(std::uint64_t offset) {
    if (!contains(offset)) items_.push_back(offset);
  }
  void erase(std::uint64_t offset) {
    const auto it = std::find(items_.begin(), items_.end(), offset);
    if (it != items_.end()) items_.erase(it);
  }

 private:
  std::vector<std::uint64_t> items_;
};

}  // namespace dulko
