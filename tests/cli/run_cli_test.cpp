// The program run as a subprocess: version, help, usage errors, mode words, the
// run set-up (layers, configuration, early answers), inputs, rule listing and cards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "catalogue/lint_catalogue.hpp"
#include "cli_runner.hpp"

namespace dulko {
namespace {

using testing::CliResult;
using testing::run_dulko;
using testing::TempDir;

// Starts the dulko program as a child process through run_dulko and compares its exit code,
// standard output and standard error with expected text, mostly byte for byte. Tests that depend
// on files create a TempDir, write small VHDL, configuration or waiver files into it and pass it
// as the working directory, so relative names in the arguments reappear unchanged in the messages.
// Parser errors and misspelt layers end with code 2, while missing files and unknown rules end
// with 1. Expected texts are literals here, except for the help fixture and the lint rows built
// from lint_rules().
constexpr const char* usage_line = "Usage: dulko [OPTIONS] [FILENAME]...";

// Two tests use this text: the explicit help options and a run without arguments must both print
// exactly it. A changed option therefore needs the fixture updated as well as the entries table of
// the option-order test.
std::string help_fixture() {
  return testing::read_whole(std::string(DULKO_FIXTURES) + "/kdr_cli/help.txt");
}

TEST(RunCli, VersionPrintsOneLineAndWinsOverOtherOptions) {
  // The last two rows carry arguments that would fail in a normal run: `bogus,` is no layer and
  // x.vhd need not exist. Empty standard error and code 0 show that the version is answered before
  // layers or inputs are looked at.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--version"}, {"-v"}, {"--version", "--check", "bogus,"}, {"-v", "--fix", "x.vhd"}}) {
    SCOPED_TRACE(args.front() + " with " + std::to_string(args.size()) + " arguments");
    const CliResult result = run_dulko(args);
    EXPECT_EQ(result.exit_code, 0);
    // The program version and the rulebook version are both literals, so raising either in the
    // program means editing this line too.
    EXPECT_EQ(result.out, "dulko version: 0.14.6 (Kedron Rulebook (KDR) 3.35 compatible)\n");
    EXPECT_EQ(result.err, "");
  }
}

// The command line is parsed to its end before the version is answered, so an unknown option still
// wins. A bad layer name does not, because it parses as an ordinary value and is judged later.
TEST(RunCli, VersionLosesToAnInvalidOption) {
  const CliResult result = run_dulko({"--version", "--bogus"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
}

TEST(RunCli, HelpScreenMatchesTheFixtureForBothSpellings) {
  const std::string expected = help_fixture();
  // Without this stop, an empty fixture would match a program that prints nothing at all.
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
  // The head includes its own indentation: two spaces before a short option, six where there is
  // just a long name. That lets the comparison below cover the alignment as well as the words.
  struct Entry {
    const char* head;
    const char* help;
  };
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
  // The introduction ends in a web address that is deliberately not compared; the next search
  // skips over it to the usage line.
  const std::string head =
      "Analyzes VHDL files for style rule violations. Reference documentation is located at: ";
  ASSERT_EQ(help.substr(0, head.size()), head);
  // Each search starts at the position the previous one found, so the usage line, the arguments
  // section and the options section must appear in this order. The stop after each search keeps
  // npos from being used as a position.
  std::size_t at = help.find(std::string("\n\n") + usage_line + "\n\nArguments:\n");
  ASSERT_NE(at, std::string::npos);
  at = help.find("\n  [FILENAME]...  File to analyze\n\nOptions:\n", at);
  ASSERT_NE(at, std::string::npos);
  // Moves from the start of the heading to the first character after it, which is where the first
  // entry has to begin.
  at = help.find("Options:\n", at) + std::string("Options:\n").size();
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.head);
    const std::string expected = std::string(entry.head) + "\n          " + entry.help + "\n";
    // The text is compared in place rather than searched for, so a swapped, missing or additional
    // entry fails at its exact position. It has to be a stop: once one entry differs, the offset
    // for the following ones is wrong. The `--fix` entry, for example, takes 11 characters of
    // head, a newline with ten spaces, 16 of help and a newline, which moves the offset by 39.
    ASSERT_EQ(help.compare(at, expected.size(), expected), 0) << help.substr(at, 200);
    at += expected.size();
  }
  // Compares everything left after the last entry, so an option printed after `--help` but absent
  // from the table is caught here.
  EXPECT_EQ(help.substr(at),
            "\nServers:\n"
            "  dulko lsp   a language server: diagnostics, formatting and quick fixes\n"
            "  dulko mcp   an MCP server, so a coding agent can lint and format a buffer\n");
}

// One refused command line. The expected standard error is "error: ", then message, then extra,
// then tail(). The field extra holds possible values, a tip or the usage line, each with its own
// leading newlines, and is empty when nothing comes between.
struct UsageErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
  std::string extra;  // the lines between the message and "For more information"
};

std::string tail() { return "\n\nFor more information, try '--help'.\n"; }
// Starts with a blank line, so it can follow either a message or a tip. The table adds it for
// unknown arguments, repeated options, values given to flags and invalid UTF-8, but not for
// missing or malformed values.
std::string with_usage() { return std::string("\n\n") + usage_line; }

TEST(RunCli, UsageErrorsHaveTheirExactTextAndExitCodeTwo) {
  const std::string possible_formats = "\n  [possible values: kdr, syntastic, summary]";
  // Several numbers sit just past a limit. 4294967296 is 2^32, one above the highest phase, and
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds. Phase -1 can be
  // read as a number and gets the range message, whereas -9223372036854775809 lies one below the
  // signed 64-bit minimum and gets "number too small". A range is split at its first colon, so
  // `3:9:1` has the end `9:1`, which fails on its second colon.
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
      {"no jobs at all", {"-p", "0"}, "invalid value '0' for '--jobs <JOBS>': 0 is not in 1..=18446744073709551615",
       ""},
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
    // The row's name is what identifies a failure, since several rows expect the same message.
    SCOPED_TRACE(row.name);
    const CliResult result = run_dulko(row.args);
    EXPECT_EQ(result.exit_code, 2);
    // A refused command line writes nothing to standard output, so a caller that pipes the output
    // does not take an error text for results.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "error: " + row.message + row.extra + tail());
  }
}

