// Local rules through a fake outside tool (a shell script started through DULKO_KDR): the
// command line it gets, the rules-off file, the exit-code matrix, the output parsing and the
// merge of its findings into the results.

#include "cli/local_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "service/text_file.hpp"
#include "catalogue/kdr_defaults.hpp"
#include "cli/local_rule_files.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(DULKO_FIXTURES) / "local_rules";
const fs::path kRulesDir = kFixtures / "rules";

// Empties the directory before use, so that a log or copy left by an earlier run cannot satisfy a
// check. Nothing removes it afterwards, which leaves the files of a failed test in place.
fs::path scratch_dir(const std::string& name) {
  fs::path dir = fs::path(DULKO_BINARY_DIR) / "local_rules_test" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Splits at line feeds without adding an empty entry for a final one: "a\nb\n" gives "a" and "b",
// because pos reaches 4, the text size, after the second line. Empty lines in between are kept,
// and so is a last line that has no line feed.
std::vector<std::string> read_lines(const fs::path& path) {
  std::string text = read_text_file(path).text;
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

// Points DULKO_KDR at the fake tool and gives each test its own log and output files.
class FakeTool : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so every variable the fake tool reads has to be
  // set or cleared here before a test starts. The words lead1 and lead2 show up in the log and
  // prove that extra words of the command come before the generated arguments.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = scratch_dir(info->name());
    log_ = dir_ / "args.log";
    std::string command = "sh " + (kFixtures / "fake_kdr.sh").string() + " lead1 lead2";
    setenv("DULKO_KDR", command.c_str(), 1);
    setenv("FAKE_KDR_LOG", log_.c_str(), 1);
    for (const char* name :
         {"FAKE_KDR_STDOUT", "FAKE_KDR_STDERR", "FAKE_KDR_EXIT", "FAKE_KDR_FLOOD",
          "FAKE_KDR_FIX_APPEND"}) {
      unsetenv(name);
    }
  }
  void TearDown() override { unsetenv("DULKO_KDR"); }

  // Must be called before the run it is meant for, but may come after prepare(), since the tool
  // gets these variables only when it starts. The texts go through files and the variables hold
  // just their paths. A failed ASSERT here leaves this helper, not the calling test.
  void tool_prints(const std::string& out, const std::string& err, int exit_code) {
    fs::path out_file = dir_ / "stdout.txt";
    fs::path err_file = dir_ / "stderr.txt";
    ASSERT_FALSE(write_text_file(out_file, out));
    ASSERT_FALSE(write_text_file(err_file, err));
    setenv("FAKE_KDR_STDOUT", out_file.c_str(), 1);
    setenv("FAKE_KDR_STDERR", err_file.c_str(), 1);
    setenv("FAKE_KDR_EXIT", std::to_string(exit_code).c_str(), 1);
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The setup is
  // moved out of the result, so its temporary directory lives as long as the caller's variable.
  LocalRuleSetup prepare(std::vector<fs::path> configs, std::optional<std::uint64_t> jobs) {
    LocalRuleSetupResult prepared = prepare_local_rules(kRulesDir, std::move(configs), jobs);
    EXPECT_TRUE(prepared.setup) << prepared.error;
    return std::move(*prepared.setup);
  }

  fs::path dir_;
  fs::path log_;
};

TEST_F(FakeTool, ArgumentOrderInCheckModeWithJobs) {
  LocalRuleSetup setup = prepare({"A.yaml", "B.yaml"}, 4);
  EXPECT_EQ(setup.command,
            (std::vector<std::string>{"sh", (kFixtures / "fake_kdr.sh").string(), "lead1", "lead2"}));
  std::vector<fs::path> files = {"x.vhd", "dir/y.vhd"};
  LocalRuleRun run = run_local_rules(setup, files, false);
  ASSERT_FALSE(run.error) << *run.error;
  // The rules-off file has to follow the given configurations as the last value of -c. The closing
  // stdin-bytes line is written by the fake tool itself and shows that it found its standard input
  // empty.
  EXPECT_EQ(read_lines(log_),
            (std::vector<std::string>{"lead1", "lead2", "-lr", kRulesDir.string(), "-c", "A.yaml",
                                      "B.yaml", setup.rules_off_path().string(), "-of",
                                      "syntastic", "-ap", "-p", "4", "-f", "x.vhd", "dir/y.vhd",
                                      "stdin-bytes:0"}));
}

TEST_F(FakeTool, FixModeWithoutJobs) {
  LocalRuleSetup setup = prepare({}, std::nullopt);
  std::vector<fs::path> files = {"x.vhd"};
  ASSERT_FALSE(run_local_rules(setup, files, true).error);
  // With no configuration given, -c is still there for the rules-off file alone. Without a job
  // count there is no -p.
  EXPECT_EQ(read_lines(log_),
            (std::vector<std::string>{"lead1", "lead2", "-lr", kRulesDir.string(), "-c",
                                      setup.rules_off_path().string(), "-of", "syntastic",
                                      "--fix", "-f", "x.vhd", "stdin-bytes:0"}));
}

TEST_F(FakeTool, EmptyFileListStartsNothing) {
  LocalRuleSetup setup = prepare({}, std::nullopt);
  LocalRuleRun run = run_local_rules(setup, {}, false);
  EXPECT_FALSE(run.error);
  EXPECT_TRUE(run.findings.empty());
  // The fake tool leaves a log whenever it runs, so a missing log proves that no process was
  // started.
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(FakeTool, RulesOffFileSwitchesEveryBuiltinRuleOff) {
  // Declared outside the block so that the path can still be tested after the setup has been
  // destroyed.
  fs::path temp;
  {
    LocalRuleSetup setup = prepare({}, std::nullopt);
    temp = setup.temp_dir.path();
    EXPECT_EQ(temp.parent_path(), fs::temp_directory_path());
    std::string name = temp.filename().string();
    // The length of 10 is the 4 characters of ".tmp" and 6 more that follow them.
    EXPECT_TRUE(name.starts_with(".tmp") && name.size() == 10) << name;
    std::string text = read_text_file(setup.rules_off_path()).text;
    // The raw text is compared as well as the parsed form, because parsing would accept other
    // spacing and hide a change in the written bytes.
    EXPECT_TRUE(text.starts_with(R"({"rule":{"after_001":{"disable":true},)")) << text.substr(0, 80);
    EXPECT_TRUE(text.ends_with(R"("whitespace_200":{"disable":true}}})"));
    // The ordered type keeps the keys as they stand in the file. The default json type would sort
    // them, and the comparison by index below would no longer test the written order.
    auto json = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(json.size(), 1u);
    const auto& rules = json["rule"];
    EXPECT_EQ(rules.size(), builtin_default_rule_ids().size());
    std::size_t i = 0;
    for (auto it = rules.begin(); it != rules.end(); ++it, ++i) {
      EXPECT_EQ(it.key(), builtin_default_rule_ids()[i]);
      EXPECT_EQ(it.value(), nlohmann::ordered_json({{"disable", true}}));
    }
  }
  EXPECT_FALSE(fs::exists(temp));  // released with the setup
}

TEST(RulesOffEntries, LeavesOutGlobal) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // The ids are deliberately unsorted: b_001 must stay ahead of a_001, so the entries follow the
  // order of the list and only global is dropped.
  std::vector<std::string_view> ids = {"b_001", "global", "a_001"};
  rules_off_entries(out, ids);
  EXPECT_EQ(out.dump(), R"({"b_001":{"disable":true},"a_001":{"disable":true}})");
}

TEST_F(FakeTool, CommandFromEnvironment) {
  setenv("DULKO_KDR", " \t\xe2\x80\x83 ", 1);  // blanks only, an em space among them
  LocalRuleSetupResult blank = prepare_local_rules(kRulesDir, {}, std::nullopt);
  ASSERT_TRUE(blank.setup);
  EXPECT_EQ(blank.setup->command, std::vector<std::string>{"kdr"});

  // The em space separates words just as a plain blank does, and the two blanks in a row give no
  // empty word. The hex escape ends before "one" because o is not a hex digit.
  setenv("DULKO_KDR", "/opt/k\xe2\x80\x83one  two", 1);
  LocalRuleSetupResult words = prepare_local_rules(kRulesDir, {}, std::nullopt);
  ASSERT_TRUE(words.setup);
  EXPECT_EQ(words.setup->command, (std::vector<std::string>{"/opt/k", "one", "two"}));

  // The byte ff cannot occur in UTF-8. The whole value is then dropped, the readable "bad"
  // included, and the default command takes its place.
  setenv("DULKO_KDR", "bad\xff", 1);
  LocalRuleSetupResult invalid = prepare_local_rules(kRulesDir, {}, std::nullopt);
  ASSERT_TRUE(invalid.setup);
  EXPECT_EQ(invalid.setup->command, std::vector<std::string>{"kdr"});
}

TEST_F(FakeTool, MissingDirectoryOrFile) {
  // The second path exists but is a regular file, and it must be refused with the same message as
  // a path that is absent.
  for (const fs::path& dir : {kFixtures / "no_such_dir", kFixtures / "fake_kdr.sh"}) {
    LocalRuleSetupResult result = prepare_local_rules(dir, {}, std::nullopt);
    EXPECT_FALSE(result.setup);
    EXPECT_EQ(result.error, "local rules directory " + dir.string() + " does not exist");
  }
}

TEST_F(FakeTool, ToolThatCannotBeStarted) {
  // Preparing succeeds although the program does not exist. The failure appears only when the run
  // tries to start it, and the message then quotes the full command with its flag.
  setenv("DULKO_KDR", "/no/such/kdr_tool --flag", 1);
  LocalRuleSetup setup = prepare({}, std::nullopt);
  std::vector<fs::path> files = {"x.vhd"};
  LocalRuleRun run = run_local_rules(setup, files, false);
  ASSERT_TRUE(run.error);
  EXPECT_EQ(*run.error,
            "local rules need KDR, which could not be started (/no/such/kdr_tool --flag: No such "
            "file or directory); install kdr or set DULKO_KDR");
}

// Exit code 0 is a success with or without findings. Exit code 1 is a success only if at least one
// finding was parsed, and a higher code is a failure that discards the findings even when the
// output holds some.
TEST_F(FakeTool, ExitCodeMatrix) {
  const std::string two = "ERROR: x.vhd(3)local_001 -- first\nWARNING: x.vhd(5)local_002 -- second\n";
  struct Row {
    std::string out;
    std::string err;
    int exit_code;
    std::size_t findings;
    std::optional<std::string> error;
  };
  const std::string prefix = "KDR failed to run the local rules in " + kRulesDir.string() + ": ";
  // The error detail is the trimmed standard error text, or the trimmed standard output if
  // standard error is blank. With both empty, as in the last row, the message ends after the
  // prefix.
  const Row rows[] = {
      {"", "", 0, 0, std::nullopt},
      {two, "", 0, 2, std::nullopt},
      {two, "", 1, 2, std::nullopt},
      {"no findings here\n", "  broken rule file\n", 1, 0, prefix + "broken rule file"},
      {"  only stdout\n", " \n", 1, 0, prefix + "only stdout"},
      {two, "crashed\n", 2, 0, prefix + "crashed"},
      {"", "", 3, 0, prefix},
  };
  // One setup serves all rows, since the command stays the same and only the tool's environment
  // changes between runs.
  LocalRuleSetup setup = prepare({}, std::nullopt);
  std::vector<fs::path> files = {"x.vhd"};
  for (const Row& row : rows) {
    SCOPED_TRACE("exit " + std::to_string(row.exit_code) + " out " + row.out);
    tool_prints(row.out, row.err, row.exit_code);
    LocalRuleRun run = run_local_rules(setup, files, false);
    EXPECT_EQ(run.error, row.error);
    EXPECT_EQ(run.findings.size(), row.findings);
  }
}

TEST_F(FakeTool, LargeOutputOnBothStreamsDoesNotStall) {
  std::string out;
  // The 3000 lines come to 97,893 bytes, more than the 65,536 a Linux pipe holds by default. The
  // tool would block while writing unless its output is drained as it runs.
  for (int i = 0; i < 3000; ++i) out += "ERROR: x.vhd(" + std::to_string(i + 1) + ")local_001 -- m\n";
  tool_prints(out, "", 1);
  setenv("FAKE_KDR_FLOOD", "1", 1);
  LocalRuleSetup setup = prepare({}, std::nullopt);
  std::vector<fs::path> files = {"x.vhd"};
  LocalRuleRun run = run_local_rules(setup, files, false);
  ASSERT_FALSE(run.error) << run.error->substr(0, 200);
  ASSERT_EQ(run.findings.size(), 3000u);
  // The last line number shows that the end of the output arrived too, not just the right number
  // of lines.
  EXPECT_EQ(run.findings.back().line, 3000u);
}

TEST(SyntasticOutput, ParsesMatchingLines) {
  std::string text =
      "ERROR: src/a.vhd(12)local_001 -- Message with -- dashes\r\n"
      "WARNING: a(1)b(2)rule_001 -- m\n"
      "error: x.vhd(1)r_001 -- lower case\n"
      "ERROR: x.vhd(1)r_001 without dashes\n"
      "ERROR: x.vhd(99999999999999999999)r_001 -- too big\n"
      "ERROR: x.vhd(\xd9\xa3)r_001 -- arabic digit\n"
      "\n"
      "WARNING: last.vhd(7)r_002 -- no line feed  ";
  std::vector<LocalRuleFinding> found = parse_syntastic_output(text);
  ASSERT_EQ(found.size(), 5u);
  // The message starts after the first " -- ", so later dashes stay in it, and the carriage return
  // is cut off.
  EXPECT_EQ(found[0], (LocalRuleFinding{"src/a.vhd", 12, "local_001", "error",
                                        "Message with -- dashes"}));
  EXPECT_EQ(found[1], (LocalRuleFinding{"a(1)b", 2, "rule_001", "warning", "m"}));
  EXPECT_EQ(found[2], (LocalRuleFinding{"x.vhd", 0, "r_001", "error", "too big"}));
  EXPECT_EQ(found[3], (LocalRuleFinding{"x.vhd", 0, "r_001", "error", "arabic digit"}));
  EXPECT_EQ(found[4], (LocalRuleFinding{"last.vhd", 7, "r_002", "warning", "no line feed"}));
}

// Column 2 differs from the column 1 that merged local findings get, which keeps the two kinds
// apart.
RunFinding style_finding(std::uint64_t line, std::string rule) {
  RunFinding d;
  d.line = line;
  d.column = 2;
  d.rule = std::move(rule);
  d.severity = "warning";
  d.message = "style";
  return d;
}

TEST_F(FakeTool, MergeMapsFindingsBackToTheInputs) {
  fs::path a = dir_ / "one" / "same.vhd";
  fs::path b = dir_ / "two" / "same.vhd";
  fs::path c = dir_ / "c.vhd";
  // Inputs and results belong together by index. Two inputs share the file name same.vhd, so
  // mapping a finding back by name alone would be ambiguous.
  std::vector<fs::path> inputs = {a, b, c, dir_ / "err.vhd", dir_ / "d"};
  std::vector<FileResult> results(5);
  results[0].name = a.string();
  // The lines are out of order and 9 occurs twice, so the result shows both the sorting and what
  // happens to equal lines.
  results[0].violations = {style_finding(9, "s_001"), style_finding(2, "s_002"),
                           style_finding(9, "s_003")};
  results[1].name = b.string();
  results[1].output = "fixed text of b\n";
  results[2].name = c.string();
  results[3].name = "err.vhd";
  results[3].error = "cannot read";
  results[4].name = "d";
  results[4].violations = {style_finding(0, "source_file_001")};

  LocalRuleSetup setup = prepare({}, std::nullopt);
  // The path is worked out before the merge creates the file, because the tool's prepared output
  // has to name it. The 1 in out1 is the index of b in the inputs.
  fs::path b_copy = setup.temp_dir.path() / "out1" / "same.vhd";
  tool_prints("ERROR: " + a.string() + "(9)local_001 -- on a\n" +
                  "WARNING: " + b_copy.string() + "(1)local_002 -- on the fixed b\n" +
                  "ERROR: " + c.string() + "(4)local_003 -- on c\n" +
                  "ERROR: elsewhere.vhd(1)local_004 -- not passed\n" +
                  "ERROR: " + a.string() + "(1)local_005 -- early in a\n",
              "", 1);
  LocalCheckSource source{inputs, std::nullopt, "stdin.vhd"};
  std::optional<std::string> error = merge_local_rule_findings(setup, source, results);
  ASSERT_FALSE(error) << *error;

  // The tool saw a and c themselves and b's fixed text in its own copy.
  std::vector<std::string> args = read_lines(log_);
  // The range starts one past -f and stops before the closing stdin-bytes line, which leaves just
  // the files. The input with a read error and d, which carries a source_file_001 finding, must
  // not be among them.
  std::vector<std::string> passed(std::find(args.begin(), args.end(), "-f") + 1, args.end() - 1);
  EXPECT_EQ(passed, (std::vector<std::string>{a.string(), b_copy.string(), c.string()}));
  EXPECT_EQ(read_text_file(b_copy).text, "fixed text of b\n");

  auto rules_of = [](const FileResult& r) {
    std::vector<std::string> rules;
    for (const RunFinding& d : r.violations) rules.push_back(d.rule + "@" + std::to_string(d.line));
    return rules;
  };
  EXPECT_EQ(rules_of(results[0]),
            (std::vector<std::string>{"local_005@1", "s_002@2", "s_001@9", "s_003@9",
                                      "local_001@9"}));
  EXPECT_EQ(rules_of(results[1]), std::vector<std::string>{"local_002@1"});
  EXPECT_EQ(rules_of(results[2]), std::vector<std::string>{"local_003@4"});
  EXPECT_TRUE(results[3].violations.empty());
  EXPECT_EQ(rules_of(results[4]), std::vector<std::string>{"source_file_001@0"});
  const RunFinding& local = results[2].violations[0];
  // The tool's output format carries no column, so a merged finding gets column 1.
  EXPECT_EQ(local.column, 1u);
  EXPECT_EQ(local.severity, "error");
  EXPECT_EQ(local.message, "on c");
  EXPECT_FALSE(local.fixable);
}

TEST_F(FakeTool, FailedMergeLeavesResultsUnchanged) {
  std::vector<fs::path> inputs = {dir_ / "a.vhd"};
  std::vector<FileResult> results(1);
  results[0].name = inputs[0].string();
  results[0].violations = {style_finding(5, "s_001"), style_finding(1, "s_002")};
  std::vector<FileResult> before = results;
  tool_prints("", "rule crashed\n", 2);
  LocalRuleSetup setup = prepare({}, std::nullopt);
  LocalCheckSource source{inputs, std::nullopt, "stdin.vhd"};
  std::optional<std::string> error = merge_local_rule_findings(setup, source, results);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "KDR failed to run the local rules in " + kRulesDir.string() + ": rule crashed");
  EXPECT_EQ(results, before);
}

