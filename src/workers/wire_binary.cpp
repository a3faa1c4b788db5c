#include "workers/wire_binary.hpp"

#include <cstring>

#include "util/byte_words.hpp"

namespace dulko::workers {
namespace {

// The slot of a text from its size and up to three words of it: far cheaper than a hash
// of every byte, and it keeps apart the rule ids and the messages of one file, which
// differ at their ends or in their middles.
std::size_t slot_of(std::string_view text) {
  const std::size_t n = text.size();
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  std::uint64_t c = 0;
  if (n >= 8) {
    std::memcpy(&a, text.data(), 8);
    std::memcpy(&b, text.data() + n - 8, 8);
    if (n >= 16) std::memcpy(&c, text.data() + n / 2 - 4, 8);
  } else {
    for (std::size_t i = 0; i < n; ++i) a = (a << 8) | static_cast<unsigned char>(text[i]);
  }
  std::uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ ((b + n) * 0xC2B2AE3D27D4EB4Full) ^ (c * 0x165667B19E3779F9ull);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(h >> 52) % wire_text_slots;
}

}  // namespace

char* TextTableWriter::put(char* at, const SharedText& text) {
  const std::string_view bytes = text.view();
  const auto address = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::size_t place = static_cast<std::size_t>((address >> 4) ^ (address >> 14)) % places;
  if (bytes.data() != nullptr && place_data_[place] == bytes.data() &&
      slots_[place_slot_[place]].data() == bytes.data()) {
    return ByteWriter::put_u64(at, std::uint64_t{place_slot_[place]} << 1);
  }
  const std::size_t slot = slot_of(bytes);
  place_data_[place] = bytes.data();
  place_slot_[place] = static_cast<std::uint16_t>(slot);
  SharedText& held = slots_[slot];
  if (held_[slot] && (held.data() == bytes.data() ? held.size() == bytes.size() : same_bytes(held.view(), bytes))) {
    // An equal text in another copy takes the slot, so that its later uses are found by
    // their place; the slot's bytes stay the same, which is all the reader keeps.
    if (held.data() != bytes.data()) held = text;
    return ByteWriter::put_u64(at, std::uint64_t{slot} << 1);
  }
  held = text;
  held_[slot] = true;
  at = ByteWriter::put_u64(at, (std::uint64_t{slot} << 1) | 1);
  at = ByteWriter::put_u64(at, bytes.size());
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  return at + bytes.size();
}

bool ByteReader::long_u64(std::uint64_t& out) {
  if (failed_) return false;
  std::uint64_t value = 0;
  for (unsigned shift = 0; shift < 64; shift += 7) {
    if (pos_ >= text_.size()) return fail();
    const auto c = static_cast<unsigned char>(text_[pos_++]);
    const std::uint64_t bits = c & 0x7F;
    // The tenth byte holds the one bit left of 64; more is an overflow.
    if (shift == 63 && bits > 1) return fail();
    value |= bits << shift;
    if ((c & 0x80) == 0) {
      // The shortest form only: a last byte of zero after others adds nothing.
      if (c == 0 && shift != 0) return fail();
      out = value;
      return true;
    }
  }
  return fail();
}

bool ByteReader::bytes(std::string_view& out) {
  std::uint64_t size = 0;
  if (!u64(size)) return false;
  if (size > text_.size() - pos_) return fail();
  out = text_.substr(pos_, static_cast<std::size_t>(size));
  pos_ += static_cast<std::size_t>(size);
  return true;
}

bool TextTableReader::take_new(ByteReader& reader, std::uint64_t code, SharedText& out) {
  const std::uint64_t slot = code >> 1;
  if (slot >= wire_text_slots) return reader.fail();
  if ((code & 1) == 0) {
    if (!held_[slot]) return reader.fail();
    out = slots_[slot];
    return true;
  }
  std::string_view bytes;
  if (!reader.bytes(bytes)) return false;
  slots_[slot] = SharedText(bytes);
  held_[slot] = true;
  out = slots_[slot];
  return true;
}

}  // namespace dulko::workers
