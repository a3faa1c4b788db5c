// Strict JSON by hand: nlohmann accepts repeated keys and escapes differently, and the
// messages are read once, straight into their records.
#include "workers/wire_json.hpp"

#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "util/json_escape.hpp"

namespace dulko::workers {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The first byte at or after `pos` that ends a plain run of string bytes: a quote, a
// backslash or a control byte; `text.size()` when there is none.
std::size_t plain_run_end(std::string_view text, std::size_t pos) {
  const std::size_t size = text.size();
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i below_space = _mm_set1_epi8(0x1F);
  while (pos + 16 <= size) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
    // A byte is at most 0x1F exactly when the unsigned maximum with 0x1F is 0x1F.
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, below_space), below_space);
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), control);
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return pos + static_cast<std::size_t>(__builtin_ctz(mask));
    pos += 16;
  }
#endif
  while (pos < size) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c == '"' || c == '\\' || c < 0x20) return pos;
    ++pos;
  }
  return size;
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
  std::size_t end = pos_;
  while (end < text_.size() && is_digit(text_[end])) ++end;
  const std::size_t count = end - pos_;
  if (count == 0 || (count > 1 && text_[pos_] == '0')) return false;
  if (end < text_.size() && (text_[end] == '.' || text_[end] == 'e' || text_[end] == 'E')) return false;
  std::uint64_t value = 0;
  if (count < 20) {
    // Nineteen digits cannot overflow.
    for (std::size_t i = pos_; i < end; ++i) value = value * 10 + static_cast<std::uint64_t>(text_[i] - '0');
  } else {
    const auto [stop, error] = std::from_chars(text_.data() + pos_, text_.data() + end, value);
    if (error != std::errc() || stop != text_.data() + end) return false;
  }
  out = value;
  pos_ = end;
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

bool WireReader::take_plain_string(SharedText& out) {
  if (failed_ || pos_ >= text_.size() || text_[pos_] != '"') return false;
  const std::size_t end = plain_run_end(text_, pos_ + 1);
  if (end >= text_.size() || text_[end] != '"') return false;
  out = std::string_view(text_.data() + pos_ + 1, end - pos_ - 1);
  pos_ = end + 1;
  return true;
}

bool WireReader::read_string_into(SharedText& out) {
  std::string text;
  if (!read_string_into(text)) return false;
  out = text;
  return true;
}

bool WireReader::take_byte_array(std::string& out) {
  const Mark start = mark();
  const std::size_t kept = out.size();
  if (!take_open_exact('[')) return false;
  if (take_close_exact(']')) return true;
  const std::size_t size = text_.size();
  while (true) {
    // One to three digits, no leading zero, at most 255.
    unsigned value = 0;
    std::size_t digits = 0;
    while (pos_ < size && is_digit(text_[pos_]) && digits < 4) {
      value = value * 10 + static_cast<unsigned>(text_[pos_] - '0');
      ++pos_;
      ++digits;
    }
    const bool leading_zero = digits > 1 && text_[pos_ - digits] == '0';
    if (digits == 0 || digits > 3 || leading_zero || value > 255 || pos_ >= size) break;
    out += static_cast<char>(static_cast<unsigned char>(value));
    if (text_[pos_] == ',') {
      ++pos_;
      continue;
    }
    if (take_close_exact(']')) return true;
    break;
  }
  restore(start);
  out.resize(kept);
  return false;
}

void WireWriter::string(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out_ += '"';
  std::size_t run = 0;
  for (std::size_t i = plain_run_end(text, 0); i < text.size(); i = plain_run_end(text, i + 1)) {
    const auto c = static_cast<unsigned char>(text[i]);
    out_.append(text, run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case 0x08: out_ += "\\b"; break;
      case 0x09: out_ += "\\t"; break;
      case 0x0A: out_ += "\\n"; break;
      case 0x0C: out_ += "\\f"; break;
      case 0x0D: out_ += "\\r"; break;
      default:
        out_ += "\\u00";
        out_ += hex[c >> 4];
        out_ += hex[c & 0xF];
        break;
    }
  }
  out_.append(text, run, text.size() - run);
  out_ += '"';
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
