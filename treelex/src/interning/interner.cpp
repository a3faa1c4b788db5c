// The interner's storage and its lock-free lookup. Readers probe an open-addressing table
// of atomic slots; the single writer (under a mutex) appends bytes to an arena, publishes
// the entry and then the slot, and replaces the table by a larger copy when it fills up.
#include "interning/interner.hpp"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

namespace treelex {

// A slot's key is 0 (empty) or, from the top: 24 bits of the text's hash, its length
// capped at 255, and the symbol plus one. A probe that matches finds the bytes through the
// symbol's entry, which was published before the key; keeping the slot at one word halves
// the table, the largest part of the interner on files with many distinct names. A slot
// is written once, with release.
struct Interner::Slot {
  std::atomic<std::uint64_t> key;
};

struct Interner::Table {
  std::size_t mask;
  Slot* slots;
  Table* next_retired;
};

struct Interner::Chunk {
  Chunk* next;
};

namespace {

// Each thread that reads a table names it in a slot of its own while it probes (a hazard
// pointer): the writer frees a replaced table only when no slot names it. Slots are never
// freed; a thread that ends leaves its slot to the next new thread.
struct ReaderSlot {
  std::atomic<const void*> table{nullptr};
  std::atomic<bool> taken{true};
  ReaderSlot* next = nullptr;
};

std::atomic<ReaderSlot*> reader_slots{nullptr};

ReaderSlot* take_reader_slot() {
  for (ReaderSlot* s = reader_slots.load(std::memory_order_acquire); s != nullptr; s = s->next) {
    bool expected = false;
    if (!s->taken.load(std::memory_order_relaxed) &&
        s->taken.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
      return s;
    }
  }
  auto* slot = new ReaderSlot;
  ReaderSlot* head = reader_slots.load(std::memory_order_relaxed);
  do {
    slot->next = head;
  } while (!reader_slots.compare_exchange_weak(head, slot, std::memory_order_release, std::memory_order_relaxed));
  return slot;
}

struct ThreadReaderSlot {
  ReaderSlot* slot = take_reader_slot();
  ~ThreadReaderSlot() {
    slot->table.store(nullptr, std::memory_order_release);
    slot->taken.store(false, std::memory_order_release);
  }
};

ReaderSlot& this_thread_slot() {
  thread_local ThreadReaderSlot mine;
  return *mine.slot;
}

bool some_reader_holds(const void* table) {
  for (ReaderSlot* s = reader_slots.load(std::memory_order_acquire); s != nullptr; s = s->next) {
    if (s->table.load(std::memory_order_seq_cst) == table) return true;
  }
  return false;
}

constexpr std::size_t chunk_size = 64 * 1024;
constexpr std::size_t large_text = 4 * 1024;
constexpr std::size_t first_table_size = 4096;

inline std::uint64_t load32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

inline std::uint64_t load64(const unsigned char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

inline std::uint64_t mix64(std::uint64_t x) {
  x ^= x >> 32;
  x *= 0xD6E8FEB86659FD93ull;
  x ^= x >> 32;
  x *= 0xD6E8FEB86659FD93ull;
  x ^= x >> 32;
  return x;
}

// Equality of two byte ranges of length n, reading only inside them; short token texts
// compare without a library call.
inline bool same_bytes(const char* a, const char* b, std::size_t n) {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  if (n >= 8) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    return load64(x) == load64(y) && load64(x + n - 8) == load64(y + n - 8);
  }
  if (n >= 4) return load32(x) == load32(y) && load32(x + n - 4) == load32(y + n - 4);
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

constexpr std::uint64_t capped_length = 0xFF;

inline std::uint64_t slot_key(std::uint64_t hash, std::size_t length, std::uint64_t symbol) {
  std::uint64_t capped = length < capped_length ? length : capped_length;
  return ((hash >> 40) << 40) | (capped << 32) | (symbol + 1);
}

[[noreturn]] void stop(const char* message, unsigned long long a, unsigned long long b) {
  std::fprintf(stderr, message, a, b);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace

std::uint64_t hash_text(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xA0761D6478BD642Full);
  if (n <= 8) {
    std::uint64_t w;
    if (n >= 4) {
      w = (load32(p) << 32) | load32(p + n - 4);
    } else if (n > 0) {
      w = (std::uint64_t{p[0]} << 16) | (std::uint64_t{p[n >> 1]} << 8) | p[n - 1];
    } else {
      w = 0;
    }
    return mix64(h ^ w);
  }
  while (n > 8) {
    h = (h ^ load64(p)) * 0xE7037ED1A0B428DBull;
    h = std::rotl(h, 29);
    p += 8;
    n -= 8;
  }
  // The last word overlaps the previous one instead of reading past the end.
  h ^= load64(p + n - 8);
  return mix64(h);
}

Interner::~Interner() {
  for (Table* t = table_.load(std::memory_order_relaxed); t != nullptr;) {
    delete[] t->slots;
    Table* next = t->next_retired;
    delete t;
    t = next;
  }
  for (Table* t = retired_tables_; t != nullptr;) {
    delete[] t->slots;
    Table* next = t->next_retired;
    delete t;
    t = next;
  }
  for (auto& segment : segments_) delete[] segment.load(std::memory_order_relaxed);
  for (Chunk* c = chunks_; c != nullptr;) {
    Chunk* next = c->next;
    ::operator delete(c);
    c = next;
  }
}

constinit detail::GlobalInterner detail::global_interner;

Interner& Interner::global() { return detail::global_interner.value; }

void Interner::fail_resolve(Symbol symbol, std::size_t count) {
  stop("index out of range: the symbol is %llu but the interner holds %llu texts", symbol, count);
}

bool Interner::lookup(const Table* table, std::string_view text, std::uint64_t hash,
                      Symbol& symbol) const {
  std::size_t i = hash & table->mask;
  // The key as it would be stored, without the symbol: hash bits and capped length.
  std::uint64_t wanted = slot_key(hash, text.size(), 0) & ~std::uint64_t{0xFFFFFFFF};
  for (;;) {
    const Slot& slot = table->slots[i];
    std::uint64_t key = slot.key.load(std::memory_order_acquire);
    if (key == 0) return false;
    if ((key & ~std::uint64_t{0xFFFFFFFF}) == wanted) {
      Symbol s = static_cast<Symbol>((key & 0xFFFFFFFFu) - 1);
      const Entry& e = entry(s);
      if ((text.size() < capped_length || e.length == text.size()) && same_bytes(e.data, text.data(), text.size())) {
        symbol = s;
        return true;
      }
    }
    i = (i + 1) & table->mask;
  }
}

void Interner::insert_slot(Table* table, std::uint64_t hash, const Entry& e, std::uint64_t symbol,
                           std::memory_order order) {
  std::size_t i = hash & table->mask;
  while (table->slots[i].key.load(std::memory_order_relaxed) != 0) i = (i + 1) & table->mask;
  table->slots[i].key.store(slot_key(hash, e.length, symbol), order);
}

// The announcement is stored and the table read again, both sequentially consistent: a
// writer that replaced the table after the second read sees the announcement when it
// looks for readers, and one that replaced it before is caught by the second read.
const Interner::Table* Interner::enter_table() const {
  ReaderSlot& slot = this_thread_slot();
  const Table* table = table_.load(std::memory_order_acquire);
  for (;;) {
    slot.table.store(table, std::memory_order_seq_cst);
    const Table* again = table_.load(std::memory_order_seq_cst);
    if (again == table) return table;
    table = again;
  }
}

void Interner::leave_table() { this_thread_slot().table.store(nullptr, std::memory_order_release); }

bool Interner::find(std::string_view text, Symbol& symbol) const {
  const Table* table = enter_table();
  const bool found = table != nullptr && lookup(table, text, hash_text(text), symbol);
  leave_table();
  return found;
}

Symbol Interner::intern(std::string_view text) {
  std::uint64_t hash = hash_text(text);
  Symbol symbol;
  const Table* current = enter_table();
  const bool known = current != nullptr && lookup(current, text, hash, symbol);
  leave_table();
  if (known) return symbol;

  std::lock_guard<std::mutex> guard(write_mutex_);
  // Another thread may have added the text, or replaced the table, meanwhile.
  Table* table = table_.load(std::memory_order_relaxed);
  if (table != nullptr && lookup(table, text, hash, symbol)) return symbol;

  std::size_t n = count_.load(std::memory_order_relaxed);
  if (n >= 0xFFFFFFFEu) stop("interner: more than %llu distinct texts (%llu)", 0xFFFFFFFEull, n);
  if (table == nullptr || (n + 1) * 2 > table->mask + 1) {
    grow_table();
    table = table_.load(std::memory_order_relaxed);
  }

  symbol = static_cast<Symbol>(n);
  std::size_t t = n / first_segment_size + 1;
  int k = std::bit_width(t) - 1;
  std::size_t start = first_segment_size * ((std::size_t{1} << k) - 1);
  Entry* segment = segments_[k].load(std::memory_order_relaxed);
  if (segment == nullptr) {
    segment = new Entry[first_segment_size << k];
    segments_[k].store(segment, std::memory_order_release);
  }
  segment[n - start] = Entry{store_bytes(text), text.size()};
  count_.store(n + 1, std::memory_order_release);

  insert_slot(table, hash, segment[n - start], symbol, std::memory_order_release);
  return symbol;
}

void Interner::grow_table() {
  Table* old = table_.load(std::memory_order_relaxed);
  std::size_t size = old == nullptr ? first_table_size : (old->mask + 1) * 2;
  auto* table = new Table{size - 1, new Slot[size](), nullptr};
  std::size_t n = count_.load(std::memory_order_relaxed);
  for (std::size_t s = 0; s < n; ++s) {
    const Entry& e = entry(static_cast<Symbol>(s));
    std::uint64_t hash = hash_text(std::string_view(e.data, e.length));
    insert_slot(table, hash, e, s, std::memory_order_relaxed);
  }
  table_.store(table, std::memory_order_seq_cst);
  if (old != nullptr) {
    old->next_retired = retired_tables_;
    retired_tables_ = old;
  }
  free_unread_tables();
}

void Interner::free_unread_tables() {
  Table** link = &retired_tables_;
  while (Table* t = *link) {
    if (some_reader_holds(t)) {
      link = &t->next_retired;
      continue;
    }
    *link = t->next_retired;
    delete[] t->slots;
    delete t;
  }
}

const char* Interner::store_bytes(std::string_view text) {
  if (text.empty()) return "";
  if (text.size() > large_text) {
    // A long text gets a chunk of its own so the shared chunk is not abandoned early.
    auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + text.size()));
    chunk->next = chunks_;
    chunks_ = chunk;
    char* bytes = reinterpret_cast<char*>(chunk + 1);
    std::memcpy(bytes, text.data(), text.size());
    return bytes;
  }
  if (chunk_left_ < text.size()) {
    auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + chunk_size));
    chunk->next = chunks_;
    chunks_ = chunk;
    chunk_cursor_ = reinterpret_cast<char*>(chunk + 1);
    chunk_left_ = chunk_size;
  }
  char* bytes = chunk_cursor_;
  std::memcpy(bytes, text.data(), text.size());
  chunk_cursor_ += text.size();
  chunk_left_ -= text.size();
  return bytes;
}

Symbol intern(std::string_view text) { return detail::global_interner.value.intern(text); }


bool is_valid_utf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) < len) return false;
    if (p[1] < lo || p[1] > hi) return false;
    for (std::size_t i = 2; i < len; ++i) {
      if (p[i] < 0x80 || p[i] > 0xBF) return false;
    }
    p += len;
  }
  return true;
}

void format_latin1_text(std::string_view text, std::string& sink) {
  if (is_valid_utf8(text)) {
    sink.append(text);
    return;
  }
  sink.reserve(sink.size() + text.size() * 2);
  for (char ch : text) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      sink.push_back(ch);
    } else if (b < 0xC0) {
      sink.push_back(static_cast<char>(0xC2));
      sink.push_back(ch);
    } else {
      sink.push_back(static_cast<char>(0xC3));
      sink.push_back(static_cast<char>(b - 0x40));
    }
  }
}

std::string latin1_to_utf8(std::string_view text) {
  std::string out;
  format_latin1_text(text, out);
  return out;
}

void format_latin1_text(std::string_view text, std::ostream& sink) {
  std::string out;
  format_latin1_text(text, out);
  sink << out;
}

}  // namespace treelex
