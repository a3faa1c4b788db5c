// Bounded whole-file and whole-stream reads: files whose read fails, files and streams
// that never end, and the kinds of file each read takes.
#include "util/file_bytes.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace dulko {
namespace {

namespace fs = std::filesystem;

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dulko_bytes_XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

constexpr std::uint64_t kOneMegabyte = std::uint64_t{1} << 20;

TEST_F(ScratchDir, RegularFilesAreReadWholeUpToTheLimit) {
  const fs::path file = root_ / "a.vhd";
  std::ofstream(file, std::ios::binary) << std::string(1000, 'x') << '\n';
  std::string text;
  EXPECT_EQ(read_file_bytes(file, text), std::nullopt);
  EXPECT_EQ(text, std::string(1000, 'x') + "\n");
  EXPECT_EQ(read_stream_file(file, text, kOneMegabyte), std::nullopt);
  EXPECT_EQ(text.size(), 1001u);
  // Exactly at the limit is fine; one byte more is refused and leaves no text.
  EXPECT_EQ(read_file_bytes(file, text, 1001), std::nullopt);
  EXPECT_EQ(read_file_bytes(file, text, 1000), std::optional<std::string>("larger than 1000 bytes; not read"));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(read_stream_file(file, text, 1000), std::optional<std::string>("larger than 1000 bytes; not read"));
}

TEST(FileBytes, TooLargeReasonsNameTheLimit) {
  EXPECT_EQ(too_large_reason(kLargestInputBytes), "larger than 2 GB; not read");
  EXPECT_EQ(too_large_reason(kLargestSettingsBytes), "larger than 64 MB; not read");
}

// A read that fails gives the system's reason instead of an exception.
TEST(FileBytes, FailingReadsGiveTheReason) {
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
  EXPECT_EQ(read_file_bytes("/proc/self/pagemap", text, kOneMegabyte),
            std::optional<std::string>("larger than 1 MB; not read"));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(read_stream_file("/proc/self/pagemap", text, kOneMegabyte),
            std::optional<std::string>("larger than 1 MB; not read"));
  EXPECT_EQ(read_stream_file("/dev/zero", text, kOneMegabyte), std::optional<std::string>("larger than 1 MB; not read"));
  // An input is never a device.
  EXPECT_EQ(read_file_bytes("/dev/zero", text),
            std::optional<std::string>("not a regular file (a device, pipe or socket is not read)"));
  EXPECT_EQ(read_stream_file("/dev/null", text, kOneMegabyte), std::nullopt);
  EXPECT_TRUE(text.empty());

  // The writer learns of the reader's end from EPIPE, not from a signal.
  const auto old_handler = ::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::thread writer([fd = ends[1]] {
    const std::string block(65536, 'y');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  });
  EXPECT_EQ(read_descriptor_bytes(ends[0], text, kOneMegabyte), std::optional<std::string>("larger than 1 MB; not read"));
  ::close(ends[0]);
  writer.join();
  ::signal(SIGPIPE, old_handler);
}

TEST(FileBytes, AStreamIsReadToItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::thread writer([fd = ends[1]] {
    for (int i = 0; i < 3; ++i) (void)!::write(fd, "abc\n", 4);
    ::close(fd);
  });
  std::string text = "old";
  EXPECT_EQ(read_descriptor_bytes(ends[0], text, kOneMegabyte), std::nullopt);
  EXPECT_EQ(text, "abc\nabc\nabc\n");
  ::close(ends[0]);
  writer.join();
}

}  // namespace
}  // namespace dulko
