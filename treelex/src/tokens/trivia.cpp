// Trivia items and the small list that holds them.
#include "tokens/trivia.hpp"

#include <cstring>

namespace treelex {

namespace {

char* copy_text(std::string_view text) {
  if (text.empty()) return nullptr;
  char* bytes = new char[text.size()];
  std::memcpy(bytes, text.data(), text.size());
  return bytes;
}

}  // namespace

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
  return "Unknown";
}

Trivia Trivia::comment(TriviaKind kind, std::string_view text) {
  return Trivia(kind, text.size(), copy_text(text));
}

Trivia::Trivia(const Trivia& other) : packed_(other.packed_), text_(copy_text(other.text())) {}

Trivia& Trivia::operator=(const Trivia& other) {
  if (this != &other) {
    char* text = copy_text(other.text());
    delete[] text_;
    text_ = text;
    packed_ = other.packed_;
  }
  return *this;
}

Trivia& Trivia::operator=(Trivia&& other) noexcept {
  if (this != &other) {
    delete[] text_;
    text_ = other.text_;
    packed_ = other.packed_;
    other.text_ = nullptr;
  }
  return *this;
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
  if (other.heap_ != nullptr) {
    heap_ = other.heap_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.heap_ = nullptr;
    other.size_ = 0;
    other.capacity_ = inline_capacity;
    return;
  }
  // Trivia is a pair of words whose move leaves the source without text: a raw copy of
  // the inline items followed by forgetting them in the source is an exact move.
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

TriviaList::~TriviaList() {
  clear();
  if (heap_ != nullptr) ::operator delete(heap_);
}

void TriviaList::clear() {
  Trivia* items = data();
  for (std::uint32_t i = 0; i < size_; ++i) items[i].~Trivia();
  size_ = 0;
}

void TriviaList::grow() {
  std::uint32_t capacity = capacity_ * 2;
  auto* items = static_cast<Trivia*>(::operator new(capacity * sizeof(Trivia)));
  std::memcpy(static_cast<void*>(items), static_cast<const void*>(data()), size_ * sizeof(Trivia));
  if (heap_ != nullptr) ::operator delete(heap_);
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

bool operator==(const TriviaList& a, const TriviaList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) return false;
  }
  return true;
}

}  // namespace treelex
