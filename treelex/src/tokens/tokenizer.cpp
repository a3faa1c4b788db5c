// The tokenizer's scanning loop. It works on a byte range with plain pointers: lookahead
// is a read of the next byte, never a copy, and each token's text is interned straight
// from the source bytes.
#include "tokens/tokenizer.hpp"

#include "syntax/invariant.hpp"
#include "tokens/keyword_lookup.hpp"
#include "tokens/token_stream.hpp"
#include "tokens/token_table.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace treelex {

namespace {

enum CharClass : std::uint8_t {
  Other = 0,  // starts no token
  Letter,
  Digit,
  Single,    // a one-byte operator or punctuation
  Bang,      // "!", which stands for "|" and keeps its own text
  Operator,  // an operator that may be longer than one byte
  Quote,
  Backslash,
  Apostrophe,
  Grave,
  // The classes from here on may begin a trivia item.
  Dash,   // "-": a comment, or the minus operator
  Slash,  // "/": a comment, or an operator
  // The classes from here on always begin one.
  Space,
  LineFeed,
  CarriageReturn,
  OtherBlank,  // tab, vertical tab, form feed, no-break space
};

struct Tables {
  CharClass cls[256];
  bool word[256];  // ASCII letter, digit or underscore
  TokenKind single[256];
  TriviaKind blank[256];  // the run kind of an `OtherBlank` byte
};

constexpr Tables make_tables() {
  Tables t{};
  for (int c = 0; c < 256; ++c) {
    t.cls[c] = Other;
    t.single[c] = TokenKind::Unknown;
    t.blank[c] = TriviaKind::Spaces;
  }
  for (int c = 'a'; c <= 'z'; ++c) t.cls[c] = Letter;
  for (int c = 'A'; c <= 'Z'; ++c) t.cls[c] = Letter;
  for (int c = '0'; c <= '9'; ++c) t.cls[c] = Digit;
  for (int c = 0; c < 256; ++c) t.word[c] = t.cls[c] == Letter || t.cls[c] == Digit || c == '_';
  const struct {
    char c;
    TokenKind kind;
  } singles[] = {
      {'+', TokenKind::Plus},       {'(', TokenKind::LeftPar},
      {')', TokenKind::RightPar},   {'[', TokenKind::LeftSquare}, {']', TokenKind::RightSquare},
      {';', TokenKind::SemiColon},  {',', TokenKind::Comma},      {'.', TokenKind::Dot},
      {'&', TokenKind::Concat},     {'@', TokenKind::CommAt},     {'^', TokenKind::Circ},
      {'|', TokenKind::Bar},
  };
  for (const auto& s : singles) {
    t.cls[static_cast<unsigned char>(s.c)] = Single;
    t.single[static_cast<unsigned char>(s.c)] = s.kind;
  }
  t.cls[static_cast<unsigned char>('!')] = Bang;
  for (char c : {'*', ':', '=', '<', '>', '?'}) t.cls[static_cast<unsigned char>(c)] = Operator;
  t.cls[static_cast<unsigned char>('"')] = Quote;
  t.cls[static_cast<unsigned char>('\\')] = Backslash;
  t.cls[static_cast<unsigned char>('\'')] = Apostrophe;
  t.cls[static_cast<unsigned char>('`')] = Grave;
  t.cls[static_cast<unsigned char>('-')] = Dash;
  t.cls[static_cast<unsigned char>('/')] = Slash;
  t.cls[0x20] = Space;
  t.cls[0x0A] = LineFeed;
  t.cls[0x0D] = CarriageReturn;
  const struct {
    int c;
    TriviaKind kind;
  } blanks[] = {{0x09, TriviaKind::Tabs},
                {0x0B, TriviaKind::VerticalTabs},
                {0x0C, TriviaKind::FormFeeds},
                {0xA0, TriviaKind::NonBreakingSpaces}};
  for (const auto& b : blanks) {
    t.cls[b.c] = OtherBlank;
    t.blank[b.c] = b.kind;
  }
  return t;
}

constexpr Tables tables = make_tables();

inline unsigned char byte_at(const char* p) { return static_cast<unsigned char>(*p); }

// The first carriage return or line feed from `p` on, or `end`. Comments are mostly
// short, so the bytes are compared here sixteen at a time rather than handed to memchr,
// whose call costs more than the scan of a typical comment.
inline const char* find_line_end(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
    if (hits != 0) return p + std::countr_zero(static_cast<unsigned>(hits));
    p += 16;
  }
#endif
  while (p < end && *p != '\n' && *p != '\r') ++p;
  return p;
}

// The end of the run of bytes equal to `c` that starts at `p`: eight bytes are compared
// at once, which pays for the indentation runs in front of most lines.
inline const char* run_end(const char* p, const char* end, unsigned char c) {
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t pattern = 0x0101010101010101ull * c;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      const std::uint64_t differ = word ^ pattern;
      if (differ != 0) return p + std::countr_zero(differ) / 8;
      p += 8;
    }
  }
  while (p < end && byte_at(p) == c) ++p;
  return p;
}

