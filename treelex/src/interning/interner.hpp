// The process-wide string interner: every token text is stored once and named by a dense
// 32-bit `Symbol`. Lookups of known texts take no lock, so many threads can tokenize at
// once; only a new text takes the writer's mutex.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

namespace treelex {

/// The number of an interned text: symbol n is the n-th distinct text interned.
using Symbol = std::uint32_t;

/// A table of texts that only grows. Texts are copied once into storage that never moves
/// or is freed while the interner lives, so resolved views stay valid. The process-wide
/// instance (`Interner::global`) lives until the process ends.
class Interner {
 public:
  constexpr Interner() = default;
  Interner(const Interner&) = delete;
  Interner& operator=(const Interner&) = delete;
  ~Interner();

  /// The process-wide interner; usable from the first call, never destroyed.
  static Interner& global();

  /// The symbol of `text`, adding the text if it is new. Safe from any thread.
  Symbol intern(std::string_view text);

  /// The text of `symbol`. A symbol this interner never handed out stops the program.
  std::string_view resolve(Symbol symbol) const {
    // Resolving is the most frequent call on a tree, so it stays inline.
    const std::size_t n = count_.load(std::memory_order_acquire);
    if (symbol >= n) [[unlikely]] fail_resolve(symbol, n);
    const Entry& e = entry(symbol);
    return std::string_view(e.data, e.length);
  }

  /// The symbol of `text` if it was interned before, without adding it.
  bool find(std::string_view text, Symbol& symbol) const;

  /// Number of distinct texts interned so far.
  std::size_t size() const { return count_.load(std::memory_order_acquire); }

 private:
  struct Entry {
    const char* data;
    std::size_t length;
  };
  struct Slot;
  struct Table;
  struct Chunk;

  // Entries live in segments of doubling size, so an entry never moves.
  static constexpr int segment_count = 23;
  static constexpr std::size_t first_segment_size = 1024;

  const Entry& entry(Symbol symbol) const {
    const std::size_t t = symbol / first_segment_size + 1;
    const int k = std::bit_width(t) - 1;
    const std::size_t start = first_segment_size * ((std::size_t{1} << k) - 1);
    return segments_[k].load(std::memory_order_acquire)[symbol - start];
  }
  [[noreturn]] static void fail_resolve(Symbol symbol, std::size_t count);
  bool lookup(const Table* table, std::string_view text, std::uint64_t hash, Symbol& symbol) const;
  void grow_table();
  static void insert_slot(Table* table, std::uint64_t hash, const Entry& e, std::uint64_t symbol,
                          std::memory_order order);
  const char* store_bytes(std::string_view text);

  // A reader announces the table it probes, and the writer frees a replaced table once no
  // reader announces it (see interner.cpp).
  const Table* enter_table() const;
  static void leave_table();
  void free_unread_tables();

  std::atomic<Table*> table_{nullptr};
  std::atomic<Entry*> segments_[segment_count] = {};
  std::atomic<std::size_t> count_{0};
  std::mutex write_mutex_;
  // Owned by the writer: the arena chunks and the tables replaced by growth that a reader
  // may still be probing.
  Chunk* chunks_ = nullptr;
  char* chunk_cursor_ = nullptr;
  std::size_t chunk_left_ = 0;
  Table* retired_tables_ = nullptr;
};

/// The fixed, unseeded hash of the interner's map.
std::uint64_t hash_text(std::string_view text);

/// `Interner::global().intern(text)`.
Symbol intern(std::string_view text);

namespace detail {
// The process-wide interner, constant-initialised (usable before any constructor runs) and
// never destroyed (other statics may resolve symbols at exit).
union GlobalInterner {
  Interner value;
  constexpr GlobalInterner() : value() {}
  ~GlobalInterner() {}
};
extern GlobalInterner global_interner;
}  // namespace detail

/// `Interner::global().resolve(symbol)`: the text of a symbol handed out by `intern`.
inline std::string_view resolve_symbol(Symbol symbol) { return detail::global_interner.value.resolve(symbol); }

/// The text as UTF-8 for people: a text that is valid UTF-8 already is returned as it is;
/// otherwise each byte is read as a Latin-1 character.
std::string latin1_to_utf8(std::string_view text);

/// Appends `latin1_to_utf8(text)` to `sink`.
void format_latin1_text(std::string_view text, std::string& sink);

/// Writes `latin1_to_utf8(text)` to `sink`.
void format_latin1_text(std::string_view text, std::ostream& sink);

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values above
/// U+10FFFF).
bool is_valid_utf8(std::string_view text);

}  // namespace treelex
