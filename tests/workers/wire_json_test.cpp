// The strict reader and the exact writer of worker messages.
#include "workers/wire_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dulko::workers {
namespace {

// nested(2) gives "[[]]": each opening bracket has its closing one, so the text is a valid array
// at any depth above zero, and depth alone can make a reader refuse it.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(WireJson, IntegersAreExact) {
  struct Row {
    std::string_view text;
    std::optional<std::uint64_t> value;
  };
  const Row rows[] = {
      {"0", 0},
      {" 42 ", 42},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", std::nullopt},  // beyond 64 bits
      {"-1", std::nullopt},
      {"-0", std::nullopt},
      {"1.5", std::nullopt},
      {"1.0", std::nullopt},
      {"1e2", std::nullopt},
      {"01", std::nullopt},
      {"\"1\"", std::nullopt},
      {"true", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    WireReader reader(row.text);
    const auto value = reader.read_u64();
    // A row passes as a number only if read_u64 gives a value and nothing but whitespace follows,
    // as in " 42 ". For "1.5" it makes no difference whether read_u64 refuses the text or stops in
    // front of the point: both count as no value.
    const bool whole = value && reader.at_end();
    EXPECT_EQ(whole ? value : std::nullopt, row.value);
  }
}

TEST(WireJson, StringsDecodeEscapesAndRefuseRawControlBytes) {
  struct Row {
    std::string_view text;
    std::optional<std::string> value;
  };
  // Raw literals hand the backslashes to the reader, while in "\"a\tb\"" the compiler has already
  // made a real tab byte, which is refused. The surrogate pair d83d, de00 joins to 0x10000 + 0x3D
  // * 0x400 + 0x200 = 0x1F600, whose UTF-8 form is the four bytes F0 9F 98 80.
  const Row rows[] = {
      {R"("a\"b\\c\/d")", "a\"b\\c/d"},
      {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
      {R"("\u00e9\u0001")", "\xC3\xA9\x01"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
      {R"("\ud83d")", std::nullopt},  // a lone surrogate has no UTF-8 form
      {R"("\ude00")", std::nullopt},
      {R"("\x")", std::nullopt},
      {R"("\u12")", std::nullopt},
      {"\"a\tb\"", std::nullopt},
      {"\"open", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    WireReader reader(row.text);
    EXPECT_EQ(reader.read_string(), row.value);
  }
}

// Strings longer than the reader's block of bytes, with each kind of stop (end quote,
// escape, raw control byte) before, inside and after a block edge, and high bytes that
// must not count as control bytes.
TEST(WireJson, LongStringsStopAtEveryKindOfByte) {
  // 39 bytes, so the cuts from 0 to 39 put the stop at 40 places. The bytes C3, A9 and FF stand at
  // offsets 10 to 12; they are negative where char is signed, so a signed comparison with 0x20
  // would take them for control bytes. FF is never valid in UTF-8, yet it has to come through
  // unchanged.
  const std::string filler = "abcdefghij\xC3\xA9\xFFklmnopqrstuvwxyz0123456789";
  for (std::size_t cut = 0; cut <= filler.size(); ++cut) {
    const std::string head = filler.substr(0, cut);
    const std::string tail = filler.substr(cut);
    SCOPED_TRACE(cut);
    // The reader holds a view, so each text outlives its reader.
    const std::string plain_text = "\"" + head + tail + "\"";
    const std::string escaped_text = "\"" + head + "\\n\\u00e9" + tail + "\"";
    // 0x1F is the highest control byte, so a limit set one too low would let it through.
    const std::string control_text = "\"" + head + "\x1F" + tail + "\"";
    const std::string open_text = "\"" + head + tail;
    WireReader plain(plain_text);
    EXPECT_EQ(plain.read_string(), head + tail);
    WireReader escaped(escaped_text);
    EXPECT_EQ(escaped.read_string(), head + "\n\xC3\xA9" + tail);
    WireReader control(control_text);
    EXPECT_EQ(control.read_string(), std::nullopt);
    WireReader open(open_text);
    EXPECT_EQ(open.read_string(), std::nullopt);
  }
}

TEST(WireJson, KeysWithAndWithoutEscapesAreRead) {
  WireReader reader(R"({"plain":1,"a\"b":2,"a_long_key_past_one_block":3,"\u0041":4})");
  ASSERT_TRUE(reader.begin('{'));
  bool first = true;
  bool done = false;
  std::vector<std::pair<std::string, std::uint64_t>> members;
  // The loop ends both at the closing brace and on an error, since next_key gives no key in either
  // case. `done` tells the two apart and is therefore checked after the loop.
  while (auto key = reader.next_key(first, done)) {
    // The key comes as a view, so it is copied before the reader is asked for the value.
    std::string name(*key);
    const auto value = reader.read_u64();
    ASSERT_TRUE(value);
    members.emplace_back(std::move(name), *value);
  }
  EXPECT_TRUE(done);
  EXPECT_TRUE(reader.at_end());
  const std::vector<std::pair<std::string, std::uint64_t>> expected{
      {"plain", 1}, {"a\"b", 2}, {"a_long_key_past_one_block", 3}, {"A", 4}};
  EXPECT_EQ(members, expected);
  // The text ends inside the key. `done` is still true from the first reader, so this part relies
  // on failed() to show that the object did not end normally.
  WireReader unclosed(R"({"key)");
  ASSERT_TRUE(unclosed.begin('{'));
  first = true;
  EXPECT_FALSE(unclosed.next_key(first, done));
  EXPECT_TRUE(unclosed.failed());
}

TEST(WireJson, AnExpectedKeyIsTakenOnlyWhenItsBytesStandThere) {
  WireReader reader(R"({"line":1,"lines":2,"column":3, "c\u006fde":4, "end":5})");
  ASSERT_TRUE(reader.begin('{'));
  bool first = true;
  bool done = false;
  // A miss must leave `first` as it was. The flag says whether a comma has to come before the next
  // key, so clearing it on a miss would make the reader look for a comma in front of "line".
  EXPECT_FALSE(reader.take_key("column", first));
  EXPECT_TRUE(first);
  ASSERT_TRUE(reader.take_key("line", first));
  EXPECT_FALSE(first);
  EXPECT_EQ(reader.read_u64(), 1U);
  // A longer key is no match, and nothing is consumed: the general reader still sees it.
  EXPECT_FALSE(reader.take_key("line", first));
  EXPECT_EQ(reader.next_key(first, done), std::optional<std::string_view>("lines"));
  EXPECT_EQ(reader.read_u64(), 2U);
  ASSERT_TRUE(reader.take_key("column", first));
  EXPECT_EQ(reader.read_u64(), 3U);
  // An escaped or spaced key is left to the general reader.
  EXPECT_FALSE(reader.take_key("code", first));
  EXPECT_EQ(reader.next_key(first, done), std::optional<std::string_view>("code"));
  EXPECT_EQ(reader.read_u64(), 4U);
  EXPECT_FALSE(reader.take_key("end", first));
  EXPECT_EQ(reader.next_key(first, done), std::optional<std::string_view>("end"));
  EXPECT_EQ(reader.read_u64(), 5U);
  // At the closing brace take_key just reports a miss. The next_key call after it consumes the
  // brace and sets `done`, so a caller that tries expected keys first still needs next_key to end
  // the object.
  EXPECT_FALSE(reader.take_key("line", first));
  EXPECT_FALSE(reader.next_key(first, done));
  EXPECT_TRUE(done);
  EXPECT_FALSE(reader.failed());
  EXPECT_TRUE(reader.at_end());
}

TEST(WireJson, ReadingIntoAStringReplacesWhatItHeld) {
  std::string out = "old text";
  WireReader reader(R"("new")");
  EXPECT_TRUE(reader.read_string_into(out));
  EXPECT_EQ(out, "new");
  // A value of another type fails the reader. What `out` holds after that is not checked, so
  // callers have no promise about it.
  WireReader number("12");
  EXPECT_FALSE(number.read_string_into(out));
  EXPECT_TRUE(number.failed());
}

TEST(WireJson, NestingStopsAt127Levels) {
  // Both texts have balanced brackets, so the 128th level is the only thing that can make the
  // second one fail.
  const std::string ok_text = nested(127);
  const std::string deep_text = nested(128);
  WireReader deep_enough(ok_text);
  EXPECT_TRUE(deep_enough.skip_value());
  EXPECT_TRUE(deep_enough.at_end());
  WireReader too_deep(deep_text);
  EXPECT_FALSE(too_deep.skip_value());
  EXPECT_TRUE(too_deep.failed());
}

TEST(WireJson, SkippingTakesOnlyWellFormedValues) {
  for (const std::string_view good : {"null", "[1,{\"a\":[true,false]},\"x\",-1.5e3]", "{}", "[]", " 0 "}) {
    SCOPED_TRACE(good);
    WireReader reader(good);
    EXPECT_TRUE(reader.skip_value() && reader.at_end());
  }
  // A bad text may be refused by skip_value itself or leave bytes behind that at_end then sees;
  // either outcome is right here.
  for (const std::string_view bad : {"nul", "[1,]", "{\"a\"}", "{\"a\":1,}", "[1 2]", "{1:2}", "-", "1.", ""}) {
    SCOPED_TRACE(bad);
    WireReader reader(bad);
    EXPECT_FALSE(reader.skip_value() && reader.at_end());
  }
}

TEST(WireJson, WriterEscapesOnlyQuoteBackslashAndControlBytes) {
  WireWriter writer;
  writer.string("tab\there \"q\" back\\slash \x01 \x1b / \x7f caf\xC3\xA9 \xFF");
  EXPECT_EQ(writer.text(), "\"tab\\there \\\"q\\\" back\\\\slash \\u0001 \\u001b / \x7f caf\xC3\xA9 \xFF\"");
  WireWriter controls;
  controls.string("\b\f\n\r");
  EXPECT_EQ(controls.text(), R"("\b\f\n\r")");
}

TEST(WireJson, WrittenStringsReadBackUnchanged) {
  std::string every_byte;
  // The counter is an int because a char cannot count up to 256. Byte 0 is included, so neither
  // side may treat the text as ending at a null byte.
  for (int c = 0; c < 256; ++c) every_byte += static_cast<char>(c);
  WireWriter writer;
  writer.string(every_byte);
  WireReader reader(writer.text());
  EXPECT_EQ(reader.read_string(), every_byte);
}

// Each escaped byte at every place around the blocks of sixteen and eight bytes looked at
// at once, in texts short enough to be put together on the stack and long enough not to be.
TEST(WireJson, WriterEscapesEachByteWhereverItStands) {
  struct Row {
    char byte;
    std::string_view written;
  };
  // The rows without an escape are the near misses: the space is 0x20, one above the last control
  // byte 0x1F, and 0x80 is the first byte that is negative as a signed char.
  const Row rows[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\x01', "\\u0001"}, {'\x1F', "\\u001f"},
                      {'\n', "\\n"},  {' ', " "},     {'\x7F', "\x7F"},    {'\x80', "\x80"}};
  // The text is one byte longer than the filler, so lengths 7, 15 and 23 give texts of exactly 8,
  // 16 and 24 bytes, and their neighbours fall just short of or just past a block.
  for (const std::size_t length : {0, 1, 6, 7, 8, 9, 14, 15, 16, 17, 23, 24, 40, 200}) {
    // Spaces, the byte above the control bytes, stand right after each escaped byte.
    std::string filler;
    for (std::size_t i = 0; i < length; ++i) filler += i % 3 == 0 ? ' ' : static_cast<char>('a' + i % 26);
    for (std::size_t cut = 0; cut <= filler.size(); ++cut) {
      for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(length) + " " + std::to_string(cut) + " " + std::to_string(int(row.byte)));
        const std::string text = filler.substr(0, cut) + row.byte + filler.substr(cut);
        WireWriter writer;
        // With one byte already written, string() has to append: the check below would catch it
        // overwriting the "x" or starting again from the front.
        writer.raw('x');
        writer.string(text);
        EXPECT_EQ(writer.text(), "x\"" + filler.substr(0, cut) + std::string(row.written) + filler.substr(cut) + "\"");
        // The reader starts after the "x", which is no part of the JSON string.
        WireReader reader(std::string_view(writer.text()).substr(1));
        EXPECT_EQ(reader.read_string(), text);
      }
    }
  }
}

