// A map from token indexes to small numbers for the few tokens that have an entry. Over a
// large file it is open addressing over one array, so paddings on a few percent of the
// tokens take a table the size of those entries, not 4 bytes per token, and a bit per
// index answers the common question, whether a token has an entry at all, without a
// probe; over a small file a slot per token is cheaper to read and small anyway.
#pragma once

#include <cstdint>
#include <vector>

namespace dulko {

/// Token index -> nonzero 32-bit value; an absent index reads as 0.
class SlotMap {
 public:
  /// Up to this many keys take a slot each.
  static constexpr std::size_t dense_keys = std::size_t{1} << 18;

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  /// Readies the map for keys below `keys`; called before the first `insert`.
  void cover(std::size_t keys) {
    if (keys <= dense_keys) {
      if (keys > dense_.size()) dense_.resize(keys, 0);
    } else if (keys / 64 + 1 > present_.size()) {
      present_.resize(keys / 64 + 1, 0);
    }
  }
  /// The value of `key`, or 0.
  std::uint32_t find(std::uint32_t key) const {
    if (!dense_.empty()) return key < dense_.size() ? dense_[key] : 0;
    const std::size_t word = key / 64;
    if (word >= present_.size() || ((present_[word] >> (key % 64)) & 1) == 0) return 0;
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      const Entry& e = entries_[i];
      if (e.value == 0) return 0;
      if (e.key == key) return e.value;
    }
  }
  /// Gives `key` (below what `cover` readied), which has no value yet, the nonzero `value`.
  void insert(std::uint32_t key, std::uint32_t value) {
    ++count_;
    if (!dense_.empty()) {
      dense_[key] = value;
      return;
    }
    // At most half full, so probes stay short and always end at an empty entry.
    if (2 * count_ > entries_.size()) grow();
    present_[key / 64] |= std::uint64_t{1} << (key % 64);
    place(key, value);
  }

 private:
  struct Entry {
    std::uint32_t key = 0;
    std::uint32_t value = 0;
  };

  // The multiplicative hash spreads the runs of neighbouring indexes that lists give.
  std::size_t home(std::uint32_t key) const {
    return static_cast<std::size_t>((std::uint64_t{key} * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void place(std::uint32_t key, std::uint32_t value) {
    std::size_t i = home(key);
    while (entries_[i].value != 0) i = (i + 1) & mask_;
    entries_[i] = Entry{key, value};
  }
  void grow() {
    std::vector<Entry> old(entries_.empty() ? 1024 : entries_.size() * 2);
    old.swap(entries_);
    mask_ = entries_.size() - 1;
    shift_ = 64;
    for (std::size_t c = entries_.size(); c > 1; c >>= 1) --shift_;
    for (const Entry& e : old) {
      if (e.value != 0) place(e.key, e.value);
    }
  }

  std::vector<std::uint32_t> dense_;
  std::vector<Entry> entries_;
  std::vector<std::uint64_t> present_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
  unsigned shift_ = 64;
};

}  // namespace dulko
