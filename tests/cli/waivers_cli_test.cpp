// Waivers through the built program: generating a waiver file from a run, reading it back in
// the next run, and a broken waiver file stopping the run.

#include <gtest/gtest.h>

#include "cli_runner.hpp"

namespace dulko {
namespace {

using testing::run_dulko;
using testing::RunOptions;

// A directory given as an input is a finding of its own (line 0, source_file_001), which
// makes a run with a finding that does not depend on the formatter.
TEST(WaiversCli, GeneratedFileWaivesTheFindingsOfTheNextRun) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "sub");
  RunOptions options;
  options.cwd = dir.path();

  auto first = run_dulko({"sub", "-of", "syntastic"}, options);
  EXPECT_EQ(first.exit_code, 1);
  EXPECT_NE(first.out.find("source_file_001"), std::string::npos) << first.out << first.err;

  auto generated = run_dulko({"sub", "--generate_waivers", "w.yaml", "--waivers", "absent.yaml"}, options);
  EXPECT_EQ(generated.exit_code, 0) << generated.err;
  EXPECT_EQ(generated.out, "Wrote 1 waiver(s) covering 1 violation(s) to w.yaml\n");
  EXPECT_EQ(testing::read_whole(dir.path() / "w.yaml").substr(229),
            "  - rule: source_file_001\n    files: 'sub'\n    lines: [0]\n    reason: TODO\n");

  auto shown = run_dulko({"sub", "-of", "syntastic", "--waivers", "w.yaml", "--show_waived"}, options);
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(shown.out, "WAIVED: sub(0)source_file_001 -- TODO\n1 violation(s) waived\n");

  auto counted = run_dulko({"sub", "-of", "syntastic", "--waivers", "w.yaml"}, options);
  EXPECT_EQ(counted.exit_code, 0);
  EXPECT_EQ(counted.out, "1 violation(s) waived\n");

  // A second generation keeps the edited file as a backup.
  auto again = run_dulko({"sub", "--generate_waivers", "w.yaml"}, options);
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.err, "NOTE: kept the previous waiver file as w.yaml.bak\n");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "w.yaml.bak"));
}

TEST(WaiversCli, BrokenSecondWaiverFileEndsTheRun) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "sub");
  dir.write("good.yaml", "waivers:\n  - rule: '*'\n");
  dir.write("bad.yaml", "waivers:\n");
  RunOptions options;
  options.cwd = dir.path();
  auto run = run_dulko({"sub", "--waivers", "good.yaml", "bad.yaml"}, options);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "ERROR: bad.yaml: expected a `waivers` list\n");
  EXPECT_EQ(run.out, "");
}

// A baseline made at the project root still holds when a script names the files another
// way or runs from a subfolder; a waiver of a misspelt rule id is pointed out.
TEST(WaiversCli, BaselineHoldsForEverySpellingOfAFile) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "rtl" / "core" / "sub");
  RunOptions root;
  root.cwd = dir.path();
  auto generated = run_dulko({"rtl/core/sub", "--generate_waivers", "w.yaml"}, root);
  ASSERT_EQ(generated.exit_code, 0) << generated.err;
  EXPECT_EQ(generated.out, "Wrote 1 waiver(s) covering 1 violation(s) to w.yaml\n");
  RunOptions in_rtl;
  in_rtl.cwd = dir.path() / "rtl";
  const std::string absolute = (dir.path() / "rtl" / "core" / "sub").string();
  for (const auto& [args, options] : std::vector<std::pair<std::vector<std::string>, RunOptions>>{
           {{"rtl/core/sub", "--waivers", "w.yaml"}, root},
           {{"./rtl/core/sub", "--waivers", "w.yaml"}, root},
           {{absolute, "--waivers", "w.yaml"}, root},
           {{"core/sub", "--waivers", "../w.yaml"}, in_rtl},
       }) {
    SCOPED_TRACE(args.front());
    auto run = run_dulko(args, options);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_TRUE(run.out.ends_with("\n1 violation(s) waived\n")) << run.out;
  }
  dir.write("typo.yaml", "waivers:\n  - rule: source_file_01\n");
  auto typo = run_dulko({"rtl/core/sub", "--waivers", "typo.yaml"}, root);
  EXPECT_EQ(typo.exit_code, 1);
  EXPECT_EQ(typo.err,
            "\tWARNING: typo.yaml: waiver 1 (rule `source_file_01`) names no rule of dulko, so it waives nothing "
            "(did you mean `source_file_001`?)\n");
}

}  // namespace
}  // namespace dulko
