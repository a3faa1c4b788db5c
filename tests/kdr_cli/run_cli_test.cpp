// The program run as a subprocess: version, help, usage errors, mode words and
// the layer checks of the run set-up.
#include <gtest/gtest.h>

#include "cli_runner.hpp"

namespace dulko {
namespace {

using testing::CliResult;
using testing::run_dulko;
using testing::TempDir;

// Runs the dulko program as a child process through run_dulko and compares its exit code, output
// text and error text with exact strings. The exit code tells how far a run got: the option parser
// refuses a command line with 2, while a bad layer list, a missing input or a server word ends
// with 1. Many tests plant one deliberate mistake, such as a bogus option or layer name, and read
// from the reported error which step saw the line first. Tests whose result depends on which paths
// exist run in a fresh TempDir, because a file called lint, lsp or mcp changes what that word
// means.
constexpr const char* usage_line = "Usage: dulko [OPTIONS] [FILENAME]...";

// Reads the expected help screen from disk at each call. The --help test and the test without
// inputs both compare against it, so one edit of the fixture changes what both demand.
std::string help_fixture() {
  return testing::read_whole(std::string(DULKO_FIXTURES) + "/kdr_cli/help.txt");
}

// The longer rows add a layer list that would be refused and a file to fix. Exit code 0 and an
// empty error text show that the version is printed before either is looked at.
TEST(RunCli, VersionPrintsOneLineAndWinsOverOtherOptions) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--version"}, {"-v"}, {"--version", "--check", "bogus,"}, {"-v", "--fix", "x.vhd"}}) {
    // Two rows start with the same flag, so the argument count is added to tell them apart:
    // "--version with 1 arguments" against "--version with 3 arguments".
    SCOPED_TRACE(args.front() + " with " + std::to_string(args.size()) + " arguments");
    const CliResult result = run_dulko(args);
    EXPECT_EQ(result.exit_code, 0);
    // The version text is written out here, so raising the program's version means changing this
    // line too.
    EXPECT_EQ(result.out, "dulko version: 0.14.6 (Kedron Rulebook (KDR) 3.35 compatible)\n");
    EXPECT_EQ(result.err, "");
  }
}

