// Waiver files: reading and its errors, matching, removal from run results, and generated
// files that read back.

#include "service/waivers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "service/text_file.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// Wipes what an earlier run left behind, since the backup test counts the files in its folder and
// the generation tests expect no previous waiver file. Each caller passes its own name, so one
// test's wipe doesn't hit another's files.
fs::path scratch_dir(const std::string& name) {
  fs::path dir = fs::path(DULKO_BINARY_DIR) / "waivers_test" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Fixture files are only read here; tests that write use `scratch_dir` instead.
fs::path fixture(const char* name) { return fs::path(DULKO_FIXTURES) / "waivers" / name; }

// Column, severity and message are fixed, so two findings built from the same rule and line
// compare equal. The removal test relies on that when it compares the surviving findings with
// freshly built ones.
RunFinding finding(std::string rule, std::uint64_t line) {
  RunFinding d;
  d.rule = std::move(rule);
  d.line = line;
  d.column = 1;
  d.severity = "error";
  d.message = "m";
  return d;
}

TEST(WaiverReading, ReadsEntriesWithTrimmingAndNormalisation) {
  WaiverList list = parse_waiver_text("w.yaml",
                                      "other: 1\n"
                                      "waivers:\n"
                                      "  - rule: '  port_007 '\n"
                                      "    files: .\\src\\a.vhd\n"
                                      "    lines: [3, 3, 10]\n"
                                      "    reason: '  legacy  '\n"
                                      "    extra: ignored\n"
                                      "  - !custom {rule: !t '*'}\n");
  ASSERT_FALSE(list.error) << *list.error;
  ASSERT_EQ(list.waivers.size(), 2u);
  EXPECT_EQ(list.waivers[0], (Waiver{"port_007", "src/a.vhd", {3, 3, 10}, "legacy"}));
  // An entry with only a rule leaves `files` unset, `lines` empty and the reason empty, which
  // together waive that rule on every line of every file.
  EXPECT_EQ(list.waivers[1], (Waiver{"*", std::nullopt, {}, ""}));
}

// An empty list is valid and differs from a missing or null `waivers`, which the error table below
// rejects.
TEST(WaiverReading, EmptyListAndFallbacks) {
  WaiverList empty = parse_waiver_text("w.yaml", "waivers: []\n");
  ASSERT_FALSE(empty.error);
  EXPECT_TRUE(empty.waivers.empty());

  WaiverList blank = parse_waiver_text(
      "w.yaml", "waivers:\n  - rule: a_001\n    files: '  '\n    reason: 5\n  - rule: b_001\n"
                "    files: ./\n");
  ASSERT_FALSE(blank.error) << *blank.error;
  // A blank `files` counts as not given, and a reason that isn't a string falls back to an empty
  // one instead of failing the file.
  EXPECT_EQ(blank.waivers[0], (Waiver{"a_001", std::nullopt, {}, ""}));
  // Here `files` is given but normalises to an empty string. It stays distinct from an unset one,
  // although the matching table shows that an empty path covers every file too.
  EXPECT_EQ(blank.waivers[1], (Waiver{"b_001", std::string(), {}, ""}));
}

TEST(WaiverReading, ErrorsNameTheFile) {
  struct Row {
    const char* text;
    const char* error;
  };
  // The rows cover a wrong shape at each level: the document, the list, the entry and its `rule`.
  // An unquoted 12 is refused because a rule must be a string, and a blank one counts as missing.
  const Row rows[] = {
      {"waivers:\n", "w.yaml: expected a `waivers` list"},
      {"- rule: a\n", "w.yaml: expected a `waivers` list"},
      {"other: []\n", "w.yaml: expected a `waivers` list"},
      {"waivers: [a_001]\n", "w.yaml: each waiver must be a mapping"},
      {"waivers:\n  - rule: 12\n", "w.yaml: a waiver needs a `rule`"},
      {"waivers:\n  - rule: '  '\n", "w.yaml: a waiver needs a `rule`"},
      {"waivers:\n  - files: a.vhd\n", "w.yaml: a waiver needs a `rule`"},
      {"", "w.yaml: the file holds no YAML document"},
      {"# only a comment\n", "w.yaml: the file holds no YAML document"},
      {"---\nwaivers: []\n---\nwaivers: []\n", "w.yaml: the file holds more than one YAML document"},
      {"waivers: \xff\n", "w.yaml: stream did not contain valid UTF-8"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    WaiverList list = parse_waiver_text("w.yaml", row.text);
    ASSERT_TRUE(list.error);
    EXPECT_EQ(*list.error, row.error);
    // A failed read must hand back no waivers, so a caller can't apply half a file.
    EXPECT_TRUE(list.waivers.empty());
  }
  // For a syntax error only the file name prefix is pinned; the rest of the message is left open.
  WaiverList syntax = parse_waiver_text("w.yaml", "waivers: [\n");
  ASSERT_TRUE(syntax.error);
  EXPECT_TRUE(syntax.error->starts_with("w.yaml: ")) << *syntax.error;
}

// A wrongly typed `lines` or `files` would otherwise waive the whole file or every file.
TEST(WaiverReading, WronglyTypedLinesOrFilesNameTheEntry) {
  struct Row {
    const char* entry;
    const char* error;
  };
  const Row rows[] = {
      {"lines: 7", "w.yaml: waiver 2 (rule `b_001`): `lines` must be a list of line numbers"},
      {"lines: '7'", "w.yaml: waiver 2 (rule `b_001`): `lines` must be a list of line numbers"},
      {"lines:", "w.yaml: waiver 2 (rule `b_001`): `lines` must be a list of line numbers"},
      {"lines: [3, -1]",
       "w.yaml: waiver 2 (rule `b_001`): `lines` must hold only line numbers (whole numbers of "
       "zero or more)"},
      {"lines: [3, '4']",
       "w.yaml: waiver 2 (rule `b_001`): `lines` must hold only line numbers (whole numbers of "
       "zero or more)"},
      {"lines: [5.5]",
       "w.yaml: waiver 2 (rule `b_001`): `lines` must hold only line numbers (whole numbers of "
       "zero or more)"},
      {"files: [a.vhd, b.vhd]",
       "w.yaml: waiver 2 (rule `b_001`): `files` must be one path or pattern in quotes or plain "
       "text"},
      {"files: 12",
       "w.yaml: waiver 2 (rule `b_001`): `files` must be one path or pattern in quotes or plain "
       "text"},
      {"files:",
       "w.yaml: waiver 2 (rule `b_001`): `files` must be one path or pattern in quotes or plain "
       "text"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    // A valid entry goes first and the row's text becomes part of the second one, which shows that
    // the message counts waivers from one and names the rule of the faulty entry.
    std::string text = "waivers:\n  - rule: a_001\n  - rule: b_001\n    ";
    text += row.entry;
    text += "\n";
    WaiverList list = parse_waiver_text("w.yaml", text);
    ASSERT_TRUE(list.error);
    EXPECT_EQ(*list.error, row.error);
  }
}

// Waivers are joined in the order of the given paths, and that order decides which entry wins. An
// error in a later file also throws away the entries already read from the earlier ones.
TEST(WaiverReading, FilesInOrderAndFailureDiscardsAll) {
  std::vector<fs::path> both = {fixture("first.yaml"), fixture("second.yaml")};
  WaiverList list = read_waivers(both);
  ASSERT_FALSE(list.error) << *list.error;
  ASSERT_EQ(list.waivers.size(), 3u);
  EXPECT_EQ(list.waivers[0].rule, "port_007");
  EXPECT_EQ(list.waivers[2].rule, "*");
  // The earlier entry wins for a finding both files cover.
  EXPECT_EQ(find_waiver(list.waivers, "src/top.vhd", "port_007", 4)->reason, "first file");

  std::vector<fs::path> broken = {fixture("first.yaml"), fixture("broken.yaml")};
  WaiverList failed = read_waivers(broken);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(*failed.error, fixture("broken.yaml").string() + ": each waiver must be a mapping");
  EXPECT_TRUE(failed.waivers.empty());

  // A file that can't be opened is reported as an error under its path, not treated as an empty
  // list.
  std::vector<fs::path> missing = {fixture("missing.yaml")};
  WaiverList absent = read_waivers(missing);
  ASSERT_TRUE(absent.error);
  EXPECT_TRUE(absent.error->starts_with(fixture("missing.yaml").string() + ": "));
}

// Normalisation works on the text alone: backslashes become slashes and leading `./` parts are
// dropped repeatedly. It leaves `..`, doubled slashes and letter case as they are, so `.//a.vhd`
// loses two characters and becomes `/a.vhd`.
TEST(WaiverPaths, Normalisation) {
  EXPECT_EQ(normalize_waiver_path("././src/a.vhd"), "src/a.vhd");
  EXPECT_EQ(normalize_waiver_path("./"), "");
  EXPECT_EQ(normalize_waiver_path("../a.vhd"), "../a.vhd");
  EXPECT_EQ(normalize_waiver_path(".//a.vhd"), "/a.vhd");
  EXPECT_EQ(normalize_waiver_path(".\\src\\A.vhd"), "src/A.vhd");
  EXPECT_EQ(normalize_waiver_path("a//b/../c"), "a//b/../c");
}

TEST(WaiverMatching, FilesRulesAndLines) {
  struct Row {
    const char* files;  // null: no `files`
    std::vector<std::uint64_t> lines;
    const char* rule;
    const char* path;
    const char* finding_rule;
    std::uint64_t line;
    bool covered;
  };
  const Row rows[] = {
      {"src", {}, "r_001", "src/a.vhd", "r_001", 1, true},
      {"src", {}, "r_001", "src\\b.vhd", "r_001", 1, true},
      {"src", {}, "r_001", "./src/c.vhd", "r_001", 1, true},
      {"src", {}, "r_001", "src", "r_001", 1, true},
      {"src", {}, "r_001", "src/rtl/b.vhd", "r_001", 1, true},
      {"src", {}, "r_001", "srcx/a.vhd", "r_001", 1, false},
      {"src/", {}, "r_001", "src//a.vhd", "r_001", 1, true},
      {"/abs", {}, "r_001", "/abs/a.vhd", "r_001", 1, true},
      {"/abs", {}, "r_001", "abs/a.vhd", "r_001", 1, false},
      {"a/./b", {}, "r_001", "a/b/c.vhd", "r_001", 1, true},
      {"*.vhd", {}, "r_001", "src/a.vhd", "r_001", 1, false},
      {"*.vhd", {}, "r_001", "a.vhd", "r_001", 1, true},
      {"**/*.vhd", {}, "r_001", "src/a.vhd", "r_001", 1, true},
      {"", {}, "r_001", "any/where.vhd", "r_001", 1, true},
      {nullptr, {}, "r_001", "x.vhd", "r_001", 1, true},
      {nullptr, {}, "r_001", "x.vhd", "R_001", 1, false},
      {nullptr, {10}, "*", "x.vhd", "anything_9", 10, true},
      {nullptr, {10}, "*", "x.vhd", "anything_9", 11, false},
      {nullptr, {3, 7}, "r_001", "x.vhd", "r_001", 7, true},
      {"SRC", {}, "r_001", "src/a.vhd", "r_001", 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.files ? row.files : "(none)") + " / " + row.path);
    // A waiver built by hand belongs to no waiver file, so these rows test matching by the names
    // as typed.
    std::vector<Waiver> waivers = {Waiver{row.rule,
                                          row.files ? std::optional<std::string>(row.files)
                                                    : std::nullopt,
                                          row.lines, ""}};
    EXPECT_EQ(find_waiver(waivers, row.path, row.finding_rule, row.line) != nullptr, row.covered);
  }
}

TEST(WaiverRun, RemovesExactlyTheCoveredFindingsWithNotes) {
  // The first waiver is limited to one rule on one line and the second takes every rule in its
  // file, so `c.vhd` keeps its finding although rule and line equal those of the first waiver.
  std::vector<Waiver> waivers = {
      Waiver{"port_007", "src/a.vhd", {3}, "legacy"},
      Waiver{"*", "b.vhd", {}, ""},
  };
  std::vector<FileResult> results(3);
  results[0].name = "./src/a.vhd";
  results[0].violations = {finding("port_007", 2), finding("port_007", 3), finding("case_001", 3)};
  results[1].name = "b.vhd";
  results[1].violations = {finding("x_001", 1), finding("y_002", 9)};
  results[2].name = "c.vhd";
  results[2].violations = {finding("port_007", 3)};

  // `apply_waivers` edits the results in place and returns one note for each finding it removed,
  // in the order of the results.
  std::vector<std::string> notes = apply_waivers(waivers, results);
  // A note shows the path as the result spells it, not the normalised form used for matching. The
  // ` -- ` part appears only when the waiver has a reason.
  EXPECT_EQ(notes, (std::vector<std::string>{"./src/a.vhd(3)port_007 -- legacy", "b.vhd(1)x_001",
                                             "b.vhd(9)y_002"}));
  EXPECT_EQ(results[0].violations,
            (std::vector<RunFinding>{finding("port_007", 2), finding("case_001", 3)}));
  EXPECT_TRUE(results[1].violations.empty());
  EXPECT_EQ(results[2].violations.size(), 1u);

  // Without the flag only the count is printed; with it, each note comes first on its own line. No
  // notes give an empty text even with the flag set, so a run without waived findings prints no
  // zero count.
  EXPECT_EQ(waived_report_text(notes, false), "3 violation(s) waived\n");
  EXPECT_EQ(waived_report_text(notes, true),
            "WAIVED: ./src/a.vhd(3)port_007 -- legacy\nWAIVED: b.vhd(1)x_001\n"
            "WAIVED: b.vhd(9)y_002\n3 violation(s) waived\n");
  EXPECT_EQ(waived_report_text({}, true), "");

  // `keep_unwaived` decides on a single finding: false means it is waived and its note was
  // appended, true means it is kept and the notes stay untouched. After both calls there is
  // therefore one note.
  std::vector<std::string> single;
  EXPECT_FALSE(keep_unwaived(waivers, ".\\src\\a.vhd", single, finding("port_007", 3)));
  EXPECT_TRUE(keep_unwaived(waivers, "src/a.vhd", single, finding("port_007", 4)));
  EXPECT_EQ(single, std::vector<std::string>{".\\src\\a.vhd(3)port_007 -- legacy"});
}

// Generated files must start with exactly this text. It ends with the `waivers:` key, so the
// entries follow it directly.
constexpr const char* kHeader =
    "# Written by `dulko --generate_waivers`. Each entry accepts the violations that exist\n"
    "# today; delete `lines:` to waive the rule in the whole file, and replace the reason\n"
    "# with why the code is allowed to stay this way.\n"
    "waivers:\n";

TEST(WaiverGeneration, LayoutGroupingAndQuoting) {
  EXPECT_EQ(std::string(kHeader).size(), 229u);
  EXPECT_EQ(write_generated_waivers({}), kHeader);

  std::vector<WaiverFinding> findings = {
      {"b.vhd", "port_007", 9}, {"a.vhd", "port_007", 4}, {"a.vhd", "case_001", 2},
      {"a.vhd", "port_007", 4}, {"a.vhd", "port_007", 1}, {"Z.vhd", "x_001", 1},
      {"it's.vhd", "r_001", 3}, {".\\src\\a.vhd", "r_001", 5},
  };
  // Entries are ordered by path and then by rule. `src/a.vhd` leads because the path sorts as
  // typed, where `.` comes before `Z` and `a`; the normalised form is only what gets written. A
  // single quote inside a path is doubled, as YAML requires.
  EXPECT_EQ(write_generated_waivers(findings),
            std::string(kHeader) +
                "  - rule: r_001\n    files: 'src/a.vhd'\n    lines: [5]\n    reason: TODO\n"
                "  - rule: x_001\n    files: 'Z.vhd'\n    lines: [1]\n    reason: TODO\n"
                "  - rule: case_001\n    files: 'a.vhd'\n    lines: [2]\n    reason: TODO\n"
                "  - rule: port_007\n    files: 'a.vhd'\n    lines: [1, 4]\n    reason: TODO\n"
                "  - rule: port_007\n    files: 'b.vhd'\n    lines: [9]\n    reason: TODO\n"
                "  - rule: r_001\n    files: 'it''s.vhd'\n    lines: [3]\n    reason: TODO\n");
}

TEST(WaiverGeneration, GeneratedFileReadsBackAndWaivesEveryFinding) {
  std::vector<FileResult> results(3);
  results[0].name = "./src/it's.vhd";
  // The repeated finding shares one waiver but still counts as a violation, which is why the
  // message below reports 7 waivers for 8 violations.
  results[0].violations = {finding("port_007", 3), finding("port_007", 3), finding("case_001", 1)};
  results[1].name = "src\\rtl\\b.vhd";
  results[1].violations = {finding("lint_740", 12)};
  // These names are hard to write as YAML: a line break in a path, and rules that would read as a
  // number or a boolean if left plain. The reader accepts only string rules, so bad quoting would
  // make it refuse the whole file.
  results[2].name = "odd\nname.vhd";
  results[2].violations = {finding("x_001", 2), finding("123", 4), finding("true", 5),
                           finding("r\u00e9gle_1", 6)};

  fs::path dir = scratch_dir("generate");
  fs::path target = dir / "waivers.yaml";
  GeneratedWaiverFile outcome = generate_waiver_file(target, results);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out,
            "Wrote 7 waiver(s) covering 8 violation(s) to " + target.string() + "\n");

  std::vector<fs::path> paths = {target};
  WaiverList list = read_waivers(paths);
  ASSERT_FALSE(list.error) << *list.error;
  EXPECT_EQ(list.waivers.size(), 7u);
  // Works on a copy, since applying the waivers removes findings from the results. Notes are
  // counted per finding, so there are 8 of them for 7 waivers.
  std::vector<FileResult> again = results;
  std::vector<std::string> notes = apply_waivers(list.waivers, again);
  EXPECT_EQ(notes.size(), 8u);
  for (const FileResult& result : again) EXPECT_TRUE(result.violations.empty()) << result.name;

  // The style check runs only where yamllint is installed; elsewhere the test passes without it.
  // The document-start rule is off because the generated file has no `---` line.
  if (std::system("command -v yamllint >/dev/null 2>&1") == 0) {
    std::string command = "yamllint -d '{extends: default, rules: {document-start: disable, "
                          "line-length: {max: 120}}}' '" + target.string() + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
}

TEST(WaiverGeneration, ExistingFileIsKeptAsBackup) {
  fs::path dir = scratch_dir("backup");
  fs::path target = dir / "w.yaml";
  const std::string old_text = "waivers:\n  - rule: a_001\n    reason: hand-written reason\n";
  // `write_text_file` returns an error when it fails, so false means the old file is in place.
  ASSERT_FALSE(write_text_file(target, old_text));

  std::vector<FileResult> results(1);
  results[0].name = "a.vhd";
  results[0].violations = {finding("a_001", 1)};
  GeneratedWaiverFile outcome = generate_waiver_file(target, results);
  EXPECT_EQ(outcome.exit_code, 0);
  // The backup note goes to the error text although the exit code is 0, which keeps it apart from
  // the normal output. The backup name is the full file name plus `.bak`.
  EXPECT_EQ(outcome.err, "NOTE: kept the previous waiver file as " + target.string() + ".bak\n");
  EXPECT_EQ(read_text_file(fs::path(target.string() + ".bak")).text, old_text);
  EXPECT_TRUE(read_text_file(target).text.starts_with(kHeader));
  // No temporary file stays behind.
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    (void)entry;
    ++files;
  }
  // The two files are the new waiver file and its backup.
  EXPECT_EQ(files, 2u);
}

TEST(WaiverGeneration, UnwritableTargetFailsAndKeepsNothing) {
  fs::path dir = scratch_dir("unwritable");
  // The parent folder doesn't exist, and generating must fail instead of creating it. The results
  // are empty, so the failure can only come from writing.
  fs::path target = dir / "no_such_dir" / "w.yaml";
  std::vector<FileResult> results;
  GeneratedWaiverFile outcome = generate_waiver_file(target, results);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_TRUE(outcome.err.starts_with("ERROR: " + (dir / "no_such_dir").string()))
      << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_FALSE(fs::exists(target));
}

// A waiver written from the project root names files relative to the waiver file's
// folder; that holds however the path of a finding was typed.
TEST(WaiverMatching, FilesAlsoMatchRelativeToTheWaiverFileFolder) {
  // The path is made absolute because the rows below build full paths from it.
  const fs::path dir = fs::absolute(scratch_dir("relative"));
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before `read_waivers` opens the file.
  std::ofstream(dir / "w.yaml") << "waivers:\n  - rule: port_007\n    files: 'rtl/core/a.vhd'\n"
                                   "  - rule: port_008\n    files: 'rtl'\n  - rule: port_009\n    files: 'rtl/*.vhd'\n";
  const std::vector<fs::path> files = {dir / "w.yaml"};
  const WaiverList list = read_waivers(files);
  ASSERT_FALSE(list.error) << *list.error;
  EXPECT_TRUE(list.warnings.empty());
  const std::string root = dir.generic_string();
  struct Row {
    std::string path;
    std::string rule;
    bool waived;
  };
  // The waiver's path is anchored at the folder of its file, so `other/rtl/core/a.vhd` isn't
  // matched merely because it ends the same way. For this comparison `.` and `..` parts are
  // resolved, unlike in `normalize_waiver_path`, which leaves `..` alone.
  const Row rows[] = {
      {"rtl/core/a.vhd", "port_007", true},  // as written, matched as before
      {"./rtl/core/a.vhd", "port_007", true},
      {root + "/rtl/core/a.vhd", "port_007", true},
      {root + "/./rtl/../rtl/core/a.vhd", "port_007", true},
      {root + "/rtl/core/b.vhd", "port_007", false},
      {root + "/other/rtl/core/a.vhd", "port_007", false},
      {root + "/rtl/core/a.vhd", "port_008", true},  // a folder prefix
      {root + "/rtlx/a.vhd", "port_008", false},
      {root + "/rtl/top.vhd", "port_009", true},  // a pattern
      {root + "/src/top.vhd", "port_009", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path + " " + row.rule);
    // None of the three waivers lists lines, so the 3 passed here has no effect on the outcome.
    EXPECT_EQ(find_waiver(list.waivers, row.path, row.rule, 3) != nullptr, row.waived);
  }
  // A list made without a file knows no folder and matches the names as typed only.
  WaiverList parsed = parse_waiver_text("w.yaml", "waivers:\n  - rule: port_007\n    files: 'rtl/core/a.vhd'\n");
  EXPECT_EQ(find_waiver(parsed.waivers, root + "/rtl/core/a.vhd", "port_007", 3), nullptr);
  fs::remove_all(dir);
}

// An unknown rule is a warning and not an error: all seven entries are still loaded. Besides full
// ids, `*` and `format` are accepted without a warning.
TEST(WaiverReading, AWaiverOfAnUnknownRuleIdIsWarnedAbout) {
  const fs::path dir = scratch_dir("unknown_rule");
  std::ofstream(dir / "w.yaml") << "waivers:\n  - rule: library_08\n  - rule: '*'\n  - rule: format\n"
                                   "  - rule: lint_600\n  - rule: lint_60\n  - rule: source_file_001\n"
                                   "  - rule: zzzzzz\n";
  const std::vector<fs::path> files = {dir / "w.yaml"};
  const WaiverList list = read_waivers(files);
  ASSERT_FALSE(list.error) << *list.error;
  EXPECT_EQ(list.waivers.size(), 7u);
  const std::string name = (dir / "w.yaml").string();
  // Waivers are counted from one, so the warnings name entries 1, 5 and 7. A suggestion is added
  // only when a known id is close: `lint_60` leads to `lint_600`, while `zzzzzz` gets none.
  const std::vector<std::string> expected = {
      name + ": waiver 1 (rule `library_08`) names no rule of dulko, so it waives nothing (did you mean "
             "`library_008`?)",
      name + ": waiver 5 (rule `lint_60`) names no rule of dulko, so it waives nothing (did you mean `lint_600`?)",
      name + ": waiver 7 (rule `zzzzzz`) names no rule of dulko, so it waives nothing",
  };
  // Comparing the whole list also proves that the four valid entries raise no warning and that
  // warnings follow the order of the file.
  EXPECT_EQ(list.warnings, expected);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dulko