TEST(RunCli, AcceptedValuesReachTheRun) {
  // Valid values get past the parser; the layer check then rejects the bogus
  // --check item with its own message, which shows the parse succeeded.
  const std::vector<std::vector<std::string>> rows = {
      {"--range", " 3 : 7 "}, {"--range", "+3:+7"}, {"--range=5:5"}, {"--jobs", "1"},
      {"-p4"}, {"--fix_phase", "7"}, {"--all_phases", "--force_fix"}, {"--style", "jcl"},
      {"--output_format", "summary"}, {"-of", "syntastic"}, {"-fa.vhd", "b.vhd"},
      {"-c", "x.yaml", "-c", "y.yaml"}, {"-bv"}, {"--fix", "--fix"}, {"--", "-js"},
  };
  // Takes each row by value because the bogus layer is appended to it below.
  for (auto args : rows) {
    SCOPED_TRACE(args.front());
    // Written as one argument with `=`, and placed last. A path list such as `-fa.vhd b.vhd` ends
    // at this option instead of taking the layer name as another file.
    args.insert(args.end(), {"--check=nope"});
    const CliResult result = run_dulko(args);
    // `-bv` is `-b` and `-v` joined. The version is answered before the layer check, so this row
    // ends with 0 and never reaches the bogus layer.
    if (args.front() == "-bv") {
      EXPECT_EQ(result.exit_code, 0);
      continue;
    }
    if (args.front() == "--") {
      // After "--" every argument is a file name, "--check=nope" as well.
      EXPECT_NE(result.exit_code, 2) << result.err;
      continue;
    }
    EXPECT_EQ(result.exit_code, 2) << result.err;
    // This exact text separates the layer check from a parser error, which also ends with code 2
    // but starts with a lowercase "error:".
    EXPECT_EQ(result.err, "ERROR: --check: unknown layer `nope` (style, lint)\n");
  }
}

TEST(RunCli, LayerListsAreChecked) {
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  // An item is trimmed but its case counts: `style, Lint` is reported as `Lint` without the space.
  // A trailing comma leaves an empty item, which is refused with an empty name. `layout` is valid
  // for --fail_on but not for --check. The row with --fix_only has no --fix and still gets the
  // --fix message, so the one option implies the other here.
  const std::vector<Row> rows = {
      {{"--check", "style,"}, "ERROR: --check: unknown layer `` (style, lint)\n"},
      {{"--check", "layout"}, "ERROR: --check: unknown layer `layout` (style, lint)\n"},
      {{"--check", "style, Lint"}, "ERROR: --check: unknown layer `Lint` (style, lint)\n"},
      {{"--check", "style,lnt", "a.vhd"}, "ERROR: --check: unknown layer `lnt` (style, lint)\n"},
      {{"--fail_on", "lnt", "a.vhd"}, "ERROR: --fail_on: unknown layer `lnt` (style, layout, lint)\n"},
      {{"--fail_on", "style,bogus"}, "ERROR: --fail_on: unknown layer `bogus` (style, layout, lint)\n"},
      {{"--check", "lint", "--fix"}, "ERROR: --fix belongs to the style layer; add `style` to --check\n"},
      {{"--check", "lint", "--fix_only", "f.json"},
       "ERROR: --fix belongs to the style layer; add `style` to --check\n"},
      {{"lint", "--fix"}, "ERROR: --fix belongs to the style layer; add `style` to --check\n"},
  };
  // The directory stays empty, so the a.vhd named in some rows does not exist. That the layer
  // message appears instead of a missing-file error shows that layers are checked first.
  TempDir dir;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.err);
    const CliResult result = run_dulko(row.args, {.cwd = dir.path()});
    // A misspelt layer is a wrong value like any other; fixing without style is not.
    EXPECT_EQ(result.exit_code, row.err.starts_with("ERROR: --fix") ? 1 : 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, row.err);
  }
}

TEST(RunCli, ServerWordsChooseTheirModeOnlyWhenNoSuchPathExists) {
  TempDir empty;
  // The same unknown option goes through three runs per word. It is harmless in server mode and
  // refused by the parser otherwise, so the exit code tells which mode was chosen.
  for (const std::string word : {"lsp", "mcp"}) {
    SCOPED_TRACE(word);
    const CliResult server = run_dulko({word, "--bogus"}, {.cwd = empty.path()});
    // Both servers read no option; an input that ends at once ends them cleanly.
    EXPECT_EQ(server.exit_code, 0) << server.err;
    EXPECT_EQ(server.out, "");
    EXPECT_EQ(server.err, "");

    // With a file of that name the word is an ordinary argument, so the parser
    // sees the bogus option.
    TempDir with_path;
    // An empty file is enough, because what counts is that the path exists, not what it holds.
    with_path.write(word, "");
    const CliResult ordinary = run_dulko({word, "--bogus"}, {.cwd = with_path.path()});
    EXPECT_EQ(ordinary.exit_code, 2);

    // In any later position the word is an ordinary argument too.
    const CliResult later = run_dulko({"--bogus", word}, {.cwd = empty.path()});
    EXPECT_EQ(later.exit_code, 2);
  }
}

TEST(RunCli, LintWordBecomesTheCheckOption) {
  // This directory must hold nothing called `lint`; otherwise the word would be read as a path, as
  // in the last case of this test.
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
  // From here the same word names an existing file. The program keeps it as an input and says so
  // in a note, since someone who typed `dulko lint` probably expected the lint layer.
  with_path.write("lint", "");
  result = run_dulko({"lint", "--check=bogus"}, {.cwd = with_path.path()});
  EXPECT_EQ(result.exit_code, 2);
  // The note comes before the layer error, and the run still ends with the code of that error.
  // Here the unknown layer comes from --check itself, as it did in the empty directory.
  EXPECT_EQ(result.err,
            "NOTE: 'lint' is a path here, so it was checked as one and the lint layer did not run. "
            "Use --check lint to select the layer.\n"
            "ERROR: --check: unknown layer `bogus` (style, lint)\n");
}