// How many of the sixteen bytes from `p` on begin it as ASCII letters, digits or
// underscores: most words end inside them, and the rest is read a byte at a time.
inline std::size_t word_prefix_length(const char* p) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // A range test is one signed comparison once the range is moved to the bottom of the
  // signed bytes. Bit 5 set folds capitals; bytes from 0x80 on land above every range.
  const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
  const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(folded, _mm_set1_epi8(static_cast<char>(0x80 - 'a'))),
                                        _mm_set1_epi8(static_cast<char>(0x80 + 26)));
  const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                                       _mm_set1_epi8(static_cast<char>(0x80 + 10)));
  const __m128i underscore = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'));
  const auto word = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
  // The mask has 16 bits, so its complement is never zero.
  return static_cast<std::size_t>(__builtin_ctz(~word));
#else
  std::size_t n = 0;
  while (n < 16 && tables.word[byte_at(p + n)]) ++n;
  return n;
#endif
}

// The masks that keep the first `length` bytes (up to 16) of two little-endian words.
struct ByteMasks {
  std::uint64_t low;
  std::uint64_t high;
};

constexpr std::array<ByteMasks, 17> make_byte_masks() {
  std::array<ByteMasks, 17> masks{};
  for (std::size_t length = 0; length <= 16; ++length) {
    for (std::size_t i = 0; i < length; ++i) {
      if (i < 8) {
        masks[length].low |= std::uint64_t{0xFF} << (8 * i);
      } else {
        masks[length].high |= std::uint64_t{0xFF} << (8 * (i - 8));
      }
    }
  }
  return masks;
}

constexpr std::array<ByteMasks, 17> byte_masks = make_byte_masks();

inline bool is_ascii_alnum(unsigned char c) {
  return tables.cls[c] == Letter || tables.cls[c] == Digit;
}

// Symbols of the texts that never vary with the source: operators, punctuation, the empty
// text and keywords written in lower case. Kept per thread (plus one, so zero means not
// yet known) so the common tokens skip hashing altogether; the numbers are still handed
// out by the interner on first use.
thread_local Symbol fixed_symbol_plus_one[token_kind_count];

inline Symbol fixed_symbol(TokenKind kind, const char* start, std::size_t length) {
  Symbol& slot = fixed_symbol_plus_one[static_cast<std::size_t>(kind)];
  if (slot == 0) slot = intern(std::string_view(start, length)) + 1;
  return slot - 1;
}

// Words of up to 16 bytes seen lately on this thread, with their symbol and keyword, so a
// repeated word skips keyword recognition and interning. Symbols live as long as the
// process, so an entry never goes stale; a slot is simply overwritten on collision.
struct WordCacheEntry {
  std::uint64_t low;   // bytes 0 to 7 of the word as written, zero-padded
  std::uint64_t high;  // bytes 8 to 15
  Symbol symbol;
  std::uint8_t keyword;         // a `Keyword` value, or no_keyword
  std::uint8_t first_revision;  // of that keyword
};

constexpr std::size_t word_cache_size = 4096;
thread_local WordCacheEntry word_cache[word_cache_size];

inline std::size_t word_cache_slot(std::uint64_t low, std::uint64_t high) {
  std::uint64_t h = (low ^ (high * 0x9E3779B97F4A7C15ull)) * 0xD6E8FEB86659FD93ull;
  return static_cast<std::size_t>(h >> (64 - std::countr_zero(word_cache_size)));
}

// Literal texts of up to 16 bytes seen lately on this thread ("0", "'1'", short strings),
// the same way: a literal may hold zero bytes, so the length is part of the key.
struct LiteralCacheEntry {
  std::uint64_t low;
  std::uint64_t high;
  std::uint32_t length;  // 0 for an empty slot: no literal is empty
  Symbol symbol;
};

constexpr std::size_t literal_cache_size = 1024;
thread_local LiteralCacheEntry literal_cache[literal_cache_size];

// Longer texts seen lately on this thread (names such as "std_ulogic_vector", repeated
// messages), by the hash of their bytes: a repeated one is compared with its symbol's
// text instead of being looked up in the interner, which every thread shares.
struct LongTextCacheEntry {
  std::uint64_t hash;
  std::uint32_t length;  // 0 for an empty slot
  Symbol symbol;
};

constexpr std::size_t long_text_cache_size = 256;
thread_local LongTextCacheEntry long_text_cache[long_text_cache_size];

Symbol long_text_symbol(std::string_view text) {
  const std::uint64_t hash = hash_text(text);
  LongTextCacheEntry& cached = long_text_cache[hash >> (64 - std::countr_zero(long_text_cache_size))];
  if (cached.hash == hash && cached.length == text.size() && resolve_symbol(cached.symbol) == text) {
    return cached.symbol;
  }
  const Symbol symbol = intern(text);
  // Longer texts than a record's length holds are left out.
  if (text.size() <= 0xFFFF'FFFFu) cached = LongTextCacheEntry{hash, static_cast<std::uint32_t>(text.size()), symbol};
  return symbol;
}

// The end of a word whose first byte, a letter, is at `start`.
[[gnu::always_inline]] inline const char* word_end(const char* start, const char* end) {
  const char* p;
  if (end - start >= 16) {
    p = start + word_prefix_length(start);
    // A word that ends inside the sixteen bytes needs no further look.
    if (p != start + 16) [[likely]] return p;
  } else {
    p = start + 1;
  }
  while (p < end && tables.word[byte_at(p)]) ++p;
  return p;
}

// The end of an abstract literal whose first digit is at `start`; `unterminated` is set
// for a based literal without its closing delimiter.
inline const char* number_end(const char* start, const char* end, bool& unterminated) {
  const char* p = start + 1;
  auto digits = [&] {
    while (p < end && (tables.cls[byte_at(p)] == Digit || *p == '_')) ++p;
  };
  auto extended_digits = [&] {
    while (p < end && tables.word[byte_at(p)]) ++p;
  };
  digits();
  // A colon stands for the sharp only when an extended digit follows it; otherwise it is
  // the colon of ":=" or ":" after a literal ("0 to 3:=0").
  if (p < end && (*p == '#' || (*p == ':' && p + 1 < end && is_ascii_alnum(byte_at(p + 1))))) {
    const char delimiter = *p++;
    extended_digits();
    if (p < end && *p == '.') {
      ++p;
      extended_digits();
    }
    if (p < end && *p == delimiter) {
      ++p;
    } else {
      unterminated = true;
    }
  } else if (p < end && *p == '.') {
    ++p;
    digits();
  }
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    digits();
  }
  return p;
}

