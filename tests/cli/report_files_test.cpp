// Writing the report files: the fixed order, one line feed after each text, a failed
// target that leaves the others written, and replacement through a temporary file.
#include "cli/report_files.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <thread>

#include "cli/report_json.hpp"
#include "cli/report_quality.hpp"
#include "cli/report_sonarqube.hpp"
#include "service/text_file.hpp"
#include "report_test_support.hpp"

namespace dulko {
namespace {

using namespace report_test;

// Covers three ways of writing: write_report_files for a set of targets, write_destination_file
// for one path that may be a link, device or pipe, and replace_file for a plain replacement. Each
// test has a scratch directory of its own, and three of them end by counting its entries, which
// would show a temporary file left behind. The JSON expectations come from the same renderers plus
// one line feed, so these tests check the writing and leave the contents to the renderers' own
// tests.
TEST(ReportFiles, WritesEveryRequestedReportWithFinalLineFeed) {
  const auto dir = scratch_dir("files_all");
  const auto results = sample_results();
  Args args;
  args.json = dir / "r.json";
  args.sarif = dir / "r.sarif";
  args.junit = dir / "r.xml";
  args.quality_report = dir / "q.json";
  args.sonarqube = dir / "s.json";
  std::ostringstream err;
  EXPECT_TRUE(write_report_files(args, results, err));
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(read_file(dir / "r.json"), render_json_report(results) + "\n");
  EXPECT_EQ(read_file(dir / "q.json"), render_quality_report(results) + "\n");
  EXPECT_EQ(read_file(dir / "s.json"), render_sonar_report(results) + "\n");
  // The JUnit text already ends in a line feed, so the one added on writing makes two.
  EXPECT_TRUE(read_file(dir / "r.xml").ends_with("</testsuite>\n\n"));
  EXPECT_TRUE(read_file(dir / "r.sarif").ends_with("}\n"));
  // Nothing but the five reports is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 5);
}

TEST(ReportFiles, FailedTargetIsReportedAndTheRestWritten) {
  const auto dir = scratch_dir("files_fail");
  std::filesystem::create_directory(dir / "taken");
  Args args;
  args.json = dir / "missing_dir" / "r.json";
  // A file cannot be renamed over a directory, so this target fails at the replacement, while the
  // one above fails because its parent directory does not exist.
  args.sarif = dir / "taken";
  args.sonarqube = dir / "s.json";
  std::ostringstream err;
  EXPECT_FALSE(write_report_files(args, {}, err));
  const std::string text = err.str();
  const auto first = text.find("ERROR: " + (dir / "missing_dir" / "r.json").string() + ": ");
  const auto second = text.find("ERROR: " + (dir / "taken").string() + ": ");
  // Position 0 means the JSON error opens the output; the SARIF error must follow it, in the order
  // the targets are written.
  EXPECT_EQ(first, 0U) << text;
  EXPECT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second);
  EXPECT_EQ(read_file(dir / "s.json"), "{\n  \"issues\": []\n}\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "taken"));
  // The temporary file of the failed replacement is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
}

TEST(ReportFiles, ReplacementOverwritesWhole) {
  const auto dir = scratch_dir("files_replace");
  // The old text is longer than the new one, so a write that did not truncate would leave its tail
  // behind.
  write_file(dir / "t.txt", "a much longer old text\n");
  EXPECT_EQ(replace_file(dir / "t.txt", "new\n"), std::nullopt);
  EXPECT_EQ(read_file(dir / "t.txt"), "new\n");
  EXPECT_EQ(replace_file(dir / "t.txt", ""), std::nullopt);
  EXPECT_EQ(read_file(dir / "t.txt"), "");
}

TEST(ReportFiles, DestinationLinksAreFollowedAndSpecialFilesWrittenInPlace) {
  const auto dir = scratch_dir("files_special");
  std::filesystem::create_directory(dir / "kept");
  write_file(dir / "kept" / "r.json", "old\n");
  std::filesystem::create_symlink(dir / "kept" / "r.json", dir / "link.json");
  // The link's target is relative and does not exist yet. It resolves against the link's own
  // directory, so the write has to create kept/new.json and leave the link in place.
  std::filesystem::create_symlink("kept/new.json", dir / "dangling.json");
  EXPECT_EQ(write_destination_file(dir / "link.json", "one\n"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.json"));
  EXPECT_EQ(read_file(dir / "kept" / "r.json"), "one\n");
  EXPECT_EQ(write_destination_file(dir / "dangling.json", "two\n"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.json"));
  EXPECT_EQ(read_file(dir / "kept" / "new.json"), "two\n");
  // A device stays a device (a rename would put a regular file in its place).
  EXPECT_EQ(write_destination_file("/dev/null", "three\n"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  // A pipe is written, not replaced: a reader on the other end gets the text.
  const auto pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for writing blocks until a reader opens it, so the reader must run in a thread
  // of its own before the write starts. The join comes before received is read, since the thread
  // writes to it.
  std::thread reader([&] { received = read_file(pipe); });
  EXPECT_EQ(write_destination_file(pipe, "four\n"), std::nullopt);
  reader.join();
  EXPECT_EQ(received, "four\n");
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  // The four entries are kept, link.json, dangling.json and pipe; the iterator does not descend
  // into kept.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 4);
}

}  // namespace
}  // namespace dulko
