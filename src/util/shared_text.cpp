#include "util/shared_text.hpp"

#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace dulko {

namespace {

// The texts made last on this thread, one per place of their hash: a finding's text is
// looked up by its hash alone and shared when the text there is the same. A text that
// lands on a taken place replaces it; what the places keep is bounded by their count.
constexpr std::size_t kRecentPlaces = 4096;
// Longer texts are rarely repeated and are not kept.
constexpr std::size_t kLongestRecent = 256;

struct RecentTexts {
  std::array<SharedText, kRecentPlaces> places;
  // The places holding a text: letting go of them all visits only these, and the table
  // itself stays for the next file.
  std::vector<std::uint16_t> taken;
};
static_assert(kRecentPlaces - 1 <= std::numeric_limits<std::uint16_t>::max());

std::size_t text_hash(std::string_view text) noexcept {
  // Eight bytes a step: this is all the work a repeated text costs.
  constexpr std::uint64_t mix = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = text.size() * mix;
  const char* p = text.data();
  std::size_t left = text.size();
  for (; left >= 8; p += 8, left -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * mix;
    h ^= h >> 32;
  }
  std::uint64_t word = 0;
  if (text.size() >= 8) {
    // The last eight bytes, read at once, take in the few left over (some twice).
    std::memcpy(&word, text.data() + text.size() - 8, 8);
  } else {
    std::memcpy(&word, p, left);
  }
  h = (h ^ word) * mix;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// On the heap: a thread's own storage comes out of its stack.
std::unique_ptr<RecentTexts>& recent_texts() {
  thread_local std::unique_ptr<RecentTexts> recent;
  return recent;
}

}  // namespace

void forget_recent_texts() {
  RecentTexts* recent = recent_texts().get();
  if (recent == nullptr) return;
  for (const std::uint16_t at : recent->taken) recent->places[at] = SharedText();
  recent->taken.clear();
}

SharedText::SharedText(std::string_view text) {
  if (text.empty()) return;
  RecentTexts* recent = nullptr;
  SharedText* place = nullptr;
  if (text.size() <= kLongestRecent) {
    std::unique_ptr<RecentTexts>& kept = recent_texts();
    if (kept == nullptr) kept = std::make_unique<RecentTexts>();
    recent = kept.get();
    place = &recent->places[text_hash(text) & (kRecentPlaces - 1)];
    if (place->view() == text) {
      block_ = place->block_;
      retain();
      return;
    }
  }
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long");
  void* memory = ::operator new(sizeof(Block) + text.size());
  Block* block = new (memory) Block{{1}, static_cast<std::uint32_t>(text.size())};
  std::memcpy(reinterpret_cast<char*>(block + 1), text.data(), text.size());
  block_ = block;
  if (place != nullptr) {
    if (place->block_ == nullptr) recent->taken.push_back(static_cast<std::uint16_t>(place - recent->places.data()));
    *place = *this;
  }
}

void SharedText::free_block(Block* block) noexcept {
  block->~Block();
  ::operator delete(static_cast<void*>(block));
}

std::string operator+(const std::string& a, const SharedText& b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out += a;
  out += b.view();
  return out;
}

std::string operator+(const SharedText& a, const std::string& b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out += a.view();
  out += b;
  return out;
}

std::string operator+(const char* a, const SharedText& b) { return std::string(a) + b; }

std::string operator+(const SharedText& a, const char* b) { return a + std::string(b); }

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.view(); }

}  // namespace dulko
