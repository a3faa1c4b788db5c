// Replacing a fixed file: nothing written for equal text, backups of the old text,
// permissions kept, links followed, failures leave the file and no temporary behind.
#include "kdr_cli/fixed_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;
using testing::read_whole;
using testing::TempDir;

// Counts the direct entries only, not those of subdirectories; a default-constructed iterator is
// the end. The tests use it to notice a temporary file left behind.
std::size_t entries_in(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(FixedFile, EqualTextWritesNothingAndMakesNoBackup) {
  TempDir dir;
  const auto file = dir.write("a.vhd", "same\n");
  const auto before = fs::last_write_time(file);
  // A backup is asked for, yet none may appear, because nothing is replaced. An empty result means
  // success.
  EXPECT_EQ(write_fixed_file(file, "same\n", true), std::nullopt);
  EXPECT_EQ(fs::last_write_time(file), before);
  EXPECT_FALSE(fs::exists(dir.path() / "a.vhd.bak"));
}

TEST(FixedFile, ReplacesTextKeepsBackupAndPermissions) {
  TempDir dir;
  const auto file = dir.write("a.vhd", "old\n");
  // Group read without read for others, so that permissions taken from usual defaults instead of
  // the old file would be noticed.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(write_fixed_file(file, "new\n", true), std::nullopt);
  EXPECT_EQ(read_whole(file), "new\n");
  EXPECT_EQ(read_whole(dir.path() / "a.vhd.bak"), "old\n");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The file and its backup; a third entry would be a leftover temporary.
  EXPECT_EQ(entries_in(dir.path()), 2u);
}

TEST(FixedFile, LinkTargetIsReplacedAndLinkStays) {
  TempDir dir;
  const auto target = dir.write("real/a.vhd", "old\n");
  const auto link = dir.path() / "link.vhd";
  fs::create_symlink(target, link);
  EXPECT_EQ(write_fixed_file(link, "new\n", true), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_whole(target), "new\n");
  // The backup is named after the link and stands beside it, which is why the target's directory
  // still has a single entry.
  EXPECT_TRUE(fs::exists(dir.path() / "link.vhd.bak"));
  EXPECT_EQ(entries_in(dir.path() / "real"), 1u);
}

TEST(FixedFile, MissingFileFailsWithItsPath) {
  TempDir dir;
  const auto file = dir.path() / "gone.vhd";
  const auto error = write_fixed_file(file, "x", false);
  // Stops before the error is dereferenced below if the call reported none.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->rfind(file.string() + ": ", 0), 0u) << *error;
  EXPECT_FALSE(fs::exists(file));
}

TEST(FixedFile, UnwritableDirectoryLeavesFileAndNoTemporary) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  TempDir dir;
  const auto file = dir.write("sub/a.vhd", "old\n");
  // Read and execute still allow listing the directory and opening its files, but no entry can be
  // created or renamed in it.
  fs::permissions(dir.path() / "sub", fs::perms::owner_read | fs::perms::owner_exec);
  const auto error = write_fixed_file(file, "new\n", false);
  // Restored before the first assertion, since a failing `ASSERT_TRUE` returns at once and would
  // leave a directory whose entries cannot be removed.
  fs::permissions(dir.path() / "sub", fs::perms::owner_all);
  ASSERT_TRUE(error);
  EXPECT_EQ(read_whole(file), "old\n");
  EXPECT_EQ(entries_in(dir.path() / "sub"), 1u);
}

}  // namespace
}  // namespace dulko