// The end of a literal opened by the `quote` at `start`, a doubled quote standing for one
// inside it; `unterminated` is set when it runs to the end of the text.
inline const char* quoted_end(const char* start, const char* end, char quote, bool& unterminated) {
  const char* p = start + 1;
  for (;;) {
    const void* found = std::memchr(p, quote, static_cast<std::size_t>(end - p));
    if (found == nullptr) {
      unterminated = true;
      return end;
    }
    p = static_cast<const char*>(found) + 1;
    if (p == end || *p != quote) return p;
    ++p;
  }
}

// The end of the block comment opened by the "/*" at `start`; `closed` tells whether a
// "*/" ended it before the end of the text.
inline const char* block_comment_end(const char* start, const char* end, bool& closed) {
  const char* p = start + 2;
  while (p < end) {
    const void* star = std::memchr(p, '*', static_cast<std::size_t>(end - p));
    if (star == nullptr) break;
    p = static_cast<const char*>(star) + 1;
    if (p < end && *p == '/') {
      closed = true;
      return p + 1;
    }
  }
  return end;
}

// A run of line breaks that begins with the carriage return at `start`: CR LF pairs, or
// carriage returns alone.
struct LineBreakRun {
  const char* end;
  TriviaKind kind;
  std::uint64_t count;
};

inline LineBreakRun carriage_return_run(const char* start, const char* end) {
  const char* p = start + 1;
  if (p < end && *p == '\n') {
    ++p;
    while (end - p >= 2 && p[0] == '\r' && p[1] == '\n') p += 2;
    return {p, TriviaKind::CrLfs, static_cast<std::uint64_t>(p - start) / 2};
  }
  while (p < end && *p == '\r') ++p;
  return {p, TriviaKind::CarriageReturns, static_cast<std::uint64_t>(p - start)};
}

struct OperatorToken {
  TokenKind kind;
  std::uint32_t length;
};

// The longest operator that begins with the `Operator` byte at `p`.
inline OperatorToken operator_at(const char* p, const char* end) {
  auto next_is = [&](char expected) { return p + 1 < end && p[1] == expected; };
  switch (*p) {
    case '*':
      return next_is('*') ? OperatorToken{TokenKind::Pow, 2} : OperatorToken{TokenKind::Times, 1};
    case ':':
      return next_is('=') ? OperatorToken{TokenKind::ColonEq, 2} : OperatorToken{TokenKind::Colon, 1};
    case '=':
      return next_is('>') ? OperatorToken{TokenKind::RightArrow, 2} : OperatorToken{TokenKind::EQ, 1};
    case '<':
      if (next_is('=')) return {TokenKind::LTE, 2};
      if (next_is('<')) return {TokenKind::LtLt, 2};
      if (next_is('>')) return {TokenKind::BOX, 2};
      return {TokenKind::LT, 1};
    case '>':
      if (next_is('=')) return {TokenKind::GTE, 2};
      if (next_is('>')) return {TokenKind::GtGt, 2};
      return {TokenKind::GT, 1};
    default: {  // '?'
      const bool third_is_eq = end - p >= 3 && p[2] == '=';
      if (next_is('=')) return {TokenKind::QueEQ, 2};
      if (next_is('?')) return {TokenKind::QueQue, 2};
      if (next_is('<')) return third_is_eq ? OperatorToken{TokenKind::QueLTE, 3} : OperatorToken{TokenKind::QueLT, 2};
      if (next_is('>')) return third_is_eq ? OperatorToken{TokenKind::QueGTE, 3} : OperatorToken{TokenKind::QueGT, 2};
      if (next_is('/') && third_is_eq) return {TokenKind::QueNE, 3};
      return {TokenKind::Que, 1};
    }
  }
}

// The kind of the last token before any.
constexpr std::uint8_t no_last_kind = 0xFF;

// Whether an apostrophe after a token of `last_kind` marks an attribute rather than
// opening a character literal.
inline bool is_attribute_mark(std::uint8_t last_kind) {
  const auto last = static_cast<TokenKind>(last_kind);
  return last_kind != no_last_kind && (last == TokenKind::RightPar || last == TokenKind::RightSquare ||
                                       last == TokenKind::Identifier || last == TokenKind::All);
}

