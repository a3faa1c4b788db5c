// Leading trivia: whitespace runs, line-break runs and comments carried in front of a
// token. Runs store only a count; comments own their text. The list keeps two items in
// place, which covers most tokens without touching the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

/// One trivia item: a kind with a repeat count, or a comment with its own text. One
/// machine word: a run packs kind and count; a comment points at its own text block.
class Trivia {
 public:
  /// A run of `count` (at least 1) bytes or CR LF pairs; for `ByteOrderMark` the count is 1.
  static Trivia run(TriviaKind kind, std::uint64_t count) {
    return Trivia((count << 8) | (static_cast<std::uint64_t>(kind) << 1) | 1);
  }
  /// A comment item owning a copy of `text`.
  static Trivia comment(TriviaKind kind, std::string_view text);

  Trivia(const Trivia& other);
  Trivia(Trivia&& other) noexcept : bits_(other.bits_) { other.bits_ = 1; }
  Trivia& operator=(const Trivia& other);
  Trivia& operator=(Trivia&& other) noexcept;
  ~Trivia() {
    if (!is_run()) release();
  }

  TriviaKind kind() const {
    if (is_run()) return static_cast<TriviaKind>((bits_ >> 1) & 0x7F);
    return (bits_ & 2) != 0 ? TriviaKind::BlockComment : TriviaKind::LineComment;
  }
  /// The repeat count of a run (pairs for `CrLfs`); the text length for comments.
  std::uint64_t count() const { return is_run() ? bits_ >> 8 : comment_length(); }
  /// The comment's text; empty for runs.
  std::string_view text() const {
    if (is_run()) return {};
    return std::string_view(block() + sizeof(std::uint64_t), comment_length());
  }
  /// Number of source bytes the item covers.
  std::uint64_t byte_length() const {
    if (!is_run()) return comment_length();
    std::uint64_t n = bits_ >> 8;
    switch (kind()) {
      case TriviaKind::CrLfs: return 2 * n;
      case TriviaKind::ByteOrderMark: return 3 * n;
      default: return n;
    }
  }
  /// Appends the item's source bytes to `out`.
  void append_to(std::string& out) const;

  friend bool operator==(const Trivia& a, const Trivia& b) {
    if (a.is_run() || b.is_run()) return a.bits_ == b.bits_;
    return a.kind() == b.kind() && a.text() == b.text();
  }

 private:
  static_assert(sizeof(void*) == 8, "a comment's block pointer shares a 64-bit word with flags");
  explicit Trivia(std::uint64_t bits) : bits_(bits) {}
  bool is_run() const { return (bits_ & 1) != 0; }
  // A comment block is the text length (8 bytes) followed by the text; the word holds
  // its address, with bit 1 set for a block comment.
  const char* block() const { return reinterpret_cast<const char*>(bits_ & ~std::uint64_t{3}); }
  std::uint64_t comment_length() const {
    std::uint64_t length;
    std::memcpy(&length, block(), sizeof length);
    return length;
  }
  static std::uint64_t copy_comment(std::uint64_t bits);
  void release();

  std::uint64_t bits_;
};

/// The leading trivia of one token, in source order. Up to three items live in place.
class TriviaList {
 public:
  TriviaList() = default;
  TriviaList(const TriviaList& other);
  TriviaList(TriviaList&& other) noexcept;
  TriviaList& operator=(const TriviaList& other);
  TriviaList& operator=(TriviaList&& other) noexcept;
  ~TriviaList() {
    if (size_ != 0) destroy_items();
    if (on_heap()) ::operator delete(heap_);
  }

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
  void clear() {
    if (size_ != 0) destroy_items();
  }
  /// Moves every item to the end of `out` and leaves the list empty.
  template <class Vector>
  void move_items_to(Vector& out) {
    Trivia* items = data();
    for (std::uint32_t i = 0; i < size_; ++i) out.push_back(std::move(items[i]));
    // Moved-from items are plain runs with nothing to free.
    size_ = 0;
  }

  /// Total number of source bytes of all items.
  std::uint64_t byte_length() const;
  /// Appends the source bytes of all items to `out`.
  void append_to(std::string& out) const;

  friend bool operator==(const TriviaList& a, const TriviaList& b);

 private:
  static constexpr std::uint32_t inline_capacity = 3;
  bool on_heap() const { return capacity_ > inline_capacity; }
  Trivia* data() { return on_heap() ? heap_ : reinterpret_cast<Trivia*>(inline_); }
  const Trivia* data() const { return on_heap() ? heap_ : reinterpret_cast<const Trivia*>(inline_); }
  void grow();
  void destroy_items();

  union {
    Trivia* heap_;
    alignas(Trivia) unsigned char inline_[inline_capacity * sizeof(Trivia)];
  };
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = inline_capacity;
};

static_assert(sizeof(Trivia) == 8);
static_assert(sizeof(TriviaList) == 32);

}  // namespace treelex
