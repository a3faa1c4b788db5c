// The treedump tool's token modes, run as a program: the token listing against committed
// dumps, the round-trip check's exit codes and the token counts.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// The exit code is -1 when the pipe could not be opened or the command did not exit normally,
// which no test expects.
struct ToolRun {
  int status;
  std::string out;
};

// Hands the line to a shell through popen, so wildcards in the arguments expand there, and 2>&1
// puts error messages into the same text as normal output.
ToolRun run_treedump(const std::string& arguments) {
  std::string command = std::string(DULKO_BINARY_DIR) + "/treedump " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  // pclose gives a wait status, not an exit code: on Linux exit code 2 arrives as 512, so it has
  // to be unpacked.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

TEST(Treedump, TokensModeMatchesTheCommittedDumps) {
  for (const char* name : {"literals", "bom_utf8", "latin1"}) {
    SCOPED_TRACE(name);
    std::string base = std::string(DULKO_FIXTURES) + "/tokens/" + name;
    ToolRun run = run_treedump("tokens " + base + ".vhd");
    EXPECT_EQ(run.status, 0);
    // Because error output is captured too, a single stray warning breaks this match.
    EXPECT_EQ(run.out, read_file(base + ".tokens"));
  }
}

TEST(Treedump, RoundtripSucceedsOnTheExamplesAndFixtures) {
  // Success is silent: the output must be empty even though the shell passes many files in one
  // run.
  ToolRun run = run_treedump("roundtrip " + std::string(DULKO_SOURCE_DIR) + "/examples/*.vhd " + DULKO_FIXTURES + "/tokens/*.vhd");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

TEST(Treedump, RoundtripFailsOnAFileItCannotRead) {
  std::string missing = std::string(DULKO_BINARY_DIR) + "/no_such_file.vhd";
  // The readable file comes first, so the output shows that just the failing file is named.
  ToolRun run = run_treedump("roundtrip " + std::string(DULKO_FIXTURES) + "/tokens/crlf.vhd " + missing);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("no_such_file.vhd"), std::string::npos);
  EXPECT_EQ(run.out.find("crlf.vhd"), std::string::npos);
}

TEST(Treedump, ADirectoryIsNotAnEmptyFile) {
  // The trailing space separates the mode from the path appended to it.
  for (const char* mode : {"tokens ", "count ", "roundtrip "}) {
    SCOPED_TRACE(mode);
    ToolRun run = run_treedump(mode + std::string(DULKO_FIXTURES) + "/tokens");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("ERROR: cannot read"), std::string::npos);
  }
}

TEST(Treedump, CountPrintsPerFileAndTotal) {
  std::string dir = std::string(DULKO_FIXTURES) + "/tokens/";
  ToolRun run = run_treedump("count " + dir + "empty.vhd " + dir + "unterminated_comment.vhd " + dir + "latin1.vhd");
  EXPECT_EQ(run.status, 0);
  // An empty file still gets its line, an unterminated comment is no failure, and the total is 0 +
  // 5 + 5 = 10.
  EXPECT_EQ(run.out, dir + "empty.vhd: 0 tokens\n" + dir + "unterminated_comment.vhd: 5 tokens\n" + dir +
                         "latin1.vhd: 5 tokens\ntotal: 10 tokens\n");
}

TEST(Treedump, RejectsUnknownModesAndMissingFiles) {
  // Wrong usage exits with 2, which keeps it apart from the 1 given for unreadable files.
  EXPECT_EQ(run_treedump("").status, 2);
  EXPECT_EQ(run_treedump("frobnicate x.vhd").status, 2);
  EXPECT_EQ(run_treedump("count").status, 2);
  EXPECT_EQ(run_treedump("tokens").status, 2);
  ToolRun help = run_treedump("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("roundtrip"), std::string::npos);
}

}  // namespace
