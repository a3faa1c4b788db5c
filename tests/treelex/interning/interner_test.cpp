// The interner: dense symbols, exact comparison, stable storage, concurrent interning,
// and the conversion of token texts for people.
#include "interning/interner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace treelex {
namespace {

// prefix followed by the decimal digits of n.
std::string numbered(std::string prefix, int n) {
  // The prefix is taken by value, so the digits go into a copy of its own: numbered("text", 7)
  // gives "text7". With one prefix, different n give different texts, which the size checks below
  // count on.
  prefix.append(std::to_string(n));
  return prefix;
}

// A text gets the next free number the first time it is interned, counted from 0. Interning "a"
// again gives 0 back and uses up no number, and the empty text takes number 2 like any other, so
// four calls leave three texts.
TEST(Interner, SymbolsAreDenseInFirstInternedOrder) {
  Interner interner;
  EXPECT_EQ(interner.intern("a"), 0u);
  EXPECT_EQ(interner.intern("b"), 1u);
  EXPECT_EQ(interner.intern("a"), 0u);
  EXPECT_EQ(interner.intern(""), 2u);
  EXPECT_EQ(interner.size(), 3u);
  EXPECT_EQ(interner.resolve(0), "a");
  EXPECT_EQ(interner.resolve(1), "b");
  EXPECT_EQ(interner.resolve(2), "");
  EXPECT_EQ(interner.resolve(2).size(), 0u);
}

TEST(Interner, ComparesExactlyAndCaseSensitively) {
  Interner interner;
  Symbol lower = interner.intern("signal");
  Symbol mixed = interner.intern("Signal");
  Symbol upper = interner.intern("SIGNAL");
  EXPECT_NE(lower, mixed);
  EXPECT_NE(mixed, upper);
  EXPECT_NE(lower, upper);
  // Same prefix, different length; embedded NUL bytes count.
  EXPECT_NE(interner.intern("sig"), lower);
  // The explicit length of 3 carries the bytes after the NUL along. Built from the bare literals,
  // both views would stop at the NUL and be the same text "a".
  EXPECT_NE(interner.intern(std::string_view("a\0b", 3)), interner.intern(std::string_view("a\0c", 3)));
  EXPECT_EQ(interner.intern(std::string_view("a\0b", 3)), interner.intern(std::string("a\0b", 3)));
  // The six are the three spellings of signal, "sig" and the two texts with a NUL. Interning the
  // first of those again from a std::string added nothing.
  EXPECT_EQ(interner.size(), 6u);
}

TEST(Interner, StoresBytesUnchanged) {
  Interner interner;
  // These two bytes are not valid UTF-8. They must come back as they are, since conversion for
  // people is a separate step that the interner does not do.
  std::string text = "\xE9\xFF";
  Symbol s = interner.intern(text);
  EXPECT_EQ(interner.resolve(s), text);
  std::string big(100000, 'x');
  // A copy that took the text for a C string would end here, after 500 of the 100000 bytes.
  big[500] = '\0';
  Symbol b = interner.intern(big);
  EXPECT_EQ(interner.resolve(b), big);
}

TEST(Interner, FindDoesNotAdd) {
  Interner interner;
  // The start value differs from 0, the first symbol, so the later check proves that find wrote
  // its result here.
  Symbol s = 99;
  EXPECT_FALSE(interner.find("x", s));
  interner.intern("x");
  EXPECT_TRUE(interner.find("x", s));
  EXPECT_EQ(s, 0u);
  EXPECT_EQ(interner.size(), 1u);
}

TEST(Interner, ResolvedTextsNeverMoveWhileTheTableGrows) {
  Interner interner;
  Symbol first = interner.intern("first");
  std::string_view before = interner.resolve(first);
  // The address is kept because comparing texts alone would also pass if the bytes had been copied
  // elsewhere, while views handed out earlier would then dangle.
  const char* data = before.data();
  for (int i = 0; i < 200000; ++i) interner.intern(numbered("text", i));
  EXPECT_EQ(interner.resolve(first).data(), data);
  EXPECT_EQ(before, "first");
  EXPECT_EQ(interner.intern("first"), first);
  // Steps of 997 sample 201 of the texts. Interning them again must find the old entries, or the
  // size below would exceed 200001, which is "first" and the 200000 numbered texts.
  for (int i = 0; i < 200000; i += 997) {
    std::string text = numbered("text", i);
    EXPECT_EQ(interner.resolve(interner.intern(text)), text);
  }
  EXPECT_EQ(interner.size(), 200001u);
}

TEST(Interner, ConcurrentInterningAgreesOnEverySymbol) {
  Interner interner;
  constexpr int threads = 8;
  constexpr int texts = 20000;
  // Each thread writes its own row and the rows are read after the joins, so the table needs no
  // lock.
  std::vector<std::vector<Symbol>> seen(threads, std::vector<Symbol>(texts));
  std::atomic<int> ready{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      ready.fetch_add(1);
      // Threads spin here until all eight have counted themselves in, so that none finishes its
      // texts before the others have started.
      while (ready.load() < threads) {
      }
      // Each thread walks the texts from a different start so that first insertions race.
      for (int k = 0; k < texts; ++k) {
        // Thread t starts at t * 2500. Thread 3 begins with text 7500 and wraps from 19999 to 0,
        // so every thread still covers every text.
        int i = (k + t * (texts / threads)) % texts;
        Symbol s = interner.intern(numbered("name_", i));
        seen[t][i] = s;
        EXPECT_EQ(interner.resolve(s), numbered("name_", i));
      }
    });
  }
  for (std::thread& thread : pool) thread.join();
  EXPECT_EQ(interner.size(), static_cast<std::size_t>(texts));
  for (int t = 1; t < threads; ++t) EXPECT_EQ(seen[t], seen[0]);
  std::vector<Symbol> sorted = seen[0];
  std::sort(sorted.begin(), sorted.end());
  // Sorted, the symbols must be exactly 0 to 19999. A number lost or given twice in a race between
  // two first insertions would show up as a gap or a repeat.
  for (int i = 0; i < texts; ++i) EXPECT_EQ(sorted[i], static_cast<Symbol>(i));
}

