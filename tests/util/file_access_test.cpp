// Bounded whole-file and whole-stream reads: files whose read fails, files and streams
// that never end, and the kinds of file each read takes. Replacement through a temporary
// file: the old file survives every failure, permissions are kept, nothing is left behind,
// and a signal removes what an interrupted run made.
#include "util/file_access.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace dulko {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder of its own, so a listing of root_ shows exactly what that test
// left there.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dulko_bytes_XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's inside the string's own buffer, so the
    // pattern must be a modifiable local string.
    root_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // With an error code passed in, a failed removal is ignored instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

// Reads through read_file_bytes, itself under test here; a failed read is recorded as a test
// failure and whatever text remains is returned.
std::string file_text(const fs::path& path) {
  std::string text;
  EXPECT_EQ(read_file_bytes(path, text), std::nullopt) << path;
  return text;
}

// Directory order is unspecified, so the names are sorted before they are compared. Names starting
// with a dot are listed too, which is how a leftover temporary file would show up.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The mask drops the file type and keeps the permission and set-id bits: 0100640 becomes 0640.
// stat follows links, so for a link this is the mode of its target.
mode_t mode_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

constexpr std::uint64_t kOneMegabyte = std::uint64_t{1} << 20;

TEST_F(ScratchDir, RegularFilesAreReadWholeUpToTheLimit) {
  const fs::path file = root_ / "a.vhd";
  // 1000 letters and a newline make 1001 bytes, the size the limits below are set around.
  std::ofstream(file, std::ios::binary) << std::string(1000, 'x') << '\n';
  std::string text;
  EXPECT_EQ(read_file_bytes(file, text), std::nullopt);
  EXPECT_EQ(text, std::string(1000, 'x') + "\n");
  // The text still holds the earlier read, so a size of 1001 rather than 2002 shows that a read
  // replaces it.
  EXPECT_EQ(read_stream_file(file, text, kOneMegabyte), std::nullopt);
  EXPECT_EQ(text.size(), 1001u);
  // Exactly at the limit is fine; one byte more is refused and leaves no text.
  EXPECT_EQ(read_file_bytes(file, text, 1001), std::nullopt);
  EXPECT_EQ(read_file_bytes(file, text, 1000), std::optional<std::string>("larger than 1000 bytes; not read"));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(read_stream_file(file, text, 1000), std::optional<std::string>("larger than 1000 bytes; not read"));
}

// Limits that are whole units are worded in that unit, as 1048576 bytes gives "1 MB" in the tests
// below, while 1000 stays "1000 bytes".
TEST(FileBytes, TooLargeReasonsNameTheLimit) {
  EXPECT_EQ(too_large_reason(kLargestInputBytes), "larger than 2 GB; not read");
  EXPECT_EQ(too_large_reason(kLargestSettingsBytes), "larger than 64 MB; not read");
}

// A read that fails gives the system's reason instead of an exception.
TEST(FileBytes, FailingReadsGiveTheReason) {
  // Starts non-empty so that the check for empty text proves a failed read clears it.
  std::string text = "old";
  // Reading this process's memory at address 0 fails with EIO.
  EXPECT_EQ(read_file_bytes("/proc/self/mem", text), std::optional<std::string>("Input/output error"));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(read_stream_file("/proc/self/mem", text, kOneMegabyte), std::optional<std::string>("Input/output error"));
  EXPECT_EQ(read_file_bytes("/no/such/file", text), std::optional<std::string>("No such file or directory"));
  EXPECT_EQ(read_stream_file("/", text, kOneMegabyte), std::optional<std::string>("Is a directory"));
  EXPECT_EQ(read_file_bytes("/", text), std::optional<std::string>("Is a directory"));
}

