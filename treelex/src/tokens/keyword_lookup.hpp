// Internal: the compile-time keyword hash table shared by keyword recognition and the
// tokenizer's word scanner. Not part of the library's public surface.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace treelex::detail {

static_assert(std::endian::native == std::endian::little,
              "keyword keys are packed in little-endian byte order");

/// The longest spelling ("configuration") has 13 bytes.
inline constexpr std::size_t longest_keyword = 13;
inline constexpr std::size_t keyword_table_size = 512;
inline constexpr std::uint8_t no_keyword = 0xFF;

/// A folded word of up to 16 bytes, zero-padded, byte i at bits 8*i of the two halves.
struct KeywordKey {
  std::uint64_t low;
  std::uint64_t high;
};

struct KeywordSlot {
  KeywordKey key;
  std::uint8_t keyword;
  std::uint8_t first_revision;  // a `VhdlRevision` value
};

struct KeywordTable {
  std::array<KeywordSlot, keyword_table_size> slots;
};

extern const KeywordTable keyword_table;

constexpr std::size_t keyword_slot(KeywordKey key) {
  std::uint64_t h = key.low * 0x9E3779B97F4A7C15ull ^ (key.high + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h >> 55) & (keyword_table_size - 1);
}

/// The slot of the keyword with a folded key, or null.
inline const KeywordSlot* find_keyword_slot(KeywordKey key) {
  std::size_t slot = keyword_slot(key);
  for (;;) {
    const KeywordSlot& s = keyword_table.slots[slot];
    if (s.keyword == no_keyword) return nullptr;
    if (s.key.low == key.low && s.key.high == key.high) return &s;
    slot = (slot + 1) & (keyword_table_size - 1);
  }
}

}  // namespace treelex::detail
