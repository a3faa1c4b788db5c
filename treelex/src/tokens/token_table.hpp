// The token table: a whole text's tokens as the records the syntax tree keeps, their
// trivia in one list and their diagnostics on the side. The tokenizer writes it, the
// parser reads the kinds, and the tree builder takes records and trivia over as they are.
#pragma once

#include "interning/interner.hpp"
#include "tokens/token_kind.hpp"
#include "tokens/tokenizer.hpp"
#include "tokens/trivia.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace treelex {

class TokenQueue;

namespace detail {

/// Offsets from here on do not fit a record.
inline constexpr std::uint64_t max_offset = std::uint64_t{1} << 48;

// A token's text length is its symbol's, so the record does not repeat it; it ends where
// the next token begins, and its trivia where the next token's begin. `parent` and
// `index` are set when the tree is built.
struct TokenRecord {
  std::uint32_t offset_low;  // start of the leading trivia, low 32 bits
  Symbol symbol;
  std::uint32_t parent;
  std::uint32_t index;
  std::uint32_t trivia_begin;  // first item in the trivia list; the next token's ends it
  TokenKind kind;
  std::uint16_t offset_high;  // start of the leading trivia, bits 32 to 47

  std::uint64_t offset() const { return (std::uint64_t{offset_high} << 32) | offset_low; }
};

static_assert(sizeof(TokenRecord) == 24);

/// Token records in one `std::malloc` block, so that a block reserved for more records
/// than were written shrinks in place.
class TokenRecords {
 public:
  TokenRecords() = default;
  TokenRecords(const TokenRecords&) = delete;
  TokenRecords& operator=(const TokenRecords&) = delete;
  TokenRecords(TokenRecords&& other) noexcept { swap(other); }
  TokenRecords& operator=(TokenRecords&& other) noexcept {
    TokenRecords gone(std::move(*this));
    swap(other);
    return *this;
  }
  ~TokenRecords() { std::free(block_); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const TokenRecord& operator[](std::size_t i) const { return records()[i]; }
  TokenRecord& operator[](std::size_t i) { return records()[i]; }
  const TokenRecord* begin() const { return records(); }
  const TokenRecord* end() const { return records() + size_; }
  const TokenRecord& back() const { return records()[size_ - 1]; }
  TokenRecord& back() { return records()[size_ - 1]; }

  /// Makes room for at least `capacity` records.
  void reserve(std::size_t capacity) {
    if (capacity > capacity_) resize_block(capacity);
  }
  /// Appends a record; the block moves only when it is full.
  void push_back(const TokenRecord& record) {
    if (size_ == capacity_) grow();
    new (records() + size_) TokenRecord(record);
    ++size_;
  }
  void pop_back() { --size_; }
  /// Keeps the first `count` records.
  void truncate(std::size_t count) {
    if (count < size_) size_ = count;
  }
  std::size_t capacity() const { return capacity_; }
  /// Gives back the room beyond the records; a large block shrinks in place.
  void shrink_to_fit() {
    if (size_ == capacity_ || size_ == 0) return;
    if (void* block = std::realloc(block_, size_ * sizeof(TokenRecord))) {
      block_ = block;
      capacity_ = size_;
    }
  }
  void swap(TokenRecords& other) noexcept {
    std::swap(block_, other.block_);
    std::swap(capacity_, other.capacity_);
    std::swap(size_, other.size_);
  }

 private:
  TokenRecord* records() const { return static_cast<TokenRecord*>(block_); }
  void grow() { resize_block(capacity_ == 0 ? 64 : capacity_ * 2); }
  void resize_block(std::size_t capacity) {
    void* block = std::realloc(block_, capacity * sizeof(TokenRecord));
    if (block == nullptr) throw std::bad_alloc();
    block_ = block;
    capacity_ = capacity;
  }
  void* block_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

}  // namespace detail

/// The diagnostic of one token of a table.
struct TableDiagnostic {
  std::uint32_t token;
  TokenDiagnostic diagnostic;
};

/// A text's tokens, ending with the single `Eof` token.
struct TokenTable {
  detail::TokenRecords records;
  /// The leading trivia of all tokens in order; token t owns the items from its
  /// `trivia_begin` to the next token's.
  std::vector<Trivia> trivia;
  /// By token, ascending; most tokens have none.
  std::vector<TableDiagnostic> diagnostics;
  /// The end of the last token: the length of the text.
  std::uint64_t text_end = 0;

  std::size_t size() const { return records.size(); }
  bool empty() const { return records.empty(); }
  TokenKind kind(std::size_t token) const { return records[token].kind; }
  /// Where the token's trivia end and its text begins.
  std::uint64_t text_offset(std::size_t token) const;
  /// Where the token ends.
  std::uint64_t end_offset(std::size_t token) const {
    return token + 1 < records.size() ? records[token + 1].offset() : text_end;
  }
  std::size_t trivia_end(std::size_t token) const {
    return token + 1 < records.size() ? records[token + 1].trivia_begin : trivia.size();
  }
};

/// The token table of `text`, tokenized with `VhdlRevision::Vhdl2008` and with bit-string
/// literals joined: the same tokens as `parser_from_text`.
TokenTable token_table_from_text(std::string_view text);

/// The table of the tokens of `queue`, laid end to end from offset 0.
TokenTable token_table_from_queue(TokenQueue queue);

}  // namespace treelex