// Sources without end: a regular file that never ends, a device, a pipe fed forever.
TEST(FileBytes, EndlessSourcesStopAtTheLimit) {
  std::string text;
  // The kernel reports this file as regular with size 0, so the limit has to count the bytes
  // really read; a check of the reported size would let it through.
  EXPECT_EQ(read_file_bytes("/proc/self/pagemap", text, kOneMegabyte),
            std::optional<std::string>("larger than 1 MB; not read"));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(read_stream_file("/proc/self/pagemap", text, kOneMegabyte),
            std::optional<std::string>("larger than 1 MB; not read"));
  // The stream reader does accept a device, so here the limit alone ends the read.
  EXPECT_EQ(read_stream_file("/dev/zero", text, kOneMegabyte), std::optional<std::string>("larger than 1 MB; not read"));
  // An input is never a device.
  EXPECT_EQ(read_file_bytes("/dev/zero", text),
            std::optional<std::string>("not a regular file (a device, pipe or socket is not read)"));
  // This device ends at once, which is a success with empty text and not an error.
  EXPECT_EQ(read_stream_file("/dev/null", text, kOneMegabyte), std::nullopt);
  EXPECT_TRUE(text.empty());

  // The writer learns of the reader's end from EPIPE, not from a signal.
  const auto old_handler = ::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The writer needs its own thread because a pipe holds a limited amount: write blocks once it is
  // full, until the reader drains it. The loop ends when write returns -1.
  std::thread writer([fd = ends[1]] {
    const std::string block(65536, 'y');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  });
  EXPECT_EQ(read_descriptor_bytes(ends[0], text, kOneMegabyte), std::optional<std::string>("larger than 1 MB; not read"));
  ::close(ends[0]);
  // Joining has to wait until the read end is closed. While it is open, the writer stays blocked
  // on a full pipe and the join would never return.
  writer.join();
  ::signal(SIGPIPE, old_handler);
}

TEST(FileBytes, AStreamIsReadToItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Closing the write end is what marks the end of the stream; without it the reader would wait
  // forever after the twelfth byte.
  std::thread writer([fd = ends[1]] {
    // The negation before the cast to void keeps compilers quiet about the unused result of write,
    // which a plain cast does not always do.
    for (int i = 0; i < 3; ++i) (void)!::write(fd, "abc\n", 4);
    ::close(fd);
  });
  std::string text = "old";
  EXPECT_EQ(read_descriptor_bytes(ends[0], text, kOneMegabyte), std::nullopt);
  EXPECT_EQ(text, "abc\nabc\nabc\n");
  ::close(ends[0]);
  writer.join();
}

TEST_F(ScratchDir, ReplacementKeepsPermissionBitsAndLeavesOnlyTheFile) {
  const fs::path file = root_ / "a.vhd";
  // The old text is longer than the new one, so any tail left from it would show in the
  // comparison.
  std::ofstream(file, std::ios::binary) << "a much longer old text\n";
  // The three modes differ in the group and other bits, and 0604 is not what a usual umask gives a
  // new file, so a match means the old bits were carried over.
  for (const mode_t mode : {mode_t{0640}, mode_t{0755}, mode_t{0604}}) {
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    EXPECT_EQ(replace_file(file, "new\n"), std::nullopt);
    EXPECT_EQ(file_text(file), "new\n");
    EXPECT_EQ(mode_of(file), mode);
  }
  // Empty text makes an empty file; it does not remove the file.
  EXPECT_EQ(replace_file(file, ""), std::nullopt);
  EXPECT_EQ(file_text(file), "");
  EXPECT_EQ(names_in(root_), std::vector<std::string>{"a.vhd"});
}

TEST_F(ScratchDir, ANewFileGetsTheModeOfAnyNewFile) {
  // The mask belongs to the whole process, so it is put back right after the call. A new file
  // starts from 0666, and 0666 & ~027 gives the 0640 expected below.
  const mode_t old_mask = ::umask(027);
  EXPECT_EQ(replace_file(root_ / "new.json", "{}\n"), std::nullopt);
  ::umask(old_mask);
  EXPECT_EQ(file_text(root_ / "new.json"), "{}\n");
  EXPECT_EQ(mode_of(root_ / "new.json"), mode_t{0640});
}

