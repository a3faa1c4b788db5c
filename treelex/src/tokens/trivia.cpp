// Trivia items and the small list that holds them.
#include "tokens/trivia.hpp"

#include <cstdlib>
#include <cstring>

namespace treelex {

std::string_view trivia_kind_name(TriviaKind kind) {
  switch (kind) {
    case TriviaKind::Tabs: return "Tabs";
    case TriviaKind::VerticalTabs: return "VerticalTabs";
    case TriviaKind::CarriageReturns: return "CarriageReturns";
    case TriviaKind::CrLfs: return "CrLfs";
    case TriviaKind::LineFeeds: return "LineFeeds";
    case TriviaKind::FormFeeds: return "FormFeeds";
    case TriviaKind::LineComment: return "LineComment";
    case TriviaKind::BlockComment: return "BlockComment";
    case TriviaKind::Spaces: return "Spaces";
    case TriviaKind::NonBreakingSpaces: return "NonBreakingSpaces";
    case TriviaKind::ByteOrderMark: return "ByteOrderMark";
  }
  // Reached only for a value that matches no enumerator; leaving out a default case lets the
  // compiler warn when a new kind has no name here.
  return "Unknown";
}

// Makes an item that owns its block. The low three bits of the block's address are zero because
// operator new aligns to at least 8 bytes, so they can hold flags. Bits 0 and 2 stay clear, which
// marks a comment outside any arena that the destructor must free. A block at 0x1000 gives the
// word 0x1000 for a line comment and 0x1002 for a block comment.
Trivia Trivia::comment(TriviaKind kind, std::string_view text) {
  auto* block = static_cast<char*>(::operator new(sizeof(std::uint64_t) + text.size()));
  std::uint64_t length = text.size();
  std::memcpy(block, &length, sizeof length);
  if (!text.empty()) std::memcpy(block + sizeof length, text.data(), text.size());
  auto bits = reinterpret_cast<std::uint64_t>(block);
  if (kind == TriviaKind::BlockComment) bits |= 2;
  return Trivia(bits);
}

// A run is complete in its word and is returned as is. A comment gets a fresh block, and only bit
// 1 is carried over: dropping the arena bit makes the copy an owner that may outlive the arena.
std::uint64_t Trivia::copy_comment(std::uint64_t bits) {
  if ((bits & 1) != 0) return bits;
  const auto* block = reinterpret_cast<const char*>(bits & ~std::uint64_t{7});
  std::uint64_t length;
  std::memcpy(&length, block, sizeof length);
  auto* copy = static_cast<char*>(::operator new(sizeof length + length));
  std::memcpy(copy, block, sizeof length + length);
  return reinterpret_cast<std::uint64_t>(copy) | (bits & 2);
}

// Call only when `is_owned_comment()` holds; the word keeps the stale address, so the caller must
// overwrite or abandon it.
void Trivia::release() { ::operator delete(const_cast<char*>(block())); }

Trivia::Trivia(const Trivia& other) : bits_(copy_comment(other.bits_)) {}

Trivia& Trivia::operator=(const Trivia& other) {
  if (this != &other) {
    // Copied before the old text is released, so a failed allocation leaves this item unchanged.
    std::uint64_t bits = copy_comment(other.bits_);
    if (is_owned_comment()) release();
    bits_ = bits;
  }
  return *this;
}

Trivia& Trivia::operator=(Trivia&& other) noexcept {
  if (this != &other) {
    if (is_owned_comment()) release();
    bits_ = other.bits_;
    // The word 1 reads as a run with count 0, so the source's destructor frees nothing.
    other.bits_ = 1;
  }
  return *this;
}

CommentArena::~CommentArena() {
  while (chunks_ != nullptr) {
    Chunk* next = chunks_->next;
    std::free(chunks_);
    chunks_ = next;
  }
}

char* CommentArena::take_new(std::size_t need) {
  // Rounded up to 8 so that texts start on 8-byte boundaries and leave the flag bits of their
  // address clear.
  constexpr std::size_t header = (sizeof(Chunk) + 7) & ~std::size_t{7};
  // A text far beyond the usual chunk gets one of its own, behind the newest, which goes
  // on taking the small ones.
  const bool own = need > next_size_ / 4 && chunks_ != nullptr;
  std::size_t size = header + need;
  if (!own) {
    size = next_size_;
    while (size < header + need) size *= 2;
    // Chunk sizes double from 4096 up to 256 KiB; an oversized first text enlarges only its own
    // chunk.
    if (next_size_ < (std::size_t{256} << 10)) next_size_ *= 2;
  }
  auto* chunk = static_cast<Chunk*>(std::malloc(size));
  if (chunk == nullptr) throw std::bad_alloc();
  reserved_ += size;
  char* const bytes = reinterpret_cast<char*>(chunk) + header;
  if (own) {
    // `cursor_` and `left_` stay untouched, so they still describe the chunk at the head.
    chunk->next = chunks_->next;
    chunks_->next = chunk;
    return bytes;
  }
  chunk->next = chunks_;
  chunks_ = chunk;
  cursor_ = bytes + need;
  // The previous chunk's unused tail is given up. For a first need of 24 bytes, 4096 - 8 - 24
  // leaves 4064.
  left_ = size - header - need;
  return bytes;
}

void Trivia::append_to(std::string& out) const {
  switch (kind()) {
    case TriviaKind::LineComment:
    case TriviaKind::BlockComment:
      out.append(text());
      return;
    case TriviaKind::CrLfs:
      for (std::uint64_t i = 0; i < count(); ++i) out.append("\r\n", 2);
      return;
    case TriviaKind::ByteOrderMark:
      for (std::uint64_t i = 0; i < count(); ++i) out.append("\xEF\xBB\xBF", 3);
      return;
    default:
      out.append(count(), trivia_run_byte(kind()));
      return;
  }
}

TriviaList::TriviaList(const TriviaList& other) {
  for (const Trivia& item : other) push_back(item);
}

TriviaList::TriviaList(TriviaList&& other) noexcept {
  if (other.on_heap()) {
    heap_ = other.heap_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.size_ = 0;
    // Back at the inline capacity, the source no longer counts as on the heap and will not free
    // the buffer taken from it.
    other.capacity_ = inline_capacity;
    return;
  }
  // An item is one word whose move leaves the source empty-handed: copying the words and
  // forgetting them in the source is an exact move.
  std::memcpy(static_cast<void*>(inline_), other.inline_, other.size_ * sizeof(Trivia));
  size_ = other.size_;
  other.size_ = 0;
}

TriviaList& TriviaList::operator=(const TriviaList& other) {
  if (this != &other) {
    TriviaList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TriviaList& TriviaList::operator=(TriviaList&& other) noexcept {
  if (this != &other) {
    this->~TriviaList();
    new (this) TriviaList(std::move(other));
  }
  return *this;
}

void TriviaList::destroy_items() {
  Trivia* items = data();
  for (std::uint32_t i = 0; i < size_; ++i) items[i].~Trivia();
  // The capacity and any heap buffer stay, so a cleared list can be refilled without allocating.
  size_ = 0;
}

void TriviaList::grow() {
  std::uint32_t capacity = capacity_ * 2;
  auto* items = static_cast<Trivia*>(::operator new(capacity * sizeof(Trivia)));
  std::memcpy(static_cast<void*>(items), static_cast<const void*>(data()), size_ * sizeof(Trivia));
  if (on_heap()) ::operator delete(heap_);
  // `heap_` shares its bytes with the inline items, so it may be written only after they have been
  // copied out.
  heap_ = items;
  capacity_ = capacity;
}

std::uint64_t TriviaList::byte_length() const {
  std::uint64_t total = 0;
  for (const Trivia& item : *this) total += item.byte_length();
  return total;
}

void TriviaList::append_to(std::string& out) const {
  for (const Trivia& item : *this) item.append_to(out);
}

// Compares item by item, not by bytes: one run of four spaces differs from two runs of two.
bool operator==(const TriviaList& a, const TriviaList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) return false;
  }
  return true;
}

}  // namespace treelex
