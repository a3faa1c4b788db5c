// Input selection over a real directory tree: order, file list, --recursive,
// exclusions, duplicates, the empty list and the first missing input.
#include "cli/inputs.hpp"

#include <gtest/gtest.h>

#include "cli_runner.hpp"
#include "config/config.hpp"

namespace dulko {
namespace {

using Paths = std::vector<std::filesystem::path>;

// Runs from inside the temporary tree so relative inputs stay short.
class InputSelection : public ::testing::Test {
 protected:
  // The old working directory is saved before the change so that TearDown can restore it. The tree
  // mixes lower and upper case endings, a text file, a nested folder and an empty one.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    dir_.write("a.vhd", "");
    dir_.write("b.vhd", "");
    dir_.write("rtl/x.vhd", "");
    dir_.write("rtl/y.VHDL", "");
    dir_.write("rtl/notes.txt", "");
    dir_.write("rtl/gen/z.vhd", "");
    std::filesystem::create_directories("empty");
  }
  // Runs before dir_ is destroyed, so the process has left the temporary tree by the time it is
  // removed.
  void TearDown() override { std::filesystem::current_path(previous_); }

  static Args args_with(Paths filename, Paths positional) {
    Args args;
    args.filename = std::move(filename);
    args.positional = std::move(positional);
    return args;
  }

  static Paths selected(const Args& args, const Config& config) {
    auto result = select_inputs(args, config);
    // An ASSERT macro cannot be used in a function that returns a value, so a wrong alternative is
    // recorded here and an empty list returned, which keeps std::get from throwing.
    EXPECT_TRUE(std::holds_alternative<Paths>(result));
    return std::holds_alternative<Paths>(result) ? std::get<Paths>(result) : Paths{};
  }