TEST(Interner, ReadersResolveWhileAWriterAdds) {
  Interner interner;
  Symbol stable = interner.intern("stable");
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 100000; ++i) interner.intern(numbered("w", i));
    done = true;
  });
  std::vector<std::thread> readers;
  std::atomic<int> mismatches{0};
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      // The readers run for as long as the writer does. Mismatches are counted atomically, as
      // three threads may add to the count at once.
      while (!done) {
        if (interner.resolve(stable) != "stable") ++mismatches;
        if (interner.intern("stable") != stable) ++mismatches;
      }
    });
  }
  writer.join();
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(interner.size(), 100001u);
}

// Growth replaces the table many times over while readers probe it; a replaced table is
// freed only once no reader names it, so lookups never read a freed table (the sanitizer
// build checks that) and always find what was added.
TEST(Interner, ReadersFindWhileReplacedTablesAreFreed) {
  Interner interner;
  std::vector<Symbol> known;
  // The known texts are all in before any thread starts, and the vector is not changed after that,
  // so the readers can index it without a lock.
  for (int i = 0; i < 64; ++i) known.push_back(interner.intern(numbered("known_", i)));
  std::atomic<bool> done{false};
  std::atomic<int> mismatches{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&, r] {
      for (int round = 0; !done.load(); ++round) {
        // The readers start 17 texts apart, at 0, 17 and 34, and go round the 64 known texts.
        const int i = (round + r * 17) % 64;
        Symbol found = 0;
        if (!interner.find(numbered("known_", i), found) || found != known[i]) ++mismatches;
        // No thread interns an "absent_" text, so a hit here would be a false match. The size
        // check at the end also shows that looking for them added none.
        if (interner.find(numbered("absent_", i), found)) ++mismatches;
        if (interner.intern(numbered("known_", i)) != known[i]) ++mismatches;
      }
    });
  }
  std::thread writer([&] {
    for (int i = 0; i < 300000; ++i) interner.intern(numbered("grown_", i));
    done = true;
  });
  writer.join();
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(interner.size(), 300064u);
  Symbol found = 0;
  ASSERT_TRUE(interner.find("grown_299999", found));
  EXPECT_EQ(interner.resolve(found), "grown_299999");
}