TEST(RunCliInputs, MissingInputIsAUsageErrorWithExitCodeOne) {
  TempDir dir;
  dir.write("a.vhd", "entity a is end;\n");
  // The last two rows name two missing files, yet the message mentions x.vhd alone: checking stops
  // at the first missing input in order. Names given with -f, without an option or after `--` are
  // treated alike, and the message says -f/--filename in every row.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"x.vhd"}, {"-f", "x.vhd"}, {"a.vhd", "x.vhd", "y.vhd"}, {"-f", "a.vhd", "x.vhd", "--", "y.vhd"}}) {
    SCOPED_TRACE(args.size());
    const CliResult result = run_dulko(args, {.cwd = dir.path()});
    // A missing file prints the usage line but ends with 1, not with the 2 of a parser error.
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "Usage: dulko [OPTIONS] [FILENAME]...\n"
              "Kedron Rulebook (KDR): error: argument -f/--filename: The file x.vhd does not exist.\n");
  }
}

// A bare call is a request for help, not an error: same text as `--help`, code 0. Once an option
// that acts on inputs is present, the next test expects an error instead.
TEST(RunCliInputs, NoInputsPrintTheHelpScreen) {
  TempDir dir;
  const CliResult result = run_dulko({}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, help_fixture());
  EXPECT_EQ(result.err, "");
}

// A path-list option takes the file names after it, so a run that checked nothing
// used to print the help screen and pass.
TEST(RunCliInputs, OptionsThatActOnInputsWithoutInputsAreAUsageError) {
  TempDir dir;
  dir.write("a.vhd", "entity a is end;\n");
  dir.write("b.vhd", "entity b is end;\n");
  dir.write("w.yaml", "waivers: []\n");
  dir.write("cfg.yaml", "rule:\n  global:\n    indent_size: 2\n");
  dir.write("empty.vhd", "");
  // The part that all rows share. Each row's message continues right after "argument ", beginning
  // with the option it blames.
  const std::string usage = std::string(usage_line) + "\nKedron Rulebook (KDR): error: argument ";
  struct Row {
    std::vector<std::string> args;
    std::string message;
  };
  // With two path lists on the line, the message blames the last one, because that is where the
  // trailing names went: --waivers in the second row, -c in the third. At most four names are
  // shown, so the six after -lc become four "and 2 more". A single name gives the singular
  // "configuration file". The word `lint` is reported as --check, the option it turns into.
  const std::vector<Row> rows = {
      {{"--waivers", "w.yaml", "a.vhd", "b.vhd"},
       "--waivers: took w.yaml a.vhd b.vhd as waiver files, so no input file is left; name the input files "
       "before this option or after --"},
      {{"-c", "cfg.yaml", "--waivers", "w.yaml", "b.vhd", "-"},
       "--waivers: took w.yaml b.vhd - as waiver files, so no input file is left; name the input files before "
       "this option or after --"},
      {{"--waivers", "w.yaml", "-c", "cfg.yaml", "empty.vhd"},
       "-c/--configuration: took cfg.yaml empty.vhd as configuration files, so no input file is left; name the "
       "input files before this option or after --"},
      {{"-lc", "cfg.yaml", "a.vhd", "b.vhd", "a.vhd", "b.vhd", "a.vhd"},
       "-lc/--lint_configuration: took cfg.yaml a.vhd b.vhd a.vhd and 2 more as lint configuration files, so no "
       "input file is left; name the input files before this option or after --"},
      {{"-c", "cfg.yaml"},
       "-c/--configuration: took cfg.yaml as configuration file, so no input file is left; name the input files "
       "before this option or after --"},
      {{"--fix"}, "--fix: acts on input files, but none was given"},
      {{"-js", "out.json", "--fix"}, "-js/--json: acts on input files, but none was given"},
      {{"lint"}, "--check: acts on input files, but none was given"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    const CliResult result = run_dulko(row.args, {.cwd = dir.path()});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, usage + row.message + "\n");
  }
  // One row asked for a JSON report under this name; the refusal has to come before a report file
  // is created.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.json"));

  // The same options with inputs before them, or after "--", run as before.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"a.vhd", "b.vhd", "--waivers", "w.yaml"}, {"--waivers", "w.yaml", "--", "a.vhd", "b.vhd"}}) {
    const CliResult result = run_dulko(args, {.cwd = dir.path()});
    // Code 1 alone could also come from a failed set-up, so the next line looks for the heading of
    // b.vhd. It shows that the last file name was checked as an input and not swallowed by the
    // waiver list.
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_NE(result.out.find("File:  b.vhd"), std::string::npos) << result.out;
  }
}

