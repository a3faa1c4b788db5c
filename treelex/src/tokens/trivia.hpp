// Leading trivia: whitespace runs, line-break runs and comments carried in front of a
// token. Runs store only a count; comments own their text. The list keeps two items in
// place, which covers most tokens without touching the heap.
#pragma once

#include "util/blocks.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <new>
#include <utility>
#include <vector>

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

class CommentArena;

/// One trivia item: a kind with a repeat count, or a comment with its text. One machine
/// word: a run packs kind and count; a comment points at a text block, its own or one
/// in the `CommentArena` of the table or tree that holds the item (a copy is always its
/// own).
class Trivia {
 public:
  /// A run of `count` (at least 1) bytes or CR LF pairs; for `ByteOrderMark` the count is 1.
  static Trivia run(TriviaKind kind, std::uint64_t count) { return Trivia(in_place_run, kind, count); }
  /// Tag of the constructor that makes a run where it is to stay (`emplace_back`), with
  /// no item moved from.
  struct InPlaceRun {};
  static constexpr InPlaceRun in_place_run{};
  /// `run(kind, count)`, made in place.
  Trivia(InPlaceRun, TriviaKind kind, std::uint64_t count)
      : bits_((count << 8) | (static_cast<std::uint64_t>(kind) << 1) | 1) {}
  /// A comment item owning a copy of `text`.
  static Trivia comment(TriviaKind kind, std::string_view text);

  Trivia(const Trivia& other);
  Trivia(Trivia&& other) noexcept : bits_(other.bits_) { other.bits_ = 1; }
  Trivia& operator=(const Trivia& other);
  Trivia& operator=(Trivia&& other) noexcept;
  ~Trivia() {
    if (is_owned_comment()) release();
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
  friend class CommentArena;
  static_assert(sizeof(void*) == 8, "a comment's block pointer shares a 64-bit word with flags");
  explicit Trivia(std::uint64_t bits) : bits_(bits) {}
  bool is_run() const { return (bits_ & 1) != 0; }
  // Neither a run nor a text in an arena.
  bool is_owned_comment() const { return (bits_ & (1 | arena_bit)) == 0; }
  // Set on a comment whose block belongs to an arena.
  static constexpr std::uint64_t arena_bit = 4;
  // A comment block is the text length (8 bytes) followed by the text, 8-byte aligned;
  // the word holds its address, with bit 1 set for a block comment.
  const char* block() const { return reinterpret_cast<const char*>(bits_ & ~std::uint64_t{7}); }
  std::uint64_t comment_length() const {
    std::uint64_t length;
    std::memcpy(&length, block(), sizeof length);
    return length;
  }
  static std::uint64_t copy_comment(std::uint64_t bits);
  void release();

  std::uint64_t bits_;
};

/// The texts of the comment items of one token table, in blocks of growing size, so that
/// a comment costs no allocation of its own. The items point into it: whatever holds the
/// items holds the arena beside them, and moves it along with them.
class CommentArena {
 public:
  CommentArena() = default;
  CommentArena(const CommentArena&) = delete;
  CommentArena& operator=(const CommentArena&) = delete;
  CommentArena(CommentArena&& other) noexcept { swap(other); }
  CommentArena& operator=(CommentArena&& other) noexcept {
    CommentArena gone(std::move(other));
    swap(gone);
    return *this;
  }
  ~CommentArena();

  /// A comment item whose text is copied into the arena; it lives as long as the arena.
  Trivia comment(TriviaKind kind, std::string_view text) {
    const std::size_t need = (sizeof(std::uint64_t) + text.size() + 7) & ~std::size_t{7};
    char* block;
    if (need <= left_) [[likely]] {
      block = cursor_;
      cursor_ += need;
      left_ -= need;
    } else {
      block = take_new(need);
    }
    const std::uint64_t length = text.size();
    std::memcpy(block, &length, sizeof length);
    if (!text.empty()) std::memcpy(block + sizeof length, text.data(), text.size());
    std::uint64_t bits = reinterpret_cast<std::uint64_t>(block) | Trivia::arena_bit;
    if (kind == TriviaKind::BlockComment) bits |= 2;
    return Trivia(bits);
  }
  /// Bytes taken from the system.
  std::size_t reserved_bytes() const { return reserved_; }

  void swap(CommentArena& other) noexcept {
    std::swap(chunks_, other.chunks_);
    std::swap(cursor_, other.cursor_);
    std::swap(left_, other.left_);
    std::swap(next_size_, other.next_size_);
    std::swap(reserved_, other.reserved_);
  }

 private:
  struct Chunk {
    Chunk* next;
  };
  // A block of `need` bytes from a new chunk.
  char* take_new(std::size_t need);

  Chunk* chunks_ = nullptr;  // the newest first
  char* cursor_ = nullptr;
  std::size_t left_ = 0;
  std::size_t next_size_ = 4096;
  std::size_t reserved_ = 0;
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
  /// Appends a run item (`Trivia::run`).
  void push_run(TriviaKind kind, std::uint64_t count) { push_back(Trivia::run(kind, count)); }
  /// Appends a comment item owning a copy of `text`.
  void push_comment(TriviaKind kind, std::string_view text) { push_back(Trivia::comment(kind, text)); }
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

/// The trivia items of a whole token table or tree, in blocks that a large text maps on
/// their own.
using TriviaVector = std::vector<Trivia, detail::BlockAllocator<Trivia>>;
static_assert(sizeof(TriviaList) == 32);

}  // namespace treelex
