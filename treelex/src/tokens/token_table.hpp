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

/// The records of a tree's tokens.
using TokenRecords = PodArray<TokenRecord>;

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
  /// The kinds of the records again, densely: the parser reads little else, and a
  /// fraction of the records' bytes stays in cache while it looks ahead.
  std::vector<TokenKind> kinds;
  /// The end of the last token: the length of the text.
  std::uint64_t text_end = 0;

  std::size_t size() const { return records.size(); }
  bool empty() const { return records.empty(); }
  TokenKind kind(std::size_t token) const { return kinds[token]; }
  /// Appends a token.
  void push_back(const detail::TokenRecord& record) {
    records.push_back(record);
    kinds.push_back(record.kind);
  }
  void pop_back() {
    records.pop_back();
    kinds.pop_back();
  }
  void set_kind(std::size_t token, TokenKind kind) {
    records[token].kind = kind;
    kinds[token] = kind;
  }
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
/// literals joined: the same tokens as `parser_from_text`.
TokenTable token_table_from_text(std::string_view text);

/// The table of the tokens of `queue`, laid end to end from offset 0.
TokenTable token_table_from_queue(TokenQueue queue);

}  // namespace treelex