TEST(RunCliInputs, RequestsThatNeedNoInputsStillRunWithoutThem) {
  TempDir dir;
  dir.write("cfg.yaml", "rule:\n  global:\n    indentSize: 2\n");
  dir.write("lib/dulko.yaml", "file_list:\n  - lib/x.vhd\n");
  dir.write("lib/x.vhd", "entity x is end;\n");
  dir.write("rtl/readme.txt", "no VHDL here\n");
  // Each row combines an option that would need inputs, or has no effect, with what makes it
  // acceptable without any: a request with its own answer, source text from standard input, or
  // nothing to act on. The file w.yaml is not created here, so --explain must answer before waiver
  // files are opened.
  const std::vector<std::vector<std::string>> rows = {
      {"-oc", "out.json", "-c", "cfg.yaml", "--fix"},
      {"--list_rules", "-c", "cfg.yaml"},
      {"--explain", "port_007", "--waivers", "w.yaml"},
      {"-rc", "port_007", "-c", "cfg.yaml"},
      {"--version", "--fix"},
      {"--stdin", "-c", "cfg.yaml", "--fix"},
      {"--help", "--fix"},
      {"-ap", "--force_fix"},
  };
  for (const auto& args : rows) {
    SCOPED_TRACE(args.front());
    const CliResult result = run_dulko(args, {.cwd = dir.path()});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // Usage errors contain this lowercase word. A configuration warning is still allowed, which is
    // why standard error is not required to be empty.
    EXPECT_EQ(result.err.find("error:"), std::string::npos) << result.err;
  }
  // A configuration's file list supplies the inputs.
  const CliResult listed = run_dulko({"-c", "lib/dulko.yaml"}, {.cwd = dir.path()});
  // The entry reads lib/x.vhd inside lib/dulko.yaml and is found from the working directory.
  // Joined to the configuration's own folder it would be lib/lib/x.vhd, which does not exist.
  EXPECT_NE(listed.out.find("File:  lib/x.vhd"), std::string::npos) << listed.out << listed.err;
}

// A folder that is empty or not checked out yet must not pass a CI job as clean.
TEST(RunCliInputs, NamedInputsThatHoldNoVhdlFileFailTheRun) {
  TempDir dir;
  dir.write("rtl/readme.txt", "no VHDL here\n");
  dir.write("gen/only.vhd", "entity only is end;\n");
  // Excludes everything directly in gen, so that folder holds a VHDL file and still yields no
  // input when searched.
  dir.write("dulko.yaml", "dulko:\n  exclude:\n    - 'gen/*'\n");
  std::filesystem::create_directories(dir.path() / "empty");
  // Three kinds of empty result are covered: a folder with other files, a folder with nothing, and
  // one whose file is excluded. With several folders the message lists them all, joined by commas.
  // The last row would succeed without inputs, as -oc needs none, but a folder that was named and
  // yields nothing still fails.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--recursive", "rtl"}, "ERROR: no VHDL files found in rtl\n"},
      {{"--fix", "--recursive", "rtl", "empty"}, "ERROR: no VHDL files found in rtl, empty\n"},
      {{"--recursive", "gen"}, "ERROR: no VHDL files found in gen\n"},
      {{"-oc", "out.json", "--recursive", "empty"}, "ERROR: no VHDL files found in empty\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.err);
    const CliResult result = run_dulko(row.args, {.cwd = dir.path()});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, row.err);
  }
  // One folder with a file is enough; the empty one beside it adds nothing.
  const CliResult some = run_dulko({"--recursive", "rtl", "gen/only.vhd"}, {.cwd = dir.path()});
  // The file is checked although the exclude pattern matches it: the pattern applies to what a
  // folder search finds, not to a file named directly.
  EXPECT_NE(some.out.find("File:  gen/only.vhd"), std::string::npos) << some.out << some.err;
}

