// The regular-expression wrapper: Unicode behaviour, compile errors as text, spans and
// sharing across threads.

#include "util/regex.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace dulko {
namespace {

TEST(RegexTest, CompileErrorsAreText) {
  std::string error;
  EXPECT_FALSE(Regex::compile("(", &error).has_value());
  // The offset is where the pattern ran out: "(" is one byte long, so the missing parenthesis is
  // noticed at 1.
  EXPECT_EQ(error, "missing closing parenthesis at offset 1");
  EXPECT_FALSE(Regex::compile("a{2,1}", &error).has_value());
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Regex::compile("[z-a]").has_value());
}

TEST(RegexTest, UnicodePropertiesAreOn) {
  auto word = Regex::compile("^\\w+$");
  ASSERT_TRUE(word);
  EXPECT_TRUE(word->is_match("caf\xC3\xA9"));
  auto letter = Regex::compile("\\p{Lu}");
  ASSERT_TRUE(letter);
  EXPECT_TRUE(letter->is_match("\xC3\x89"));  // É
  auto dot = Regex::compile("^.$");
  // The anchors leave room for exactly one dot, so this matches only if the three bytes count as
  // one character.
  EXPECT_TRUE(dot->is_match("\xE2\x82\xAC"));  // one character, three bytes
}

TEST(RegexTest, InvalidUtf8SubjectsDoNotFail) {
  auto r = Regex::compile("abc");
  ASSERT_TRUE(r);
  // The literal is split because a, b and c are hex digits and would otherwise be read as part of
  // the \xFE escape.
  EXPECT_TRUE(r->is_match("\xFF\xFE" "abc"));
  EXPECT_FALSE(r->is_match("\xFF\xFE"));
}

TEST(RegexTest, FindGivesGroupSpans) {
  auto r = Regex::compile("(a)|(b)");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->capture_count(), 2u);
  auto m = r->find("xxb");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->whole(), (RegexSpan{2, 3}));
  // A group that took no part in the match keeps its place without a span, so later groups keep
  // their numbers.
  EXPECT_FALSE(m->groups[1].has_value());
  EXPECT_EQ(*m->groups[2], (RegexSpan{2, 3}));
  // A start at the subject's end (3) or past it (9) gives no match here.
  EXPECT_FALSE(r->find("xxb", 3).has_value());
  EXPECT_FALSE(r->find("xxb", 9).has_value());
}

TEST(RegexTest, FindAllStepsOverEmptyMatchesByCharacter) {
  auto r = Regex::compile("x*");
  ASSERT_TRUE(r);
  auto all = r->find_all("\xC3\xA9x");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].whole(), (RegexSpan{0, 0}));
  // After the empty match at 0 the search moves past both bytes of the first character, to 2;
  // offset 1 would split it.
  EXPECT_EQ(all[1].whole(), (RegexSpan{2, 3}));
  EXPECT_EQ(all[2].whole(), (RegexSpan{3, 3}));
}

TEST(RegexTest, FullMatchAnchorsBothEnds) {
  auto r = Regex::compile("ab|abc");
  ASSERT_TRUE(r);
  // The first alternative matches just "ab", so a full match has to go on to the second one.
  EXPECT_TRUE(r->full_match("abc"));
  EXPECT_FALSE(r->full_match("abcd"));
  EXPECT_TRUE(r->is_match("xabcd"));
}

TEST(RegexTest, SharedAcrossThreads) {
  auto r = Regex::compile("^\\s*--\\s+synthesis\\s+translate_off\\s*$");
  ASSERT_TRUE(r);
  auto wide = Regex::compile("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)(o)(p)(q)(r)");
  ASSERT_TRUE(wide);
  std::atomic<int> hits{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, copy = *r] {
      for (int i = 0; i < 1000; ++i) {
        if (copy.is_match("  -- synthesis translate_off")) ++hits;
        if (!copy.is_match("-- synthesis translate_on")) ++hits;
        auto m = wide->find("abcdefghijklmnopqr");
        // Eighteen groups plus the whole match make 19 entries; the last group holds "r", at bytes
        // 17 to 18.
        if (m && m->groups.size() == 19 && *m->groups[18] == (RegexSpan{17, 18})) ++hits;
      }
    });
  }
  for (auto& th : threads) th.join();
  // 4 threads times 1000 rounds times 3 checks; a single wrong result lowers the sum.
  EXPECT_EQ(hits.load(), 12000);
}

}  // namespace
}  // namespace dulko