  testing::TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(InputSelection, FilenameInputsComeFirstAndDuplicatesKeepTheirFirstPlace) {
  EXPECT_EQ(command_line_inputs(args_with({"b.vhd"}, {"a.vhd"})), (Paths{"b.vhd", "a.vhd"}));
  EXPECT_EQ(selected(args_with({"b.vhd"}, {"a.vhd", "b.vhd"}), Config{}), (Paths{"b.vhd", "a.vhd"}));
}

TEST_F(InputSelection, RecursiveReplacesDirectoriesInPlace) {
  Args args = args_with({}, {"a.vhd", "rtl", "empty", "b.vhd"});
  EXPECT_EQ(selected(args, Config{}), (Paths{"a.vhd", "rtl", "empty", "b.vhd"}))
      << "without --recursive a directory stays one input";
  args.recursive = true;
  // The files of rtl take its place between a.vhd and b.vhd, sorted by path, so gen/z.vhd precedes
  // x.vhd. The text file is left out, y.VHDL is accepted, and the empty folder adds nothing.
  EXPECT_EQ(selected(args, Config{}),
            (Paths{"a.vhd", "rtl/gen/z.vhd", "rtl/x.vhd", "rtl/y.VHDL", "b.vhd"}));
}

TEST_F(InputSelection, ExclusionsSpareInputsNamedOnTheCommandLine) {
  Config config;
  // One entry names a folder and the other a file, and both match below rtl without a path in
  // front.
  config.exclude = {"gen", "x.vhd"};
  Args args = args_with({}, {"rtl/x.vhd", "rtl"});
  args.recursive = true;
  // rtl/x.vhd is named, so it stays; rtl/gen/z.vhd and the second x.vhd come from the
  // directory and are dropped (the second x.vhd is a duplicate anyway).
  EXPECT_EQ(selected(args, config), (Paths{"rtl/x.vhd", "rtl/y.VHDL"}));
}

TEST_F(InputSelection, FileListEntriesFollowTheCommandLine) {
  Config config;
  // The second value is the configuration file the entry came from, which the error for an
  // unmatched entry names. The pattern picks up neither y.VHDL nor the file in the nested folder.
  config.file_list.push_back({"rtl/*.vhd", "cfg/dulko.yaml"});
  config.file_list.push_back({"b.vhd", "cfg/dulko.yaml"});
  EXPECT_EQ(selected(args_with({}, {"a.vhd"}), config), (Paths{"a.vhd", "rtl/x.vhd", "b.vhd"}));
}

TEST_F(InputSelection, FileListEntryWithoutFilesEndsTheRunOnStandardOutput) {
  Config config;
  config.file_list.push_back({"missing/*.vhd", "cfg/dulko.yaml"});
  ::testing::internal::CaptureStdout();
  auto result = select_inputs(args_with({}, {"a.vhd"}), config);
  // Captured text is fetched before the first ASSERT, since leaving the test earlier would keep
  // standard output captured.
  const std::string out = ::testing::internal::GetCapturedStdout();
  // select_inputs returns either the paths or the exit code that ends the run; the existing a.vhd
  // does not save a run with an unmatched list entry.
  ASSERT_TRUE(std::holds_alternative<std::uint8_t>(result));
  EXPECT_EQ(std::get<std::uint8_t>(result), 1);
  EXPECT_EQ(out, "ERROR: Could not find file missing/*.vhd in configuration file cfg/dulko.yaml\n");
}

TEST_F(InputSelection, NoInputsPrintHelpUnlessTheConfigurationWasWritten) {
  ::testing::internal::CaptureStdout();
  auto result = select_inputs(Args{}, Config{});
  std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(std::holds_alternative<std::uint8_t>(result));
  EXPECT_EQ(std::get<std::uint8_t>(result), 0);
  EXPECT_EQ(out, render_help(args_command()));

  Args args;
  // With this option set, an empty input list still ends with exit code 0 but prints nothing.
  args.output_configuration = "out.json";
  ::testing::internal::CaptureStdout();
  result = select_inputs(args, Config{});
  out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::get<std::uint8_t>(result), 0);
  EXPECT_EQ(out, "");
}

TEST_F(InputSelection, OnlyTheFirstMissingInputIsReported) {
  ::testing::internal::CaptureStderr();
  // x.vhd exists only inside rtl, so both it and y.vhd are missing here; x.vhd is reported because
  // -f inputs come first.
  auto result = select_inputs(args_with({"a.vhd", "x.vhd"}, {"y.vhd"}), Config{});
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(std::holds_alternative<std::uint8_t>(result));
  EXPECT_EQ(std::get<std::uint8_t>(result), 1);
  EXPECT_EQ(err,
            "Usage: dulko [OPTIONS] [FILENAME]...\n"
            "Kedron Rulebook (KDR): error: argument -f/--filename: The file x.vhd does not exist.\n");
}

// Listed files are not asked about again, but a listed link may point nowhere: it is
// still the first missing input, whichever of the named inputs or listings holds it.
TEST_F(InputSelection, ADanglingLinkInADirectoryIsAMissingInput) {
  std::filesystem::create_symlink(dir_.path() / "nowhere.vhd", "rtl/dead.vhd");
  // The target is an absolute path because a relative one would be resolved from rtl, where there
  // is no a.vhd.
  std::filesystem::create_symlink(dir_.path() / "a.vhd", "rtl/alive.vhd");
  struct Case {
    Paths named;
    std::string missing;
  } cases[] = {
      {{"rtl"}, "rtl/dead.vhd"},
      {{"a.vhd", "rtl", "gone.vhd"}, "rtl/dead.vhd"},
      {{"gone.vhd", "rtl"}, "gone.vhd"},
  };
  // Order decides: in the second case rtl is expanded before gone.vhd is reached, so the dead link
  // is reported; in the third gone.vhd comes first.
  for (const Case& c : cases) {
    Args args = args_with({}, c.named);
    args.recursive = true;
    ::testing::internal::CaptureStderr();
    auto result = select_inputs(args, Config{});
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::holds_alternative<std::uint8_t>(result)) << c.missing;
    EXPECT_EQ(std::get<std::uint8_t>(result), 1);
    EXPECT_NE(err.find("The file " + c.missing + " does not exist."), std::string::npos) << err;
  }
  std::filesystem::remove("rtl/dead.vhd");
  Args args = args_with({}, {"rtl"});
  args.recursive = true;
  // A working link is listed under its own name, not that of its target.
  EXPECT_EQ(selected(args, Config{}), (Paths{"rtl/alive.vhd", "rtl/gen/z.vhd", "rtl/x.vhd", "rtl/y.VHDL"}));
}

TEST_F(InputSelection, FirstMissingPathSkipsPathsKnownToExist) {
  const Paths paths{"a.vhd", "gone.vhd", "lost.vhd"};
  EXPECT_EQ(first_missing_path(paths), std::filesystem::path("gone.vhd"));
  // One flag for each path from the front, nonzero meaning known to exist. gone.vhd is skipped on
  // the strength of its flag, and lost.vhd, beyond the last flag, is still checked.
  const char known[] = {0, 1};
  EXPECT_EQ(first_missing_path(paths, known), std::filesystem::path("lost.vhd"));
  EXPECT_EQ(first_missing_path(Paths{"a.vhd", "rtl"}), std::nullopt);
}

TEST_F(InputSelection, StandardInputLeavesTheNamesUnexamined) {
  Args args = args_with({"x.vhd"}, {"rtl"});
  // Without this flag the missing x.vhd or the unmatched list entry would end the run, and rtl
  // would be expanded.
  args.use_stdin = true;
  args.recursive = true;
  Config config;
  config.file_list.push_back({"missing/*.vhd", "cfg/dulko.yaml"});
  EXPECT_EQ(selected(args, config), (Paths{"x.vhd", "rtl"}));
}

}  // namespace
}  // namespace dulko
