// The option parser over a small table of its own, and dulko's table read into Args.
#include "run/option_parser.hpp"

#include <gtest/gtest.h>

#include <array>

#include "run/args.hpp"

namespace dulko {
namespace {

// This parser accepts any text and ignores the command and option it is given. It copies the view
// into a string, so the stored value doesn't depend on the lifetime of the argument.
std::variant<OptionValue, ParseError> text(const CommandDef&, const OptionDef*, std::string_view raw) {
  return OptionValue{std::string(raw)};
}

// The position of a name is its parsed value: red is 0 and green is 1. Reordering the names
// changes the numbers expected in the rows below.
constexpr std::array<std::string_view, 2> colours = {"red", "green"};

// An enumerated value is stored as its index in `colours`, not as its text, so "red" gives 0. A
// name that isn't listed gives an error with just the kind and message set, which is why the
// refusal row for "blue" expects no tip and no usage line.
std::variant<OptionValue, ParseError> colour(const CommandDef&, const OptionDef*, std::string_view raw) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (colours[i] == raw) {
      return OptionValue{std::uint64_t{i}};
    }
  }
  ParseError error;
  error.kind = ParseErrorKind::InvalidValue;
  error.message = "bad colour";
  return error;
}

// The order here is the index into `Matches::values` and `Matches::given`: files 0, list 1, one 2,
// quiet 3, loud 4, colour 5. The tests use these numbers directly, so a new option belongs at the
// end. `files` has neither a long nor a short name, which makes it the positional argument.
const std::array<OptionDef, 6> test_options = {{
    {.id = "files", .value_name = "FILE", .arity = ValueArity::Many, .parse_value = &text, .help = "Files"},
    {.id = "list", .long_name = "list", .short_name = 'l', .value_name = "ITEM", .arity = ValueArity::Many,
     .parse_value = &text, .help = "Items"},
    {.id = "one", .long_name = "one", .short_name = 'o', .value_name = "V", .arity = ValueArity::One,
     .parse_value = &text, .help = "One value"},
    {.id = "quiet", .long_name = "quiet", .short_name = 'q', .arity = ValueArity::Flag, .help = "Quiet"},
    {.id = "loud", .long_name = "loud", .short_name = 'L', .arity = ValueArity::Flag, .help = "Loud"},
    {.id = "colour", .long_name = "colour", .value_name = "C", .arity = ValueArity::One,
     .parse_value = &colour, .help = "Colour", .default_value = "green", .possible_values = colours},
}};
// Without the alias, "-oo" would read as `-o` with the joined value "o". The alias turns the whole
// argument into `--one`, so "-oo v" gives the value "v".
constexpr std::array<ArgumentAlias, 1> test_aliases = {{{"-oo", "--one"}}};
const CommandDef test_command{.name = "Test", .program = "prog", .about = "About.", .after_help = "",
                              .options = test_options, .aliases = test_aliases};

// This suits the options read by `text`, at indices 0 to 2. Flags and `colour` hold numbers, for
// which `std::get` would throw.
std::vector<std::string> texts(const Matches& matches, std::size_t index) {
  std::vector<std::string> out;
  for (const auto& value : matches.values[index]) {
    out.push_back(std::get<std::string>(value));
  }
  return out;
}

