// Lists that a layout needs only while it lays out one node (its children, its pieces):
// the walk reuses their storage instead of allocating lists for every node of a file.
#pragma once

#include <vector>

namespace dulko {

/// A list taken from this thread's spares and handed back, emptied so that it holds no
/// tree, when it goes.
template <class T>
class ScratchList {
 public:
  ScratchList() {
    std::vector<std::vector<T>>& spare = spares();
    if (!spare.empty()) {
      items_ = std::move(spare.back());
      spare.pop_back();
    }
  }
  ~ScratchList() {
    items_.clear();
    std::vector<std::vector<T>>& spare = spares();
    // Very long lists (a package of thousands of items) are not kept for later.
    if (spare.size() < 256 && items_.capacity() <= 4096) spare.push_back(std::move(items_));
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<T>& operator*() { return items_; }
  const std::vector<T>& operator*() const { return items_; }

 private:
  static std::vector<std::vector<T>>& spares() {
    thread_local std::vector<std::vector<T>> spare;
    return spare;
  }
  std::vector<T> items_;
};

}  // namespace dulko
