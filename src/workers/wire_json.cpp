// Strict JSON by hand: nlohmann accepts repeated keys and escapes differently, and the
// messages are read once, straight into their records.
#include "workers/wire_json.hpp"

#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "util/byte_words.hpp"
#include "util/json_escape.hpp"

namespace dulko::workers {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Bit 7 of each byte of the result is set where `word` holds a quote, a backslash or a
// control byte, and possibly above the lowest such byte: a byte's test is disturbed only
// by a borrow from a lower byte that is itself one, so the lowest flagged byte is exact.
std::uint64_t word_stops(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t high = 0x8080808080808080ull;
  const std::uint64_t quote = word ^ (ones * '"');
  const std::uint64_t backslash = word ^ (ones * '\\');
  return (((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) | ((word - ones * 0x20) & ~word)) & high;
}

// The first byte at or after `pos` that ends a plain run of string bytes: a quote, a
// backslash or a control byte; `text.size()` when there is none.
std::size_t plain_run_end(std::string_view text, std::size_t pos) {
  const std::size_t size = text.size();
  if (pos >= size) return size;
  const char* const data = text.data();
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i below_space = _mm_set1_epi8(0x1F);
  const auto block_stops = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    // A byte is at most 0x1F exactly when the unsigned maximum with 0x1F is 0x1F.
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, below_space), below_space);
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), control);
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  };
  if (size >= 16) {
    while (pos + 16 <= size) {
      const unsigned mask = block_stops(pos);
      if (mask != 0) return pos + static_cast<std::size_t>(std::countr_zero(mask));
      pos += 16;
    }
    if (pos == size) return size;
    // The last sixteen bytes, of which those before `pos` were looked at already.
    const std::size_t at = size - 16;
    const unsigned mask = block_stops(at) >> (pos - at);
    return mask != 0 ? pos + static_cast<std::size_t>(std::countr_zero(mask)) : size;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    while (pos + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, data + pos, 8);
      const std::uint64_t stops = word_stops(word);
      if (stops != 0) return pos + static_cast<std::size_t>(std::countr_zero(stops) / 8);
      pos += 8;
    }
    if (pos == size) return size;
    // The bytes left, alone in one word whose other bytes are plain letters.
    constexpr std::uint64_t letters = 0x6161616161616161ull;
    std::uint64_t word = letters;
    const std::size_t left = size - pos;
    if (size >= 8) {
      std::memcpy(&word, data + size - 8, 8);
      word = (word >> (8 * (8 - left))) | (letters << (8 * left));
    } else {
      std::memcpy(&word, data + pos, left);
    }
    const std::uint64_t stops = word_stops(word);
    return stops != 0 ? pos + static_cast<std::size_t>(std::countr_zero(stops) / 8) : size;
  }
  while (pos < size) {
    const auto c = static_cast<unsigned char>(data[pos]);
    if (c == '"' || c == '\\' || c < 0x20) return pos;
    ++pos;
  }
  return size;
}

// An empty view may have no data at all, which `memcpy` must not be given.
char* copy_bytes(char* at, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  return at + bytes.size();
}

}  // namespace

void WireReader::skip_space() {
  while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
}

char WireReader::peek() {
  if (failed_) return 0;
  skip_space();
  return pos_ < text_.size() ? text_[pos_] : 0;
}

bool WireReader::at_end() {
  if (failed_) return false;
  skip_space();
  return pos_ == text_.size();
}

bool WireReader::literal(std::string_view word) {
  if (text_.substr(pos_, word.size()) != word) return fail();
  pos_ += word.size();
  return true;
}

bool WireReader::take_null() {
  if (peek() != 'n') return false;
  return literal("null");
}

std::optional<bool> WireReader::read_bool() {
  const char c = peek();
  if (c == 't' && literal("true")) return true;
  if (c == 'f' && literal("false")) return false;
  fail();
  return std::nullopt;
}

// The JSON number grammar; the token is left for the caller to judge.
bool WireReader::number_token(std::string_view& token) {
  const std::size_t start = pos_;
  if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
  if (pos_ >= text_.size() || !is_digit(text_[pos_])) return fail();
  if (text_[pos_] == '0') {
    ++pos_;
  } else {
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
  }
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    if (pos_ >= text_.size() || !is_digit(text_[pos_])) return fail();
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (pos_ >= text_.size() || !is_digit(text_[pos_])) return fail();
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
  }
  token = text_.substr(start, pos_ - start);
  return true;
}