// The whole line is parsed before any option acts. The unknown option therefore ends the run with
// 2 although --version stands before it, and no version line is printed.
TEST(RunCli, VersionLosesToAnInvalidOption) {
  const CliResult result = run_dulko({"--version", "--bogus"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
}

TEST(RunCli, HelpScreenMatchesTheFixtureForBothSpellings) {
  const std::string expected = help_fixture();
  // Stops the test if the fixture is empty, since a program that prints nothing would otherwise
  // match it.
  ASSERT_FALSE(expected.empty());
  for (const std::string flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    const CliResult result = run_dulko({flag});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
  }
}

// Every option, in definition order, with its help text word for word on the line
// below it; checked against the program's own help screen, independent of the fixture.
TEST(RunCli, HelpListsEveryOptionInDefinitionOrderWithItsText) {
  // The head is the option's line with its indentation: six blanks stand where a short form such
  // as "  -f, " would be. The help text is held without its indentation, which the loop below
  // adds.
  struct Entry {
    const char* head;
    const char* help;
  };
  // The order of the rows is part of the check, because the loop walks through the screen from one
  // entry to the next. A new option must be added here at the place where the program defines it.
  const std::vector<Entry> entries = {
      {"  -f, --filename <FILENAME>...", "File to analyze"},
      {"      --local_rules <LOCAL_RULES>", "Path to local rules"},
      {"  -c, --configuration <CONFIGURATION>...", "JSON or YAML configuration file(s)"},
      {"      --fix", "Fix issues found"},
      {"      --fix_phase <FIX_PHASE>", "Fix issues up to and including this phase (dulko has one phase)"},
      {"  -j, --junit <JUNIT>", "Extract Junit file"},
      {"      --json <JSON>", "Extract JSON file"},
      {"      --output_format <OUTPUT_FORMAT>",
       "Sets the output format [default: kdr] [possible values: kdr, syntastic, summary]"},
      {"  -b, --backup", "Creates a copy of input file for comparison with fixed version"},
      {"      --output_configuration <OUTPUT_CONFIGURATION>", "Write configuration to file name"},
      {"      --rule_configuration <RULE_CONFIGURATION>", "Display configuration of a rule"},
      {"      --style <STYLE>", "Use predefined style [possible values: indent_only, jcl]"},
      {"  -v, --version", "Displays version information"},
      {"      --all_phases", "Do not stop when a violation is detected (always the case in dulko)"},
      {"      --fix_only <FIX_ONLY>", "Restrict fixing via JSON file"},
      {"      --stdin",
       "Read VHDL input from stdin, disables all other file selections, disables multiprocessing"},
      {"      --force_fix",
       "Apply fixes if syntax errors are detected (no effect: such files are never changed)"},
      {"      --quality_report <QUALITY_REPORT>", "Create code quality report for GitLab"},
      {"      --sonarqube <SONARQUBE>",
       "Write SonarQube generic issue JSON (sonar.externalIssuesReportPaths)"},
      {"  -p, --jobs <JOBS>", "number of parallel jobs to use, default is the number of cpu cores"},
      {"      --debug", "Displays verbose debug information"},
      {"      --unsafe_fixes",
       "With --fix, also apply fixes that KDR does not apply by default; they may change behaviour "
       "or remove information (dulko extension)"},
      {"      --diff", "With --fix, print a unified diff instead of changing files (dulko extension)"},
      {"      --range <START:END>", "With --fix, change only lines START to END, 1-based (dulko extension)"},
      {"      --stdin_filename <PATH>",
       "Path of the --stdin input, for configuration lookup and reports (dulko extension)"},
      {"      --sarif <SARIF>", "Extract SARIF 2.1.0 file for code scanning (dulko extension)"},
      {"      --recursive",
       "Check the VHDL files (.vhd, .vhdl) in directories and their subdirectories (dulko extension)"},
      {"      --list_rules", "List every KDR rule and how dulko handles it (dulko extension)"},
      {"      --statistics",
       "Print how many violations each rule reports, over all inputs (dulko extension)"},
      {"      --lint_configuration <LINT_CONFIGURATION>...",
       "Configuration applied to the lint layer only, after `-c`. Several files are merged in order "
       "(dulko extension)"},
      {"      --explain <RULE>",
       "Describe one rule: what it checks, which layer it belongs to and whether it is fixed (dulko "
       "extension)"},
      {"      --fail_on <LAYERS>",
       "Which layers make the run fail, comma separated: `style`, `layout`, `lint`. By default any "
       "error-severity violation does (dulko extension)"},
      {"      --check <LAYERS>",
       "Which layers to run, comma separated: `style` (KDR's rules, the default) and `lint` (rules "
       "that need name resolution). `dulko lint ...` is the short way to say `--check lint` (dulko "
       "extension) [default: style]"},
      {"      --waivers <WAIVERS>...",
       "Accept the violations listed in this file, with their reasons (dulko extension)"},
      {"      --generate_waivers <FILE>",
       "Write a waiver file accepting every violation found now (dulko extension)"},
      {"      --show_waived",
       "List the waived violations instead of only counting them (dulko extension)"},
      {"  -h, --help", "Print help"},
  };
  const CliResult result = run_dulko({"--help"});
  const std::string& help = result.out;
  const std::string head =
      "Analyzes VHDL files for style rule violations. Reference documentation is located at: ";
  // The text that follows this opening on the screen is not compared. The test stops on a mismatch
  // because the offsets below are meaningless on another screen.
  ASSERT_EQ(help.substr(0, head.size()), head);
  // From here `at` only moves forward. Each search starts where the previous one matched, so the
  // usage line, the arguments and the options must come in this order.
  std::size_t at = help.find(std::string("\n\n") + usage_line + "\n\nArguments:\n");
  ASSERT_NE(at, std::string::npos);
  at = help.find("\n  [FILENAME]...  File to analyze\n\nOptions:\n", at);
  ASSERT_NE(at, std::string::npos);
  // The match above begins at the line break before [FILENAME]. This steps over the heading, so
  // that `at` stands on the first character of the first option's line.
  at = help.find("Options:\n", at) + std::string("Options:\n").size();
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.head);
    const std::string expected = std::string(entry.head) + "\n          " + entry.help + "\n";
    // Compares at the exact offset instead of searching, so an extra, missing or moved option
    // fails at the first place that differs. The assertion also keeps `at` within the text, as it
    // moves on only after a full match.
    ASSERT_EQ(help.compare(at, expected.size(), expected), 0) << help.substr(at, 200);
    // For --fix the step is 39 characters: 11 for the head, 11 for the line break and ten blanks,
    // and 17 for the help text with its line break.
    at += expected.size();
  }
  // Comparing the whole rest of the screen also catches an option printed after --help, which the
  // loop would not see.
  EXPECT_EQ(help.substr(at),
            "\nServers:\n"
            "  dulko lsp   a language server: diagnostics, formatting and quick fixes\n"
            "  dulko mcp   an MCP server, so a coding agent can lint and format a buffer\n");
}