// Whether the apostrophe at `p` opens a character literal ("'a'").
inline bool opens_character_literal(std::uint8_t last_kind, const char* p, const char* end) {
  return !is_attribute_mark(last_kind) && end - p >= 3 && p[2] == '\'';
}

inline bool starts_byte_order_mark(const char* p, const char* end) {
  return end - p >= 3 && byte_at(p) == 0xEF && byte_at(p + 1) == 0xBB && byte_at(p + 2) == 0xBF;
}

// The two zero-padded halves of a text of up to 16 bytes at `start`, the source ending
// at `end`.
struct ShortText {
  std::uint64_t low;
  std::uint64_t high;
};

inline ShortText short_text(const char* start, std::size_t length, const char* end) {
  std::uint64_t low = 0, high = 0;
  if (end - start >= 16) {
    std::memcpy(&low, start, 8);
    std::memcpy(&high, start + 8, 8);
    low &= byte_masks[length].low;
    high &= byte_masks[length].high;
  } else {
    char bytes[16] = {};
    std::memcpy(bytes, start, length);
    std::memcpy(&low, bytes, 8);
    std::memcpy(&high, bytes + 8, 8);
  }
  return {low, high};
}

// The symbol of a literal's text `[start, start + length)`, the source ending at `end`.
inline Symbol literal_symbol(const char* start, std::size_t length, const char* end) {
  if (length > 16) return long_text_symbol(std::string_view(start, length));
  if (length == 0) return intern(std::string_view(start, length));
  const auto [low, high] = short_text(start, length, end);
  const std::uint64_t h = ((low ^ (high * 0x9E3779B97F4A7C15ull)) + length) * 0xD6E8FEB86659FD93ull;
  LiteralCacheEntry& cached = literal_cache[h >> (64 - std::countr_zero(literal_cache_size))];
  if (cached.length != length || cached.low != low || cached.high != high) {
    cached = LiteralCacheEntry{low, high, static_cast<std::uint32_t>(length), intern(std::string_view(start, length))};
  }
  return cached.symbol;
}

// Setting bit 5 folds ASCII capitals and leaves digits alone; an underscore becomes 0x7F,
// which no spelling contains.
inline const detail::KeywordSlot* folded_keyword(std::size_t length, ShortText text) {
  if (length > detail::longest_keyword) return nullptr;
  return detail::find_keyword_slot({text.low | (0x2020202020202020ull & byte_masks[length].low),
                                    text.high | (0x2020202020202020ull & byte_masks[length].high)});
}

inline TokenKind word_kind(std::uint8_t keyword, std::uint8_t first_revision, VhdlRevision revision) {
  if (keyword != detail::no_keyword && first_revision <= static_cast<std::uint8_t>(revision)) {
    return static_cast<TokenKind>(keyword);
  }
  return TokenKind::Identifier;
}

struct WordToken {
  Symbol symbol;
  TokenKind kind;
};

// The symbol and kind of the word `[start, start + length)`.
[[gnu::always_inline]] inline WordToken interned_word(const char* start, std::size_t length, const char* end,
                                                      VhdlRevision revision) {
  if (length > 16) [[unlikely]] return {long_text_symbol(std::string_view(start, length)), TokenKind::Identifier};
  const ShortText text = short_text(start, length, end);
  // Word bytes are never 0, so the two padded halves identify the word and its length.
  WordCacheEntry& cached = word_cache[word_cache_slot(text.low, text.high)];
  if (cached.low != text.low || cached.high != text.high) [[unlikely]] {
    const detail::KeywordSlot* keyword = folded_keyword(length, text);
    Symbol symbol;
    if (keyword != nullptr && (text.low | (0x2020202020202020ull & byte_masks[length].low)) == text.low &&
        (text.high | (0x2020202020202020ull & byte_masks[length].high)) == text.high) {
      symbol = fixed_symbol(static_cast<TokenKind>(keyword->keyword), start, length);
    } else {
      symbol = intern(std::string_view(start, length));
    }
    cached = WordCacheEntry{text.low, text.high, symbol, keyword != nullptr ? keyword->keyword : detail::no_keyword,
                            keyword != nullptr ? keyword->first_revision : std::uint8_t{0}};
  }
  return {cached.symbol, word_kind(cached.keyword, cached.first_revision, revision)};
}

// The kind of a word read without interning: the word cache holds symbols, so such a
// word goes around it.
inline TokenKind probed_word_kind(const char* start, std::size_t length, const char* end, VhdlRevision revision) {
  if (length > 16) return TokenKind::Identifier;
  const detail::KeywordSlot* keyword = folded_keyword(length, short_text(start, length, end));
  if (keyword == nullptr) return TokenKind::Identifier;
  return word_kind(keyword->keyword, keyword->first_revision, revision);
}

}  // namespace

std::string_view format_unterminated_kind(UnterminatedKind kind) {
  switch (kind) {
    case UnterminatedKind::StringLiteral: return "string literal";
    case UnterminatedKind::BasedLiteral: return "based literal";
    case UnterminatedKind::ExtendedIdentifier: return "extended identifier";
    case UnterminatedKind::BlockComment: return "block comment";
  }
  return "literal";
}