std::optional<std::uint64_t> WireReader::read_u64() {
  const char c = peek();
  if (c != '-' && !is_digit(c)) {
    fail();
    return std::nullopt;
  }
  std::string_view token;
  if (!number_token(token)) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // A sign, fraction or exponent leaves characters over; a huge value overflows.
  if (error != std::errc() || end != token.data() + token.size()) {
    fail();
    return std::nullopt;
  }
  return value;
}

bool WireReader::string_into(std::string& out) {
  ++pos_;  // the opening quote
  std::size_t run = pos_;
  while (true) {
    pos_ = plain_run_end(text_, pos_);
    if (pos_ >= text_.size()) return fail();
    const char c = text_[pos_];
    if (c == '"') {
      out.append(text_, run, pos_ - run);
      ++pos_;
      return true;
    }
    if (static_cast<unsigned char>(c) < 0x20) return fail();
    out.append(text_, run, pos_ - run);
    ++pos_;
    if (!decode_json_escape(text_, pos_, out)) return fail();
    run = pos_;
  }
}

std::optional<std::string> WireReader::read_string() {
  std::string out;
  if (!read_string_into(out)) return std::nullopt;
  return out;
}

bool WireReader::read_string_into(std::string& out) {
  if (peek() != '"') return fail();
  out.clear();
  return string_into(out);
}

bool WireReader::begin(char open) {
  if (peek() != open) return fail();
  if (++depth_ > max_wire_depth) return fail();
  ++pos_;
  return true;
}

bool WireReader::close(char close_char) {
  if (peek() != close_char) return fail();
  ++pos_;
  --depth_;
  return true;
}

bool WireReader::next_element(bool& first) {
  const char c = peek();
  if (failed_) return false;
  if (c == ']') {
    close(']');
    return false;
  }
  if (!first) {
    if (c != ',') return fail();
    ++pos_;
  }
  first = false;
  return true;
}

std::optional<std::string_view> WireReader::next_key(bool& first, bool& done) {
  done = false;
  char c = peek();
  if (failed_) return std::nullopt;
  if (c == '}') {
    close('}');
    done = true;
    return std::nullopt;
  }
  if (!first) {
    if (c != ',') {
      fail();
      return std::nullopt;
    }
    ++pos_;
  }
  first = false;
  if (peek() != '"') {
    fail();
    return std::nullopt;
  }
  std::string_view key;
  // A key without escapes is a view of the text itself.
  const std::size_t start = pos_ + 1;
  const std::size_t end = plain_run_end(text_, start);
  if (end < text_.size() && text_[end] == '"') {
    key = text_.substr(start, end - start);
    pos_ = end + 1;
  } else {
    key_.clear();
    if (!string_into(key_)) return std::nullopt;
    key = key_;
  }
  if (peek() != ':') {
    fail();
    return std::nullopt;
  }
  ++pos_;
  return key;
}

bool WireReader::take_key(std::string_view key, bool& first) {
  const char c = peek();
  if (failed_ || c == '}') return false;
  std::size_t at = pos_;
  if (!first) {
    if (c != ',') return false;
    ++at;
  }
  // `"key":` exactly; a key with white space around it or escapes in it takes the
  // general path.
  if (text_.size() - at < key.size() + 3 || text_[at] != '"' || text_.compare(at + 1, key.size(), key) != 0 ||
      text_[at + 1 + key.size()] != '"' || text_[at + 2 + key.size()] != ':') {
    return false;
  }
  pos_ = at + key.size() + 3;
  first = false;
  return true;
}

bool WireReader::skip_value() {
  switch (peek()) {
    case 'n': return literal("null");
    case 't': return literal("true");
    case 'f': return literal("false");
    case '"': {
      std::string ignored;
      return string_into(ignored);
    }
    case '[': {
      if (!begin('[')) return false;
      bool first = true;
      while (next_element(first)) {
        if (!skip_value()) return false;
      }
      return !failed_;
    }
    case '{': {
      if (!begin('{')) return false;
      bool first = true;
      bool done = false;
      while (next_key(first, done)) {
        if (!skip_value()) return false;
      }
      return !failed_;
    }
    default: {
      const char c = peek();
      if (c != '-' && !is_digit(c)) return fail();
      std::string_view token;
      return number_token(token);
    }
  }
}

