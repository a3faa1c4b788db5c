// What the collect pass builds, and the views the later passes read it through. Only the
// collect pass writes the arena; what resolve and the checks learn about a region (names
// a context reference or an alias brings in, the locals a component configuration binds,
// the entity a configuration extends) goes into a copy of that region kept beside it.
// Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

namespace semantic::detail {

// A read-only view of one of the arena's vectors.
template <class T>
class Frozen {
 public:
  explicit Frozen(const std::vector<T>& items) : items_(items) {}
  Frozen(const Frozen&) = delete;
  Frozen& operator=(const Frozen&) = delete;

  const T& operator[](std::size_t i) const { return items_[i]; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T* data() const { return items_.data(); }
  const T& back() const { return items_.back(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  const std::vector<T>& items_;
};

// The regions later passes changed, each a copy of the collected one made on its first
// change. A region is read through `RegionsView`, which prefers the copy.
template <class R>
class RegionOverlay {
 public:
  static constexpr std::uint32_t no_copy = std::numeric_limits<std::uint32_t>::max();

  RegionOverlay() = default;
  // The copies' name orders point into their own maps.
  RegionOverlay(const RegionOverlay& other) : slots_(other.slots_), copies_(other.copies_) {
    for (R& region : copies_) region.own_name_keys();
  }
  RegionOverlay& operator=(const RegionOverlay&) = delete;

  const R* find(std::uint32_t region) const {
    if (region >= slots_.size() || slots_[region] == no_copy) return nullptr;
    return &copies_[slots_[region]];
  }
  // The copy of `region` to change; `collected` is what the collect pass made of it.
  R& edit(std::uint32_t region, const R& collected) {
    if (region >= slots_.size()) slots_.resize(static_cast<std::size_t>(region) + 1, no_copy);
    std::uint32_t& slot = slots_[region];
    if (slot == no_copy) {
      slot = static_cast<std::uint32_t>(copies_.size());
      copies_.push_back(collected);
      copies_.back().own_name_keys();
    }
    return copies_[slot];
  }

 private:
  std::vector<std::uint32_t> slots_;  // by region: index into copies_
  std::deque<R> copies_;              // in a deque, so that what `find` gave stays put
};

template <class R>
class RegionsView {
 public:
  RegionsView(const std::vector<R>& collected, const RegionOverlay<R>& overlay)
      : collected_(collected), overlay_(overlay) {}
  RegionsView(const RegionsView&) = delete;
  RegionsView& operator=(const RegionsView&) = delete;

  const R& operator[](std::size_t region) const {
    const R* changed = overlay_.find(static_cast<std::uint32_t>(region));
    return changed != nullptr ? *changed : collected_[region];
  }
  std::size_t size() const { return collected_.size(); }

 private:
  const std::vector<R>& collected_;
  const RegionOverlay<R>& overlay_;
};

}  // namespace semantic::detail