TEST(WireJson, PlainIntegersAreTakenWholeOrNotAtAll) {
  struct Row {
    std::string_view text;
    std::optional<std::uint64_t> value;
    std::size_t rest;  // bytes left after a taken integer
  };
  // Twenty digits may or may not fit into 64 bits: 18446744073709551615 is taken and the next
  // number is refused. A count of digits alone could not decide this.
  const Row rows[] = {
      {"0", 0, 0},
      {"7,", 7, 1},
      {"123]", 123, 1},
      {"1234567890123456789", 1234567890123456789ULL, 0},  // nineteen digits
      {"12345678901234567890,", 12345678901234567890ULL, 1},
      {"18446744073709551615", UINT64_MAX, 0},
      {"18446744073709551616", std::nullopt, 0},
      {"000000000000000000000", std::nullopt, 0},
      {"01", std::nullopt, 0},
      {"1.5", std::nullopt, 0},
      {"12e3", std::nullopt, 0},
      {"4E1", std::nullopt, 0},
      {"-1", std::nullopt, 0},
      {" 1", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    WireReader reader(row.text);
    // No row holds 99, so finding it again after a refusal shows that the variable was not written
    // to.
    std::uint64_t value = 99;
    const bool taken = reader.take_plain_u64(value);
    EXPECT_EQ(taken ? std::optional(value) : std::nullopt, row.value);
    EXPECT_FALSE(reader.failed());
    if (!taken) {
      EXPECT_EQ(value, 99U);
      // Nothing was consumed: the general reader sees the same text.
      WireReader whole(row.text);
      // The refused reader must now act like a fresh one. Both accept " 1", which only the plain
      // form refuses, and both reject "01".
      EXPECT_EQ(reader.read_u64().has_value() && reader.at_end(), whole.read_u64().has_value() && whole.at_end());
    } else {
      // For "123]" the position is 4 - 1 = 3: the integer is consumed and the bracket left for the
      // caller.
      EXPECT_EQ(reader.mark().pos, row.text.size() - row.rest);
    }
  }
}

// Strings taken one after another through the slots: the text is always the string's
// own, and a string taken lately with the same slot shares its text.
TEST(WireJson, RepeatedStringsShareTheTextOfTheirSlot) {
  const std::string text =
      R"(["rule_1","rule_1","rule_2","rule_1","Add a name","rule_1","Add a name","rule_12","rule_21","rule_12",)"
      R"("","x"])";
  struct Row {
    std::size_t slot;
    std::string_view value;
    std::optional<std::size_t> shares;  // the row whose text it shares
  };
  // Row 3 shares with row 0 although "rule_2" came between them in slot 0, so a slot remembers
  // more than its last string. "rule_1" in slot 1 names no row to share with, as the text was
  // taken through slot 0. Rows without a partner have only their value checked; sharing is not
  // forbidden there.
  const Row rows[] = {
      {0, "rule_1", std::nullopt}, {0, "rule_1", 0},       {0, "rule_2", std::nullopt},  {0, "rule_1", 0},
      {1, "Add a name", std::nullopt}, {1, "rule_1", std::nullopt}, {1, "Add a name", 4},
      {0, "rule_12", std::nullopt}, {0, "rule_21", std::nullopt}, {0, "rule_12", 7},
      {2, "", std::nullopt},      {2, "x", std::nullopt},
  };
  WireReader reader(text);
  ASSERT_TRUE(reader.begin('['));
  bool first = true;
  // Each result is kept at the index of its row, so `shares` can be used directly as an index and
  // the earlier texts still exist when their addresses are compared.
  std::vector<SharedText> taken;
  for (const Row& row : rows) {
    SCOPED_TRACE(taken.size());
    ASSERT_TRUE(reader.next_element(first));
    SharedText out("something else");
    ASSERT_TRUE(reader.take_recent_string(out, row.slot));
    EXPECT_EQ(out.view(), row.value);
    // Equal contents would not prove sharing, so the addresses are compared.
    if (row.shares) EXPECT_EQ(out.data(), taken[*row.shares].data());
    taken.push_back(out);
  }
  EXPECT_FALSE(reader.next_element(first));
  EXPECT_TRUE(reader.at_end());
}

// Escapes, bad or not, and open strings are left, unconsumed, to the general reader.
TEST(WireJson, StringsWithEscapesAreLeftToTheGeneralReader) {
  struct Row {
    std::string_view text;
    std::optional<std::string> value;
  };
  const Row rows[] = {
      {R"("say \"x\"")", "say \"x\""}, {R"("bad \q")", std::nullopt}, {R"("open)", std::nullopt},
      {"\"raw \x01\"", std::nullopt},  {"12", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    WireReader reader(row.text);
    SharedText out("kept");
    // A refusal changes neither `out` nor the reader's position and does not count as a failure.
    // That is what lets read_string run on the same reader afterwards and give the real verdict: a
    // decoded text for the first row, an error for the others.
    EXPECT_FALSE(reader.take_recent_string(out, 0));
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.mark().pos, 0U);
    EXPECT_EQ(out.view(), "kept");
    EXPECT_EQ(reader.read_string(), row.value);
  }
}

}  // namespace
}  // namespace dulko::workers
