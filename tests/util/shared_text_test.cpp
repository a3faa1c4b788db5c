// Shared finding texts: equal short texts made one after another share one copy, and
// every handle reads its own text whatever happens to the others.
#include "util/shared_text.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace dulko {
namespace {

TEST(SharedText, EqualShortTextsShareOneCopy) {
  const std::string worded = std::string("Change \"ID\"") + " to \"id\"";
  const SharedText a(worded);
  const SharedText b(std::string_view("Change \"ID\" to \"id\""));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.data(), b.data());
  const SharedText other("Change \"ID\" to \"Id\"");
  EXPECT_NE(other.data(), a.data());
  EXPECT_FALSE(other == a);
  EXPECT_EQ(a, "Change \"ID\" to \"id\"");
}

// Texts of every length, made again, share; texts apart in one byte anywhere, the last
// few among them, keep their own bytes.
TEST(SharedText, EveryLengthSharesAndEveryByteCounts) {
  for (std::size_t length = 1; length <= 40; ++length) {
    SCOPED_TRACE(length);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    const SharedText first(text);
    EXPECT_EQ(SharedText(text).data(), first.data());
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed = text;
      changed[at] = '#';
      const SharedText other(changed);
      EXPECT_EQ(other.view(), changed);
      EXPECT_EQ(first.view(), text);
    }
  }
}

TEST(SharedText, TextsOutliveTheirPlaceAmongTheRecentOnes) {
  // Far more distinct texts than places: every handle still reads its own text.
  std::vector<SharedText> made;
  std::vector<std::string> expected;
  for (int i = 0; i < 20000; ++i) {
    expected.push_back("Indent level " + std::to_string(i));
    made.emplace_back(expected.back());
  }
  for (std::size_t i = 0; i < made.size(); ++i) ASSERT_EQ(made[i].view(), expected[i]);
}

TEST(SharedText, LongTextsAreKeptWhole) {
  const std::string long_text(100000, 'x');
  const SharedText a(long_text);
  const SharedText b(long_text);
  EXPECT_EQ(a.size(), long_text.size());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.view(), long_text);
}

TEST(SharedText, CopiesMovesAndAssignmentsKeepTheText) {
  SharedText a("severity");
  SharedText copy = a;
  SharedText moved = std::move(a);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(copy, "severity");
  EXPECT_EQ(moved, "severity");
  copy = std::string_view("warning");
  EXPECT_EQ(copy, "warning");
  EXPECT_EQ(moved, "severity");
  moved = copy;
  copy = SharedText();
  EXPECT_EQ(moved, "warning");
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(copy.view(), "");
  std::ostringstream out;
  out << moved << '|' << SharedText();
  EXPECT_EQ(out.str(), "warning|");
  EXPECT_EQ("rule " + SharedText("format") + "!", std::string("rule format!"));
  EXPECT_TRUE(SharedText("lint_701").starts_with("lint_"));
}

TEST(SharedText, HandlesCrossThreads) {
  // Texts made on one thread are read and dropped on others.
  std::vector<SharedText> made;
  for (int i = 0; i < 1000; ++i) made.emplace_back("Remove trailing whitespace " + std::to_string(i % 7));
  std::vector<std::thread> threads;
  std::vector<int> right(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&made, &right, t] {
      std::vector<SharedText> mine(made.begin(), made.end());
      for (std::size_t i = 0; i < mine.size(); ++i) {
        const SharedText again("Remove trailing whitespace " + std::to_string(i % 7));
        if (again == mine[i]) ++right[t];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(right[t], 1000);
}

TEST(SharedText, ForgettingLetsGoOfEveryRecentTextAndSharingStartsAgain) {
  // Rounds of more distinct texts than places, so that places are replaced between
  // forgets: after each forget no text made before is shared with a new one.
  for (int round = 0; round < 3; ++round) {
    std::vector<SharedText> before;
    for (int i = 0; i < 6000; ++i) before.emplace_back("Change \"x" + std::to_string(i) + "\" to \"y\"");
    forget_recent_texts();
    for (int i = 0; i < 6000; i += 97) {
      const SharedText again("Change \"x" + std::to_string(i) + "\" to \"y\"");
      ASSERT_EQ(again, before[i]);
      ASSERT_NE(again.data(), before[i].data()) << "round " << round << ", text " << i;
      const SharedText twice("Change \"x" + std::to_string(i) + "\" to \"y\"");
      ASSERT_EQ(twice.data(), again.data());
    }
    forget_recent_texts();
  }
  forget_recent_texts();
  const SharedText fresh("Remove trailing whitespace");
  EXPECT_EQ(SharedText("Remove trailing whitespace").data(), fresh.data());
}

}  // namespace
}  // namespace dulko
