// Local rules through the built program with the fake outside tool: a missing directory, the
// fix step over copies of the inputs, and the warning for rules named by a found project
// configuration.

#include <gtest/gtest.h>

#include "../cli/cli_runner.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;
using testing::run_dulko;
using testing::RunOptions;

const fs::path kFixtures = fs::path(DULKO_FIXTURES) / "local_rules";

RunOptions fake_tool_options(const testing::TempDir& dir) {
  RunOptions options;
  options.cwd = dir.path();
  options.env = {"DULKO_KDR=sh " + (kFixtures / "fake_kdr.sh").string(),
                 "FAKE_KDR_LOG=" + (dir.path() / "args.log").string()};
  return options;
}

TEST(LocalRulesCli, MissingDirectoryFailsBeforeAnyWork) {
  testing::TempDir dir;
  dir.write("a.vhd", "entity e is\nend;\n");
  auto run = run_dulko({"a.vhd", "--local_rules", "nowhere"}, fake_tool_options(dir));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "ERROR: local rules directory nowhere does not exist\n");
  EXPECT_FALSE(fs::exists(dir.path() / "args.log"));
}

TEST(LocalRulesCli, FixStepRunsOnCopiesAndItsFailureEndsTheRun) {
  testing::TempDir dir;
  const std::string original = "entity e is\nend;\n";
  dir.write("a.vhd", original);
  dir.write("err.txt", "the rules crashed\n");
  RunOptions options = fake_tool_options(dir);
  // Exit code 2 makes the tool's run a failure. The program then reports the tool's standard error
  // text and exits with 1, not with the tool's own code.
  options.env.push_back("FAKE_KDR_EXIT=2");
  options.env.push_back("FAKE_KDR_STDERR=" + (dir.path() / "err.txt").string());
  const std::string rules = (kFixtures / "rules").string();
  auto run = run_dulko({"a.vhd", "--fix", "-lr", rules}, options);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "ERROR: KDR failed to run the local rules in " + rules + ": the rules crashed\n");
  // The tool was given a copy, so the input must still hold its first text after the failed fix.
  EXPECT_EQ(testing::read_whole(dir.path() / "a.vhd"), original);

  const std::string args = testing::read_whole(dir.path() / "args.log");
  // The log has one argument per line, so the line feeds around the text make it match two whole
  // neighbouring arguments and not parts of longer ones.
  EXPECT_NE(args.find("\n--fix\n-f\n"), std::string::npos) << args;
  EXPECT_NE(args.find("/in0/a.vhd\n"), std::string::npos) << args;
  EXPECT_EQ(args.find("-p\n"), std::string::npos);
}

TEST(LocalRulesCli, RulesFromAFoundProjectConfigurationAreAnnounced) {
  testing::TempDir dir;
  const std::string rules = (kFixtures / "rules").string();
  dir.write("dulko.yaml", "local_rules: " + rules + "\n");
  // src/sub stays empty, so the warning has to come without a source file to check.
  fs::create_directories(dir.path() / "src" / "sub");
  auto run = run_dulko({"src/sub"}, fake_tool_options(dir));
  EXPECT_NE(run.err.find("WARNING: running local rules from " + rules), std::string::npos) << run.err;

  // The same configuration given with -c counts as named rather than found, and then the warning
  // must be absent.
  auto named = run_dulko({"src/sub", "-c", "dulko.yaml"}, fake_tool_options(dir));
  EXPECT_EQ(named.err.find("WARNING: running local rules"), std::string::npos) << named.err;
}

}  // namespace
}  // namespace dulko