// One refused command line and the parts of its error text. The message is held without the
// leading "error: ", and the name serves only to label a failure.
struct UsageErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
  std::string extra;  // the lines between the message and "For more information"
};

// Closes each expected usage error. It brings its own blank line, so a row with an empty extra
// part has the hint directly after its message.
std::string tail() { return "\n\nFor more information, try '--help'.\n"; }
// Has no line break at its end because tail() follows it and starts with one.
std::string with_usage() { return std::string("\n\n") + usage_line; }

// The expected text is put together as "error: ", message, extra, tail(). For {"--json"} the extra
// part is empty, so the error is the message line, a blank line and the hint about --help.
TEST(RunCli, UsageErrorsHaveTheirExactTextAndExitCodeTwo) {
  // Starts with a single line break, so the list stands directly under the message. It is shown
  // both when the value is missing and when it is wrong.
  const std::string possible_formats = "\n  [possible values: kdr, syntastic, summary]";
  // The number rows sit just outside their limits. 18446744073709551616 is 2^64, one more than 64
  // unsigned bits hold, and 4294967296 is 2^32. -9223372036854775809 is one below the smallest
  // signed 64-bit number, so it fails as a number before the 0..=4294967295 check that refuses -1.
  // "3:9:1" splits into 3 and "9:1", which is why END is blamed. Byte ff never occurs in UTF-8,
  // and c3 needs a byte after it. The usage line appears for unknown, repeated or badly encoded
  // arguments and for values given to flags, but not for missing or wrong values.
  const std::vector<UsageErrorCase> cases = {
      {"undefined option close to one", {"--chek", "lint"},
       "unexpected argument '--chek' found", "\n\n  tip: a similar argument exists: '--check'" + with_usage()},
      {"undefined option far from all", {"--zzzz"}, "unexpected argument '--zzzz' found",
       "\n\n  tip: to pass '--zzzz' as a value, use '-- --zzzz'" + with_usage()},
      {"undefined short option", {"-x"}, "unexpected argument '-x' found",
       "\n\n  tip: to pass '-x' as a value, use '-- -x'" + with_usage()},
      {"value missing at the end", {"--json"},
       "a value is required for '--json <JSON>' but none was supplied", ""},
      {"value missing before an option", {"--json", "--fix"},
       "a value is required for '--json <JSON>' but none was supplied", ""},
      {"path list without a value", {"-f", "--fix"},
       "a value is required for '--filename <FILENAME>...' but none was supplied", ""},
      {"enumerated value missing", {"--output_format"},
       "a value is required for '--output_format <OUTPUT_FORMAT>' but none was supplied",
       possible_formats},
      {"enumerated value misspelt", {"--output_format", "sumary"},
       "invalid value 'sumary' for '--output_format <OUTPUT_FORMAT>'",
       possible_formats + "\n\n  tip: a similar value exists: 'summary'"},
      {"enumerated value in capitals", {"--output_format", "KDR"},
       "invalid value 'KDR' for '--output_format <OUTPUT_FORMAT>'", possible_formats},
      {"style preset unknown", {"--style", "gnu"}, "invalid value 'gnu' for '--style <STYLE>'",
       "\n  [possible values: indent_only, jcl]"},
      {"range without colon", {"--range", "5"},
       "invalid value '5' for '--range <START:END>': expected START:END", ""},
      {"range from zero", {"--range", "0:5"},
       "invalid value '0:5' for '--range <START:END>': expected 1 <= START <= END", ""},
      {"range backwards", {"--range", "7:5"},
       "invalid value '7:5' for '--range <START:END>': expected 1 <= START <= END", ""},
      {"range without start", {"--range", ":5"},
       "invalid value ':5' for '--range <START:END>': START: cannot parse integer from empty string", ""},
      {"range without end", {"--range", "3:"},
       "invalid value '3:' for '--range <START:END>': END: cannot parse integer from empty string", ""},
      {"range with a letter", {"--range", "a:5"},
       "invalid value 'a:5' for '--range <START:END>': START: invalid digit found in string", ""},
      {"range split at the first colon", {"--range", "3:9:1"},
       "invalid value '3:9:1' for '--range <START:END>': END: invalid digit found in string", ""},
      {"range negative, joined", {"--range=-1:5"},
       "invalid value '-1:5' for '--range <START:END>': START: invalid digit found in string", ""},
      {"range too large", {"--range", "1:18446744073709551616"},
       "invalid value '1:18446744073709551616' for '--range <START:END>': END: number too large to "
       "fit in target type",
       ""},
      {"phase negative", {"--fix_phase=-1"},
       "invalid value '-1' for '--fix_phase <FIX_PHASE>': -1 is not in 0..=4294967295", ""},
      {"phase above 32 bits", {"--fix_phase", "4294967296"},
       "invalid value '4294967296' for '--fix_phase <FIX_PHASE>': 4294967296 is not in 0..=4294967295",
       ""},
      {"phase far below", {"--fix_phase=-9223372036854775809"},
       "invalid value '-9223372036854775809' for '--fix_phase <FIX_PHASE>': number too small to fit "
       "in target type",
       ""},
      {"phase not a number", {"--fix_phase", "x"},
       "invalid value 'x' for '--fix_phase <FIX_PHASE>': invalid digit found in string", ""},
      {"jobs in words", {"--jobs", "two"},
       "invalid value 'two' for '--jobs <JOBS>': invalid digit found in string", ""},
      {"jobs negative, joined to the short form", {"-p=-2"},
       "invalid value '-2' for '--jobs <JOBS>': invalid digit found in string", ""},
      {"single-value option twice", {"--json", "a.json", "--json", "b.json"},
       "the argument '--json <JSON>' cannot be used multiple times", with_usage()},
      {"three-letter form twice", {"-js", "a.json", "--json=b.json"},
       "the argument '--json <JSON>' cannot be used multiple times", with_usage()},
      {"value attached to a flag", {"--fix=yes"},
       "unexpected value 'yes' for '--fix' found; no more were expected", with_usage()},
      {"value attached to a short flag", {"-b=1"},
       "unexpected value '1' for '--backup' found; no more were expected", with_usage()},
      {"invalid UTF-8 in a text value", {"--explain", "port\xff"},
       "invalid UTF-8 was detected in one or more arguments", with_usage()},
      {"invalid UTF-8 in an enumerated value", {"--style=\xc3"},
       "invalid UTF-8 was detected in one or more arguments", with_usage()},
      {"empty path", {"--json="}, "a value is required for '--json <JSON>' but none was supplied", ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const CliResult result = run_dulko(row.args);
    EXPECT_EQ(result.exit_code, 2);
    // A refused command line writes to the error stream alone, so a caller that reads the output
    // gets nothing.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "error: " + row.message + row.extra + tail());
  }
}

// The rows fix what the parser tolerates: blanks and plus signs around range numbers, a range of
// one line, 0 jobs, values joined to a short option as in -p4, and a repeated flag, while a
// repeated --json is refused. The named files need not exist, because the layer check comes before
// the search for inputs.
TEST(RunCli, AcceptedValuesReachTheRun) {
  // Valid values get past the parser; the layer check then rejects the bogus
  // --check item, which shows the parse succeeded (exit 1, not 2).
  const std::vector<std::vector<std::string>> rows = {
      {"--range", " 3 : 7 "}, {"--range", "+3:+7"}, {"--range=5:5"}, {"--jobs", "0"},
      {"-p4"}, {"--fix_phase", "7"}, {"--all_phases", "--force_fix"}, {"--style", "jcl"},
      {"--output_format", "summary"}, {"-of", "syntastic"}, {"-fa.vhd", "b.vhd"},
      {"-c", "x.yaml", "-c", "y.yaml"}, {"-bv"}, {"--fix", "--fix"}, {"--", "-js"},
  };
  // Takes a copy, as the row is extended below and the table is constant.
  for (auto args : rows) {
    SCOPED_TRACE(args.front());
    // Goes at the end so that the first argument stays the row's own, which the branches below
    // test.
    args.insert(args.end(), {"--check=nope"});
    const CliResult result = run_dulko(args);
    // -bv is -b and -v joined. The version wins over the layer check, so this row ends with 0 and
    // never reports the bogus layer.
    if (args.front() == "-bv") {
      EXPECT_EQ(result.exit_code, 0);
      continue;
    }
    // "-js" must not be read as the short form of --json here, which would lack its value and give
    // 2. Any other exit code is accepted.
    if (args.front() == "--") {
      // After "--" every argument is a file name, "--check=nope" as well.
      EXPECT_NE(result.exit_code, 2) << result.err;
      continue;
    }
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_EQ(result.err, "ERROR: --check: unknown layer `nope` (style, lint)\n");
  }
}

TEST(RunCli, LayerListsAreChecked) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  // Items are split at commas and stripped of blanks, but their case counts: "style, Lint" is
  // refused for `Lint`. A comma at the end leaves an empty item, which is an unknown layer.
  // "layout" is known to --fail_on but not to --check. --fix_only counts as fixing and gets the
  // same message as --fix.
  const std::vector<Row> rows = {
      {{"--check", "style,"}, "ERROR: --check: unknown layer `` (style, lint)\n"},
      {{"--check", "layout"}, "ERROR: --check: unknown layer `layout` (style, lint)\n"},
      {{"--check", "style, Lint"}, "ERROR: --check: unknown layer `Lint` (style, lint)\n"},
      {{"--fail_on", "style,bogus"}, "ERROR: --fail_on: unknown layer `bogus` (style, layout, lint)\n"},
      {{"--check", "lint", "--fix"}, "ERROR: --fix belongs to the style layer; add `style` to --check\n"},
      {{"--check", "lint", "--fix_only", "f.json"},
       "ERROR: --fix belongs to the style layer; add `style` to --check\n"},
      {{"lint", "--fix"}, "ERROR: --fix belongs to the style layer; add `style` to --check\n"},
  };
  // Stays empty because the last row needs it: with a file called lint in the folder, the word
  // would be taken as a path instead of the layer.
  TempDir dir;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.err);
    const CliResult result = run_dulko(row.args, {.cwd = dir.path()});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, row.err);
  }
}

