// The operating-system module: children with pipes and their ends, directory listings,
// writes and reads that retry, and the write permission of a user's class.
#include "util/os.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace dulko::os {
namespace {

namespace fs = std::filesystem;

TEST(Os, WritePermissionFollowsTheModeBitsOfTheUsersClass) {
  struct stat info {};
  info.st_mode = S_IFREG | 0444;
  info.st_uid = 1000;
  info.st_gid = 100;
  const gid_t none[] = {0};
  const gid_t staff[] = {100};
  struct Case {
    mode_t mode;
    uid_t uid;
    gid_t gid;
    std::span<const gid_t> groups;
    bool writable;
  };
  const Case cases[] = {
      {0444, 1000, 100, {}, false},        // owner of a read-only file
      {0644, 1000, 100, {}, true},         // owner with write permission
      {0464, 1000, 100, {}, false},        // the owner's bits decide, not the group's
      {0464, 2000, 100, {}, true},         // the group's bits for a member
      {0464, 2000, 50, staff, true},       // member through a supplementary group
      {0446, 2000, 50, none, true},        // others
      {0664, 2000, 50, none, false},       // others without write permission
      {0444, 0, 0, {}, true},              // the superuser writes any file
  };
  for (const Case& c : cases) {
    info.st_mode = S_IFREG | c.mode;
    EXPECT_EQ(may_write_file(info, c.uid, c.gid, c.groups), c.writable)
        << std::oct << c.mode << std::dec << " uid " << c.uid << " gid " << c.gid;
  }
}

TEST(Os, AChildsStreamsAreReadTogetherToTheirEnds) {
  // More than a pipe holds on each stream, so a child that fills one while nobody reads
  // it would never end.
  const std::vector<std::string> arguments = {
      "sh", "-c", "head -c 300000 /dev/zero | tr '\\0' o; head -c 200000 /dev/zero | tr '\\0' e >&2; read x; exit 3"};
  const ChildOutput output = run_child_to_end(arguments);
  EXPECT_EQ(output.start_error, std::nullopt);
  EXPECT_EQ(output.out, std::string(300000, 'o'));
  EXPECT_EQ(output.err, std::string(200000, 'e'));
  // Standard input is empty, so the read ends at once; the exit code comes back.
  EXPECT_EQ(output.exit_code, 3);
}

TEST(Os, AChildThatCannotStartOrEndsByASignalSaysSo) {
  const std::vector<std::string> missing = {"/no/such/program"};
  EXPECT_EQ(run_child_to_end(missing).start_error, std::optional<std::string>("No such file or directory"));
  const std::vector<std::string> killed = {"sh", "-c", "kill -9 $$"};
  const ChildOutput output = run_child_to_end(killed);
  EXPECT_EQ(output.start_error, std::nullopt);
  EXPECT_EQ(output.exit_code, -1);
}

// A child started with pipes reads what this process writes and answers on the other end;
// a child killed while it waits is reaped.
TEST(Os, AChildWithPipesAnswersAndIsReaped) {
  char program[] = "/bin/cat";
  char* arguments[] = {program, nullptr};
  ChildStart start;
  start.program = program;
  start.arguments = arguments;
  start.in = ChildStream::Pipe;
  start.out = ChildStream::Pipe;
  start.pipe_bytes = 1 << 20;
  int error = 0;
  std::optional<Child> child = start_child(start, error);
  ASSERT_TRUE(child) << error;
  EXPECT_EQ(child->err, -1);
  EXPECT_NE(::fcntl(child->in, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(write_all(child->in, "through the child\n"), 0);
  close_descriptor(child->in);
  EXPECT_EQ(child->in, -1);
  EXPECT_EQ(read_to_end(child->out), std::optional<std::string>("through the child\n"));
  close_descriptor(child->out);
  const std::optional<int> status = wait_for_child(child->pid, false);
  ASSERT_TRUE(status);
  EXPECT_EQ(exit_code_of(*status), 0);

  start.in = ChildStream::Pipe;
  start.out = ChildStream::Null;
  child = start_child(start, error);
  ASSERT_TRUE(child) << error;
  bool failed = false;
  EXPECT_EQ(child_status_now(child->pid, failed), std::nullopt);
  EXPECT_FALSE(failed);
  const std::optional<int> killed = wait_for_child(child->pid, true);
  ASSERT_TRUE(killed);
  EXPECT_TRUE(WIFSIGNALED(*killed));
  EXPECT_EQ(exit_code_of(*killed), -1);
  close_descriptor(child->in);

  start.program = "/no/such/program";
  EXPECT_FALSE(start_child(start, error));
  EXPECT_EQ(error, ENOENT);
}

TEST(Os, ListingsGiveEachEntryWithItsKind) {
  std::string pattern = (fs::temp_directory_path() / "dulko_os_XXXXXX").string();
  const fs::path root = ::mkdtemp(pattern.data());
  fs::create_directory(root / "sub");
  std::ofstream(root / "file.vhd") << "x";
  fs::create_symlink("sub", root / "link");
  std::map<std::string, EntryKind> seen;
  EXPECT_TRUE(list_directory(root, [&](const char* name, EntryKind kind) { seen[name] = kind; }));
  const std::map<std::string, EntryKind> expected = {{".", EntryKind::Directory}, {"..", EntryKind::Directory},
                                                     {"file.vhd", EntryKind::Other}, {"link", EntryKind::Link},
                                                     {"sub", EntryKind::Directory}};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(list_directory(root / "missing", [&](const char*, EntryKind) { ADD_FAILURE(); }));
  fs::remove_all(root);
}

// The cache's own folders: made 0700 when missing, made the user's alone when others may
// write to them, and never reached through a link.
TEST(Os, OwnFoldersAreMadeTightenedAndNeverALink) {
  std::string pattern = (fs::temp_directory_path() / "dulko_os_XXXXXX").string();
  const fs::path root = ::mkdtemp(pattern.data());
  fs::create_directory(root / "loose");
  ::chmod((root / "loose").c_str(), 0777);
  fs::create_symlink("loose", root / "link");
  int error = 0;
  const int parent = open_folder(root, error);
  ASSERT_GE(parent, 0) << error;
  std::string refusal;
  for (const char* name : {"made", "loose"}) {
    int fd = open_own_folder_at(parent, name, refusal);
    EXPECT_GE(fd, 0) << name << ": " << refusal;
    close_descriptor(fd);
    struct stat info {};
    ASSERT_EQ(::stat((root / name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u) << name;
  }
  EXPECT_EQ(open_own_folder_at(parent, "link", refusal), -1);
  EXPECT_EQ(refusal, "a symbolic link; not followed");
  EXPECT_EQ(entry_kind_at(parent, "link"), std::optional<EntryKind>(EntryKind::Link));
  EXPECT_EQ(entry_kind_at(parent, "made"), std::optional<EntryKind>(EntryKind::Directory));
  EXPECT_EQ(entry_kind_at(parent, "missing"), std::nullopt);
  ::close(parent);
  EXPECT_EQ(open_folder(root / "missing", error), -1);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(make_folder(root / "made", 0700), EEXIST);
  fs::remove_all(root);
}

TEST(Os, WritesGiveTheErrnoOfTheirFailure) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  EXPECT_EQ(write_all(full, "x"), ENOSPC);
  ::close(full);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  {
    const SigpipeHeld held;
    EXPECT_EQ(write_all(ends[1], "to nobody"), EPIPE);
  }
  ::close(ends[1]);
  EXPECT_EQ(read_some(-1, nullptr, 0), -1);
}

// Only the ends that are ready are marked: a pipe with bytes or whose writer closed, and a
// pipe with room to write; an empty pipe times out.
TEST(Os, WaitingMarksTheDescriptorsThatAreReady) {
  int empty[2];
  int full[2];
  ASSERT_TRUE(make_pipe(empty));
  ASSERT_TRUE(make_pipe(full));
  ASSERT_EQ(write_all(full[1], "x"), 0);
  std::vector<WaitedDescriptor> waited{{empty[0], false}, {full[0], false}, {empty[1], true}};
  EXPECT_EQ(wait_for_descriptors(waited, 0), 2);
  EXPECT_FALSE(waited[0].ready);
  EXPECT_TRUE(waited[1].ready);
  EXPECT_TRUE(waited[2].ready);
  std::vector<WaitedDescriptor> idle{{empty[0], false}};
  EXPECT_EQ(wait_for_descriptors(idle, 0), 0);
  EXPECT_FALSE(idle[0].ready);
  close_descriptor(empty[1]);
  EXPECT_EQ(wait_for_descriptors(idle, 1000), 1);
  EXPECT_TRUE(idle[0].ready);
  close_descriptor(empty[0]);
  close_descriptor(full[0]);
  close_descriptor(full[1]);
}

TEST(Os, GrownMemoryKeepsItsBytes) {
  constexpr std::size_t small = std::size_t{2} << 20;
  char* at = resize_memory(nullptr, 0, small);
  ASSERT_NE(at, nullptr);
  for (std::size_t i = 0; i < small; i += 4096) at[i] = static_cast<char>(i / 4096);
  at[small - 1] = 'z';
  char* grown = resize_memory(at, small, 4 * small);
  ASSERT_NE(grown, nullptr);
  for (std::size_t i = 0; i < small; i += 4096) ASSERT_EQ(grown[i], static_cast<char>(i / 4096)) << i;
  EXPECT_EQ(grown[small - 1], 'z');
  grown[4 * small - 1] = 'y';
  free_memory(grown, 4 * small);
}

TEST(Os, TheEnvironmentIsListedWhole) {
  ASSERT_EQ(::setenv("DULKO_OS_TEST", "a=b", 1), 0);
  const std::vector<std::string> entries = environment_entries();
  EXPECT_NE(std::find(entries.begin(), entries.end(), "DULKO_OS_TEST=a=b"), entries.end());
  ::unsetenv("DULKO_OS_TEST");
  EXPECT_EQ(process_id(), ::getpid());
}

}  // namespace
}  // namespace dulko::os
