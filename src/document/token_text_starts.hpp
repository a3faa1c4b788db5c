// Where each token's text starts, kept compact: the tables have one entry per token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dulko {

/// Token text starts, in 32 bits while the text is at most 4 GiB long, else in 64.
class TokenTextStarts {
 public:
  void reserve(std::size_t count, std::uint64_t text_size) {
    wide_ = text_size > 0xFFFF'FFFFu;
    if (wide_) {
      wide_starts_.reserve(count);
    } else {
      starts_.reserve(count);
    }
  }
  void push_back(std::uint64_t start) {
    if (wide_) {
      wide_starts_.push_back(start);
    } else {
      starts_.push_back(static_cast<std::uint32_t>(start));
    }
  }
  std::uint64_t operator[](std::size_t i) const { return wide_ ? wide_starts_[i] : starts_[i]; }

 private:
  bool wide_ = false;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint64_t> wide_starts_;
};

}  // namespace dulko