TEST(RunCli, ServerWordsChooseTheirModeOnlyWhenNoSuchPathExists) {
  TempDir empty;
  for (const std::string word : {"lsp", "mcp"}) {
    SCOPED_TRACE(word);
    // The bogus option shows which way the word was taken. Server mode ends with 1 before options
    // are parsed, whereas an ordinary argument lets the parser refuse --bogus with 2.
    const CliResult server = run_dulko({word, "--bogus"}, {.cwd = empty.path()});
    EXPECT_EQ(server.exit_code, 1);
    EXPECT_EQ(server.out, "");
    // Only the start of the message and the words "not available" are fixed, so the rest may be
    // reworded without touching this test.
    EXPECT_TRUE(server.err.starts_with("ERROR: ")) << server.err;
    EXPECT_NE(server.err.find("not available"), std::string::npos) << server.err;

    // With a file of that name the word is an ordinary argument, so the parser
    // sees the bogus option.
    TempDir with_path;
    // An empty file is enough, since the path only has to exist.
    with_path.write(word, "");
    const CliResult ordinary = run_dulko({word, "--bogus"}, {.cwd = with_path.path()});
    EXPECT_EQ(ordinary.exit_code, 2);

    // In any later position the word is an ordinary argument too.
    const CliResult later = run_dulko({"--bogus", word}, {.cwd = empty.path()});
    EXPECT_EQ(later.exit_code, 2);
  }
}