TEST(GlobalInterner, FreeFunctionsShareOneProcessWideTable) {
  Symbol a = intern("global_interner_test_text");
  EXPECT_EQ(&Interner::global(), &Interner::global());
  EXPECT_EQ(Interner::global().intern("global_interner_test_text"), a);
  EXPECT_EQ(resolve_symbol(a), "global_interner_test_text");
  Symbol from_thread = 0;
  // The join ends the thread within this statement, so from_thread is written before it is read.
  // No symbol number is checked in this test, since other tests may have added to the same table.
  std::thread([&] { from_thread = intern("global_interner_test_text"); }).join();
  EXPECT_EQ(from_thread, a);
}

TEST(GlobalInternerDeathTest, UnknownSymbolStopsTheProgram) {
  EXPECT_DEATH(resolve_symbol(0xFFFFFFF0u), "index out of range");
}

TEST(HashText, IsFixedAndSpreadsShortTexts) {
  EXPECT_EQ(hash_text("entity"), hash_text(std::string("entity")));
  EXPECT_NE(hash_text("a"), hash_text("b"));
  // The explicit length makes the second text one NUL byte long instead of empty.
  EXPECT_NE(hash_text(""), hash_text(std::string_view("\0", 1)));
  EXPECT_NE(hash_text("abcdefghi"), hash_text("abcdefghj"));
  EXPECT_NE(hash_text("12345678"), hash_text("1234567"));
}

TEST(Latin1ToUtf8, ConvertsLatin1AndKeepsValidUtf8) {
  const struct {
    std::string_view input;
    std::string_view expected;
  } rows[] = {
      {"", ""},
      {"abc", "abc"},
      {"\xE9\xFF", "\xC3\xA9\xC3\xBF"},
      {"\x80\xBF\xC0", "\xC2\x80\xC2\xBF\xC3\x80"},
      {"caf\xE9", "caf\xC3\xA9"},
      // Valid UTF-8 is already text for people; converting again would double-encode.
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF"},
      // One stray byte makes the whole text Latin-1.
      {"\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
      {"\xC3", "\xC3\x83"},
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.input));
    EXPECT_EQ(latin1_to_utf8(row.input), row.expected);
    std::string sink = "<";
    // The text is appended to what the sink already holds, so the "<" must still be in front
    // afterwards.
    format_latin1_text(row.input, sink);
    EXPECT_EQ(sink.substr(1), row.expected);
    EXPECT_EQ(sink[0], '<');
    std::ostringstream stream;
    format_latin1_text(row.input, stream);
    EXPECT_EQ(stream.str(), row.expected);
    EXPECT_TRUE(is_valid_utf8(latin1_to_utf8(row.input)));
  }
}

// Beside cut-off and stray bytes, the bad rows hold sequences whose lead and continuation bytes
// look right: overlong forms, a surrogate and a value above U+10FFFF.
TEST(IsValidUtf8, RejectsMalformedSequences) {
  const struct {
    std::string_view text;
    bool valid;
  } rows[] = {
      {"", true},           {"a", true},         {"\xC2\xA0", true},    {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},                {"\xF4\x90\x80\x80", false},
      {"\xC1\xBF", false},  {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false}, {"\xC2", false},
      {"\xE2\x82", false},  {"\x80", false},     {"\xFF", false},       {"\xC2\x41", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.text));
    EXPECT_EQ(is_valid_utf8(row.text), row.valid);
  }
}

}  // namespace
}  // namespace treelex
