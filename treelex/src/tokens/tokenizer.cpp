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
  Underscore,
  Single,    // a one-byte operator or punctuation
  Operator,  // an operator that may be longer than one byte
  Quote,
  Backslash,
  Apostrophe,
  Grave,
  // The classes from here on may begin a trivia item.
  Blank,  // whitespace or a line break
  Dash,   // "-": a comment, or the minus operator
  Slash,  // "/": a comment, or an operator
};

// What ended the leading trivia of a token, as `collect_trivia` tells: below these, the
// class of the byte the token begins with.
constexpr std::uint8_t stop_at_end = 0xFE;           // the end of the text
constexpr std::uint8_t stop_in_open_comment = 0xFF;  // an unterminated block comment ran to the end

struct Tables {
  CharClass cls[256];
  bool word[256];  // ASCII letter, digit or underscore
  TokenKind single[256];
};

constexpr Tables make_tables() {
  Tables t{};
  for (int c = 0; c < 256; ++c) {
    t.cls[c] = Other;
    t.single[c] = TokenKind::Unknown;
  }
  for (int c = 'a'; c <= 'z'; ++c) t.cls[c] = Letter;
  for (int c = 'A'; c <= 'Z'; ++c) t.cls[c] = Letter;
  for (int c = '0'; c <= '9'; ++c) t.cls[c] = Digit;
  for (int c = 0; c < 256; ++c) t.word[c] = t.cls[c] == Letter || t.cls[c] == Digit || c == '_';
  t.cls[static_cast<unsigned char>('_')] = Underscore;
  const struct {
    char c;
    TokenKind kind;
  } singles[] = {
      {'+', TokenKind::Plus},       {'(', TokenKind::LeftPar},
      {')', TokenKind::RightPar},   {'[', TokenKind::LeftSquare}, {']', TokenKind::RightSquare},
      {';', TokenKind::SemiColon},  {',', TokenKind::Comma},      {'.', TokenKind::Dot},
      {'&', TokenKind::Concat},     {'@', TokenKind::CommAt},     {'^', TokenKind::Circ},
      {'|', TokenKind::Bar},        {'!', TokenKind::Bar},
  };
  for (const auto& s : singles) {
    t.cls[static_cast<unsigned char>(s.c)] = Single;
    t.single[static_cast<unsigned char>(s.c)] = s.kind;
  }
  for (char c : {'*', ':', '=', '<', '>', '?'}) t.cls[static_cast<unsigned char>(c)] = Operator;
  t.cls[static_cast<unsigned char>('"')] = Quote;
  t.cls[static_cast<unsigned char>('\\')] = Backslash;
  t.cls[static_cast<unsigned char>('\'')] = Apostrophe;
  t.cls[static_cast<unsigned char>('`')] = Grave;
  for (int c : {0x20, 0x09, 0x0B, 0x0C, 0x0A, 0x0D, 0xA0}) t.cls[c] = Blank;
  t.cls[static_cast<unsigned char>('-')] = Dash;
  t.cls[static_cast<unsigned char>('/')] = Slash;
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

// The symbol of a literal's text `[start, start + length)`, the source ending at `end`.
inline Symbol literal_symbol(const char* start, std::size_t length, const char* end) {
  if (length > 16) return long_text_symbol(std::string_view(start, length));
  if (length == 0) return intern(std::string_view(start, length));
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
  const std::uint64_t h = ((low ^ (high * 0x9E3779B97F4A7C15ull)) + length) * 0xD6E8FEB86659FD93ull;
  LiteralCacheEntry& cached = literal_cache[h >> (64 - std::countr_zero(literal_cache_size))];
  if (cached.length != length || cached.low != low || cached.high != high) {
    cached = LiteralCacheEntry{low, high, static_cast<std::uint32_t>(length), intern(std::string_view(start, length))};
  }
  return cached.symbol;
}

[[noreturn]] void stop(std::string_view message) {
  fail_invariant("internal error: " + std::string(message));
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

bool Tokenizer::next_token_into(TableToken& token) { return read_into(token); }

bool Tokenizer::next_token_into(ProbeToken& token) { return read_into(token); }

// The trivia, token and word scans are inlined here: most tokens pass through all
// three, and as calls each would save and restore registers once per token.
template <class Token>
bool Tokenizer::read_into(Token& token) {
  // One test for the two ends: before the first token a byte-order mark may come, and
  // after `Eof` nothing does.
  if (at_edge_) [[unlikely]] {
    if (eof_produced_) return false;
    at_edge_ = false;
    token.leading_trivia.clear();
    token.diagnostic = TokenDiagnostic{};
    if (end_ - cur_ >= 3 && byte_at(cur_) == 0xEF && byte_at(cur_ + 1) == 0xBB && byte_at(cur_ + 2) == 0xBF) {
      token.leading_trivia.push_run(TriviaKind::ByteOrderMark, 1);
      cur_ += 3;
    }
  } else {
    token.leading_trivia.clear();
    token.diagnostic = TokenDiagnostic{};
  }
  const std::uint8_t stop = collect_trivia(token.leading_trivia);
  if (stop >= stop_at_end) {
    eof_produced_ = true;
    at_edge_ = true;
    token.kind = TokenKind::Eof;
    if constexpr (std::is_same_v<Token, ProbeToken>) {
      token.text = std::string_view(cur_, 0);
    } else {
      token.text = fixed_symbol(TokenKind::Eof, cur_, 0);
    }
    if (stop == stop_in_open_comment) {
      token.diagnostic = TokenDiagnostic::on_trivia(token.leading_trivia.size() - 1,
                                                    static_cast<std::uint8_t>(UnterminatedKind::BlockComment));
    }
    return true;
  }
  scan_token(token, stop);
  return true;
}

// Returns the class of the byte that begins the token, so that the token's scan need not
// look it up again, or the end of the text; an unterminated block comment runs to it.
template <class Items>
[[gnu::always_inline]] inline std::uint8_t Tokenizer::collect_trivia(Items& trivia) {
  while (cur_ < end_) {
    unsigned char c = byte_at(cur_);
    const CharClass cls = tables.cls[c];
    if (cls < Blank) return cls;
    if (c == ' ' && (cur_ + 1 == end_ || cur_[1] != ' ')) {
      // A single space between two tokens is the most common item of all.
      trivia.push_run(TriviaKind::Spaces, 1);
      ++cur_;
      continue;
    }
    TriviaKind kind;
    switch (c) {
      case ' ': kind = TriviaKind::Spaces; break;
      case '\n': kind = TriviaKind::LineFeeds; break;
      case '\t': kind = TriviaKind::Tabs; break;
      case '\v': kind = TriviaKind::VerticalTabs; break;
      case '\f': kind = TriviaKind::FormFeeds; break;
      case 0xA0: kind = TriviaKind::NonBreakingSpaces; break;
      case '\r': {
        const char* p = cur_ + 1;
        if (p < end_ && *p == '\n') {
          ++p;
          while (end_ - p >= 2 && p[0] == '\r' && p[1] == '\n') p += 2;
          trivia.push_run(TriviaKind::CrLfs, static_cast<std::uint64_t>(p - cur_) / 2);
        } else {
          while (p < end_ && *p == '\r') ++p;
          trivia.push_run(TriviaKind::CarriageReturns, static_cast<std::uint64_t>(p - cur_));
        }
        cur_ = p;
        continue;
      }
      case '-': {
        if (cur_ + 1 == end_ || cur_[1] != '-') return Dash;
        const char* p = find_line_end(cur_ + 2, end_);
        trivia.push_comment(TriviaKind::LineComment, std::string_view(cur_, p - cur_));
        cur_ = p;
        continue;
      }
      case '/': {
        if (cur_ + 1 == end_ || cur_[1] != '*') return Slash;
        const char* p = cur_ + 2;
        bool closed = false;
        while (p < end_) {
          const void* star = std::memchr(p, '*', static_cast<std::size_t>(end_ - p));
          if (star == nullptr) {
            p = end_;
            break;
          }
          p = static_cast<const char*>(star) + 1;
          if (p < end_ && *p == '/') {
            ++p;
            closed = true;
            break;
          }
        }
        trivia.push_comment(TriviaKind::BlockComment, std::string_view(cur_, p - cur_));
        cur_ = p;
        if (!closed) return stop_in_open_comment;
        continue;
      }
      default:
        // Only the bytes above are blanks.
        __builtin_unreachable();
    }
    const char* p = run_end(cur_ + 1, end_, c);
    trivia.push_run(kind, static_cast<std::uint64_t>(p - cur_));
    cur_ = p;
  }
  return stop_at_end;
}

// Literals, identifiers and the other tokens whose text varies; the texts of operators
// and punctuation never do (`finish_operator`), except "!", which stands for "|".
template <class Token>
void Tokenizer::finish(Token& token, const char* start, TokenKind kind) {
  token.kind = kind;
  std::size_t length = static_cast<std::size_t>(cur_ - start);
  if constexpr (std::is_same_v<Token, ProbeToken>) {
    token.text = std::string_view(start, length);
  } else {
    token.text = literal_symbol(start, length, end_);
  }
  last_kind_ = static_cast<std::uint8_t>(kind);
}

// `finish` for an operator or punctuation kind written as its canonical text, which the
// kind's fixed symbol stands for.
template <class Token>
void Tokenizer::finish_operator(Token& token, const char* start, TokenKind kind) {
  token.kind = kind;
  if constexpr (std::is_same_v<Token, ProbeToken>) {
    token.text = std::string_view(start, static_cast<std::size_t>(cur_ - start));
  } else {
    token.text = fixed_symbol(kind, start, static_cast<std::size_t>(cur_ - start));
  }
  last_kind_ = static_cast<std::uint8_t>(kind);
}

template <class Token>
[[gnu::always_inline]] inline void Tokenizer::scan_token(Token& token, std::uint8_t cls) {
  const char* start = cur_;
  unsigned char c = byte_at(cur_);
  auto next_is = [&](char expected) { return cur_ + 1 < end_ && cur_[1] == expected; };
  switch (cls) {
    case Letter:
      scan_word(token);
      return;
    case Digit:
      scan_number(token);
      return;
    case Quote:
      scan_quoted(token, '"', UnterminatedKind::StringLiteral);
      if (strings_uninterned_ && last_kind_ == static_cast<std::uint8_t>(TokenKind::Identifier) &&
          token.leading_trivia.empty()) [[unlikely]] {
        string_uninterned_ = true;
        token.kind = TokenKind::StringLiteral;
        last_kind_ = static_cast<std::uint8_t>(TokenKind::StringLiteral);
        return;
      }
      finish(token, start, TokenKind::StringLiteral);
      return;
    case Backslash:
      scan_quoted(token, '\\', UnterminatedKind::ExtendedIdentifier);
      finish(token, start, TokenKind::Identifier);
      return;
    case Apostrophe: {
      auto last = static_cast<TokenKind>(last_kind_);
      bool attribute_mark = last_kind_ != 0xFF &&
                            (last == TokenKind::RightPar || last == TokenKind::RightSquare ||
                             last == TokenKind::Identifier || last == TokenKind::All);
      if (!attribute_mark && end_ - cur_ >= 3 && cur_[2] == '\'') {
        cur_ += 3;
        finish(token, start, TokenKind::CharacterLiteral);
      } else {
        cur_ += 1;
        finish_operator(token, start, TokenKind::Tick);
      }
      return;
    }
    case Grave: {
      cur_ = find_line_end(cur_ + 1, end_);
      finish(token, start, TokenKind::ToolDirective);
      return;
    }
    case Single:
      cur_ += 1;
      // "!" stands for "|" and keeps its own text.
      if (c == '!') [[unlikely]] {
        finish(token, start, TokenKind::Bar);
      } else {
        finish_operator(token, start, tables.single[c]);
      }
      return;
    case Dash:
      cur_ += 1;
      finish_operator(token, start, TokenKind::Minus);
      return;
    case Slash: {
      const bool not_equal = next_is('=');
      cur_ += not_equal ? 2 : 1;
      finish_operator(token, start, not_equal ? TokenKind::NE : TokenKind::Div);
      return;
    }
    case Operator: {
      TokenKind kind;
      std::size_t length = 1;
      switch (c) {
        case '*':
          kind = next_is('*') ? (length = 2, TokenKind::Pow) : TokenKind::Times;
          break;
        case ':':
          kind = next_is('=') ? (length = 2, TokenKind::ColonEq) : TokenKind::Colon;
          break;
        case '=':
          kind = next_is('>') ? (length = 2, TokenKind::RightArrow) : TokenKind::EQ;
          break;
        case '<':
          if (next_is('=')) {
            kind = TokenKind::LTE, length = 2;
          } else if (next_is('<')) {
            kind = TokenKind::LtLt, length = 2;
          } else if (next_is('>')) {
            kind = TokenKind::BOX, length = 2;
          } else {
            kind = TokenKind::LT;
          }
          break;
        case '>':
          if (next_is('=')) {
            kind = TokenKind::GTE, length = 2;
          } else if (next_is('>')) {
            kind = TokenKind::GtGt, length = 2;
          } else {
            kind = TokenKind::GT;
          }
          break;
        default: {  // '?'
          bool third_is_eq = end_ - cur_ >= 3 && cur_[2] == '=';
          if (next_is('=')) {
            kind = TokenKind::QueEQ, length = 2;
          } else if (next_is('?')) {
            kind = TokenKind::QueQue, length = 2;
          } else if (next_is('<')) {
            kind = third_is_eq ? (length = 3, TokenKind::QueLTE) : (length = 2, TokenKind::QueLT);
          } else if (next_is('>')) {
            kind = third_is_eq ? (length = 3, TokenKind::QueGTE) : (length = 2, TokenKind::QueGT);
          } else if (next_is('/') && third_is_eq) {
            kind = TokenKind::QueNE, length = 3;
          } else {
            kind = TokenKind::Que;
          }
          break;
        }
      }
      cur_ += length;
      finish_operator(token, start, kind);
      return;
    }
    default:
      // Trivia bytes never reach here: collection stopped on a byte that begins no item.
      cur_ += 1;
      token.diagnostic = TokenDiagnostic::on_text(unknown_byte_problem);
      finish(token, start, TokenKind::Unknown);
      return;
  }
}

template <class Token>
[[gnu::always_inline]] inline void Tokenizer::scan_word(Token& token) {
  const char* start = cur_;
  const char* p;
  if (end_ - start >= 16) {
    p = start + word_prefix_length(start);
    // A word that ends inside the sixteen bytes needs no further look.
    if (p == start + 16) {
      while (p < end_ && tables.word[byte_at(p)]) ++p;
    }
  } else {
    p = start + 1;
    while (p < end_ && tables.word[byte_at(p)]) ++p;
  }
  cur_ = p;
  std::size_t length = static_cast<std::size_t>(p - start);
  if (length > 16) {
    finish(token, start, TokenKind::Identifier);
    return;
  }
  std::uint64_t low = 0, high = 0;
  if (end_ - start >= 16) {
    std::memcpy(&low, start, 8);
    std::memcpy(&high, start + 8, 8);
  } else {
    char bytes[16] = {};
    std::memcpy(bytes, start, length);
    std::memcpy(&low, bytes, 8);
    std::memcpy(&high, bytes + 8, 8);
  }
  const std::uint64_t low_mask = byte_masks[length].low;
  const std::uint64_t high_mask = byte_masks[length].high;
  low &= low_mask;
  high &= high_mask;
  if constexpr (std::is_same_v<Token, ProbeToken>) {
    // The word cache holds symbols, so a word read without interning goes around it.
    const std::uint64_t folded_low = low | (0x2020202020202020ull & low_mask);
    const std::uint64_t folded_high = high | (0x2020202020202020ull & high_mask);
    const detail::KeywordSlot* keyword =
        length <= detail::longest_keyword ? detail::find_keyword_slot({folded_low, folded_high}) : nullptr;
    TokenKind kind = TokenKind::Identifier;
    if (keyword != nullptr && keyword->first_revision <= static_cast<std::uint8_t>(revision_)) {
      kind = static_cast<TokenKind>(keyword->keyword);
    }
    token.kind = kind;
    token.text = std::string_view(start, length);
    last_kind_ = static_cast<std::uint8_t>(kind);
  } else {
    // Word bytes are never 0, so the two padded words identify the word and its length.
    WordCacheEntry& cached = word_cache[word_cache_slot(low, high)];
    if (cached.low != low || cached.high != high) {
      // Setting bit 5 folds ASCII capitals and leaves digits alone; an underscore becomes
      // 0x7F, which no spelling contains.
      std::uint64_t folded_low = low | (0x2020202020202020ull & low_mask);
      std::uint64_t folded_high = high | (0x2020202020202020ull & high_mask);
      const detail::KeywordSlot* keyword =
          length <= detail::longest_keyword ? detail::find_keyword_slot({folded_low, folded_high}) : nullptr;
      Symbol symbol;
      if (keyword != nullptr && folded_low == low && folded_high == high) {
        symbol = fixed_symbol(static_cast<TokenKind>(keyword->keyword), start, length);
      } else {
        symbol = intern(std::string_view(start, length));
      }
      cached = WordCacheEntry{low, high, symbol, keyword != nullptr ? keyword->keyword : detail::no_keyword,
                              keyword != nullptr ? keyword->first_revision : std::uint8_t{0}};
    }
    TokenKind kind = TokenKind::Identifier;
    if (cached.keyword != detail::no_keyword && cached.first_revision <= static_cast<std::uint8_t>(revision_)) {
      kind = static_cast<TokenKind>(cached.keyword);
    }
    token.kind = kind;
    token.text = cached.symbol;
    last_kind_ = static_cast<std::uint8_t>(kind);
  }
}

template <class Token>
void Tokenizer::scan_number(Token& token) {
  const char* start = cur_;
  const char* p = cur_ + 1;
  auto digits = [&] {
    while (p < end_ && (tables.cls[byte_at(p)] == Digit || *p == '_')) ++p;
  };
  auto extended_digits = [&] {
    while (p < end_ && tables.word[byte_at(p)]) ++p;
  };
  digits();
  // A colon stands for the sharp only when an extended digit follows it; otherwise it is
  // the colon of ":=" or ":" after a literal ("0 to 3:=0").
  if (p < end_ && (*p == '#' || (*p == ':' && p + 1 < end_ && is_ascii_alnum(byte_at(p + 1))))) {
    char delimiter = *p++;
    extended_digits();
    if (p < end_ && *p == '.') {
      ++p;
      extended_digits();
    }
    if (p < end_ && *p == delimiter) {
      ++p;
    } else {
      token.diagnostic = TokenDiagnostic::on_text(static_cast<std::uint8_t>(UnterminatedKind::BasedLiteral));
    }
  } else if (p < end_ && *p == '.') {
    ++p;
    digits();
  }
  if (p < end_ && (*p == 'E' || *p == 'e')) {
    ++p;
    if (p < end_ && (*p == '+' || *p == '-')) ++p;
    digits();
  }
  cur_ = p;
  finish(token, start, TokenKind::AbstractLiteral);
}

template <class Token>
void Tokenizer::scan_quoted(Token& token, char quote, UnterminatedKind unterminated) {
  if (cur_ == end_) stop("Input empty while tokenizing quoted");
  const char* p = cur_ + 1;
  for (;;) {
    const void* found = std::memchr(p, quote, static_cast<std::size_t>(end_ - p));
    if (found == nullptr) {
      p = end_;
      token.diagnostic = TokenDiagnostic::on_text(static_cast<std::uint8_t>(unterminated));
      break;
    }
    p = static_cast<const char*>(found) + 1;
    if (p < end_ && *p == quote) {
      ++p;  // a doubled quote stands for one quote inside the literal
      continue;
    }
    break;
  }
  cur_ = p;
}

namespace {

bool is_base_specifier_record(const TokenTable& table, std::size_t t) {
  return table.kind(t) == TokenKind::Identifier && is_base_specifier(resolve_symbol(table.records[t].symbol));
}

// The tokens of `text` into `table`, whose room is reserved. Here rather than beside the
// token stream, so that the scans inline into this loop: a call per token would save and
// restore the tokenizer's registers each time. Texts of 4 GiB and more (`large`) have their
// own copy, so that the common one tests no record limit per token.
template <bool large>
[[gnu::flatten]] void fill_table(std::string_view text, TokenTable& table) {
  Tokenizer tokenizer(text, VhdlRevision::Vhdl2008);
  tokenizer.leave_touching_strings_uninterned();
  TableToken token(table.trivia, table.comments);
  std::vector<TableDiagnostic>& diagnostics = table.diagnostics;
  // The diagnostic of the last record, taken off the list.
  auto take_diagnostic = [&](std::size_t record) {
    if (diagnostics.empty() || diagnostics.back().token != record) return TokenDiagnostic{};
    const TokenDiagnostic d = diagnostics.back().diagnostic;
    diagnostics.pop_back();
    return d;
  };
  for (;;) {
    const std::uint64_t offset = tokenizer.offset();
    const std::size_t n = table.records.size();
    token.leading_trivia.restart();
    if (!tokenizer.next_token_into(token)) break;
    // A string literal right after an identifier, without trivia, comes uninterned: after a
    // base specifier it becomes part of a bit-string literal, whose text is read from the
    // source instead, and otherwise it gets its own symbol here.
    if (token.kind == TokenKind::StringLiteral && tokenizer.take_uninterned_string()) [[unlikely]] {
      if (n == 0 || !is_base_specifier_record(table, n - 1)) {
        token.text = intern(text.substr(offset, tokenizer.offset() - offset));
      } else {
        // Bit-string literals are joined as their string literal arrives: a string literal
        // can only be absorbed by the one or two tokens just before it, which gives the same
        // tokens as `build_token_stream` over the whole list.
        detail::TokenRecord& base = table.records[n - 1];
        // The string has no trivia, so the base has none when its items end the list.
        const bool base_touches = base.trivia_begin == table.trivia.size();
        const bool with_length = n >= 2 && base_touches && table.kind(n - 2) == TokenKind::AbstractLiteral;
        const std::size_t first = with_length ? n - 2 : n - 1;
        TokenDiagnostic merged = token.diagnostic;
        if (with_length) {
          const TokenDiagnostic of_base = take_diagnostic(n - 1);
          if (of_base.has_value()) merged = of_base;
        }
        const TokenDiagnostic of_first = take_diagnostic(first);
        if (of_first.has_value()) merged = of_first;
        detail::TokenRecord& joined = table.records[first];
        // The parts touch, so the joined text is the source from the first part's text on.
        std::uint64_t joined_start = offset - resolve_symbol(base.symbol).size();
        if (with_length) joined_start -= resolve_symbol(joined.symbol).size();
        joined.symbol = intern(text.substr(joined_start, tokenizer.offset() - joined_start));
        table.set_kind(first, TokenKind::BitStringLiteral);
        if (with_length) table.pop_back();
        if (merged.has_value()) diagnostics.push_back({static_cast<std::uint32_t>(first), merged});
        continue;
      }
    }
    const std::size_t trivia_begin = token.leading_trivia.begin_index();
    // Below 4 GiB of text neither offsets nor trivia counts can reach the limits.
    if constexpr (large) {
      detail::check_record_limits(offset, trivia_begin);
      table.records.push_back(offset, token.text, static_cast<std::uint32_t>(trivia_begin), token.kind);
    } else {
      table.records.push_back_low(static_cast<std::uint32_t>(offset), token.text,
                                  static_cast<std::uint32_t>(trivia_begin), token.kind);
    }
    if (token.diagnostic.has_value()) diagnostics.push_back({static_cast<std::uint32_t>(n), token.diagnostic});
  }
  table.text_end = tokenizer.offset();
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
