// The JSON of worker messages, read and written straight from and into text: a strict
// pull reader (nesting limit, exact integers, nothing after the value) and a compact
// writer whose string escapes never depend on the bytes being valid UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/shared_text.hpp"

namespace dulko::workers {

/// Arrays and objects nest at most this deep; the outermost counts as one.
inline constexpr std::size_t max_wire_depth = 127;

/// A cursor over one message. Every read either consumes a whole value and returns true
/// (or a value), or marks the reader failed; a failed reader fails every later read.
class WireReader {
 public:
  explicit WireReader(std::string_view text) : text_(text) {}

  bool failed() const { return failed_; }
  /// Marks the reader failed and returns false, for callers that find a value wrong.
  bool fail() {
    failed_ = true;
    return false;
  }

  /// Whether the next token is `null`; consumes it when it is.
  bool take_null();
  std::optional<std::string> read_string();
  /// Reads a string into `out`, replacing what it held; false (and failed) otherwise.
  bool read_string_into(std::string& out);
  bool read_string_into(SharedText& out);
  /// A non-negative integer without fraction or exponent that fits 64 bits.
  std::optional<std::uint64_t> read_u64();
  std::optional<bool> read_bool();
  /// Consumes one well-formed value of any kind.
  bool skip_value();

  /// The next token's first character after white space, or 0 at the end.
  char peek();

  /// Opens an array or object (`[` or `{`), counting its depth.
  bool begin(char open);
  /// Before each element: true when one follows (consuming the comma between elements),
  /// false at the closing bracket, which it consumes. `first` is updated.
  bool next_element(bool& first);
  /// Before each member: the next key, or none at the closing brace (consumed) or on a
  /// fault; the colon after the key is consumed too. The view lasts until the next read.
  std::optional<std::string_view> next_key(bool& first, bool& done);
  /// Before a member: when the next key is `key` written without escapes (as the writer
  /// writes every field name), consumes it with its colon and returns true; otherwise
  /// consumes nothing and returns false. `first` is updated on success.
  bool take_key(std::string_view key, bool& first);

  /// True when only white space is left.
  bool at_end();

  // Fast paths for the writer's own compact form. Each one consumes its value and
  // returns true only when the text has exactly that form; otherwise it consumes nothing
  // and returns false, and the caller reads the same value the general way.

  /// A saved position, to go back to when a record turns out not to be in the writer's form.
  struct Mark {
    std::size_t pos;
    std::size_t depth;
  };
  Mark mark() const { return Mark{pos_, depth_}; }
  void restore(Mark at) {
    pos_ = at.pos;
    depth_ = at.depth;
  }
  /// `literal` itself, with no white space before it.
  [[gnu::always_inline]] bool take_exact(std::string_view literal) {
    if (failed_ || text_.size() - pos_ < literal.size() ||
        std::char_traits<char>::compare(text_.data() + pos_, literal.data(), literal.size()) != 0) {
      return false;
    }
    pos_ += literal.size();
    return true;
  }
  /// `[` or `{` with no white space before it, counting its depth like `begin`.
  [[gnu::always_inline]] bool take_open_exact(char open) {
    if (failed_ || pos_ >= text_.size() || text_[pos_] != open || depth_ + 1 > max_wire_depth) return false;
    ++depth_;
    ++pos_;
    return true;
  }
  /// `]` or `}` with no white space before it.
  [[gnu::always_inline]] bool take_close_exact(char close_char) {
    if (failed_ || pos_ >= text_.size() || text_[pos_] != close_char || depth_ == 0) return false;
    --depth_;
    ++pos_;
    return true;
  }
  /// Digits of a non-negative integer that fits 64 bits, without a leading zero, and not
  /// followed by a fraction or an exponent.
  bool take_plain_u64(std::uint64_t& out);
  /// A string without escapes, into `out`.
  bool take_plain_string(std::string& out);
  /// A string without escapes, into `out`, which shares the text of an equal string
  /// taken lately with the same `slot` (below `recent_slots`): findings of one file repeat
  /// a few rule ids, two severities and many of their messages.
  bool take_recent_string(SharedText& out, std::size_t slot);
  static constexpr std::size_t recent_slots = 3;

 private:
  void skip_space();
  bool literal(std::string_view word);
  bool number_token(std::string_view& token);
  bool string_into(std::string& out);
  bool close(char close_char);

  std::string_view text_;
  std::string key_;  // a key that held escapes, decoded
  std::string decoded_;  // a string read into a shared text, its room kept
  // Per slot of `take_recent_string`, the texts taken lately, by a few of their bytes.
  static constexpr std::size_t recent_places = 32;
  std::array<std::array<SharedText, recent_places>, recent_slots> recent_;
  std::size_t pos_ = 0;
  std::size_t depth_ = 0;
  bool failed_ = false;
};

/// Appends compact JSON to one growing text.
class WireWriter {
 public:
  /// A string: only the double quote, the backslash and bytes below 0x20 are escaped.
  void string(std::string_view text);
  void u64(std::uint64_t value);
  /// The most bytes `string` writes for a text of `size` bytes.
  static constexpr std::size_t string_room(std::size_t size) { return 2 + 6 * size; }
  /// Writes what `string` writes at `at`, which has `string_room(text.size())` bytes of
  /// room, and returns the end of what it wrote.
  static char* put_string(char* at, std::string_view text);
  void boolean(bool value) { out_ += value ? "true" : "false"; }
  void null() { out_ += "null"; }
  void raw(char c) { out_ += c; }
  void raw(std::string_view text) { out_ += text; }
  /// `"key":`, with a comma first unless `first`; `first` becomes false.
  void key(std::string_view name, bool& first);
  /// A comma unless `first`; `first` becomes false.
  void separator(bool& first);

  std::string& text() { return out_; }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

}  // namespace dulko::workers