bool WireReader::take_plain_u64(std::uint64_t& out) {
  if (failed_) return false;
  // One pass over the digits; nineteen cannot overflow, and more are read again, checked.
  const char* const first = text_.data() + pos_;
  const char* const stop = text_.data() + text_.size();
  const char* at = first;
  std::uint64_t value = 0;
  while (at < stop) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*at) - '0');
    if (digit > 9) break;
    value = value * 10 + digit;
    ++at;
  }
  if (at == first || (at - first > 1 && *first == '0')) return false;
  if (at - first > 19) {
    const auto [end, error] = std::from_chars(first, at, value);
    if (error != std::errc() || end != at) return false;
  }
  if (at < stop && (*at == '.' || *at == 'e' || *at == 'E')) return false;
  out = value;
  pos_ = static_cast<std::size_t>(at - text_.data());
  return true;
}

bool WireReader::take_plain_string(std::string& out) {
  if (failed_ || pos_ >= text_.size() || text_[pos_] != '"') return false;
  const std::size_t end = plain_run_end(text_, pos_ + 1);
  if (end >= text_.size() || text_[end] != '"') return false;
  // Appending to the emptied string copies straight into its room; assigning takes the
  // general replace path, which costs several times the copy of a short text.
  out.clear();
  out.append(text_.data() + pos_ + 1, end - pos_ - 1);
  pos_ = end + 1;
  return true;
}

bool WireReader::take_recent_string(SharedText& out, std::size_t slot) {
  if (failed_ || pos_ >= text_.size() || text_[pos_] != '"') return false;
  const std::size_t end = plain_run_end(text_, pos_ + 1);
  if (end >= text_.size() || text_[end] != '"') return false;
  const std::string_view bytes(text_.data() + pos_ + 1, end - pos_ - 1);
  pos_ = end + 1;
  if (bytes.empty()) {
    out = SharedText();
    return true;
  }
  // A few bytes pick the place: cheaper than a hash of the whole text, and enough to
  // keep apart the rule ids and messages of one file.
  const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(bytes[i])); };
  const std::size_t place = (bytes.size() * 5 + byte(bytes.size() - 1) * 3 + byte(bytes.size() / 2)) % recent_places;
  SharedText& recent = recent_[slot][place];
  if (!same_bytes(recent.view(), bytes)) recent = SharedText(bytes);
  out = recent;
  return true;
}

bool WireReader::read_string_into(SharedText& out) {
  if (!read_string_into(decoded_)) return false;
  out = std::string_view(decoded_);
  return true;
}

char* WireWriter::put_string(char* at, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  *at++ = '"';
  std::size_t run = 0;
  for (std::size_t i = plain_run_end(text, 0); i < text.size(); i = plain_run_end(text, i + 1)) {
    const auto c = static_cast<unsigned char>(text[i]);
    at = copy_bytes(at, text.substr(run, i - run));
    run = i + 1;
    *at++ = '\\';
    switch (c) {
      case '"': *at++ = '"'; break;
      case '\\': *at++ = '\\'; break;
      case 0x08: *at++ = 'b'; break;
      case 0x09: *at++ = 't'; break;
      case 0x0A: *at++ = 'n'; break;
      case 0x0C: *at++ = 'f'; break;
      case 0x0D: *at++ = 'r'; break;
      default:
        *at++ = 'u';
        *at++ = '0';
        *at++ = '0';
        *at++ = hex[c >> 4];
        *at++ = hex[c & 0xF];
        break;
    }
  }
  at = copy_bytes(at, text.substr(run));
  *at++ = '"';
  return at;
}

void WireWriter::string(std::string_view text) {
  // Short texts, nearly all of them, are escaped on the stack and appended at once; a long
  // one gets its room in the text first.
  constexpr std::size_t short_text = 128;
  if (text.size() <= short_text) {
    char buffer[string_room(short_text)];
    out_.append(buffer, put_string(buffer, text));
    return;
  }
  const std::size_t start = out_.size();
  out_.resize(start + string_room(text.size()));
  const char* end = put_string(out_.data() + start, text);
  out_.resize(static_cast<std::size_t>(end - out_.data()));
}

void WireWriter::u64(std::uint64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void WireWriter::key(std::string_view name, bool& first) {
  separator(first);
  string(name);
  out_ += ':';
}

void WireWriter::separator(bool& first) {
  if (!first) out_ += ',';
  first = false;
}

}  // namespace dulko::workers
