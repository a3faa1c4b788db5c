// Ending the process early: what was written but not yet flushed still reaches the
// standard streams, and the status is the one given.

#include "util/process_end.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace dulko {
namespace {

TEST(ProcessEnd, BufferedOutputIsFlushedAndTheStatusKept) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("dulko_process_end_" + std::to_string(::getpid()));
  EXPECT_EXIT(
      {
        if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(9);
        std::cout << "report line\n";
        std::printf("from stdio");
        end_process_early(3);
      },
      ::testing::ExitedWithCode(3), "");
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  std::filesystem::remove(out);
  EXPECT_NE(text.str().find("report line\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("from stdio"), std::string::npos) << text.str();
}

TEST(ProcessEnd, TestProgramsNeverEndEarly) {
  // Only the program's entry allows it, and this test program has its own entry.
  EXPECT_FALSE(early_process_end_allowed());
}

}  // namespace
}  // namespace dulko