std::string_view unterminated_kind_name(UnterminatedKind kind) {
  switch (kind) {
    case UnterminatedKind::StringLiteral: return "StringLiteral";
    case UnterminatedKind::BasedLiteral: return "BasedLiteral";
    case UnterminatedKind::ExtendedIdentifier: return "ExtendedIdentifier";
    case UnterminatedKind::BlockComment: return "BlockComment";
  }
  return "Unknown";
}

Tokenizer::Tokenizer(std::string_view text, VhdlRevision revision)
    : begin_(text.data()), cur_(text.data()), end_(text.data() + text.size()), revision_(revision) {}

std::optional<LexedToken> Tokenizer::next_token() {
  LexedToken token;
  if (!next_token_into(token)) return std::nullopt;
  return token;
}

bool Tokenizer::next_token_into(LexedToken& token) { return read_into(token); }

bool Tokenizer::next_token_into(ProbeToken& token) { return read_into(token); }

namespace {

inline constexpr std::uint8_t unterminated_problem(UnterminatedKind kind) { return static_cast<std::uint8_t>(kind); }

// The text of a token read by the `Tokenizer`: a symbol, or for a `ProbeToken` a view of
// the source.
template <class Token>
struct TokenTexts {
  static Symbol fixed(TokenKind kind, const char* start, const char* stop) {
    return fixed_symbol(kind, start, static_cast<std::size_t>(stop - start));
  }
  static Symbol literal(const char* start, const char* stop, const char* end) {
    return literal_symbol(start, static_cast<std::size_t>(stop - start), end);
  }
};

template <>
struct TokenTexts<ProbeToken> {
  static std::string_view fixed(TokenKind, const char* start, const char* stop) {
    return std::string_view(start, static_cast<std::size_t>(stop - start));
  }
  static std::string_view literal(const char* start, const char* stop, const char*) {
    return std::string_view(start, static_cast<std::size_t>(stop - start));
  }
};

}  // namespace

// One token at a time, for callers that read a few: the table of a whole text comes from
// `fill_table`, which keeps its position in registers across tokens.
template <class Token>
bool Tokenizer::read_into(Token& token) {
  using Texts = TokenTexts<Token>;
  const char* const end = end_;
  const char* p = cur_;
  // One test for the two ends: before the first token a byte-order mark may come, and
  // after `Eof` nothing does.
  const bool at_start = at_edge_;
  if (at_start) [[unlikely]] {
    if (eof_produced_) return false;
    at_edge_ = false;
  }
  token.leading_trivia.clear();
  token.diagnostic = TokenDiagnostic{};
  if (at_start) [[unlikely]] {
    if (starts_byte_order_mark(p, end)) {
      token.leading_trivia.push_run(TriviaKind::ByteOrderMark, 1);
      p += 3;
    }
  }
  for (;;) {
    if (p == end) {
      eof_produced_ = true;
      at_edge_ = true;
      cur_ = p;
      token.kind = TokenKind::Eof;
      token.text = Texts::fixed(TokenKind::Eof, p, p);
      return true;
    }
    const unsigned char c = byte_at(p);
    const CharClass cls = tables.cls[c];
    if (cls < Dash) break;
    if (cls == Space) {
      const char* q = run_end(p + 1, end, ' ');
      token.leading_trivia.push_run(TriviaKind::Spaces, static_cast<std::uint64_t>(q - p));
      p = q;
    } else if (cls == LineFeed || cls == OtherBlank) {
      const char* q = run_end(p + 1, end, c);
      token.leading_trivia.push_run(cls == LineFeed ? TriviaKind::LineFeeds : tables.blank[c],
                                    static_cast<std::uint64_t>(q - p));
      p = q;
    } else if (cls == CarriageReturn) {
      const LineBreakRun run = carriage_return_run(p, end);
      token.leading_trivia.push_run(run.kind, run.count);
      p = run.end;
    } else if (cls == Dash) {
      if (p + 1 == end || p[1] != '-') break;
      const char* q = find_line_end(p + 2, end);
      token.leading_trivia.push_comment(TriviaKind::LineComment, std::string_view(p, static_cast<std::size_t>(q - p)));
      p = q;
    } else {  // Slash
      if (p + 1 == end || p[1] != '*') break;
      bool closed = false;
      const char* q = block_comment_end(p, end, closed);
      token.leading_trivia.push_comment(TriviaKind::BlockComment, std::string_view(p, static_cast<std::size_t>(q - p)));
      p = q;
      if (!closed) {
        token.diagnostic =
            TokenDiagnostic::on_trivia(token.leading_trivia.size() - 1, unterminated_problem(UnterminatedKind::BlockComment));
      }
    }
  }
  const char* const start = p;
  const unsigned char c = byte_at(p);
  TokenKind kind;
  bool unterminated = false;
  bool fixed_text = true;
  switch (tables.cls[c]) {
    case Letter:
      p = word_end(p, end);
      if constexpr (std::is_same_v<Token, ProbeToken>) {
        kind = probed_word_kind(start, static_cast<std::size_t>(p - start), end, revision_);
        token.text = std::string_view(start, static_cast<std::size_t>(p - start));
      } else {
        const WordToken word = interned_word(start, static_cast<std::size_t>(p - start), end, revision_);
        kind = word.kind;
        token.text = word.symbol;
      }
      token.kind = kind;
      last_kind_ = static_cast<std::uint8_t>(kind);
      cur_ = p;
      return true;
    case Digit:
      p = number_end(p, end, unterminated);
      kind = TokenKind::AbstractLiteral;
      fixed_text = false;
      if (unterminated) token.diagnostic = TokenDiagnostic::on_text(unterminated_problem(UnterminatedKind::BasedLiteral));
      break;
    case Quote:
      p = quoted_end(p, end, '"', unterminated);
      kind = TokenKind::StringLiteral;
      fixed_text = false;
      if (unterminated) token.diagnostic = TokenDiagnostic::on_text(unterminated_problem(UnterminatedKind::StringLiteral));
      break;
    case Backslash:
      p = quoted_end(p, end, '\\', unterminated);
      kind = TokenKind::Identifier;
      fixed_text = false;
      if (unterminated) {
        token.diagnostic = TokenDiagnostic::on_text(unterminated_problem(UnterminatedKind::ExtendedIdentifier));
      }
      break;
    case Apostrophe:
      if (opens_character_literal(last_kind_, p, end)) {
        p += 3;
        kind = TokenKind::CharacterLiteral;
        fixed_text = false;
      } else {
        p += 1;
        kind = TokenKind::Tick;
      }
      break;
    case Grave:
      p = find_line_end(p + 1, end);
      kind = TokenKind::ToolDirective;
      fixed_text = false;
      break;
    case Single:
      p += 1;
      kind = tables.single[c];
      break;
    case Bang:
      p += 1;
      kind = TokenKind::Bar;
      fixed_text = false;
      break;
    case Dash:
      p += 1;
      kind = TokenKind::Minus;
      break;
    case Slash: {
      const bool not_equal = p + 1 < end && p[1] == '=';
      p += not_equal ? 2 : 1;
      kind = not_equal ? TokenKind::NE : TokenKind::Div;
      break;
    }
    case Operator: {
      const OperatorToken op = operator_at(p, end);
      p += op.length;
      kind = op.kind;
      break;
    }
    default:
      // Trivia bytes never reach here: the loop above stopped on a byte that begins no item.
      p += 1;
      kind = TokenKind::Unknown;
      fixed_text = false;
      token.diagnostic = TokenDiagnostic::on_text(unknown_byte_problem);
      break;
  }
  token.kind = kind;
  token.text = fixed_text ? Texts::fixed(kind, start, p) : Texts::literal(start, p, end);
  last_kind_ = static_cast<std::uint8_t>(kind);
  cur_ = p;
  return true;
}

