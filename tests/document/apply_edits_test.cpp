// Edits applied in one pass against the original text.
#include "document/apply_edits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dulko {
namespace {

TEST(ApplyEditsTest, Cases) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<TextEdit> edits;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"no edits copy the text", "abc", {}, "abc"},
      {"same bytes copy the text", "abc", {{"b", 1, 2}}, "abc"},
      {"insert at start", "abc", {{"x", 0, 0}}, "xabc"},
      {"insert at end", "abc", {{"x", 3, 3}}, "abcx"},
      {"delete all", "abc", {{"", 0, 3}}, ""},
      {"adjacent edits", "abcd", {{"X", 0, 2}, {"Y", 2, 4}}, "XY"},
      {"two insertions at one offset keep list order", "ab", {{"1", 1, 1}, {"2", 1, 1}}, "a12b"},
      {"invalid utf-8 copied unchanged", "ab", {{"\xff\xfe", 1, 1}}, "a\xff\xfe" "b"},
      {"edits see the original offsets", "0123456789", {{"", 1, 3}, {"__", 5, 6}}, "034__6789"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(apply_edits(row.text, row.edits), row.expected);
  }
}

// A fixed text is held through the next parse: one that grows or shrinks is made in room of
// its own size, not in room doubled past the input's.
TEST(ApplyEditsTest, TheFixedTextTakesTheRoomOfItsSize) {
  const std::string text(4000, 'a');
  std::vector<TextEdit> grow;
  for (std::uint64_t at = 0; at < text.size(); at += 100) grow.push_back({std::string(60, 'b'), at, at + 1});
  const std::string grown = apply_edits(text, grow);
  EXPECT_EQ(grown.size(), text.size() + 40 * 59);
  EXPECT_LT(grown.capacity(), grown.size() + grown.size() / 8);
  const std::vector<TextEdit> shrink = {{"", 0, 3000}};
  const std::string shrunk = apply_edits(text, shrink);
  EXPECT_EQ(shrunk, std::string(1000, 'a'));
  EXPECT_LT(shrunk.capacity(), 2 * shrunk.size());
}

TEST(ApplyEditsDeathTest, UnsortedEditsStop) {
  const std::vector<TextEdit> edits = {{"", 2, 3}, {"", 0, 1}};
  EXPECT_DEATH(apply_edits("abcd", edits), "invariant");
  const std::vector<TextEdit> past = {{"", 2, 9}};
  EXPECT_DEATH(apply_edits("abcd", past), "invariant");
}

}  // namespace
}  // namespace dulko