TEST_F(FakeTool, StandardInputIsCheckedAndFixedThroughCopies) {
  LocalRuleSetup setup = prepare({}, std::nullopt);
  // Text from standard input has no index, so its copy goes to out-stdin, under the name given as
  // the last member of the source below.
  fs::path copy = setup.temp_dir.path() / "out-stdin" / "stdin.vhd";
  tool_prints("WARNING: " + copy.string() + "(2)local_001 -- from stdin\n", "", 1);
  std::vector<FileResult> results(1);
  results[0].name = "<stdin>";
  // There are no input paths here, and the single result entry stands for standard input.
  LocalCheckSource source{{}, std::string_view("entity e is\nend;\n"), "stdin.vhd"};
  ASSERT_FALSE(merge_local_rule_findings(setup, source, results));
  ASSERT_EQ(results[0].violations.size(), 1u);
  EXPECT_EQ(results[0].violations[0].message, "from stdin");
  EXPECT_EQ(read_text_file(copy).text, "entity e is\nend;\n");

  // Only the last part of the name is used, so "dir/named.vhd" ends up directly in the stdin
  // subdirectory.
  TempCopy fix_copy = write_into_temp_subdir(setup.temp_dir.path(), "stdin", "dir/named.vhd",
                                             "text\n");
  ASSERT_FALSE(fix_copy.error);
  EXPECT_EQ(fix_copy.path, setup.temp_dir.path() / "stdin" / "named.vhd");
  tool_prints("", "", 0);
  setenv("FAKE_KDR_FIX_APPEND", "-- fixed by the tool", 1);
  // The tool changes the copy in place, and the returned text is the copy's content after the run,
  // with the appended line in it.
  FixedText fixed = fix_stdin_with_local_rules(setup, fix_copy.path);
  ASSERT_FALSE(fixed.error) << *fixed.error;
  EXPECT_EQ(fixed.text, "text\n-- fixed by the tool\n");
  std::vector<std::string> args = read_lines(log_);
  EXPECT_NE(std::find(args.begin(), args.end(), "--fix"), args.end());
}

TEST_F(FakeTool, CopiesForTheFixStep) {
  fs::path a = dir_ / "a.vhd";
  ASSERT_FALSE(write_text_file(a, "a text\n"));
  // A missing file and a directory are passed over without an error. The remaining copy keeps the
  // index of its input, 1, both in the returned pair and in the directory name in1, so its text
  // can be matched to the right input.
  std::vector<fs::path> inputs = {dir_ / "missing.vhd", a, dir_};
  LocalRuleSetup setup = prepare({}, std::nullopt);
  auto copies = copy_inputs_for_local_fix(setup, inputs);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].first, 1u);
  EXPECT_EQ(copies[0].second, setup.temp_dir.path() / "in1" / "a.vhd");
  EXPECT_EQ(read_text_file(copies[0].second).text, "a text\n");
}

}  // namespace
}  // namespace dulko
