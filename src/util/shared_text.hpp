// An immutable text behind one counted pointer. Findings carry their message, rule id
// and severity in it: a large file has hundreds of thousands of findings but only a few
// thousand distinct texts, and equal texts made close together share one copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace dulko {

class SharedText {
 public:
  SharedText() noexcept = default;
  /// The same text as one made shortly before on this thread is shared with it.
  explicit SharedText(std::string_view text);
  explicit SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
  explicit SharedText(const char* text) : SharedText(std::string_view(text)) {}

  SharedText(const SharedText& other) noexcept : block_(other.block_) { retain(); }
  SharedText(SharedText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  SharedText& operator=(const SharedText& other) noexcept {
    SharedText(other).swap(*this);
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    SharedText(std::move(other)).swap(*this);
    return *this;
  }
  SharedText& operator=(std::string_view text) { return *this = SharedText(text); }
  SharedText& operator=(const std::string& text) { return *this = SharedText(std::string_view(text)); }
  SharedText& operator=(const char* text) { return *this = SharedText(std::string_view(text)); }
  ~SharedText() { release(); }

  void swap(SharedText& other) noexcept { std::swap(block_, other.block_); }

  std::string_view view() const noexcept {
    return block_ == nullptr ? std::string_view() : std::string_view(block_->data(), block_->size);
  }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }
  const char* data() const noexcept { return view().data(); }
  std::size_t size() const noexcept { return block_ == nullptr ? 0 : block_->size; }
  bool empty() const noexcept { return size() == 0; }
  bool starts_with(std::string_view prefix) const noexcept { return view().starts_with(prefix); }
  std::string_view::const_iterator begin() const noexcept { return view().begin(); }
  std::string_view::const_iterator end() const noexcept { return view().end(); }

  friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
    return a.block_ == b.block_ || a.view() == b.view();
  }
  friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.view() == b; }
  friend auto operator<=>(const SharedText& a, const SharedText& b) noexcept { return a.view() <=> b.view(); }
  friend auto operator<=>(const SharedText& a, std::string_view b) noexcept { return a.view() <=> b; }

 private:
  struct Block {
    std::atomic<std::uint32_t> refs;
    std::uint32_t size;
    const char* data() const noexcept { return reinterpret_cast<const char*>(this + 1); }
  };
  void retain() const noexcept {
    if (block_ != nullptr) block_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void release() noexcept {
    if (block_ != nullptr && block_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) free_block(block_);
    block_ = nullptr;
  }
  static void free_block(Block* block) noexcept;

  Block* block_ = nullptr;
};

/// Lets go of the texts this thread made last, so that none outlives the findings that
/// hold it: a run's findings are spent before its next stage allocates its large tables.
void forget_recent_texts();

std::string operator+(const std::string& a, const SharedText& b);
std::string operator+(const SharedText& a, const std::string& b);
std::string operator+(const char* a, const SharedText& b);
std::string operator+(const SharedText& a, const char* b);
std::ostream& operator<<(std::ostream& out, const SharedText& text);

}  // namespace dulko