// Each failure gives the system's reason and leaves the old file and no temporary file.
TEST_F(ScratchDir, FailedReplacementKeepsTheOldFile) {
  // The target is a folder with a file in it, so the test can tell that neither was removed or
  // replaced.
  fs::create_directory(root_ / "taken");
  std::ofstream(root_ / "taken" / "inside", std::ios::binary) << "kept\n";
  EXPECT_EQ(replace_file(root_ / "taken", "text\n"), std::optional<std::string>("Is a directory"));
  EXPECT_EQ(file_text(root_ / "taken" / "inside"), "kept\n");
  EXPECT_EQ(replace_file(root_ / "missing" / "a.vhd", "text\n"), std::optional<std::string>("No such file or directory"));
  EXPECT_EQ(names_in(root_), std::vector<std::string>{"taken"});

  // Root bypasses permission bits, so the read-only case cannot fail for it. The skip comes after
  // the checks above, which hold for any user.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::create_directory(root_ / "locked");
  const fs::path file = root_ / "locked" / "a.vhd";
  std::ofstream(file, std::ios::binary) << "old\n";
  // Only the folder is read-only; the file itself stays writable, so the refusal comes from
  // changing names in the folder. Write permission returns afterwards so that TearDown can delete
  // the contents.
  ASSERT_EQ(::chmod((root_ / "locked").c_str(), 0555), 0);
  EXPECT_EQ(replace_file(file, "new\n"), std::optional<std::string>("Permission denied"));
  ::chmod((root_ / "locked").c_str(), 0755);
  EXPECT_EQ(file_text(file), "old\n");
  EXPECT_EQ(names_in(root_ / "locked"), std::vector<std::string>{"a.vhd"});
}