TEST(RunCli, LintWordBecomesTheCheckOption) {
  TempDir empty;
  // "lint" alone becomes --check lint; --fix then fails the style-layer test.
  CliResult result = run_dulko({"lint", "--fix"}, {.cwd = empty.path()});
  EXPECT_EQ(result.err, "ERROR: --fix belongs to the style layer; add `style` to --check\n");
  // With its own --check the word is dropped and nothing is inserted.
  result = run_dulko({"lint", "--check=bogus"}, {.cwd = empty.path()});
  EXPECT_EQ(result.err, "ERROR: --check: unknown layer `bogus` (style, lint)\n");
  result = run_dulko({"lint", "--check", "style", "--fix", "--check", "x"}, {.cwd = empty.path()});
  EXPECT_EQ(result.exit_code, 2) << "a second --check is refused, so none was inserted before it";

  TempDir with_path;
  // The path takes precedence over the layer word, as it does for the server words. The run then
  // says so in a note instead of quietly dropping the layer.
  with_path.write("lint", "");
  result = run_dulko({"lint", "--check=bogus"}, {.cwd = with_path.path()});
  EXPECT_EQ(result.exit_code, 1);
  // The note is written before the layer list is checked, so it comes first even when the run
  // fails. The bogus layer gives the exit code 1, not the note.
  EXPECT_EQ(result.err,
            "NOTE: 'lint' is a path here, so it was checked as one and the lint layer did not run. "
            "Use --check lint to select the layer.\n"
            "ERROR: --check: unknown layer `bogus` (style, lint)\n");
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

TEST(RunCliInputs, MissingInputIsAUsageErrorWithExitCodeOne) {
  TempDir dir;
  dir.write("a.vhd", "entity a is end;\n");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"x.vhd"}, {"-f", "x.vhd"}, {"a.vhd", "x.vhd", "y.vhd"}, {"-f", "a.vhd", "x.vhd", "--", "y.vhd"}}) {
    // The rows have 1, 2, 3 and 5 arguments, so the count alone identifies the row.
    SCOPED_TRACE(args.size());
    const CliResult result = run_dulko(args, {.cwd = dir.path()});
    EXPECT_EQ(result.exit_code, 1);
    // Inputs are looked up before any is checked, so the existing a.vhd gives no report either.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "Usage: dulko [OPTIONS] [FILENAME]...\n"
              "Kedron Rulebook (KDR): error: argument -f/--filename: The file x.vhd does not exist.\n");
  }
}

