// The byte form of the check replies: the parent and its workers are one program, and
// findings are nearly all of a reply, so they go as plain bytes instead of JSON text.
// Numbers are LEB128 (seven bits a byte, lowest first, in their shortest form), a byte
// string is its length and its bytes, and the rule id, severity and message of each
// finding go through a table of recent texts that both ends keep alike, so a text that
// repeats is sent once and named by its slot afterwards.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/shared_text.hpp"

namespace dulko::workers {

/// Slots of the recent-text table; a text's slot is chosen by the writer from a few of
/// its bytes, and the reader just follows.
inline constexpr std::size_t wire_text_slots = 4096;

/// Appends the byte form to one growing text.
class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  /// The most bytes `put_u64` writes.
  static constexpr std::size_t u64_room = 10;
  static char* put_u64(char* at, std::uint64_t value) {
    while (value >= 0x80) {
      *at++ = static_cast<char>(static_cast<unsigned char>(value | 0x80));
      value >>= 7;
    }
    *at++ = static_cast<char>(static_cast<unsigned char>(value));
    return at;
  }
  void u64(std::uint64_t value) {
    char buffer[u64_room];
    out_.append(buffer, put_u64(buffer, value));
  }
  void byte(std::uint8_t value) { out_ += static_cast<char>(value); }
  void bytes(std::string_view text) {
    u64(text.size());
    out_.append(text);
  }

 private:
  std::string& out_;
};

/// The writer's side of the recent-text table: `put` writes a text as its slot alone when
/// the slot holds it already, else as the slot and the text, which the slot then holds.
class TextTableWriter {
 public:
  /// The most bytes `put` writes for a text of `size` bytes.
  static constexpr std::size_t room(std::size_t size) { return 2 * ByteWriter::u64_room + size; }
  char* put(char* at, const SharedText& text);

 private:
  // Findings share the text of equal ones made close together, so most texts are found
  // again by where their bytes are, before their bytes are looked at. A place is to be
  // trusted only while its slot still holds those very bytes: the slot keeps them from
  // being freed, so no other text can be at the same place meanwhile.
  static constexpr std::size_t places = 1024;
  std::array<const char*, places> place_data_{};
  std::array<std::uint16_t, places> place_slot_{};
  std::array<SharedText, wire_text_slots> slots_;
  std::bitset<wire_text_slots> held_;
};

/// A cursor over the byte form. Every read either takes a whole value and returns true,
/// or marks the reader failed; a failed reader fails every later read.
class ByteReader {
 public:
  explicit ByteReader(std::string_view text) : text_(text) {}
  bool failed() const { return failed_; }
  bool fail() {
    failed_ = true;
    return false;
  }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return text_.size() - pos_; }
  bool at_end() const { return !failed_ && pos_ == text_.size(); }

  [[gnu::always_inline]] bool u64(std::uint64_t& out) {
    // Most numbers are line and column numbers and slots, one or two bytes long.
    if (!failed_ && text_.size() - pos_ >= 2) {
      const auto first = static_cast<unsigned char>(text_[pos_]);
      if (first < 0x80) {
        out = first;
        ++pos_;
        return true;
      }
      const auto second = static_cast<unsigned char>(text_[pos_ + 1]);
      if (second < 0x80 && second != 0) {
        out = (first & 0x7Fu) | (std::uint64_t{second} << 7);
        pos_ += 2;
        return true;
      }
    }
    return long_u64(out);
  }
  bool byte(std::uint8_t& out) {
    if (failed_ || pos_ >= text_.size()) return fail();
    out = static_cast<std::uint8_t>(text_[pos_++]);
    return true;
  }
  /// A byte string; the view lasts as long as the text.
  bool bytes(std::string_view& out);
  bool bytes_into(std::string& out) {
    std::string_view view;
    if (!bytes(view)) return false;
    out.assign(view.data(), view.size());
    return true;
  }

 private:
  bool long_u64(std::uint64_t& out);

  std::string_view text_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

/// The reader's side of the recent-text table.
class TextTableReader {
 public:
  /// A text as `TextTableWriter::put` wrote it; false (and the reader failed) when it
  /// names a slot out of range or one that holds no text yet.
  [[gnu::always_inline]] bool take(ByteReader& reader, SharedText& out) {
    std::uint64_t code = 0;
    if (!reader.u64(code)) return false;
    // Nearly every text names a slot that holds it already.
    const std::uint64_t slot = code >> 1;
    if ((code & 1) == 0 && slot < wire_text_slots && held_[slot]) {
      out = slots_[slot];
      return true;
    }
    return take_new(reader, code, out);
  }

 private:
  bool take_new(ByteReader& reader, std::uint64_t code, SharedText& out);

  std::array<SharedText, wire_text_slots> slots_;
  std::bitset<wire_text_slots> held_;
};

}  // namespace dulko::workers
