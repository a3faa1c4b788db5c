// The containers of what the collect pass builds. The later passes read them through
// const members only; the collect pass alone takes `writable()`. What resolve and the
// checks learn about a region (names a context reference or an alias brings in, the
// locals a component configuration binds, the entity a configuration extends) goes into
// a copy of that region kept beside the collected one. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

namespace semantic::detail {

// Libraries, units or declarations as the collect pass made them.
template <class T>
class Frozen {
 public:
  const T& operator[](std::size_t i) const { return items_[i]; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T* data() const { return items_.data(); }
  const T& back() const { return items_.back(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // For the collect pass only.
  std::vector<T>& writable() { return items_; }

 private:
  std::vector<T> items_;
};

// The regions as the collect pass made them, and the copies later passes changed, which
// are read in their place.
template <class R>
class Regions {
 public:
  static constexpr std::uint32_t no_copy = std::numeric_limits<std::uint32_t>::max();

  Regions() = default;
  // The copies' name orders point into their own maps; the collected regions' are
  // renewed by the analyser that owns the copy.
  Regions(const Regions& other) : collected_(other.collected_), slots_(other.slots_), copies_(other.copies_) {
    for (R& region : copies_) region.own_name_keys();
  }
  Regions& operator=(const Regions&) = delete;

  const R& operator[](std::size_t region) const {
    if (region < slots_.size() && slots_[region] != no_copy) return copies_[slots_[region]];
    return collected_[region];
  }
  std::size_t size() const { return collected_.size(); }

  // The copy of `region` to change, made on the first change.
  R& edit(std::uint32_t region) {
    if (region >= slots_.size()) slots_.resize(static_cast<std::size_t>(region) + 1, no_copy);
    std::uint32_t& slot = slots_[region];
    if (slot == no_copy) {
      slot = static_cast<std::uint32_t>(copies_.size());
      copies_.push_back(collected_[region]);
      copies_.back().own_name_keys();
    }
    return copies_[slot];
  }

  // For the collect pass only.
  std::vector<R>& writable() { return collected_; }

 private:
  std::vector<R> collected_;
  std::vector<std::uint32_t> slots_;  // by region: index into copies_
  std::deque<R> copies_;              // in a deque, so that what `[]` gave stays put
};

}  // namespace semantic::detail