TEST(RunCliSetUp, ConfigurationThatFailsToLoadSaysItWasReadAsOne) {
  TempDir dir;
  dir.write("cfg.yaml", "rule:\n  global:\n    indentSize: 2\n");
  dir.write("a.vhd", "entity a is\n  port (clk : in bit);\nend;\n");
  // The -c option takes both names, so a.vhd is loaded as a second configuration. The error names
  // the file, and the remark at its end tells the user why a VHDL file was parsed that way.
  const CliResult result = run_dulko({"-c", "cfg.yaml", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  // Just the start and the end are compared; the text between them describes the parse failure and
  // may change without harm.
  EXPECT_TRUE(result.err.starts_with("ERROR: a.vhd: ")) << result.err;
  EXPECT_TRUE(result.err.ends_with(" (read as a configuration file)\n")) << result.err;
}

TEST(RunCliInputs, WorkerModeIsChosenByThePresenceOfTheVariable) {
  TempDir dir;
  dir.write("a.vhd", "entity a is end;\n");
  // Presence is what matters, not the value: an empty string and "0" select worker mode just as
  // "1" does. A test for truth would treat the first two as a normal run and check a.vhd.
  for (const std::string value : {"", "0", "1"}) {
    SCOPED_TRACE("DULKO_WORKER=" + value);
    // A worker answers the request on standard input instead of checking its inputs.
    const CliResult result =
        run_dulko({"a.vhd"}, {.cwd = dir.path(), .env = {"DULKO_WORKER=" + value}, .stdin_text = "{}"});
    EXPECT_EQ(result.exit_code, 0);
    // Built with a count because a literal holding just a zero byte would be read as an empty C
    // string, and the comparison would then expect no output.
    EXPECT_EQ(result.out, std::string(1, '\0'));  // a check reply without results
    EXPECT_EQ(result.err, "");
    // Without a request it fails at once and says nothing.
    const CliResult no_request = run_dulko({"a.vhd"}, {.cwd = dir.path(), .env = {"DULKO_WORKER=" + value}});
    EXPECT_EQ(no_request.exit_code, 2);
    EXPECT_EQ(no_request.out, "");
    EXPECT_EQ(no_request.err, "");
  }
  // The server words come before the worker flag.
  const CliResult server = run_dulko({"mcp"}, {.cwd = dir.path(), .env = {"DULKO_WORKER=1"}});
  // Standard input is empty here, and a worker without a request ends with 2. Code 0 therefore
  // shows that the server was started and the variable ignored.
  EXPECT_EQ(server.exit_code, 0);
  EXPECT_EQ(server.out, "");
}

// Splits at newlines without adding an empty last line for a final newline, so the number of lines
// equals the number of rules listed. Empty lines in between are kept: "a\n\nb\n" gives "a", "" and
// "b". A last line without a newline is returned as well.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    // The missing-newline case needs its own branch: npos + 1 wraps to 0, and the loop would start
    // over at the beginning without end.
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Fills an id with spaces to 42 characters, so port_007 gets 34. The comparison guards the
// subtraction, which is unsigned: for a longer id it would wrap round to a huge count. Such an id
// is returned unchanged.
std::string padded(const std::string& id) { return id + std::string(id.size() < 42 ? 42 - id.size() : 0, ' '); }

TEST(RunCliRules, ListingHasOneLinePerRuleWithTheIdPaddedTo42) {
  // Asking for the style layer does not shorten the listing; the lint rules are expected below all
  // the same.
  const CliResult result = run_dulko({"--list_rules", "--check", "style"});
  ASSERT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  const auto lines = split_lines(result.out);
  // 972 is the number of lines before the first lint row. It is also used as an index further
  // down, so adding or removing a style rule means changing every place that has it.
  EXPECT_EQ(lines.size(), 972u + lint_rules().size());
  // Looks for the id with a space after it, so an id that is merely the beginning of a longer one
  // does not match. An unknown id gives an empty string, which fails the comparison without
  // stopping the other checks.
  auto find = [&lines](const std::string& id) -> std::string {
    for (const auto& line : lines) {
      if (line.starts_with(id + " ")) {
        return line;
      }
    }
    return "";
  };
  EXPECT_EQ(find("port_007"), padded("port_007") + " formatter (applied by --fix)");
  EXPECT_EQ(find("port_012"), padded("port_012") + " rule: Ports have no default values.");
  EXPECT_EQ(find("source_file_001"), padded("source_file_001") + " command line (missing files are reported)");
  EXPECT_EQ(find("lint_600"), padded("lint_600") +
                                  " lint (--check lint), experimental [off]: A combinational process does "
                                  "not assign a signal on every path, inferring a latch.");
  EXPECT_EQ(find("lint_001"), padded("lint_001") +
                                  " lint (--check lint), advisory [off]: A signal read by a combinational "
                                  "process is missing from its sensitivity list.");
  // Every line keeps the separating space after a padded id, even for the longest ids.
  std::size_t longest = 0;
  for (const auto& line : lines) {
    const std::size_t id_end = line.find(' ');
    longest = std::max(longest, id_end);
    // Must stop the test, because the two lines below read characters 42 and 43, and those exist
    // only from a length of 44.
    ASSERT_GE(line.size(), 44u) << line;
    EXPECT_EQ(line[42], ' ') << line;
    EXPECT_NE(line[43], ' ') << line;
  }
  // An id of 41 characters gets one space of padding and then the separator at index 42. A longer
  // id changes this number, and beyond 42 characters it would also push the description out of its
  // column.
  EXPECT_EQ(longest, 41u);
  // Style ids ascend, then the lint rules row by row in catalogue order: the platform
  // lints, then the own lints in their fixed order.
  EXPECT_TRUE(lines[971].find("lint (--check lint)") == std::string::npos);
  EXPECT_TRUE(lines[972].starts_with("lint_001 "));
  const auto rows = lint_rules();
  // The second condition matters when the listing is too short. The size check above reports that
  // but lets the test go on, and without the bound this loop would read past the last line.
  for (std::size_t i = 0; i < rows.size() && 972 + i < lines.size(); ++i) {
    const LintCatalogueRow& row = rows[i];
    // The expected line is put together from the same catalogue row the test reads, so a new lint
    // rule or a reworded description needs no edit here. What this fixes is the order, the layout
    // and the on/off mark.
    EXPECT_EQ(lines[972 + i], padded(std::string(row.id)) + " lint (--check lint), " +
                                  std::string(lint_class_certainty_word(row.lint_class)) +
                                  (row.enabled ? " [on]: " : " [off]: ") + std::string(row.description));
  }
  // Written out by hand because the order is not numeric: lint_710 comes after lint_751, and
  // lint_782 before lint_781. A comparison with the catalogue alone would accept a reordered
  // catalogue.
  const std::vector<std::string> own_order = {
      "lint_600", "lint_601", "lint_602", "lint_603", "lint_730", "lint_750", "lint_751", "lint_710", "lint_711",
      "lint_720", "lint_703", "lint_700", "lint_701", "lint_702", "lint_740", "lint_741", "lint_712", "lint_713",
      "lint_760", "lint_770", "lint_780", "lint_782", "lint_781", "lint_771", "lint_772", "lint_790"};
  // The position is never reset, so each id has to come after the one before it. Other rows may
  // lie in between. If one id is missing or too early, the scan runs to the end, and the ids after
  // it are reported too; the first failure is the one to look at.
  std::size_t at = 972;
  for (const std::string& id : own_order) {
    while (at < lines.size() && !lines[at].starts_with(id + " ")) ++at;
    EXPECT_LT(at, lines.size()) << id << " missing or out of order";
  }
}

TEST(RunCliRules, ExplanationCards) {
  struct Row {
    std::vector<std::string> args;
    std::string card;
  };
  // One card for each layer. The layout card lists settings and what disabling does, the lint card
  // has certainty and default instead and no KDR reference, and the style card makes fixing depend
  // on the rule's own fixes. The third row also shows that --explain wins over --list_rules.
  const std::vector<Row> rows = {
      {{"--explain", "port_007"},
       "port_007\n\nLayout, decided by the formatter and applied by --fix.\n\n"
       "Layer:     layout\n"
       "Run by:    dulko (the default layer)\n"
       "Fixed:     yes, by --fix\n"
       "Settings:  rule.port_007.spaces_before, rule.port_007.spaces_after\n"
       "Disable:   rule.port_007.disable: true hides the findings; --fix lays the code out the formatter's default "
       "way\n"
       "\nKDR documents this rule:\n  https://kdr.example.org/en/latest/port_rules.html\n"},
      {{"--explain", "lint_600"},
       "lint_600\n\nA combinational process does not assign a signal on every path, inferring a latch.\n\n"
       "Layer:     lint\n"
       "Certainty: experimental\n"
       "Default:   off (rule.lint_600.disable: false, or rule.group.experimental.disable: false)\n"
       "Run by:    dulko lint (or --check style,lint)\n"
       "Fixed:     no, a lint finding never carries a fix\n"},
      {{"--explain", "port_012", "--list_rules"},
       "port_012\n\nPorts have no default values.\n\n"
       "Layer:     style\n"
       "Run by:    dulko (the default layer)\n"
       "Fixed:     only if the rule's fixes are enabled (see --fix)\n"
       "\nKDR documents this rule:\n  https://kdr.example.org/en/latest/port_rules.html\n"},
  };
  for (const auto& row : rows) {
    // Index 1 is the rule id, which follows --explain in each row.
    SCOPED_TRACE(row.args[1]);
    const CliResult result = run_dulko(row.args);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, row.card);
    EXPECT_EQ(result.err, "");
  }
}

// The rule of most layout findings explains the formatter and the keys that govern it.
TEST(RunCliRules, FormatCardNamesTheFormattersKeys) {
  const CliResult result = run_dulko({"--explain", "format"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.out.starts_with("format\n\nA layout difference that no rule of its own covers")) << result.out;
  EXPECT_NE(result.out.find("\nLayer:     layout\nRun by:    dulko (the default layer)\nFixed:     yes, by --fix\n"),
            std::string::npos);
  // Each key must begin an indented line and be followed by a space. A key that is just part of a
  // longer one, or is mentioned in running text, does not count.
  for (const std::string key : {"indent.tokens", "rule.global.indent_size", "rule.global.indent_style",
                                "rule.length_001.length", "rule.group.case::keyword.case", "linesep"}) {
    EXPECT_NE(result.out.find("\n  " + key + " "), std::string::npos) << key;
  }
}

// Each rule the formatter decides says which keys change it and what disabling it does.
TEST(RunCliRules, FormatterRuleCardsNameTheKeysThatChangeThem) {
  // Three wordings say what disabling does. Where no setting or just the global indent settings
  // apply, --fix "still lays the code out". For generic_010 and architecture_026, which have keys
  // of their own, it falls back to the formatter's default. For architecture_003 the layout stays
  // as written.
  const struct {
    const char* id;
    const char* settings;
  } rows[] = {
      {"whitespace_001", "Disable:   rule.whitespace_001.disable: true hides the findings; --fix still lays the code out\n"},
      {"port_002", "Settings:  indent.tokens, rule.global.indent_size, rule.global.indent_style\n"
                   "Disable:   rule.port_002.disable: true hides the findings; --fix still lays the code out\n"},
      {"generic_010", "Settings:  rule.generic_010.action\n"
                      "Disable:   rule.generic_010.disable: true hides the findings; --fix lays the code out the "
                      "formatter's default way\n"},
      {"architecture_026", "Settings:  rule.architecture_026.compact_alignment, "
                           "rule.architecture_026.blank_line_ends_group, rule.architecture_026.comment_line_ends_group, "
                           "rule.architecture_026.include_lines_without_comments\n"
                           "Disable:   rule.architecture_026.disable: true hides the findings; --fix lays the code "
                           "out the formatter's default way\n"},
      {"architecture_003", "Settings:  rule.architecture_003.style\n"
                           "Disable:   rule.architecture_003.disable: true leaves this layout as written\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    const CliResult result = run_dulko({"--explain", row.id});
    EXPECT_EQ(result.exit_code, 0);
    // The row's text has to fill the whole space between the Fixed line and the KDR reference. For
    // whitespace_001, which begins with Disable, this also proves that the card has no Settings
    // line.
    EXPECT_NE(result.out.find(std::string("Fixed:     yes, by --fix\n") + row.settings + "\nKDR documents"),
              std::string::npos)
        << result.out;
  }
}

TEST(RunCliRules, DefiniteLintCardSaysOn) {
  // Takes the rule from the listing instead of naming one, so the test keeps working when a rule
  // changes its class. The first line marked "definite error [on]" supplies the id, which is
  // everything up to its first space.
  const CliResult list = run_dulko({"--list_rules"});
  std::string definite;
  for (const auto& line : split_lines(list.out)) {
    if (line.find("definite error [on]") != std::string::npos) {
      definite = line.substr(0, line.find(' '));
      break;
    }
  }
  // If no rule has this mark, the id is empty and the card below would be requested for an empty
  // name, with a confusing failure.
  ASSERT_FALSE(definite.empty());
  const CliResult card = run_dulko({"--explain", definite});
  EXPECT_EQ(card.exit_code, 0);
  EXPECT_NE(card.out.find("\nCertainty: definite error\nDefault:   on\n"), std::string::npos) << card.out;
}

TEST(RunCliRules, UnknownRulesAreRefused) {
  // Covers the wrong case of an existing id, an unused number, a word without the usual form, and
  // a bare prefix. Ids are matched whole and with their case, so PORT_007 is not taken for
  // port_007.
  for (const std::string id : {std::string("PORT_007"), std::string("lint_999"),
                               std::string("nosuchrule"), std::string("lint_")}) {
    SCOPED_TRACE(id);
    const CliResult result = run_dulko({"--explain", id});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "ERROR: unknown rule `" + id + "`; `--list_rules` lists them all\n");
  }
}

TEST(RunCliSetUp, RuleConfigurationPrintsTheRuleSettings) {
  TempDir dir;
  // The input does not exist, yet the run succeeds: the settings are printed before inputs are
  // checked.
  CliResult result = run_dulko({"--rule_configuration", "port_007", "missing.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  ASSERT_TRUE(result.out.starts_with("{\n  \"rule\": {\n    \"port_007\": ")) << result.out;
  ASSERT_TRUE(result.out.ends_with("}\n"));
  // The two checks above must stop the test first. parse throws on text that is not JSON, and
  // indexing a const document with an absent key is undefined; the prefix already shows that both
  // keys are there.
  const auto document = nlohmann::ordered_json::parse(result.out);
  ASSERT_EQ(document.size(), 1u);
  // Sizes of one mean that the output holds just the requested rule, not the whole configuration.
  ASSERT_EQ(document["rule"].size(), 1u);
  EXPECT_TRUE(document["rule"]["port_007"].is_object());

  result = run_dulko({"-rc", "port_999"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  // This error goes to standard output, unlike an unknown rule given to --explain, which is
  // reported on standard error.
  EXPECT_EQ(result.out, "ERROR: rule port_999 was not found.\n");
  EXPECT_EQ(result.err, "");
}

TEST(RunCliSetUp, OutputConfigurationWritesTheFileAndEndsWithoutInputs) {
  TempDir dir;
  CliResult result = run_dulko({"-oc", "out.json"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "");
  // The text is read back from disk, since a successful run prints nothing. The checks on its
  // first and last characters cover the indentation and the final newline, which parsing would not
  // notice.
  const std::string text = testing::read_whole(dir.path() / "out.json");
  ASSERT_TRUE(text.starts_with("{\n  \"")) << text.substr(0, 40);
  ASSERT_TRUE(text.ends_with("}\n"));
  EXPECT_TRUE(nlohmann::ordered_json::parse(text).contains("rule"));

  // Missing parent folders are not created; the write fails, and the message gives the path as it
  // was typed.
  result = run_dulko({"--output_configuration", "no/such/dir/out.json"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "ERROR: no/such/dir/out.json: No such file or directory\n");
}

// The configuration replaces an existing file whole, keeping its permissions, and a
// failure leaves the old file as it was.
TEST(RunCliSetUp, OutputConfigurationReplacesAFileAndKeepsItOnFailure) {
  TempDir dir;
  const auto old_file = dir.write("out.json", "old settings\n");
  // An unusual mode on purpose: a file created afresh under common defaults would be 0644 or 0600,
  // so 0640 afterwards means the mode was carried over.
  ASSERT_EQ(::chmod(old_file.c_str(), 0640), 0);
  CliResult result = run_dulko({"-oc", "out.json"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(testing::read_whole(old_file).ends_with("}\n"));
  struct stat info {};
  ASSERT_EQ(::stat(old_file.c_str(), &info), 0);
  // The mask removes the file-type bits that st_mode also carries, leaving the permission and
  // special bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // The permission checks below do not hold for root. The skip stands here rather than at the top
  // so that the replacement checks have already run.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const auto locked = dir.write("locked/out.json", "old settings\n");
  // Without write permission on the folder no file can be created or renamed in it, although
  // out.json itself could still be opened for writing. The run must therefore fail and not fall
  // back to overwriting the file in place.
  ASSERT_EQ(::chmod((dir.path() / "locked").c_str(), 0555), 0);
  result = run_dulko({"-oc", "locked/out.json"}, {.cwd = dir.path()});
  ::chmod((dir.path() / "locked").c_str(), 0755);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "ERROR: locked/out.json: Permission denied\n");
  EXPECT_EQ(testing::read_whole(locked), "old settings\n");
  // Counts the folder's entries. More than one would mean that a partly written temporary file was
  // left beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "locked"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(RunCliSetUp, BrokenFilesEndTheRunWithTheirPath) {
  TempDir dir;
  dir.write("a.vhd", "entity a is end;\n");
  dir.write("bad.json", "{ this is not json");
  dir.write("bad.yaml", "rule: [unclosed\n");

  // The a.vhd input exists in all of these runs, so the error can come just from the file under
  // test. Here that is the list for --fix_only, which is opened before anything is checked or
  // changed.
  CliResult result = run_dulko({"--fix_only", "missing.json", "--fix", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "ERROR: missing.json: No such file or directory\n");

  result = run_dulko({"--fix_only", "bad.json", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.err.starts_with("ERROR: bad.json: ")) << result.err;
  // One newline means one line: a parser message that spans several lines must not be passed on as
  // it is.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;

  result = run_dulko({"-c", "bad.yaml", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.err.starts_with("ERROR: bad.yaml: ")) << result.err;

  // The input comes after -c here too and belongs to its list, but the first file already fails,
  // so a.vhd is not mentioned.
  result = run_dulko({"-c", "missing.yaml", "a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.err.starts_with("ERROR: missing.yaml: ")) << result.err;
}

// A broken project configuration file shows where the search found it.
TEST(RunCliSetUp, ProjectConfigurationIsFoundFromTheFirstInputUpwards) {
  TempDir dir;
  // The broken YAML serves as a probe: when the search finds this file the run fails and names it,
  // and when it does not the error is absent. Searching therefore needs no further output to be
  // observed.
  dir.write("proj/dulko.yaml", "rule: [unclosed\n");
  dir.write("proj/rtl/a.vhd", "entity a is end;\n");
  dir.write("other/b.vhd", "entity b is end;\n");
  // Looks for the end of the path because the temporary directory in front of it differs from run
  // to run. The leading slash and the following colon make sure it is this file that is being
  // reported.
  auto found = [](const CliResult& result) {
    return result.exit_code == 1 && result.err.starts_with("ERROR: ") &&
           result.err.find("/proj/dulko.yaml: ") != std::string::npos;
  };

  // From the first input's directory upwards.
  EXPECT_TRUE(found(run_dulko({"proj/rtl/a.vhd", "other/b.vhd"}, {.cwd = dir.path()})));
  // A first input that does not exist still directs the search, from its parent.
  EXPECT_TRUE(found(run_dulko({"proj/rtl/missing.vhd"}, {.cwd = dir.path()})));
  // A directory as the first input is searched itself.
  EXPECT_TRUE(found(run_dulko({"proj"}, {.cwd = dir.path()})));
  // -f inputs come first.
  EXPECT_FALSE(found(run_dulko({"proj/rtl/a.vhd", "-f", "other/b.vhd"}, {.cwd = dir.path()})));
  // -c replaces the search.
  dir.write("empty.yaml", "{}\n");
  // An empty mapping is a valid configuration. Since -c would also take the input's name, what
  // this shows is just that proj/dulko.yaml is not reported.
  EXPECT_FALSE(found(run_dulko({"-c", "empty.yaml", "proj/rtl/a.vhd"}, {.cwd = dir.path()})));
  // With --stdin and no --stdin_filename the search starts in the working directory,
  // whatever inputs are named.
  EXPECT_FALSE(found(run_dulko({"--stdin", "rtl/a.vhd"}, {.cwd = dir.path() / "other"})));
  // The named input lies in other, where no configuration exists. Finding the broken file shows
  // that the search began in the working directory, proj/rtl, and went up from there.
  EXPECT_TRUE(found(run_dulko({"--stdin", "../../other/b.vhd"}, {.cwd = dir.path() / "proj/rtl"})));
  // The given name stands in for the input's path and decides where the search starts; the file
  // x.vhd itself does not exist.
  EXPECT_TRUE(found(run_dulko({"--stdin", "--stdin_filename", "proj/rtl/x.vhd"}, {.cwd = dir.path()})));
}

TEST(RunCliSetUp, ConfigurationFileListEntryThatMatchesNothing) {
  TempDir dir;
  // The run names a.vhd itself, and that file exists. An entry in the configuration's list that
  // matches nothing fails the run all the same.
  dir.write("dulko.yaml", "file_list:\n  - nothere.vhd\n");
  dir.write("a.vhd", "entity a is end;\n");
  const CliResult result = run_dulko({"a.vhd"}, {.cwd = dir.path()});
  EXPECT_EQ(result.exit_code, 1);
  // This message is expected on standard output, not on standard error. It is compared in two
  // parts because the configuration's path between them contains the temporary directory.
  EXPECT_TRUE(result.out.starts_with("ERROR: Could not find file nothere.vhd in configuration file "))
      << result.out << result.err;
  EXPECT_TRUE(result.out.ends_with("dulko.yaml\n")) << result.out;
}

TEST(RunCliSetUp, WorkerProcessDoesNotWriteTheConfigurationFile) {
  TempDir dir;
  dir.write("a.vhd", "entity a is end;\n");
  const CliResult result =
      run_dulko({"-oc", "out.json", "a.vhd"}, {.cwd = dir.path(), .env = {"DULKO_WORKER=1"}});
  // No request is sent on standard input, so the worker fails with 2. The same option in a normal
  // run writes the file and ends with 0, so the missing file below shows that a worker leaves
  // writing to others.
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.json"));
}

TEST(RunCliSetUp, ConfigurationWarningsAreShownUnlessLocalRulesImplementThem) {
  TempDir dir;
  dir.write("a.vhd", "entity a is end;\n");
  // Two separate faults: an unknown key at the top level, and settings for a rule that dulko does
  // not have. The warnings are expected in that order.
  dir.write("cfg.yaml", "bogus: 1\nrule:\n  foo_999:\n    disable: true\n");
  const std::string unknown_key = "\tWARNING: unknown top-level key `bogus` ignored\n";
  const std::string not_implemented =
      "\tWARNING: rule `foo_999` is not implemented by dulko; its settings are ignored\n";

  // The input stands before -c, which would otherwise take it as a second configuration file.
  CliResult result = run_dulko({"a.vhd", "-c", "cfg.yaml"}, {.cwd = dir.path()});
  EXPECT_TRUE(result.err.starts_with(unknown_key + not_implemented)) << result.err;

  // With --local_rules the unknown rule may be defined there, so its warning is dropped while the
  // one about the top-level key remains. No folder called rules is created, so naming the option
  // is enough for this.
  result = run_dulko({"a.vhd", "--local_rules", "rules", "-c", "cfg.yaml"}, {.cwd = dir.path()});
  EXPECT_TRUE(result.err.starts_with(unknown_key)) << result.err;
  EXPECT_EQ(result.err.find("not implemented by dulko"), std::string::npos) << result.err;

  // A worker process leaves the warnings to its parent.
  result = run_dulko({"a.vhd", "-c", "cfg.yaml"}, {.cwd = dir.path(), .env = {"DULKO_WORKER="}});
  EXPECT_EQ(result.err.find("WARNING"), std::string::npos) << result.err;
}

TEST(RunCliSetUp, IndentOnlyLeavesOnlyTheIndentGroupEnabled) {
  TempDir dir;
  // The run without a style is the control: it shows that port_007 is enabled by default, so the
  // `true` below is the effect of indent_only and not a value the rule has anyway.
  const CliResult plain = run_dulko({"--rule_configuration", "port_007"}, {.cwd = dir.path()});
  const CliResult indent =
      run_dulko({"--style", "indent_only", "--rule_configuration", "port_007"}, {.cwd = dir.path()});
  ASSERT_EQ(plain.exit_code, 0);
  ASSERT_EQ(indent.exit_code, 0);
  EXPECT_EQ(nlohmann::ordered_json::parse(plain.out)["rule"]["port_007"]["disable"], false);
  EXPECT_EQ(nlohmann::ordered_json::parse(indent.out)["rule"]["port_007"]["disable"], true);
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

TEST(RunCliRules, ListingIgnoresAReaderThatGoesAway) {
  // head exits after one byte and closes the pipe while dulko may still be writing. The exit
  // status of a pipeline is normally that of its last command, so PIPESTATUS[0] is used to get
  // dulko's own. That array belongs to bash, whereas std::system starts sh, hence the explicit
  // `bash -c`. The inner quotes keep a build path with spaces in one piece.
  const std::string command = "bash -c " + testing::shell_quote("'" + std::string(DULKO_BINARY_DIR) +
                                                                 "/dulko' --list_rules | head -c 1 >/dev/null; "
                                                                 "exit ${PIPESTATUS[0]}");
  const int status = std::system(command.c_str());
  // WEXITSTATUS has a meaning only after a normal exit, so this is checked first. If SIGPIPE had
  // ended dulko, bash would report 128 + 13 = 141 instead of 0.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace dulko
