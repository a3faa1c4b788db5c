// Replacing a fixed file: nothing written for equal text, backups of the old text,
// permissions kept, links followed, failures leave the file and no temporary behind.
#include "run/fixed_file.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <span>

#include "../cli/cli_runner.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;
using testing::read_whole;
using testing::TempDir;

std::size_t entries_in(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(FixedFile, EqualTextWritesNothingAndMakesNoBackup) {
  TempDir dir;
  const auto file = dir.write("a.vhd", "same\n");
  const auto before = fs::last_write_time(file);
  EXPECT_EQ(write_fixed_file(file, "same\n", true), std::nullopt);
  EXPECT_EQ(fs::last_write_time(file), before);
  EXPECT_FALSE(fs::exists(dir.path() / "a.vhd.bak"));
}

TEST(FixedFile, ReplacesTextKeepsBackupAndPermissions) {
  TempDir dir;
  const auto file = dir.write("a.vhd", "old\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(write_fixed_file(file, "new\n", true), std::nullopt);
  EXPECT_EQ(read_whole(file), "new\n");
  EXPECT_EQ(read_whole(dir.path() / "a.vhd.bak"), "old\n");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries_in(dir.path()), 2u);
}

// The backup is written whole through a temporary file renamed into place: an old backup
// is replaced, never cut and rewritten, and a link in its place is replaced, not followed.
TEST(FixedFile, BackupReplacesWhatHasItsNameWhole) {
  TempDir dir;
  const auto file = dir.write("a.vhd", "old\n");
  const auto victim = dir.write("victim.txt", "keep me\n");
  fs::create_symlink(victim, dir.path() / "a.vhd.bak");
  EXPECT_EQ(write_fixed_file(file, "new\n", true), std::nullopt);
  EXPECT_EQ(read_whole(victim), "keep me\n");
  EXPECT_FALSE(fs::is_symlink(dir.path() / "a.vhd.bak"));
  EXPECT_EQ(read_whole(dir.path() / "a.vhd.bak"), "old\n");
  // An old backup that another name shares keeps its text under that name.
  fs::remove(dir.path() / "a.vhd.bak");
  const auto older = dir.write("a.vhd.bak", "older\n");
  fs::create_hard_link(older, dir.path() / "older.txt");
  EXPECT_EQ(write_fixed_file(file, "newer\n", true), std::nullopt);
  EXPECT_EQ(read_whole(dir.path() / "a.vhd.bak"), "new\n");
  EXPECT_EQ(read_whole(dir.path() / "older.txt"), "older\n");
  EXPECT_EQ(entries_in(dir.path()), 4u);
}

TEST(FixedFile, LinkTargetIsReplacedAndLinkStays) {
  TempDir dir;
  const auto target = dir.write("real/a.vhd", "old\n");
  const auto link = dir.path() / "link.vhd";
  fs::create_symlink(target, link);
  EXPECT_EQ(write_fixed_file(link, "new\n", true), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_whole(target), "new\n");
  EXPECT_TRUE(fs::exists(dir.path() / "link.vhd.bak"));
  EXPECT_EQ(entries_in(dir.path() / "real"), 1u);
}

TEST(FixedFile, MissingFileFailsWithItsPath) {
  TempDir dir;
  const auto file = dir.path() / "gone.vhd";
  const auto error = write_fixed_file(file, "x", false);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->rfind(file.string() + ": ", 0), 0u) << *error;
  EXPECT_FALSE(fs::exists(file));
}

TEST(FixedFile, UnwritableDirectoryLeavesFileAndNoTemporary) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  TempDir dir;
  const auto file = dir.write("sub/a.vhd", "old\n");
  fs::permissions(dir.path() / "sub", fs::perms::owner_read | fs::perms::owner_exec);
  const auto error = write_fixed_file(file, "new\n", false);
  fs::permissions(dir.path() / "sub", fs::perms::owner_all);
  ASSERT_TRUE(error);
  EXPECT_EQ(read_whole(file), "old\n");
  EXPECT_EQ(entries_in(dir.path() / "sub"), 1u);
}

TEST(FixedFile, SpecialFilesAndHugeFilesAreRefusedUnread) {
  TempDir dir;
  std::string text = "kept";
  // A character device, also behind a link: reading it would never end.
  const auto error = read_file_bytes("/dev/zero", text);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("not a regular file"), std::string::npos) << *error;
  EXPECT_EQ(text, "");
  fs::create_symlink("/dev/zero", dir.path() / "zero.vhd");
  EXPECT_TRUE(read_file_bytes(dir.path() / "zero.vhd", text));
  // A named pipe without a writer: opening it for reading would block.
  const auto pipe = dir.path() / "pipe.vhd";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto pipe_error = read_file_bytes(pipe, text);
  ASSERT_TRUE(pipe_error);
  EXPECT_NE(pipe_error->find("not a regular file"), std::string::npos) << *pipe_error;
  EXPECT_EQ(read_file_bytes(dir.path(), text), std::string("Is a directory"));

  struct stat info {};
  info.st_mode = S_IFREG | 0644;
  info.st_size = static_cast<off_t>(kLargestInputBytes);
  EXPECT_EQ(input_file_refusal(info), std::nullopt);
  info.st_size = static_cast<off_t>(kLargestInputBytes + 1);
  ASSERT_TRUE(input_file_refusal(info));
  EXPECT_NE(input_file_refusal(info)->find("larger than 2 GB"), std::string::npos);
}

TEST(FixedFile, ReadOnlyFileIsLeftAloneForAnOrdinaryUser) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write read-only files";
  TempDir dir;
  const auto file = dir.write("a.vhd", "old\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto error = write_fixed_file(file, "new\n", false);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("read-only"), std::string::npos) << *error;
  EXPECT_EQ(read_whole(file), "old\n");
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// A read file's text is held for the whole run: it takes the file's bytes, and its buffer
// is about their size rather than the doubled size that appending would leave.
TEST(FixedFile, ReadTextIsSizedFromTheFile) {
  testing::TempDir dir;
  std::string content;
  for (int i = 0; content.size() < 300000; ++i) content += "signal s" + std::to_string(i) + " : bit;\n";
  dir.write("a.vhd", content);
  std::string text = "old";
  ASSERT_EQ(read_file_bytes(dir.path() / "a.vhd", text), std::nullopt);
  EXPECT_EQ(text, content);
  EXPECT_LT(text.capacity(), content.size() + content.size() / 8);
}

}  // namespace
}  // namespace dulko
