// The strict reader and the exact writer of worker messages.
#include "workers/wire_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dulko::workers {
namespace {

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
    const bool whole = value && reader.at_end();
    EXPECT_EQ(whole ? value : std::nullopt, row.value);
  }
}

TEST(WireJson, StringsDecodeEscapesAndRefuseRawControlBytes) {
  struct Row {
    std::string_view text;
    std::optional<std::string> value;
  };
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
  const std::string filler = "abcdefghij\xC3\xA9\xFFklmnopqrstuvwxyz0123456789";
  for (std::size_t cut = 0; cut <= filler.size(); ++cut) {
    const std::string head = filler.substr(0, cut);
    const std::string tail = filler.substr(cut);
    SCOPED_TRACE(cut);
    // The reader holds a view, so each text outlives its reader.
    const std::string plain_text = "\"" + head + tail + "\"";
    const std::string escaped_text = "\"" + head + "\\n\\u00e9" + tail + "\"";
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
  while (auto key = reader.next_key(first, done)) {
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
  WireReader number("12");
  EXPECT_FALSE(number.read_string_into(out));
  EXPECT_TRUE(number.failed());
}

TEST(WireJson, NestingStopsAt127Levels) {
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
  for (int c = 0; c < 256; ++c) every_byte += static_cast<char>(c);
  WireWriter writer;
  writer.string(every_byte);
  WireReader reader(writer.text());
  EXPECT_EQ(reader.read_string(), every_byte);
}

}  // namespace
}  // namespace dulko::workers