// A bare call is not an error: it prints the same screen as --help and ends with 0.
TEST(RunCliInputs, NoInputsPrintTheHelpScreen) {
  TempDir dir;
  const CliResult result = run_dulko({}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, help_fixture());
  EXPECT_EQ(result.err, "");
}

TEST(RunCliInputs, WorkerModeIsChosenByThePresenceOfTheVariable) {
  TempDir dir;
  dir.write("a.vhd", "entity a is end;\n");
  // An empty value and "0" must act like "1". Setting the variable to 0 does not turn worker mode
  // off; it has to be unset.
  for (const std::string value : {"", "0", "1"}) {
    SCOPED_TRACE("DULKO_WORKER=" + value);
    const CliResult result = run_dulko({"a.vhd"}, {.cwd = dir.path(), .env = {"DULKO_WORKER=" + value}});
    // a.vhd exists and the arguments are valid, so this 2 comes from worker mode. A missing input
    // would give 1.
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    // The capitals matter: the parser also ends with 2, but its messages start with "error: ".
    EXPECT_TRUE(result.err.starts_with("ERROR: ")) << result.err;
  }
  // The server words come before the worker flag.
  const CliResult server = run_dulko({"mcp"}, {.cwd = dir.path(), .env = {"DULKO_WORKER=1"}});
  // 1 is the code of a refused server word. Had the variable been looked at first, the code would
  // be 2 as in the loop above.
  EXPECT_EQ(server.exit_code, 1);
}

}  // namespace
}  // namespace dulko