namespace {

// The records of a table as the scan writes them, in the room reserved. Where a token's
// trivia begin is written into its record as soon as the token before it ends, so that
// the scan of the trivia keeps nothing of its own live; the rest when the token ends.
// The room grows as a token begins where there is none, as `push_back` grows it.
// Texts of 4 GiB and more (`large`) append one by one, which tests the record limits.
template <bool large>
class RecordWriter {
 public:
  explicit RecordWriter(detail::TokenRecords& records) : table_(records) {}

  /// The number of records, which is the index of the token being read.
  std::size_t size() const { return size_; }
  /// The kind of the last record, or `no_last_kind`.
  std::uint8_t last_kind() const {
    return size_ == 0 ? no_last_kind : static_cast<std::uint8_t>(table_.kind_data()[size_ - 1]);
  }
  /// Where the trivia of the token being read begin in the trivia list.
  std::size_t trivia_begin() const {
    if constexpr (large) return next_trivia_begin_;
    return table_.data()[size_].trivia_begin;
  }
  /// The token being read has its trivia from `offset` and from item `trivia_begin` on.
  [[gnu::always_inline]] void begin_token(std::uint64_t offset, std::size_t trivia_begin) {
    if constexpr (large) {
      next_offset_ = offset;
      next_trivia_begin_ = trivia_begin;
    } else {
      if (size_ == table_.capacity()) [[unlikely]] {
        table_.set_size_in_room(size_);
        table_.grow();
      }
      // Below 4 GiB of text neither offsets nor trivia counts can reach the limits.
      table_.data()[size_] =
          detail::TokenRecord{static_cast<std::uint32_t>(offset), 0, 0, static_cast<std::uint32_t>(trivia_begin)};
    }
  }
  /// The token being read ends with this text and kind.
  [[gnu::always_inline]] void end_token(Symbol symbol, TokenKind kind) {
    if constexpr (large) {
      detail::check_record_limits(next_offset_, next_trivia_begin_);
      table_.push_back(next_offset_, symbol, static_cast<std::uint32_t>(next_trivia_begin_), kind);
      size_ = table_.size();
    } else {
      table_.data()[size_].symbol = symbol;
      table_.kind_data()[size_] = kind;
      ++size_;
    }
  }
  /// Hands the records written to the table.
  void commit() {
    if constexpr (!large) table_.set_size_in_room(size_);
  }
  /// Takes the records back after the table changed them.
  void reload() { size_ = table_.size(); }

