// A registered temporary file is removed when the process is ended by SIGINT or SIGTERM,
// and the process still ends by that signal.
#include "service/temp_files.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../cli/cli_runner.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// A forked child does the registering and raises the signal, so its death leaves the test runner
// alive; the parent then judges the wait status and the files left on disk. Had the signal not
// ended the child, it would exit with 0 and WIFSIGNALED would fail.
TEST(TempFiles, SignalRemovesRegisteredFilesAndEndsWithThatSignal) {
  for (const int signal_number : {SIGINT, SIGTERM}) {
    testing::TempDir dir;
    const fs::path registered = dir.path() / ".tmpAAAAAA";
    const fs::path released = dir.path() / ".tmpBBBBBB";
    const fs::path other = dir.path() / "other.vhd";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ofstream(registered) << "partial";
      std::ofstream(released) << "renamed";
      std::ofstream(other) << "source";
      register_temporary_file(registered.c_str());
      // Releasing takes the value that registering returned. The file must then outlive the
      // signal, as one already renamed to its final name would.
      release_temporary_file(register_temporary_file(released.c_str()));
      ::raise(signal_number);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_FALSE(fs::exists(registered));
    EXPECT_TRUE(fs::exists(released));
    EXPECT_TRUE(fs::exists(other));
  }
}

TEST(TempFiles, SignalsBlockedWhileCreatingAreDeliveredAfterwards) {
  testing::TempDir dir;
  const fs::path file = dir.path() / ".tmpCCCCCC";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      // The guard dies at the closing brace, before `_exit(0)`, so the pending SIGTERM has to end
      // the child there.
      const CleanupSignalsBlocked blocked;
      std::ofstream(file) << "partial";
      ::raise(SIGTERM);
      // SIGTERM is already pending here, yet the file must still be removed.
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

}  // namespace
}  // namespace dulko
