// The token table: a whole text's tokens as the records the syntax tree keeps, their
// trivia in one list and their diagnostics on the side. The tokenizer writes it, the
// parser reads the kinds, and the tree builder takes records and trivia over as they are.
#pragma once

#include "interning/interner.hpp"
#include "tokens/token_kind.hpp"
#include "tokens/tokenizer.hpp"
#include "tokens/trivia.hpp"
#include "util/pod_array.hpp"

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

/// Offsets from here on are refused (see `check_record_limits`).
inline constexpr std::uint64_t max_offset = std::uint64_t{1} << 48;

// A token's text length is its symbol's, so the record does not repeat it; it ends where
// the next token begins, and its trivia where the next token's begin. `parent` is set
// when the tree is built; a token's place among its parent's children is searched for.
struct TokenRecord {
  std::uint32_t offset_low;  // start of the leading trivia, low 32 bits
  Symbol symbol;
  std::uint32_t parent;
  std::uint32_t trivia_begin;  // first item in the trivia list; the next token's ends it
};

static_assert(sizeof(TokenRecord) == 16);

/// The records of a text's tokens with their kinds beside them, densely: the parser and
/// the kind tests read little else, and a byte each stays in cache. Offsets keep their
/// low 32 bits in the record; the tokens where the high bits step up are listed on the
/// side, which stays empty below 4 GiB.
class TokenRecords {
 public:
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const TokenRecord& operator[](std::size_t t) const { return records_[t]; }
  TokenRecord& operator[](std::size_t t) { return records_[t]; }
  const TokenRecord* data() const { return records_.data(); }
  TokenRecord* data() { return records_.data(); }
  TokenKind kind(std::size_t t) const { return kinds_[t]; }
  void set_kind(std::size_t t, TokenKind kind) { kinds_[t] = kind; }
  /// Where the token's leading trivia begin.
  std::uint64_t offset(std::size_t t) const {
    const std::uint64_t low = records_[t].offset_low;
    if (high_steps_.empty()) [[likely]] return low;
    return low + (high_part(t) << 32);
  }

  void reserve(std::size_t count) {
    records_.reserve(count);
    kinds_.reserve(count);
  }
  /// Records and kinds may be written in place up to the capacity (`data`, `kind_data`),
  /// then counted with `set_size_in_room`; `grow` makes more room.
  std::size_t capacity() const { return records_.capacity(); }
  TokenKind* kind_data() { return kinds_.data(); }
  /// Counts the first `count` records and kinds written in place, for a text below 4 GiB.
  void set_size_in_room(std::size_t count) {
    records_.set_size_in_room(count);
    kinds_.set_size_in_room(count);
  }
  [[gnu::noinline]] void grow() { reserve(records_.capacity() < 64 ? 64 : 2 * records_.capacity()); }
  /// Writes `kind` in the room just past the last kind, for a reader that takes it for the
  /// kind beyond the end without testing the position; it lasts until the list changes.
  void mark_past_end(TokenKind kind) {
    if (kinds_.capacity() == kinds_.size()) kinds_.reserve(kinds_.size() + 1);
    kinds_.data()[kinds_.size()] = kind;
  }
  /// Appends a token whose trivia begin at `offset`; its parent is left 0. The kinds
  /// always have room where the records have (their capacities change together), so one
  /// test serves both.
  void push_back(std::uint64_t offset, Symbol symbol, std::uint32_t trivia_begin, TokenKind kind) {
    if (records_.size() == records_.capacity()) [[unlikely]] grow();
    const std::uint64_t high = offset >> 32;
    if (high != 0) [[unlikely]] {
      while (high > high_steps_.size()) high_steps_.push_back(static_cast<std::uint32_t>(records_.size()));
    }
    records_.push_back_in_room(TokenRecord{static_cast<std::uint32_t>(offset), symbol, 0, trivia_begin});
    kinds_.push_back_in_room(kind);
  }
  void pop_back() { truncate(size() - 1); }
  /// Keeps the first `count` tokens.
  void truncate(std::size_t count) {
    records_.truncate(count);
    kinds_.truncate(count);
    while (!high_steps_.empty() && high_steps_.back() >= count) high_steps_.pop_back();
  }
  /// Moves the records and the kinds out; the list is left empty.
  void take_into(PodArray<TokenRecord>& records, PodArray<TokenKind>& kinds) {
    records = std::move(records_);
    kinds = std::move(kinds_);
    high_steps_.clear();
  }
  /// Gives back the room beyond the tokens.
  void shrink_to_fit() {
    records_.shrink_to_fit();
    kinds_.shrink_to_fit();
  }

 private:
  // How many 4 GiB steps lie before token `t`'s offset.
  std::uint64_t high_part(std::size_t t) const;

  PodArray<TokenRecord> records_;
  PodArray<TokenKind> kinds_;
  std::vector<std::uint32_t> high_steps_;  // ascending; one entry per step, repeated for a jump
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
  TriviaVector trivia;
  /// The texts of the comment items of `trivia`.
  CommentArena comments;
  /// By token, ascending; most tokens have none.
  std::vector<TableDiagnostic> diagnostics;
  /// The end of the last token: the length of the text.
  std::uint64_t text_end = 0;

  std::size_t size() const { return records.size(); }
  bool empty() const { return records.empty(); }
  TokenKind kind(std::size_t token) const { return records.kind(token); }
  void pop_back() { records.pop_back(); }
  void set_kind(std::size_t token, TokenKind kind) { records.set_kind(token, kind); }
  /// Where the token's trivia end and its text begins.
  std::uint64_t text_offset(std::size_t token) const;
  /// Where the token ends.
  std::uint64_t end_offset(std::size_t token) const {
    return token + 1 < records.size() ? records.offset(token + 1) : text_end;
  }
  std::size_t trivia_end(std::size_t token) const {
    return token + 1 < records.size() ? records[token + 1].trivia_begin : trivia.size();
  }
};

namespace detail {
/// Stops the program for a text beyond what records hold.
[[noreturn]] void fail_record_limits(std::uint64_t offset);
/// Stops the program when a token's leading trivia begin at `offset`, or as item
/// `trivia_begin`, where a record cannot hold them: only texts of gigabytes reach that.
inline void check_record_limits(std::uint64_t offset, std::size_t trivia_begin) {
  if (offset >= max_offset || trivia_begin > 0xFFFF'FFFFu) [[unlikely]] fail_record_limits(offset);
}
}  // namespace detail

/// The token table of `text`, tokenized with `VhdlRevision::Vhdl2008` and with bit-string
/// literals joined: the same tokens as `parser_from_text`. A caller that knows how many
/// tokens to expect (a text laid out anew from one whose tokens it has) gives their
/// number, and the records are sized for at least that many.
TokenTable token_table_from_text(std::string_view text, std::size_t expected_tokens = 0);

/// The table of the tokens of `queue`, laid end to end from offset 0.
TokenTable token_table_from_queue(TokenQueue queue);

}  // namespace treelex