 private:
  detail::TokenRecords& table_;
  std::size_t size_ = 0;
  std::uint64_t next_offset_ = 0;
  std::size_t next_trivia_begin_ = 0;
};

bool is_base_specifier_record(const TokenTable& table, std::size_t t) {
  return table.kind(t) == TokenKind::Identifier && is_base_specifier(resolve_symbol(table.records[t].symbol));
}

// A string literal `[start, stop)` right after an identifier, without trivia: after a base
// specifier it becomes part of a bit-string literal, whose text is read from the source,
// and the records are changed here (true); otherwise it gets its own symbol in `symbol`.
// A string literal can only be absorbed by the one or two tokens just before it, which
// gives the same tokens as `build_token_stream` over the whole list. The records are
// committed.
[[gnu::noinline]] bool join_touching_string(TokenTable& table, std::string_view text, std::uint64_t start,
                                            std::uint64_t stop, TokenDiagnostic diagnostic, Symbol& symbol) {
  const std::size_t n = table.records.size();
  if (n == 0 || !is_base_specifier_record(table, n - 1)) {
    symbol = intern(text.substr(start, stop - start));
    return false;
  }
  std::vector<TableDiagnostic>& diagnostics = table.diagnostics;
  // The diagnostic of the last record, taken off the list.
  auto take_diagnostic = [&](std::size_t record) {
    if (diagnostics.empty() || diagnostics.back().token != record) return TokenDiagnostic{};
    const TokenDiagnostic d = diagnostics.back().diagnostic;
    diagnostics.pop_back();
    return d;
  };
  detail::TokenRecord& base = table.records[n - 1];
  // The string has no trivia, so the base has none when its items end the list.
  const bool base_touches = base.trivia_begin == table.trivia.size();
  const bool with_length = n >= 2 && base_touches && table.kind(n - 2) == TokenKind::AbstractLiteral;
  const std::size_t first = with_length ? n - 2 : n - 1;
  TokenDiagnostic merged = diagnostic;
  if (with_length) {
    const TokenDiagnostic of_base = take_diagnostic(n - 1);
    if (of_base.has_value()) merged = of_base;
  }
  const TokenDiagnostic of_first = take_diagnostic(first);
  if (of_first.has_value()) merged = of_first;
  detail::TokenRecord& joined = table.records[first];
  // The parts touch, so the joined text is the source from the first part's text on.
  std::uint64_t joined_start = start - resolve_symbol(base.symbol).size();
  if (with_length) joined_start -= resolve_symbol(joined.symbol).size();
  joined.symbol = intern(text.substr(joined_start, stop - joined_start));
  table.set_kind(first, TokenKind::BitStringLiteral);
  if (with_length) table.pop_back();
  if (merged.has_value()) diagnostics.push_back({static_cast<std::uint32_t>(first), merged});
  return true;
}

// The tokens of `text` into `table`, whose room is reserved: one pass over the bytes with
// the position, the end and the record room in registers, one class lookup per item, and
// each trivia item or token read by a tight loop of its own.
template <bool large>
void fill_table(std::string_view text, TokenTable& table) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  TriviaVector& trivia = table.trivia;
  CommentArena& comments = table.comments;
  std::vector<TableDiagnostic>& diagnostics = table.diagnostics;
  RecordWriter<large> records(table.records);
  records.begin_token(0, trivia.size());
  bool open_comment = false;
  if (starts_byte_order_mark(p, end)) {
    trivia.emplace_back(Trivia::in_place_run, TriviaKind::ByteOrderMark, 1);
    p += 3;
  }
  while (p != end) {
    const char* const start = p;
    const unsigned char c = byte_at(p);
    TokenKind kind;
    Symbol symbol;
    switch (tables.cls[c]) {
      case Space: {
        // A single space between two tokens is the most common item of all.
        const char* q = p + 1 != end && p[1] == ' ' ? run_end(p + 2, end, ' ') : p + 1;
        trivia.emplace_back(Trivia::in_place_run, TriviaKind::Spaces, static_cast<std::uint64_t>(q - p));
        p = q;
        continue;
      }
      case LineFeed: {
        const char* q = run_end(p + 1, end, '\n');
        trivia.emplace_back(Trivia::in_place_run, TriviaKind::LineFeeds, static_cast<std::uint64_t>(q - p));
        p = q;
        continue;
      }
      case CarriageReturn: {
        const LineBreakRun run = carriage_return_run(p, end);
        trivia.emplace_back(Trivia::in_place_run, run.kind, run.count);
        p = run.end;
        continue;
      }
      case OtherBlank: {
        const char* q = run_end(p + 1, end, c);
        trivia.emplace_back(Trivia::in_place_run, tables.blank[c], static_cast<std::uint64_t>(q - p));
        p = q;
        continue;
      }
      case Dash:
        if (p + 1 != end && p[1] == '-') {
          const char* q = find_line_end(p + 2, end);
          trivia.push_back(comments.comment(TriviaKind::LineComment, std::string_view(p, static_cast<std::size_t>(q - p))));
          p = q;
          continue;
        }
        p += 1;
        kind = TokenKind::Minus;
        symbol = fixed_symbol(kind, start, 1);
        break;
      case Slash:
        if (p + 1 != end && p[1] == '*') {
          bool closed = false;
          const char* q = block_comment_end(p, end, closed);
          trivia.push_back(comments.comment(TriviaKind::BlockComment, std::string_view(p, static_cast<std::size_t>(q - p))));
          p = q;
          open_comment = !closed;
          continue;
        }
        if (p + 1 != end && p[1] == '=') {
          p += 2;
          kind = TokenKind::NE;
        } else {
          p += 1;
          kind = TokenKind::Div;
        }
        symbol = fixed_symbol(kind, start, static_cast<std::size_t>(p - start));
        break;
      case Letter: {
        p = word_end(p, end);
        const WordToken word = interned_word(start, static_cast<std::size_t>(p - start), end, VhdlRevision::Vhdl2008);
        kind = word.kind;
        symbol = word.symbol;
        break;
      }
      case Digit: {
        bool unterminated = false;
        p = number_end(p, end, unterminated);
        kind = TokenKind::AbstractLiteral;
        symbol = literal_symbol(start, static_cast<std::size_t>(p - start), end);
        if (unterminated) [[unlikely]] {
          diagnostics.push_back({static_cast<std::uint32_t>(records.size()),
                                 TokenDiagnostic::on_text(unterminated_problem(UnterminatedKind::BasedLiteral))});
        }
        break;
      }
      case Quote: {
        bool unterminated = false;
        p = quoted_end(p, end, '"', unterminated);
        kind = TokenKind::StringLiteral;
        const TokenDiagnostic diagnostic =
            unterminated ? TokenDiagnostic::on_text(unterminated_problem(UnterminatedKind::StringLiteral)) : TokenDiagnostic{};
        if (records.last_kind() == static_cast<std::uint8_t>(TokenKind::Identifier) &&
            trivia.size() == records.trivia_begin()) [[unlikely]] {
          records.commit();
          const bool joined = join_touching_string(table, text, static_cast<std::uint64_t>(start - begin),
                                                   static_cast<std::uint64_t>(p - begin), diagnostic, symbol);
          records.reload();
          if (joined) {
            records.begin_token(static_cast<std::uint64_t>(p - begin), trivia.size());
            continue;
          }
        } else {
          symbol = literal_symbol(start, static_cast<std::size_t>(p - start), end);
        }
        if (unterminated) [[unlikely]] diagnostics.push_back({static_cast<std::uint32_t>(records.size()), diagnostic});
        break;
      }
      case Backslash: {
        bool unterminated = false;
        p = quoted_end(p, end, '\\', unterminated);
        kind = TokenKind::Identifier;
        symbol = literal_symbol(start, static_cast<std::size_t>(p - start), end);
        if (unterminated) [[unlikely]] {
          diagnostics.push_back({static_cast<std::uint32_t>(records.size()),
                                 TokenDiagnostic::on_text(unterminated_problem(UnterminatedKind::ExtendedIdentifier))});
        }
        break;
      }
      case Apostrophe:
        if (opens_character_literal(records.last_kind(), p, end)) {
          p += 3;
          kind = TokenKind::CharacterLiteral;
          symbol = literal_symbol(start, 3, end);
        } else {
          p += 1;
          kind = TokenKind::Tick;
          symbol = fixed_symbol(kind, start, 1);
        }
        break;
      case Grave:
        p = find_line_end(p + 1, end);
        kind = TokenKind::ToolDirective;
        symbol = literal_symbol(start, static_cast<std::size_t>(p - start), end);
        break;
      case Single:
        p += 1;
        kind = tables.single[c];
        symbol = fixed_symbol(kind, start, 1);
        break;
      case Bang:
        p += 1;
        kind = TokenKind::Bar;
        symbol = literal_symbol(start, 1, end);
        break;
      case Operator: {
        const OperatorToken op = operator_at(p, end);
        p += op.length;
        kind = op.kind;
        symbol = fixed_symbol(kind, start, op.length);
        break;
      }
      default:
        p += 1;
        kind = TokenKind::Unknown;
        symbol = literal_symbol(start, 1, end);
        diagnostics.push_back(
            {static_cast<std::uint32_t>(records.size()), TokenDiagnostic::on_text(unknown_byte_problem)});
        break;
    }
    records.end_token(symbol, kind);
    records.begin_token(static_cast<std::uint64_t>(p - begin), trivia.size());
  }
  if (open_comment) {
    // An unterminated block comment runs to the end, so it is the Eof token's last item.
    diagnostics.push_back({static_cast<std::uint32_t>(records.size()),
                           TokenDiagnostic::on_trivia(trivia.size() - 1 - records.trivia_begin(),
                                                      unterminated_problem(UnterminatedKind::BlockComment))});
  }
  records.end_token(fixed_symbol(TokenKind::Eof, p, 0), TokenKind::Eof);
  records.commit();
  table.text_end = static_cast<std::uint64_t>(p - begin);
}

}  // namespace

TokenTable token_table_from_text(std::string_view text, std::size_t expected_tokens) {
  TokenTable table;
  // Typical VHDL has a token every four to five bytes, and a trivia item every five.
  // Reserving for a token every three bytes and an item every four avoids a doubling (a
  // copy of everything) on dense code; the records give back what they do not use, and
  // trivia capacity that is never written costs address space only. A known count only
  // raises the guess: an exact fit kept more of a large check resident than the guess.
  table.records.reserve(std::max(expected_tokens, text.size() / 3 + 16));
  table.trivia.reserve(text.size() / 4 + 16);
  if (text.size() >= 0xFFFF'FFFFu) [[unlikely]] {
    fill_table<true>(text, table);
  } else {
    fill_table<false>(text, table);
  }
  return table;
}

std::optional<LexedToken> next_token(Tokenizer& tokenizer) { return tokenizer.next_token(); }

}  // namespace treelex
