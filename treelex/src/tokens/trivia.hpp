// Leading trivia: whitespace runs, line-break runs and comments carried in front of a
// token. Runs store only a count; comments own their text. The list keeps two items in
// place, which covers most tokens without touching the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <new>
#include <utility>

namespace treelex {

/// What a trivia item covers. Runs of one byte (or of CR LF pairs) store a count; the two
/// comment kinds store their text.
enum class TriviaKind : std::uint8_t {
  Tabs = 0,               ///< 0x09 bytes
  VerticalTabs = 1,       ///< 0x0B bytes
  CarriageReturns = 2,    ///< 0x0D bytes
  CrLfs = 3,              ///< 0x0D 0x0A pairs (count pairs, two bytes each)
  LineFeeds = 4,          ///< 0x0A bytes
  FormFeeds = 5,          ///< 0x0C bytes
  LineComment = 6,        ///< "--" to the end of the line, line break excluded
  BlockComment = 7,       ///< "/*" through the next "*/", or to the end of the input
  Spaces = 8,             ///< 0x20 bytes
  NonBreakingSpaces = 9,  ///< Latin-1 no-break spaces, 0xA0 bytes
  ByteOrderMark = 10,     ///< the UTF-8 byte-order mark EF BB BF at the start of a text
};

/// The byte a run of `kind` repeats, or 0 for CR LF pairs, comments and the byte-order
/// mark.
constexpr char trivia_run_byte(TriviaKind kind) {
  switch (kind) {
    case TriviaKind::Tabs: return '\t';
    case TriviaKind::VerticalTabs: return '\v';
    case TriviaKind::CarriageReturns: return '\r';
    case TriviaKind::LineFeeds: return '\n';
    case TriviaKind::FormFeeds: return '\f';
    case TriviaKind::Spaces: return ' ';
    case TriviaKind::NonBreakingSpaces: return static_cast<char>(0xA0);
    default: return 0;
  }
}

/// Whether `kind` is one of the two comment kinds.
constexpr bool is_comment(TriviaKind kind) {
  return kind == TriviaKind::LineComment || kind == TriviaKind::BlockComment;
}

/// The name of a trivia kind ("Spaces", "LineComment" ...).
std::string_view trivia_kind_name(TriviaKind kind);

/// One trivia item: a kind with a repeat count, or a comment with its own text.
class Trivia {
 public:
  /// A run of `count` (at least 1) bytes or CR LF pairs; for `ByteOrderMark` the count is 1.
  static Trivia run(TriviaKind kind, std::uint64_t count) { return Trivia(kind, count, nullptr); }
  /// A comment item owning a copy of `text`.
  static Trivia comment(TriviaKind kind, std::string_view text);

  Trivia(const Trivia& other);
  Trivia(Trivia&& other) noexcept : packed_(other.packed_), text_(other.text_) { other.text_ = nullptr; }
  Trivia& operator=(const Trivia& other);
  Trivia& operator=(Trivia&& other) noexcept;
  ~Trivia() { delete[] text_; }

  TriviaKind kind() const { return static_cast<TriviaKind>(packed_ >> 56); }
  /// The repeat count of a run (pairs for `CrLfs`); the text length for comments.
  std::uint64_t count() const { return packed_ & length_mask; }
  /// The comment's text; empty for runs.
  std::string_view text() const {
    return text_ == nullptr ? std::string_view() : std::string_view(text_, count());
  }
  /// Number of source bytes the item covers.
  std::uint64_t byte_length() const {
    switch (kind()) {
      case TriviaKind::CrLfs: return 2 * count();
      case TriviaKind::ByteOrderMark: return 3 * count();
      default: return count();
    }
  }
  /// Appends the item's source bytes to `out`.
  void append_to(std::string& out) const;

  friend bool operator==(const Trivia& a, const Trivia& b) {
    return a.packed_ == b.packed_ && a.text() == b.text();
  }

 private:
  static constexpr std::uint64_t length_mask = (std::uint64_t{1} << 56) - 1;
  Trivia(TriviaKind kind, std::uint64_t count, char* text)
      : packed_((static_cast<std::uint64_t>(kind) << 56) | (count & length_mask)), text_(text) {}

  std::uint64_t packed_;
  char* text_;
};

/// The leading trivia of one token, in source order.
class TriviaList {
 public:
  TriviaList() = default;
  TriviaList(const TriviaList& other);
  TriviaList(TriviaList&& other) noexcept;
  TriviaList& operator=(const TriviaList& other);
  TriviaList& operator=(TriviaList&& other) noexcept;
  ~TriviaList();

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Trivia* begin() const { return data(); }
  const Trivia* end() const { return data() + size_; }
  const Trivia& operator[](std::size_t i) const { return data()[i]; }
  const Trivia& back() const { return data()[size_ - 1]; }

  void push_back(Trivia item) {
    if (size_ == capacity_) grow();
    new (data() + size_) Trivia(std::move(item));
    ++size_;
  }
  void clear();

  /// Total number of source bytes of all items.
  std::uint64_t byte_length() const;
  /// Appends the source bytes of all items to `out`.
  void append_to(std::string& out) const;

  friend bool operator==(const TriviaList& a, const TriviaList& b);

 private:
  static constexpr std::uint32_t inline_capacity = 2;
  Trivia* data() { return heap_ != nullptr ? heap_ : reinterpret_cast<Trivia*>(inline_); }
  const Trivia* data() const {
    return heap_ != nullptr ? heap_ : reinterpret_cast<const Trivia*>(inline_);
  }
  void grow();

  Trivia* heap_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = inline_capacity;
  alignas(Trivia) unsigned char inline_[inline_capacity * sizeof(Trivia)];
};

}  // namespace treelex