TEST(OptionParser, ReadsValuesFlagsAndPositionals) {
  using List = std::vector<std::string>;
  // The columns after the arguments follow the order of the option table. `colour` is the expected
  // index.
  struct Row {
    const char* name;
    List args;
    List files;
    List list;
    List one;
    bool quiet;
    bool loud;
    std::uint64_t colour;
  };
  // Most rows end in 1 because the default "green" has index 1. In "-l a b -q c" the list takes a
  // and b and stops at `-q`; a flag takes no value, so c is positional. In "-qov" the cluster sets
  // `q`, then `o` takes the remaining "v" as its value. A value joined to its option closes a list
  // at once, so in "--list=a b" the b is a file.
  const std::vector<Row> rows = {
      {"nothing", {}, {}, {}, {}, false, false, 1},
      {"list runs to the next option", {"-l", "a", "b", "-q", "c"}, {"c"}, {"a", "b"}, {}, true, false, 1},
      {"list occurrences append", {"--list", "a", "-l", "b"}, {}, {"a", "b"}, {}, false, false, 1},
      {"positional before a list", {"x", "-l", "a", "b"}, {"x"}, {"a", "b"}, {}, false, false, 1},
      {"attached list value ends the list", {"--list=a", "b"}, {"b"}, {"a"}, {}, false, false, 1},
      {"short value joined ends the list too", {"-la", "b"}, {"b"}, {"a"}, {}, false, false, 1},
      {"short value after equals", {"-o=v"}, {}, {}, {"v"}, false, false, 1},
      {"long value after equals may start with a dash", {"--one=-x"}, {}, {}, {"-x"}, false, false, 1},
      {"single value then positional", {"--one", "v", "w"}, {"w"}, {}, {"v"}, false, false, 1},
      {"flag cluster", {"-qL"}, {}, {}, {}, true, true, 1},
      {"flag cluster ending in a value option", {"-qov"}, {}, {}, {"v"}, true, false, 1},
      {"flag given twice stays set", {"-q", "--quiet"}, {}, {}, {}, true, false, 1},
      {"double dash makes the rest positional", {"--", "-q", "--one"}, {"-q", "--one"}, {}, {}, false, false, 1},
      {"lone dash is positional", {"-"}, {"-"}, {}, {}, false, false, 1},
      {"alias where an option stands", {"-oo", "v"}, {}, {}, {"v"}, false, false, 1},
      {"alias text after double dash stays", {"--", "-oo"}, {"-oo"}, {}, {}, false, false, 1},
      {"alias text as an attached value stays", {"--one=-oo"}, {}, {}, {"-oo"}, false, false, 1},
      {"enumerated value", {"--colour", "red"}, {}, {}, {}, false, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto outcome = parse_command_line(test_command, row.args);
    // A wrong outcome ends the test with the parser's own message, before `std::get` below could
    // throw.
    ASSERT_TRUE(std::holds_alternative<Matches>(outcome))
        << (std::holds_alternative<ParseError>(outcome) ? std::get<ParseError>(outcome).message : "help");
    const auto& matches = std::get<Matches>(outcome);
    EXPECT_EQ(texts(matches, 0), row.files);
    EXPECT_EQ(texts(matches, 1), row.list);
    EXPECT_EQ(texts(matches, 2), row.one);
    // A flag has a value even when it isn't given: 0 when absent, 1 when set. Giving it twice
    // still reads as 1.
    EXPECT_EQ(std::get<std::uint64_t>(matches.values[3].at(0)), row.quiet ? 1u : 0u);
    EXPECT_EQ(std::get<std::uint64_t>(matches.values[4].at(0)), row.loud ? 1u : 0u);
    // The default fills in for a missing value, so there is exactly one entry whether or not
    // `--colour` was given.
    ASSERT_EQ(matches.values[5].size(), 1u);
    EXPECT_EQ(std::get<std::uint64_t>(matches.values[5][0]), row.colour);
    // `given` tells a value from the command line from a default. The check leans on the rows: the
    // one row that passes `--colour` passes red, index 0. A row passing "green" explicitly would
    // need a column of its own.
    EXPECT_EQ(matches.given[5], row.colour == 0);
  }
}

TEST(OptionParser, RefusesWithTheKindOfError) {
  struct Row {
    std::vector<std::string> args;
    ParseErrorKind kind;
    std::string message;
    std::string tip;
    bool usage;
  };
  // An unknown name close to a known one gets that name as its tip, the built-in `--help`
  // included; `-x` has no near match, so its tip shows how to pass it after "--". In "-qx" the `q`
  // is accepted and the message names just `-x`. In "--one -- v" the "--" does not count as a
  // value, so `--one` is reported as lacking one.
  const std::vector<Row> rows = {
      {{"--quite"}, ParseErrorKind::UnknownArgument, "unexpected argument '--quite' found",
       "a similar argument exists: '--quiet'", true},
      {{"--hepl"}, ParseErrorKind::UnknownArgument, "unexpected argument '--hepl' found",
       "a similar argument exists: '--help'", true},
      {{"-qx"}, ParseErrorKind::UnknownArgument, "unexpected argument '-x' found",
       "to pass '-x' as a value, use '-- -x'", true},
      {{"--one"}, ParseErrorKind::MissingValue, "a value is required for '--one <V>' but none was supplied",
       "", false},
      {{"--one", "--", "v"}, ParseErrorKind::MissingValue,
       "a value is required for '--one <V>' but none was supplied", "", false},
      {{"-l", "-q"}, ParseErrorKind::MissingValue,
       "a value is required for '--list <ITEM>...' but none was supplied", "", false},
      {{"-o", "a", "-o", "b"}, ParseErrorKind::ArgumentConflict,
       "the argument '--one <V>' cannot be used multiple times", "", true},
      {{"--quiet=1"}, ParseErrorKind::UnexpectedValue,
       "unexpected value '1' for '--quiet' found; no more were expected", "", true},
      {{"--colour", "blue"}, ParseErrorKind::InvalidValue, "bad colour", "", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    auto outcome = parse_command_line(test_command, row.args);
    ASSERT_TRUE(std::holds_alternative<ParseError>(outcome));
    const auto& error = std::get<ParseError>(outcome);
    EXPECT_EQ(error.kind, row.kind);
    EXPECT_EQ(error.message, row.message);
    EXPECT_EQ(error.tip, row.tip);
    // The usage flag differs by kind: it is set for unknown arguments, conflicts and unexpected
    // values, and clear for missing or invalid values.
    EXPECT_EQ(error.with_usage, row.usage);
  }
}

TEST(OptionParser, HelpIsAnsweredWhereItStands) {
  // Help is also found inside a cluster, here after the flag `q`.
  EXPECT_TRUE(std::holds_alternative<HelpRequested>(parse_command_line(test_command, std::vector<std::string>{"-qh"})));
  // Parsing stops at the help flag, so the unknown argument behind it is never reported.
  EXPECT_TRUE(std::holds_alternative<HelpRequested>(
      parse_command_line(test_command, std::vector<std::string>{"--help", "--bogus"})));
  // An error before the help flag wins.
  EXPECT_TRUE(std::holds_alternative<ParseError>(
      parse_command_line(test_command, std::vector<std::string>{"--bogus", "--help"})));
  // After "--" it is a file name.
  EXPECT_TRUE(std::holds_alternative<Matches>(
      parse_command_line(test_command, std::vector<std::string>{"--", "--help"})));
}

TEST(OptionParser, RendersUsageHelpAndErrors) {
  // The positional argument appears under its value name, and the dots come from its `Many` arity.
  // Named options are summed up as [OPTIONS].
  EXPECT_EQ(render_usage_line(test_command), "Usage: prog [OPTIONS] [FILE]...");
  // `--colour` has no short name, so six spaces keep its long name in line with the others. The
  // default and the possible values are appended to its help text. The `--help` entry is not in
  // the table; the renderer adds it last.
  EXPECT_EQ(render_help(test_command),
            "About.\n\n"
            "Usage: prog [OPTIONS] [FILE]...\n\n"
            "Arguments:\n"
            "  [FILE]...  Files\n\n"
            "Options:\n"
            "  -l, --list <ITEM>...\n          Items\n"
            "  -o, --one <V>\n          One value\n"
            "  -q, --quiet\n          Quiet\n"
            "  -L, --loud\n          Loud\n"
            "      --colour <C>\n          Colour [default: green] [possible values: red, green]\n"
            "  -h, --help\n          Print help\n");
  // Every optional part is filled in, which fixes their order and the blank lines between them:
  // possible values, tip, usage line, then the pointer to `--help`.
  ParseError error;
  error.message = "bad";
  error.possible_values = {"red", "green"};
  error.tip = "try red";
  error.with_usage = true;
  EXPECT_EQ(render_parse_error(test_command, error),
            "error: bad\n  [possible values: red, green]\n\n  tip: try red\n\n"
            "Usage: prog [OPTIONS] [FILE]...\n\nFor more information, try '--help'.\n");
}

// Runs both steps that lead to `Args`: the general parse, then the reading of its matches. The
// helper returns a value, so it can't use the ASSERT macros; after a failed check `std::get`
// throws, which ends the calling test.
Args parse_dulko(std::vector<std::string> args) {
  const CommandDef& command = args_command();
  auto outcome = parse_command_line(command, args);
  EXPECT_TRUE(std::holds_alternative<Matches>(outcome));
  auto read = args_from_matches(command, std::get<Matches>(outcome));
  EXPECT_TRUE(std::holds_alternative<Args>(read));
  return std::get<Args>(read);
}

// An empty optional means that the user chose nothing, which later code can tell from a choice.
// `output_format` and `check` are plain fields and carry real defaults instead.
TEST(DulkoArgs, DefaultsWithNoArguments) {
  const Args args = parse_dulko({});
  EXPECT_TRUE(args.positional.empty());
  EXPECT_TRUE(args.filename.empty());
  EXPECT_TRUE(args.configuration.empty());
  EXPECT_FALSE(args.fix || args.backup || args.version || args.all_phases || args.use_stdin ||
               args.force_fix || args.debug || args.unsafe_fixes || args.diff || args.recursive ||
               args.list_rules || args.statistics || args.show_waived);
  EXPECT_EQ(args.output_format, OutputFormat::Kdr);
  EXPECT_EQ(args.check, "style");
  EXPECT_FALSE(args.style.has_value());
  EXPECT_FALSE(args.jobs.has_value());
  EXPECT_FALSE(args.range.has_value());
  EXPECT_FALSE(args.fix_phase.has_value());
  EXPECT_FALSE(args.fail_on.has_value());
}

// "a.vhd" stands before any option and is positional, while `-f` takes both b.vhd and c.vhd up to
// the next option. The two `-c` occurrences add up in the order given. `-of` and `-lc` must be
// read as whole names, not as a short option with a joined value. "3:7" becomes the range from 3
// to 7.
TEST(DulkoArgs, ReadsEachKind) {
  const Args args = parse_dulko({"a.vhd", "-f", "b.vhd", "c.vhd", "-c", "x.yaml", "-c", "y.yaml",
                                 "--range", "3:7", "-p", "1", "--style", "jcl", "--fix_phase", "7",
                                 "-of", "summary", "--check", "lint", "--explain", "port_007", "--stdin",
                                 "--waivers", "w.yaml", "-lc", "l.yaml"});
  EXPECT_EQ(args.positional, std::vector<std::filesystem::path>{"a.vhd"});
  EXPECT_EQ(args.filename, (std::vector<std::filesystem::path>{"b.vhd", "c.vhd"}));
  EXPECT_EQ(args.configuration, (std::vector<std::filesystem::path>{"x.yaml", "y.yaml"}));
  EXPECT_EQ(args.range, (LineRange{3, 7}));
  EXPECT_EQ(args.jobs, 1u);
  EXPECT_EQ(args.style, StylePreset::Jcl);
  EXPECT_EQ(args.fix_phase, 7u);
  EXPECT_EQ(args.output_format, OutputFormat::Summary);
  EXPECT_EQ(args.check, "lint");
  EXPECT_EQ(args.explain, "port_007");
  EXPECT_TRUE(args.use_stdin);
  EXPECT_EQ(args.waivers, std::vector<std::filesystem::path>{"w.yaml"});
  EXPECT_EQ(args.lint_configuration, std::vector<std::filesystem::path>{"l.yaml"});
}

TEST(DulkoArgs, MissingRequiredValueIsAnError) {
  // A table without `check` leaves the field without a value.
  std::vector<OptionDef> options(args_command().options.begin(), args_command().options.end());
  // The entry is removed from a copied table, and the command is a copy as well, so the definition
  // that the other tests read keeps its `check` option.
  std::erase_if(options, [](const OptionDef& option) { return option.id == "check"; });
  CommandDef command = args_command();
  command.options = options;
  auto outcome = parse_command_line(command, std::vector<std::string>{});
  // The parse itself succeeds, since it knows just the options in its table. The gap shows up in
  // the next step, when `args_from_matches` looks for the field.
  ASSERT_TRUE(std::holds_alternative<Matches>(outcome));
  auto read = args_from_matches(command, std::get<Matches>(outcome));
  ASSERT_TRUE(std::holds_alternative<ParseError>(read));
  // The message names the field by its id, "check", without dashes, as there is no table entry
  // left to take a long name from.
  EXPECT_EQ(std::get<ParseError>(read).message, "the following required argument was not provided: check");
  EXPECT_EQ(std::get<ParseError>(read).kind, ParseErrorKind::MissingRequiredArgument);
}

}  // namespace
}  // namespace dulko
