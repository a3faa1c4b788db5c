// The line diff and its unified form: exact hunks, and patch(1) turning the old text
// into the new one for a table of edits.
#include "document/line_diff.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>

namespace dulko {
namespace {

TEST(LineDiff, EqualTextsGiveNoDiff) { EXPECT_EQ(unified_diff("a\nb\n", "a\nb\n", "f"), ""); }

TEST(LineDiff, OneChangedLineWithContext) {
  const std::string old_text = "1\n2\n3\n4\n5\n6\n7\n8\n";
  const std::string new_text = "1\n2\n3\n4\nX\n6\n7\n8\n";
  EXPECT_EQ(unified_diff(old_text, new_text, "a.vhd"),
            "--- a.vhd\n+++ a.vhd\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+X\n 6\n 7\n 8\n");
}

TEST(LineDiff, FarApartChangesMakeTwoHunks) {
  std::string old_text;
  for (int i = 1; i <= 20; ++i) old_text += std::to_string(i) + "\n";
  std::string new_text = old_text;
  new_text.replace(0, 2, "A\n");
  new_text += "21\n";
  EXPECT_EQ(unified_diff(old_text, new_text, "f"),
            "--- f\n+++ f\n@@ -1,4 +1,4 @@\n-1\n+A\n 2\n 3\n 4\n@@ -18,3 +18,4 @@\n 18\n 19\n 20\n+21\n");
}

TEST(LineDiff, MissingFinalLineFeedIsMarked) {
  // Lines are compared with their ends, so "b" and "b\n" differ; the marker follows only the side
  // that lacks the line feed.
  EXPECT_EQ(unified_diff("a\nb", "a\nb\n", "f"),
            "--- f\n+++ f\n@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n");
}

// An empty side is written as start 0 and count 0, while a count of one is left out, as in "+1".
TEST(LineDiff, InsertionIntoEmptyText) { EXPECT_EQ(unified_diff("", "x\n", "f"), "--- f\n+++ f\n@@ -0,0 +1 @@\n+x\n"); }

TEST(LineDiff, RunsCoverBothTexts) {
  const auto a = split_lines_keep_ends("a\nb\nc\nd\n");
  const auto b = split_lines_keep_ends("a\nc\nx\nd\n");
  const auto runs = diff_lines(a, b);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.front().old_start, 0u);
  EXPECT_EQ(runs.back().old_end, a.size());
  EXPECT_EQ(runs.back().new_end, b.size());
  // Each run must start where the one before ended, in both texts, so no line is skipped or
  // covered twice.
  for (std::size_t i = 1; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].old_start, runs[i - 1].old_end);
    EXPECT_EQ(runs[i].new_start, runs[i - 1].new_end);
  }
}

// A file that can't be opened reads as an empty string.
std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LineDiff, PatchAppliesTheDiff) {
  if (std::system("command -v patch >/dev/null 2>&1") != 0) GTEST_SKIP() << "patch is not installed";
  struct Case {
    const char* old_text;
    const char* new_text;
  };
  // The third case leaves six equal lines between its edits, exactly two contexts of three.
  const Case cases[] = {
      {"a\nb\nc\n", "a\nc\n"},
      {"a\nb\nc\n", "x\na\nb\nc\ny\n"},
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", "1\n2\nX\n4\n5\n6\n7\n8\n9\nY\n11\n12\n"},
      {"a\nb", "a\nc"},
      {"only\n", ""},
      {"p\nq\nr\ns\n", "s\nr\nq\np\n"},
  };
  // A folder of its own: test runs of other build trees may patch at the same time.
  std::string pattern = (std::filesystem::temp_directory_path() / "dulko_line_diff_XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in `pattern`, so `dir` can only be taken
  // from it afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old_text);
    // The temporary stream closes at the end of the statement, so the text is on disk before patch
    // runs.
    std::ofstream(dir / "f.txt", std::ios::binary) << c.old_text;
    std::ofstream(dir / "f.diff", std::ios::binary) << unified_diff(c.old_text, c.new_text, "f.txt");
    const std::string command = "cd '" + dir.string() + "' && patch -s -p0 < f.diff";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_all(dir / "f.txt"), c.new_text);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dulko