// A write that fails half-way (the file-size limit stands in for a full disk).
TEST_F(ScratchDir, AWriteFailingHalfWayKeepsTheOldFile) {
  const fs::path file = root_ / "a.vhd";
  std::ofstream(file, std::ios::binary) << "old\n";
  // The size limit and the signal setting affect a whole process, so they are set in a child. It
  // leaves through _exit, which skips the test framework's and the fixture's cleanup; the parent
  // still needs the folder.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Of the 100000 bytes at most 4096 fit. With SIGXFSZ ignored, the write past that fails with
    // an error instead of ending the process.
    const struct rlimit limit {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::optional<std::string> failed = replace_file(file, std::string(100000, 'x'));
    ::_exit(failed == std::optional<std::string>("File too large") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child exits with 0 only if replace_file gave exactly the expected reason, so this one
  // check also covers the message.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(file_text(file), "old\n");
  EXPECT_EQ(names_in(root_), std::vector<std::string>{"a.vhd"});
}

// In an open folder a link is replaced, never followed, and the mode is the one given.
TEST_F(ScratchDir, ReplacementInAFolderReplacesALinkWithTheGivenMode) {
  std::ofstream(root_ / "elsewhere", std::ios::binary) << "not touched\n";
  fs::create_symlink(root_ / "elsewhere", root_ / "a.vhd");
  ::chmod((root_ / "elsewhere").c_str(), 0600);
  const int folder = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  // The link leads to a file with exactly this text, yet the answer is no, because the link itself
  // is not accepted as the file.
  EXPECT_FALSE(file_in_folder_holds(folder, "a.vhd", "not touched\n"));
  EXPECT_EQ(replace_file_in_folder(folder, root_, "a.vhd", "library text\n", 0644), std::nullopt);
  EXPECT_TRUE(file_in_folder_holds(folder, "a.vhd", "library text\n"));
  // The next two differ from the file by extra text at the end and by one letter at equal length,
  // so neither a prefix nor a matching size is enough.
  EXPECT_FALSE(file_in_folder_holds(folder, "a.vhd", "library text\nand more"));
  EXPECT_FALSE(file_in_folder_holds(folder, "a.vhd", "library texT\n"));
  // A missing file does not count as one holding empty text.
  EXPECT_FALSE(file_in_folder_holds(folder, "missing", ""));
  ::close(folder);
  EXPECT_FALSE(fs::is_symlink(root_ / "a.vhd"));
  EXPECT_EQ(file_text(root_ / "a.vhd"), "library text\n");
  // The link's target had 0600, so 0644 shows that the mode came from the argument and not from
  // the file behind the link.
  EXPECT_EQ(mode_of(root_ / "a.vhd"), mode_t{0644});
  EXPECT_EQ(file_text(root_ / "elsewhere"), "not touched\n");
  EXPECT_EQ(names_in(root_), (std::vector<std::string>{"a.vhd", "elsewhere"}));
}

TEST_F(ScratchDir, LinksAreFollowedToTheNameTheyLeadTo) {
  fs::create_directory(root_ / "kept");
  // A relative target is resolved against the folder that holds the link, not the current
  // directory.
  fs::create_symlink("kept/new.json", root_ / "dangling.json");
  fs::create_symlink(root_ / "dangling.json", root_ / "second.json");
  // Two links are followed in turn, and the final name is returned although no such file exists
  // yet. A caller can then create the file where the links lead.
  EXPECT_EQ(follow_links(root_ / "second.json"), root_ / "kept/new.json");
  EXPECT_EQ(follow_links(root_ / "kept"), root_ / "kept");
  // A link to itself has no end, so the path comes back as it was given.
  fs::create_symlink("loop", root_ / "loop");
  EXPECT_EQ(follow_links(root_ / "loop"), root_ / "loop");
}

TEST_F(ScratchDir, DirectWritesTruncateAndGiveTheReason) {
  const fs::path file = root_ / "scratch.json";
  std::ofstream(file, std::ios::binary) << "a much longer old text\n";
  EXPECT_EQ(write_file_directly(file, "new\n"), std::nullopt);
  EXPECT_EQ(file_text(file), "new\n");
  EXPECT_EQ(write_file_directly(root_ / "missing" / "a", "x"), std::optional<std::string>("No such file or directory"));
  EXPECT_EQ(write_file_directly(root_, "x"), std::optional<std::string>("Is a directory"));
  // Opening this device succeeds and each write to it fails, so the reason must come from the
  // write and not just from the open.
  EXPECT_EQ(write_file_directly("/dev/full", "x"), std::optional<std::string>("No space left on device"));
}

TEST_F(ScratchDir, SignalRemovesRegisteredFilesAndEndsWithThatSignal) {
  // Each signal gets a new child, since the signal ends the process that receives it.
  for (const int signal_number : {SIGINT, SIGTERM}) {
    const fs::path registered = root_ / ".tmpAAAAAA";
    const fs::path released = root_ / ".tmpBBBBBB";
    const fs::path other = root_ / "other.vhd";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ofstream(registered) << "partial";
      std::ofstream(released) << "renamed";
      std::ofstream(other) << "source";
      register_temporary_file(registered.c_str());
      // Registering returns a handle, and releasing it takes the file off the cleanup list. The
      // file must then survive the signal, as a temporary file already renamed into place has to.
      release_temporary_file(register_temporary_file(released.c_str()));
      ::raise(signal_number);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the signal not ended the child, it would have reached _exit(0) and this check would
    // fail.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // The cleanup must not turn the signal into an ordinary exit: whoever started the process
    // still sees which signal ended it.
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_FALSE(fs::exists(registered));
    EXPECT_TRUE(fs::exists(released));
    EXPECT_TRUE(fs::exists(other));
  }
}

TEST_F(ScratchDir, SignalsBlockedWhileCreatingAreDeliveredAfterwards) {
  const fs::path file = root_ / ".tmpCCCCCC";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      // While this object lives, SIGTERM stays pending. It is raised between creating and
      // registering the file, when cleanup could not yet know the name, and is delivered at the
      // closing brace, once the file is registered. Unblocked, it would leave the file behind.
      const CleanupSignalsBlocked blocked;
      std::ofstream(file) << "partial";
      ::raise(SIGTERM);
      register_temporary_file(file.c_str());
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_FALSE(fs::exists(file));
}

// A signal handler needs C linkage to match what sigaction expects, and raise is one of the calls
// allowed inside a handler.
extern "C" void terminate_instead(int) { ::raise(SIGTERM); }

// A run ended by SIGTERM while the new text is being written leaves the old file and no
// temporary file. The signal comes at that moment from the file-size limit: the write past
// it raises SIGXFSZ, whose handler sends SIGTERM.
TEST_F(ScratchDir, SigtermDuringTheWriteRemovesTheTemporaryFile) {
  const fs::path file = root_ / "a.vhd";
  std::ofstream(file, std::ios::binary) << "old\n";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct sigaction action {};
    action.sa_handler = &terminate_instead;
    // With an empty mask SIGTERM is not held back while the handler runs, so it takes effect in
    // the middle of the interrupted write.
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
    const struct rlimit limit {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The result is ignored because the call should not return; if it did, the child would exit
    // with 0 and the check for a signal would fail.
    replace_file(file, std::string(100000, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(file_text(file), "old\n");
  EXPECT_EQ(names_in(root_), std::vector<std::string>{"a.vhd"});
}

}  // namespace
}  // namespace dulko
