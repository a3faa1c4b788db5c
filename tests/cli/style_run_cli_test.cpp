// The style run end to end through the built program on copies in temporary
// directories: fixes on disk, backups, diffs that patch applies, standard input, and
// inputs that cannot be checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::read_whole;
using testing::run_dulko;
using testing::TempDir;

// The tests write small VHDL texts into a temporary directory, run the built program there and
// compare its exit code, its two output streams and the bytes left on disk. Because the working
// directory is the temporary one, inputs go in by bare name and reports print that same name, so
// expected output can be spelled out exactly. A check exits 1 while findings remain, and a fix run
// exits 0 once none is left. This text and the next differ just in the letter E of both lines,
// which the fix lowers to e.
constexpr const char* needs_fix = "entity E is\nend entity E;\n";
constexpr const char* fixed = "entity e is\nend entity e;\n";

// Runs the same fix twice. The first run has work to do and the second has none, so the second
// must touch neither the source nor its backup.
TEST(StyleRunCli, FixRewritesOnceAndBackupKeepsOldText) {
  TempDir dir;
  dir.write("a.vhd", needs_fix);
  const CliResult first = run_dulko({"--fix", "--backup", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(read_whole(dir.path() / "a.vhd"), fixed);
  EXPECT_EQ(read_whole(dir.path() / "a.vhd.bak"), needs_fix);
  EXPECT_NE(first.out.find("File:  a.vhd\n"), std::string::npos) << first.out;
  // The time is taken between the two runs because comparing text could not tell an untouched file
  // from one rewritten with the same bytes.
  const auto stamp = fs::last_write_time(dir.path() / "a.vhd");
  const CliResult second = run_dulko({"--fix", "--backup", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(second.exit_code, 0) << second.err;
  EXPECT_EQ(fs::last_write_time(dir.path() / "a.vhd"), stamp);
  // A second backup would be made from the already fixed file and would lose the old text, so the
  // backup must still hold the capital E.
  EXPECT_EQ(read_whole(dir.path() / "a.vhd.bak"), needs_fix);
}

TEST(StyleRunCli, SarifReportPlacesTheFixEditsOfACheck) {
  TempDir dir;
  dir.write("a.vhd", needs_fix);
  const CliResult result = run_dulko({"--sarif", "r.sarif", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  const auto log = nlohmann::json::parse(read_whole(dir.path() / "r.sarif"));
  // Each edit is flattened to "startLine:startColumn-endLine:endColumn text". Numbers go through
  // dump(), while the inserted text goes through get, since dump() would put quotes around it.
  std::vector<std::string> edits;
  for (const auto& finding : log["runs"][0]["results"]) {
    for (const auto& fix : finding["fixes"]) {
      for (const auto& edit : fix["artifactChanges"][0]["replacements"]) {
        const auto& region = edit["deletedRegion"];
        edits.push_back(region["startLine"].dump() + ":" + region["startColumn"].dump() + "-" +
                        region["endLine"].dump() + ":" + region["endColumn"].dump() + " " +
                        edit["insertedContent"]["text"].get<std::string>());
      }
    }
  }
  // Columns count from 1 and the end column is exclusive. In "entity E is" the E is the 8th
  // character, giving 1:8-1:9, and in "end entity E;" it is the 12th, giving 2:12-2:13. The edit
  // covers the one letter and not the whole line.
  EXPECT_EQ(edits, (std::vector<std::string>{"1:8-1:9 e", "2:12-2:13 e"}));
}

// With --diff the patch takes standard output and the report moves to standard error. That split
// lets result.out be saved unchanged as a patch file.
TEST(StyleRunCli, DiffChangesNothingAndPatchGivesTheFixedText) {
  TempDir dir;
  dir.write("a.vhd", needs_fix);
  const CliResult result = run_dulko({"--fix", "--diff", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_whole(dir.path() / "a.vhd"), needs_fix);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: no report text may come before the patch header.
  EXPECT_EQ(result.out.rfind("--- a.vhd\n+++ a.vhd\n@@ ", 0), 0u) << result.out;
  EXPECT_NE(result.err.find("File:  a.vhd"), std::string::npos);
  dir.write("a.diff", result.out);
  // The diff headers name plain a.vhd with no leading directory, so -p0 keeps the name whole, and
  // the cd makes it resolve inside the temporary directory.
  const std::string command = "cd '" + dir.path().string() + "' && patch -s -p0 < a.diff";
  // Where no patch program is installed, the round trip is left out and the test still passes on
  // the checks above.
  if (std::system("command -v patch >/dev/null 2>&1") == 0) {
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_whole(dir.path() / "a.vhd"), fixed);
  }
}

// The fixed text replaces the report on standard output, so the report goes to standard error,
// where the input is called "stdin" for want of a file name.
TEST(StyleRunCli, StdinFixPrintsTextOnOutAndReportOnErr) {
  const CliResult result = run_dulko({"--stdin", "--fix"}, {.stdin_text = needs_fix});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, fixed);
  EXPECT_NE(result.err.find("File:  stdin\n"), std::string::npos) << result.err;
}

// Covers two refusals: text that is not UTF-8, as the byte 0xFF never occurs in UTF-8, and a given
// name whose last part is not a file name.
TEST(StyleRunCli, StdinRefusesInvalidUtf8AndNamesWithoutFile) {
  const CliResult bad = run_dulko({"--stdin"}, {.stdin_text = "entity \xff is\n"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.err.rfind("ERROR: stdin: ", 0), 0u) << bad.err;
  // "dir/" ends in a separator, while ".." and "sub/.." end in a parent directory, so none of them
  // leaves a file name to report under.
  for (const char* name : {"dir/", "..", "sub/.."}) {
    SCOPED_TRACE(name);
    const CliResult result = run_dulko({"--stdin", "--stdin_filename", name}, {.stdin_text = needs_fix});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("names no file"), std::string::npos) << result.err;
  }
}

// Puts one good file behind two bad inputs, so it is fixed only if the run carries on after each
// failure. The exit code is still 1 because of the bad ones.
TEST(StyleRunCli, BadInputsAreReportedAndOthersStillChecked) {
  TempDir dir;
  dir.write("broken.vhd", "entity is;;\n");
  dir.write("good.vhd", needs_fix);
  fs::create_directories(dir.path() / "folder");
  const CliResult result =
      run_dulko({"--fix", "-of", "syntastic", "broken.vhd", "folder", "good.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("ERROR: broken.vhd: cannot format: "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("; left unchanged\n"), std::string::npos) << result.err;
  EXPECT_EQ(read_whole(dir.path() / "broken.vhd"), "entity is;;\n");
  EXPECT_EQ(result.out, "ERROR: folder(0)source_file_001 -- Is a directory\n");
  EXPECT_EQ(read_whole(dir.path() / "good.vhd"), fixed);
}

TEST(StyleRunCli, UnreadableFileIsAnErrorOfItsOwn) {
  // Root passes over permission bits, so the file would open and the expected error would not
  // appear.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  const auto file = dir.write("locked.vhd", needs_fix);
  fs::permissions(file, fs::perms::none);
  const CliResult result = run_dulko({"locked.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("ERROR: locked.vhd: Permission denied\n"), std::string::npos) << result.err;
}

// An empty file counts as OK and must stay at zero bytes; a fix that added a final newline would
// show up in the last comparison.
TEST(StyleRunCli, SummaryOfAFixRun) {
  TempDir dir;
  dir.write("a.vhd", needs_fix);
  dir.write("empty.vhd", "");
  const CliResult result = run_dulko({"--fix", "-of", "summary", "a.vhd", "empty.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("File: a.vhd OK ("), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("File: empty.vhd OK ("), std::string::npos) << result.out;
  EXPECT_EQ(read_whole(dir.path() / "empty.vhd"), "");
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// A directory given as input yields one finding of a rule in the style layer. That single known
// finding is enough to check the statistics table and to see which layers --fail_on counts.
TEST(StyleRunCli, StatisticsAndFailOnOverADirectoryFinding) {
  TempDir dir;
  fs::create_directories(dir.path() / "folder");
  const CliResult stats = run_dulko({"--statistics", "-of", "syntastic", "folder"}, {.cwd = dir.path()});
  EXPECT_EQ(stats.exit_code, 1);
  EXPECT_EQ(stats.out,
            "ERROR: folder(0)source_file_001 -- Is a directory\n"
            "rule             violations  files  layer   --fix\n"
            "source_file_001           1      1  style   no\n"
            "\n1 violation(s) of 1 rule(s) in 1 file(s) (1 style)\n");
  struct Row {
    const char* fail_on;
    int exit_code;
  };
  // The finding belongs to style, so only the "style" row exits 1; "lint" and the comma-separated
  // "layout,lint" leave it out and exit 0. The summary says ERROR in all three rows, which shows
  // that the option changes the exit code and not the report.
  for (const Row row : {Row{"lint", 0}, Row{"style", 1}, Row{"layout,lint", 0}}) {
    SCOPED_TRACE(row.fail_on);
    const CliResult result = run_dulko({"--fail_on", row.fail_on, "-of", "summary", "folder"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exit_code, row.exit_code) << result.err;
    EXPECT_NE(result.out.find("File: folder ERROR ("), std::string::npos) << result.out;
  }
}

// The counterpart of the --diff and --stdin cases: when nothing else needs standard output, the
// report starts there at the first byte, with a rule of 80 equals signs, and standard error stays
// empty.
TEST(StyleRunCli, ReportGoesToStdoutWithoutDiffOrStdinFix) {
  TempDir dir;
  dir.write("a.vhd", needs_fix);
  const CliResult result = run_dulko({"--fix", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind(std::string(80, '=') + "\nFile:  a.vhd\n", 0), 0u) << result.out;
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// The byte 0xE9 followed by a newline is not valid UTF-8. Standard input refuses such text, but a
// file is fixed around the byte: both names become lower case and the comment keeps its single
// byte.
TEST(StyleRunCli, NonUtf8FileKeepsItsBytesWhenFixed) {
  TempDir dir;
  dir.write("latin.vhd", "entity E is -- caf\xe9\nend entity E;\n");
  const CliResult result = run_dulko({"--fix", "-of", "summary", "latin.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_whole(dir.path() / "latin.vhd"), "entity e is -- caf\xe9\nend entity e;\n");
}

TEST(StyleRunCli, RangeFixChangesOnlyTheSelectedLines) {
  constexpr const char* input =
      "ENTITY e is\nend entity e;\n\narchitecture rtl of e is\n  signal s : bit ;\n    signal t : bit;\n"
      "begin\n  s <= t  ;\nend architecture rtl;\n";
  struct Row {
    const char* range;
    const char* expected;
  };
  const Row rows[] = {
      {"5:6",
       "ENTITY e is\nend entity e;\n\narchitecture rtl of e is\n\n  signal s : bit;\n  signal t : bit;\n"
       "begin\n  s <= t  ;\nend architecture rtl;\n"},
      {"1:1",
       "entity e is\nend entity e;\n\narchitecture rtl of e is\n  signal s : bit ;\n    signal t : bit;\n"
       "begin\n  s <= t  ;\nend architecture rtl;\n"},
      {"20:30", input},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.range);
    TempDir dir;
    dir.write("a.vhd", input);
    const CliResult result = run_dulko({"--fix", "--range", row.range, "a.vhd"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(read_whole(dir.path() / "a.vhd"), row.expected);
  }
}

// A range does not get round parsing: the file must parse as a whole, otherwise it is reported and
// its text kept, as in a fix without a range.
TEST(StyleRunCli, RangeFixOfABrokenFileLeavesItAlone) {
  TempDir dir;
  dir.write("a.vhd", "entity is;;\n");
  const CliResult result = run_dulko({"--fix", "--range", "1:1", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("ERROR: a.vhd: cannot format: "), std::string::npos) << result.err;
  EXPECT_EQ(read_whole(dir.path() / "a.vhd"), "entity is;;\n");
}

TEST(StyleRunCli, RangeWithoutFixChecksTheWholeFile) {
  TempDir dir;
  dir.write("a.vhd", "ENTITY e is\nend entity e ;\n");
  const CliResult result = run_dulko({"--range", "1:1", "-of", "syntastic", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out,
            "ERROR: a.vhd(1)entity_004 -- Change \"ENTITY\" to \"entity\"\n"
            "ERROR: a.vhd(2)entity_025 -- Remove the space before ;\n");
  EXPECT_EQ(read_whole(dir.path() / "a.vhd"), "ENTITY e is\nend entity e ;\n");
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

TEST(StyleRunCli, CheckExitsByFindingsAndFixRemovesTheLayoutFinding) {
  TempDir dir;
  dir.write("clean.vhd", fixed);
  dir.write("unformatted.vhd", "entity e is\n  end entity e;\n");
  const CliResult clean = run_dulko({"-of", "summary", "clean.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(clean.exit_code, 0) << clean.err;
  EXPECT_EQ(clean.out.rfind("File: clean.vhd OK (", 0), 0u) << clean.out;
  const CliResult before = run_dulko({"-of", "syntastic", "unformatted.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(before.exit_code, 1);
  EXPECT_EQ(before.out, "ERROR: unformatted.vhd(2)format -- Indent level 0\n");
  const CliResult fix = run_dulko({"--fix", "unformatted.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(fix.exit_code, 0) << fix.err;
  EXPECT_EQ(read_whole(dir.path() / "unformatted.vhd"), fixed);
}

// Works on copies, so the fix runs do not alter the example sources. The order of a directory
// listing is unspecified, so the names are collected once and used in that same order for the
// arguments and for the saved texts.
TEST(StyleRunCli, ExamplesAreReportedAndASecondFixWritesNothing) {
  TempDir dir;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(DULKO_SOURCE_DIR) / "examples")) {
    fs::copy_file(entry.path(), dir.path() / entry.path().filename());
    names.push_back(entry.path().filename().string());
  }
  // An empty list would give the program no inputs and make names.front() invalid further down, so
  // the test stops here.
  ASSERT_FALSE(names.empty());
  const CliResult check = run_dulko(names, {.cwd = dir.path()});
  EXPECT_EQ(check.exit_code, 1);
  for (const std::string& name : names) EXPECT_NE(check.out.find("File:  " + name + "\n"), std::string::npos);
  std::vector<std::string> fix_args = {"--fix"};
  fix_args.insert(fix_args.end(), names.begin(), names.end());
  run_dulko(fix_args, {.cwd = dir.path()});
  // The texts after the first fix are the reference for the second. The exit codes of the two fix
  // runs are not looked at; stability of the files is what counts. All files are compared by text,
  // and the first one also by its write time.
  std::vector<std::string> first;
  for (const std::string& name : names) first.push_back(read_whole(dir.path() / name));
  const auto stamp = fs::last_write_time(dir.path() / names.front());
  run_dulko(fix_args, {.cwd = dir.path()});
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(read_whole(dir.path() / names[i]), first[i]) << names[i];
  EXPECT_EQ(fs::last_write_time(dir.path() / names.front()), stamp);
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

TEST(StyleRunCli, DeclarationsOfOtherInputsReachTheChecks) {
  TempDir dir;
  dir.write("ent.vhd", "entity e is\n  generic (\n    width : natural := 8\n  );\nend entity e;\n");
  dir.write("arch.vhd", "architecture rtl of e is\n  signal s : natural := WIDTH;\nbegin\nend architecture rtl;\n");
  const std::string finding = "ERROR: arch.vhd(2)architecture_600 -- ";
  const CliResult alone = run_dulko({"-of", "syntastic", "arch.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(alone.out.find(finding), std::string::npos) << alone.out;
  const CliResult both = run_dulko({"-of", "syntastic", "ent.vhd", "arch.vhd"}, {.cwd = dir.path()});
  EXPECT_NE(both.out.find(finding), std::string::npos) << both.out;
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

constexpr const char* badly_laid_out =
    "ENTITY e is\n    port (\n    a : in bit\n  );\nend entity e ;\n\n\n\narchitecture rtl of e is\nbegin\n"
    "end architecture rtl;\n";

// Several inputs are parsed once for the declaration table and once checked; each must
// come out exactly as when it is the only input, in check and in fix runs, whatever
// inputs that cannot be parsed or read stand between them.
TEST(StyleRunCli, EachInputOfAManyInputRunMatchesItsRunAlone) {
  const std::pair<const char*, const char*> files[] = {
      {"a.vhd", badly_laid_out},
      {"b.vhd", "entity is;;\n"},
      {"c.vhd", "`protect begin\nENTITY c is\nend entity c;\n"},
      {"d.vhd", "entity d is\n  port (\n    clk : in bit\n  );\nend entity d;\n"},
      {"e.vhd", "library ieee;\nuse ieee.std_logic_1164.all;\nentity E is  \nend;\n\xFF\n"},
  };
  TempDir dir;
  std::vector<std::string> names;
  for (const auto& [name, text] : files) {
    dir.write(name, text);
    names.emplace_back(name);
  }
  fs::create_directories(dir.path() / "folder");
  std::vector<std::string> all = {"-of", "syntastic"};
  all.insert(all.end(), names.begin(), names.end());
  all.emplace_back("folder");
  const CliResult together = run_dulko(all, {.cwd = dir.path()});
  // The output of the single runs is joined in input order and compared as a whole, so a missing,
  // repeated or reordered line in the joint run fails the test.
  std::string expected_out;
  std::string expected_err;
  for (const std::string& name : names) {
    const CliResult alone = run_dulko({"-of", "syntastic", name}, {.cwd = dir.path()});
    expected_out += alone.out;
    expected_err += alone.err;
  }
  // The directory has no single run in the loop. It is the last argument, so its line comes last.
  expected_out += "ERROR: folder(0)source_file_001 -- Is a directory\n";
  EXPECT_EQ(together.out, expected_out);
  EXPECT_EQ(together.err, expected_err);
  EXPECT_EQ(together.exit_code, 1);

  // The expected texts are made from the files as they still stand, each in a directory of its own
  // where no other input can have an effect. This has to happen before the joint fix below
  // overwrites them.
  std::vector<std::string> expected_texts;
  for (const std::string& name : names) {
    TempDir single;
    single.write(name, read_whole(dir.path() / name));
    run_dulko({"--fix", name}, {.cwd = single.path()});
    expected_texts.push_back(read_whole(single.path() / name));
  }
  std::vector<std::string> fix_all = {"--fix"};
  fix_all.insert(fix_all.end(), names.begin(), names.end());
  run_dulko(fix_all, {.cwd = dir.path()});
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(read_whole(dir.path() / names[i]), expected_texts[i]) << names[i];
  }
  // Guards against an empty success: if fixing did nothing at all, the comparisons above would
  // still hold, so at least a.vhd must have changed.
  EXPECT_NE(expected_texts[0], badly_laid_out);
}

TEST(StyleRunCli, LayoutDifferencesAreReportedUnderTheirRules) {
  TempDir dir;
  dir.write("l.vhd", badly_laid_out);
  const CliResult result = run_dulko({"-of", "syntastic", "l.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_EQ(result.out,
            "ERROR: l.vhd(1)entity_004 -- Change \"ENTITY\" to \"entity\"\n"
            "ERROR: l.vhd(2)port_002 -- Indent level 1\n"
            "ERROR: l.vhd(3)port_007 -- Change the number of spaces before bit to 4\n"
            "ERROR: l.vhd(5)entity_025 -- Remove the space before ;\n"
            "ERROR: l.vhd(9)architecture_015 -- Reduce to 1 blank line above\n"
            "ERROR: l.vhd(10)subprogram_body_202 -- Add blank line above\n"
            "ERROR: l.vhd(11)architecture_018 -- Add blank line above\n");
}

// The formatter applies disabled rules too, so a file can differ from its formatted form with no
// enabled rule to blame. Such a file still fails, with one finding under the name format that
// tells which disabled rule caused it.
TEST(StyleRunCli, DisabledLayoutRulesAreNamedOnlyWhenNothingElseIsLeft) {
  TempDir dir;
  dir.write("cfg.yaml", "rule:\n  whitespace_001:\n    disable: true\n  entity_025:\n    disable: true\n");
  struct Row {
    const char* text;
    const char* expected;
  };
  const Row rows[] = {
      // Only disabled rules: the first of them words the one finding, at its line.
      {"entity e is  \nend entity e ;\n",
       "ERROR: a.vhd(1)format -- File is not formatted: Remove trailing whitespace (whitespace_001 is disabled, "
       "but the formatter still applies it)\n"},
      {"entity e is\nend entity e ;\n",
       "ERROR: a.vhd(2)format -- File is not formatted: Remove the space before ; (entity_025 is disabled, but "
       "the formatter still applies it)\n"},
      // An enabled rule's finding leaves no room for the disabled ones.
      {"entity e is\n  end entity e ;  \n", "ERROR: a.vhd(2)format -- Indent level 0\n"},
      {badly_laid_out,
       "ERROR: a.vhd(1)entity_004 -- Change \"ENTITY\" to \"entity\"\n"
       "ERROR: a.vhd(2)port_002 -- Indent level 1\n"
       "ERROR: a.vhd(3)port_007 -- Change the number of spaces before bit to 4\n"
       "ERROR: a.vhd(9)architecture_015 -- Reduce to 1 blank line above\n"
       "ERROR: a.vhd(10)subprogram_body_202 -- Add blank line above\n"
       "ERROR: a.vhd(11)architecture_018 -- Add blank line above\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Each row overwrites the same a.vhd, while cfg.yaml stays in place for all of them.
    dir.write("a.vhd", row.text);
    const CliResult result = run_dulko({"-of", "syntastic", "a.vhd", "-c", "cfg.yaml"}, {.cwd = dir.path()});
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_EQ(result.out, row.expected);
  }
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// A check run with no failed input writes its report in pieces; one failed input keeps the
// report whole behind the error. Both give the good file's report in the same bytes.
TEST(StyleRunCli, ReportWrittenInPiecesIsTheWholeReport) {
  TempDir dir;
  std::string text = "entity big is\nend entity big;\n\narchitecture a of big is\n";
  // The doubled spaces give every one of the 1500 declarations something to report, which is what
  // makes the report long. The number in each name keeps the declarations distinct.
  for (int i = 0; i < 1500; ++i) text += "signal  s" + std::to_string(i) + "  :  bit;\n";
  text += "begin\nend architecture a;\n";
  dir.write("big.vhd", text);
  dir.write("broken.vhd", "entity is begin;\n");
  for (const char* format : {"kdr", "syntastic"}) {
    SCOPED_TRACE(format);
    const CliResult streamed = run_dulko({"-of", format, "big.vhd"}, {.cwd = dir.path()});
    const CliResult whole = run_dulko({"-of", format, "big.vhd", "broken.vhd"}, {.cwd = dir.path()});
    EXPECT_EQ(streamed.exit_code, 1);
    EXPECT_EQ(whole.exit_code, 1);
    EXPECT_EQ(streamed.err, "");
    EXPECT_NE(whole.err.find("broken.vhd"), std::string::npos) << whole.err;
    // Large enough to be written in several pieces.
    EXPECT_GT(streamed.out.size(), std::size_t{200000});
    // The broken file shows up only on standard error, so its presence must not add, drop or move
    // a byte of the good file's report.
    EXPECT_EQ(streamed.out, whole.out);
  }
}

// Both tests that use this fixture copy its text into a temporary directory first, so a fix does
// not write to the fixture itself.
const fs::path map_comments = fs::path(DULKO_FIXTURES) / "kdr_cli" / "map_comments.vhd";

// Removing a comment loses what it said, so --fix keeps the trailing comments of port and
// generic maps and clauses and still reports them; --unsafe_fixes removes them.
TEST(StyleRunCli, FixKeepsCommentsUnlessUnsafeFixesAreAllowed) {
  TempDir dir;
  dir.write("a.vhd", read_whole(map_comments));
  const CliResult safe = run_dulko({"--fix", "-of", "syntastic", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(safe.exit_code, 1) << safe.err;
  const std::string kept = read_whole(dir.path() / "a.vhd");
  EXPECT_NE(kept.find("std_logic -- the x"), std::string::npos) << kept;
  EXPECT_NE(kept.find("clk -- feeds b"), std::string::npos) << kept;
  // The parenthesis closes the line number and the space ends the rule name, so the search matches
  // the exact rule at any line.
  EXPECT_NE(safe.out.find(")component_019 "), std::string::npos) << safe.out;
  EXPECT_NE(safe.out.find(")port_map_010 "), std::string::npos) << safe.out;

  // Starts from the file the first run left, so the comments it kept are all there to remove. Exit
  // code 0 shows that they were the last findings.
  const CliResult unsafe = run_dulko({"--fix", "--unsafe_fixes", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(unsafe.exit_code, 0) << unsafe.out << unsafe.err;
  const std::string removed = read_whole(dir.path() / "a.vhd");
  // A VHDL line comment starts with "--", so finding none in the text means that no such comment
  // is left.
  EXPECT_EQ(removed.find("--"), std::string::npos) << removed;
}

// A misspelt value of a rule option is warned about and the rule keeps its default case
// instead of going quiet.
TEST(StyleRunCli, InvalidOptionValueLeavesTheRuleChecking) {
  TempDir dir;
  dir.write("a.vhd", read_whole(map_comments));
  dir.write("c.yaml", "rule:\n  generic_007:\n    case: uppr\n");
  const CliResult result = run_dulko({"a.vhd", "-of", "syntastic", "-c", "c.yaml"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find(")generic_007 "), std::string::npos) << result.out;
  // Comparing the whole stream shows that the bad value gives exactly one warning, and that the
  // warning stays out of the report on standard output.
  EXPECT_EQ(result.err,
            "\tWARNING: c.yaml: `rule.generic_007.case` has the invalid value `uppr` (accepted: lower, upper, "
            "camelCase, PascalCase, regex); it is ignored\n");
}

}  // namespace
}  // namespace dulko
