// The option table of dulko and the value parsers behind it. The table is data:
// the parser, the help screen and `args_from_matches` all read it.
#include "run/args.hpp"

#include <algorithm>
#include <array>
#include <iostream>
#include <limits>

#include "util/jaro.hpp"
#include "run/text_util.hpp"

namespace dulko {
namespace {

// The position of a name is its value: `parse_enumerated` stores the index and `args_from_matches`
// casts it to `OutputFormat`, so "summary" is stored as 2. The order here must follow that of the
// enumerators; the same holds for the style names and `StylePreset`.
constexpr std::array<std::string_view, 3> output_format_names = {"kdr", "syntastic", "summary"};
constexpr std::array<std::string_view, 2> style_names = {"indent_only", "jcl"};

constexpr std::string_view about_text =
    "Analyzes VHDL files for style rule violations. Reference documentation is located at: "
    "https://kdr.example.org/en/latest/";
constexpr std::string_view after_help_text =
    "Servers:\n"
    "  dulko lsp   a language server: diagnostics, formatting and quick fixes\n"
    "  dulko mcp   an MCP server, so a coding agent can lint and format a buffer";

using V = ValueArity;

// The id doubles as the long name, so the lookup by id in `args_from_matches` and the name typed
// on the command line cannot drift apart. A flag has no parser, since it takes no text.
constexpr OptionDef flag(std::string_view id, char short_name, std::string_view help) {
  return OptionDef{.id = id,
                   .long_name = id,
                   .short_name = short_name,
                   .arity = V::Flag,
                   .parse_value = nullptr,
                   .help = help};
}

// `possible` restricts nothing in the parsers below: `parse_output_format` and `parse_style` check
// against the name arrays themselves. A table entry and its parser must therefore name the same
// array.
constexpr OptionDef valued(std::string_view id, char short_name, std::string_view value_name,
                           ValueArity arity, ValueParser parser, std::string_view help,
                           std::string_view default_value = {},
                           std::span<const std::string_view> possible = {}) {
  return OptionDef{.id = id,
                   .long_name = id,
                   .short_name = short_name,
                   .value_name = value_name,
                   .arity = arity,
                   .parse_value = parser,
                   .help = help,
                   .default_value = default_value,
                   .possible_values = possible};
}

// An option's index in this table is also its index in the `values` and `last_named` lists of
// `Matches`, so matches must be read with the table they were made with. The size has to grow with
// each new entry: a surplus entry does not compile, while a size too large leaves blank
// definitions at the end.
const std::array<OptionDef, 37> option_table = {
    OptionDef{.id = "positional",
              .value_name = "FILENAME",
              .arity = V::Many,
              .parse_value = &parse_path_value,
              .help = "File to analyze"},
    valued("filename", 'f', "FILENAME", V::Many, &parse_path_value, "File to analyze"),
    valued("local_rules", 0, "LOCAL_RULES", V::One, &parse_path_value, "Path to local rules"),
    valued("configuration", 'c', "CONFIGURATION", V::Many, &parse_path_value,
           "JSON or YAML configuration file(s)"),
    flag("fix", 0, "Fix issues found"),
    valued("fix_phase", 0, "FIX_PHASE", V::One, &parse_phase,
           "Fix issues up to and including this phase (dulko has one phase)"),
    valued("junit", 'j', "JUNIT", V::One, &parse_path_value, "Extract Junit file"),
    valued("json", 0, "JSON", V::One, &parse_path_value, "Extract JSON file"),
    valued("output_format", 0, "OUTPUT_FORMAT", V::One, &parse_output_format,
           "Sets the output format", "kdr", output_format_names),
    flag("backup", 'b', "Creates a copy of input file for comparison with fixed version"),
    valued("output_configuration", 0, "OUTPUT_CONFIGURATION", V::One, &parse_path_value,
           "Write configuration to file name"),
    valued("rule_configuration", 0, "RULE_CONFIGURATION", V::One, &parse_text_value,
           "Display configuration of a rule"),
    valued("style", 0, "STYLE", V::One, &parse_style, "Use predefined style", {}, style_names),
    flag("version", 'v', "Displays version information"),
    flag("all_phases", 0, "Do not stop when a violation is detected (always the case in dulko)"),
    valued("fix_only", 0, "FIX_ONLY", V::One, &parse_path_value, "Restrict fixing via JSON file"),
    flag("stdin", 0,
         "Read VHDL input from stdin, disables all other file selections, disables "
         "multiprocessing"),
    flag("force_fix", 0,
         "Apply fixes if syntax errors are detected (no effect: such files are never changed)"),
    valued("quality_report", 0, "QUALITY_REPORT", V::One, &parse_path_value,
           "Create code quality report for GitLab"),
    valued("sonarqube", 0, "SONARQUBE", V::One, &parse_path_value,
           "Write SonarQube generic issue JSON (sonar.externalIssuesReportPaths)"),
    valued("jobs", 'p', "JOBS", V::One, &parse_job_count,
           "number of parallel jobs to use, default is the number of cpu cores"),
    flag("debug", 0, "Displays verbose debug information"),
    flag("unsafe_fixes", 0,
         "With --fix, also apply fixes that KDR does not apply by default; they may change "
         "behaviour or remove information (dulko extension)"),
    flag("diff", 0, "With --fix, print a unified diff instead of changing files (dulko extension)"),
    valued("range", 0, "START:END", V::One, &parse_line_range,
           "With --fix, change only lines START to END, 1-based (dulko extension)"),
    valued("stdin_filename", 0, "PATH", V::One, &parse_path_value,
           "Path of the --stdin input, for configuration lookup and reports (dulko extension)"),
    valued("sarif", 0, "SARIF", V::One, &parse_path_value,
           "Extract SARIF 2.1.0 file for code scanning (dulko extension)"),
    flag("recursive", 0,
         "Check the VHDL files (.vhd, .vhdl) in directories and their subdirectories (dulko "
         "extension)"),
    flag("list_rules", 0, "List every KDR rule and how dulko handles it (dulko extension)"),
    flag("statistics", 0,
         "Print how many violations each rule reports, over all inputs (dulko extension)"),
    valued("lint_configuration", 0, "LINT_CONFIGURATION", V::Many, &parse_path_value,
           "Configuration applied to the lint layer only, after `-c`. Several files are merged in "
           "order (dulko extension)"),
    valued("explain", 0, "RULE", V::One, &parse_text_value,
           "Describe one rule: what it checks, which layer it belongs to and whether it is fixed "
           "(dulko extension)"),
    valued("fail_on", 0, "LAYERS", V::One, &parse_text_value,
           "Which layers make the run fail, comma separated: `style`, `layout`, `lint`. By "
           "default any error-severity violation does (dulko extension)"),
    valued("check", 0, "LAYERS", V::One, &parse_text_value,
           "Which layers to run, comma separated: `style` (KDR's rules, the default) and `lint` "
           "(rules that need name resolution). `dulko lint ...` is the short way to say `--check "
           "lint` (dulko extension)",
           "style"),
    valued("waivers", 0, "WAIVERS", V::Many, &parse_path_value,
           "Accept the violations listed in this file, with their reasons (dulko extension)"),
    valued("generate_waivers", 0, "FILE", V::One, &parse_path_value,
           "Write a waiver file accepting every violation found now (dulko extension)"),
    flag("show_waived", 0,
         "List the waived violations instead of only counting them (dulko extension)"),
};

// The outside tool's three-letter options, read as their long forms wherever an
// option is expected.
constexpr std::array<ArgumentAlias, 8> short_option_aliases = {{
    {"-lr", "--local_rules"},
    {"-fp", "--fix_phase"},
    {"-js", "--json"},
    {"-of", "--output_format"},
    {"-oc", "--output_configuration"},
    {"-rc", "--rule_configuration"},
    {"-lc", "--lint_configuration"},
    {"-ap", "--all_phases"},
}};

const CommandDef command_definition{
    .name = "Kedron Rulebook (KDR)",
    .program = "dulko",
    .about = about_text,
    .after_help = after_help_text,
    .options = option_table,
    .aliases = short_option_aliases,
};

std::string in_quotes(std::string_view text) {
  std::string out = "'";
  out += text;
  out += '\'';
  return out;
}

// A value parser may be called without a definition; the error then shows three dots where the
// option would stand.
std::string shown_option(const OptionDef* option) {
  return option != nullptr ? option_display(*option) : std::string("...");
}

// The message does not quote the argument, as its bytes are not valid text. The parsers that call
// this do so before they build an error that quotes the input.
ParseError invalid_utf8() {
  ParseError error;
  error.kind = ParseErrorKind::InvalidUtf8;
  error.message = "invalid UTF-8 was detected in one or more arguments";
  error.with_usage = true;
  return error;
}

ParseError validation_error(const OptionDef* option, std::string_view raw, std::string_view reason) {
  ParseError error;
  error.kind = ParseErrorKind::ValueValidation;
  error.message = "invalid value " + in_quotes(raw) + " for " + in_quotes(shown_option(option)) + ": " +
                  std::string(reason);
  return error;
}

// Returns the index of the name equal to `raw`, compared byte for byte, so "KDR" does not match
// "kdr". A miss yields an error that carries the full list of names and, when a close one is
// found, a tip.
std::variant<OptionValue, ParseError> parse_enumerated(const OptionDef* option, std::string_view raw,
                                                       std::span<const std::string_view> names) {
  if (!argument_is_utf8(raw)) {
    return invalid_utf8();
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == raw) {
      return OptionValue{std::uint64_t{i}};
    }
  }
  // Empty text is reported as a missing value rather than an invalid one, but that error needs the
  // definition. Without one, the general error below is built with '' as the value.
  if (raw.empty() && option != nullptr) {
    return missing_value_error(*option);
  }
  ParseError error;
  error.kind = ParseErrorKind::InvalidValue;
  error.message = "invalid value " + in_quotes(raw) + " for " + in_quotes(shown_option(option));
  error.possible_values.assign(names.begin(), names.end());
  if (const auto near = closest_candidate(raw, names)) {
    error.tip = "a similar value exists: " + in_quotes(*near);
  }
  return error;
}

}  // namespace

const CommandDef& args_command() { return command_definition; }

std::variant<OptionValue, ParseError> parse_output_format(const CommandDef&, const OptionDef* option,
                                                          std::string_view raw) {
  return parse_enumerated(option, raw, output_format_names);
}

std::variant<OptionValue, ParseError> parse_style(const CommandDef&, const OptionDef* option,
                                                  std::string_view raw) {
  return parse_enumerated(option, raw, style_names);
}

// Stores "3:7" as the pair 3 and 7, which `MatchReader::range` turns into a `LineRange`. Each
// validation error quotes the whole argument, and the reason for a bad number names the half it
// came from.
std::variant<OptionValue, ParseError> parse_line_range(const CommandDef&, const OptionDef* option,
                                                       std::string_view raw) {
  if (!argument_is_utf8(raw)) {
    return invalid_utf8();
  }
  const std::size_t colon = raw.find(':');
  if (colon == std::string_view::npos) {
    return validation_error(option, raw, "expected START:END");
  }
  // Space around a number is dropped, so "3 : 7" reads like "3:7". The result holds either the
  // number or the reason for a failure, so the string alternative is tested before the number is
  // taken out.
  const auto start = parse_decimal_u64(trim_unicode_space(raw.substr(0, colon)));
  if (const auto* reason = std::get_if<std::string>(&start)) {
    return validation_error(option, raw, "START: " + *reason);
  }
  const auto end = parse_decimal_u64(trim_unicode_space(raw.substr(colon + 1)));
  if (const auto* reason = std::get_if<std::string>(&end)) {
    return validation_error(option, raw, "END: " + *reason);
  }
  const std::uint64_t first = std::get<std::uint64_t>(start);
  const std::uint64_t last = std::get<std::uint64_t>(end);
  // Zero is refused because lines count from 1. START may equal END, so "4:4" is a range of one
  // line. `last` needs no check of its own against 1, as it is not below `first` once this test
  // passes.
  if (first < 1 || first > last) {
    return validation_error(option, raw, "expected 1 <= START <= END");
  }
  return OptionValue{std::pair{first, last}};
}

std::variant<OptionValue, ParseError> parse_phase(const CommandDef&, const OptionDef* option,
                                                  std::string_view raw) {
  if (!argument_is_utf8(raw)) {
    return invalid_utf8();
  }
  // The number is read as signed, which lets a value such as -1 reach the range check below and be
  // reported with the permitted range.
  const auto parsed = parse_decimal_i64(raw);
  if (const auto* reason = std::get_if<std::string>(&parsed)) {
    return validation_error(option, raw, *reason);
  }
  const std::int64_t value = std::get<std::int64_t>(parsed);
  // The upper bound makes the cast to `std::uint32_t` in `args_from_matches` lossless: 4294967296
  // would otherwise become phase 0. Zero itself is accepted.
  if (value < 0 || value > std::int64_t{std::numeric_limits<std::uint32_t>::max()}) {
    return validation_error(option, raw, std::to_string(value) + " is not in 0..=4294967295");
  }
  return OptionValue{static_cast<std::uint64_t>(value)};
}

std::variant<OptionValue, ParseError> parse_job_count(const CommandDef&, const OptionDef* option,
                                                      std::string_view raw) {
  if (!argument_is_utf8(raw)) {
    return invalid_utf8();
  }
  const auto parsed = parse_decimal_u64(raw);
  if (const auto* reason = std::get_if<std::string>(&parsed)) {
    return validation_error(option, raw, *reason);
  }
  // No job at all is not a count a run can work with.
  if (std::get<std::uint64_t>(parsed) == 0) {
    return validation_error(option, raw, "0 is not in 1..=18446744073709551615");
  }
  return OptionValue{std::get<std::uint64_t>(parsed)};
}

// Unlike the other value parsers here, this one does not test for UTF-8: a file name may hold
// other bytes, and they are stored unchanged. When called without a definition it accepts an empty
// path, since the missing-value error needs one.
std::variant<OptionValue, ParseError> parse_path_value(const CommandDef&, const OptionDef* option,
                                                       std::string_view raw) {
  // An empty path names nothing; refusing it here keeps "" from ever reaching the
  // file system as the current directory.
  if (raw.empty() && option != nullptr) {
    return missing_value_error(*option);
  }
  return OptionValue{std::string(raw)};
}

// Empty text is accepted. Layer lists such as "style,lint" and rule names are stored unexamined,
// so a misspelt one gets through this step and is left to the users of the field.
std::variant<OptionValue, ParseError> parse_text_value(const CommandDef&, const OptionDef*,
                                                       std::string_view raw) {
  if (!argument_is_utf8(raw)) {
    return invalid_utf8();
  }
  return OptionValue{std::string(raw)};
}

namespace {

// Reads the values of one id out of the matches; a definition the table lacks
// reads as no values, which the callers below turn into the parser's error.
class MatchReader {
 public:
  // Holds references, so the command and the matches must outlive the reader. In
  // `args_from_matches` both belong to the caller, and the reader ends with the call.
  MatchReader(const CommandDef& command, const Matches& matches)
      : command_(command), matches_(matches) {}

  // Finds the option by a linear search and uses its table index for the value list. Null means an
  // unknown id or a list the matches do not have; an empty list means that no value was stored.
  // The readers below treat the two alike.
  const std::vector<OptionValue>* values(std::string_view id) const {
    for (std::size_t i = 0; i < command_.options.size(); ++i) {
      if (command_.options[i].id == id) {
        return i < matches_.values.size() ? &matches_.values[i] : nullptr;
      }
    }
    return nullptr;
  }

  std::vector<std::filesystem::path> paths(std::string_view id) const {
    std::vector<std::filesystem::path> out;
    if (const auto* list = values(id)) {
      for (const auto& value : *list) {
        // `std::get` throws `std::bad_variant_access` on a different alternative. An id read with
        // `paths`, `path` or `text` must therefore hold strings, and one read with `number` must
        // hold a `std::uint64_t`.
        out.emplace_back(std::get<std::string>(value));
      }
    }
    return out;
  }

  // The first stored value counts; later ones in the list are ignored, as in `text`, `number` and
  // `range`.
  std::optional<std::filesystem::path> path(std::string_view id) const {
    const auto* list = values(id);
    if (list == nullptr || list->empty()) {
      return std::nullopt;
    }
    return std::filesystem::path(std::get<std::string>(list->front()));
  }

  std::optional<std::string> text(std::string_view id) const {
    const auto* list = values(id);
    if (list == nullptr || list->empty()) {
      return std::nullopt;
    }
    return std::get<std::string>(list->front());
  }

  std::optional<std::uint64_t> number(std::string_view id) const {
    const auto* list = values(id);
    if (list == nullptr || list->empty()) {
      return std::nullopt;
    }
    return std::get<std::uint64_t>(list->front());
  }

  std::optional<LineRange> range(std::string_view id) const {
    const auto* list = values(id);
    if (list == nullptr || list->empty()) {
      return std::nullopt;
    }
    const auto& pair = std::get<std::pair<std::uint64_t, std::uint64_t>>(list->front());
    return LineRange{pair.first, pair.second};
  }

 private:
  const CommandDef& command_;
  const Matches& matches_;
};

ParseError missing_required(std::string_view id) {
  ParseError error;
  error.kind = ParseErrorKind::MissingRequiredArgument;
  error.message = "the following required argument was not provided: " + std::string(id);
  error.with_usage = true;
  return error;
}

}  // namespace

// Copies the matches into `Args` field by field. A missing value does not stop the reading; the
// first one found is kept and returned in place of `args` at the end. If "fix" and "check" are
// both absent, the error names "fix", which is read first.
std::variant<Args, ParseError> args_from_matches(const CommandDef& command, const Matches& matches) {
  const MatchReader read(command, matches);
  Args args;
  std::optional<ParseError> missing;
  // A flag must have a stored number even when it was not typed: 0 reads as false, another number
  // as true, and no number as an error. The false returned in that last case is a filler, since
  // `args` is then discarded.
  auto required_flag = [&](std::string_view id) {
    const auto value = read.number(id);
    if (!value && !missing) {
      missing = missing_required(id);
    }
    return value.value_or(0) != 0;
  };

  args.positional = read.paths("positional");
  args.filename = read.paths("filename");
  args.local_rules = read.path("local_rules");
  args.configuration = read.paths("configuration");
  args.fix = required_flag("fix");
  if (const auto phase = read.number("fix_phase")) {
    args.fix_phase = static_cast<std::uint32_t>(*phase);
  }
  args.junit = read.path("junit");
  args.json = read.path("json");
  if (const auto format = read.number("output_format")) {
    args.output_format = static_cast<OutputFormat>(*format);
  } else if (!missing) {
    // A missing value is an error here but not for `style`: this option has a default in the
    // table, so it should hold a value even when it was not typed.
    missing = missing_required("output_format");
  }
  args.backup = required_flag("backup");
  args.output_configuration = read.path("output_configuration");
  args.rule_configuration = read.text("rule_configuration");
  if (const auto style = read.number("style")) {
    args.style = static_cast<StylePreset>(*style);
  }
  args.version = required_flag("version");
  args.all_phases = required_flag("all_phases");
  args.fix_only = read.path("fix_only");
  args.use_stdin = required_flag("stdin");
  args.force_fix = required_flag("force_fix");
  args.quality_report = read.path("quality_report");
  args.sonarqube = read.path("sonarqube");
  // A number found here is at least 1, as `parse_job_count` refuses 0; an empty field means that
  // no count was stored.
  args.jobs = read.number("jobs");
  args.debug = required_flag("debug");
  args.unsafe_fixes = required_flag("unsafe_fixes");
  args.diff = required_flag("diff");
  args.range = read.range("range");
  args.stdin_filename = read.path("stdin_filename");
  args.sarif = read.path("sarif");
  args.recursive = required_flag("recursive");
  args.list_rules = required_flag("list_rules");
  args.statistics = required_flag("statistics");
  args.lint_configuration = read.paths("lint_configuration");
  args.explain = read.text("explain");
  args.fail_on = read.text("fail_on");
  // Handled like the output format, as the table gives "style" as the default. `text` returns a
  // copy, which can be moved into the field without touching the matches.
  if (auto check = read.text("check")) {
    args.check = std::move(*check);
  } else if (!missing) {
    missing = missing_required("check");
  }
  args.waivers = read.paths("waivers");
  args.generate_waivers = read.path("generate_waivers");
  args.show_waived = required_flag("show_waived");
  if (missing) {
    return std::move(*missing);
  }
  return args;
}

namespace {

// Options that answer without input files, or that are accepted and change nothing.
constexpr std::array<std::string_view, 11> options_without_inputs = {
    "positional", "filename", "output_configuration", "rule_configuration", "version", "list_rules",
    "explain", "stdin", "fix_phase", "all_phases", "force_fix",
};

// What the values of a path-list option are taken as.
std::optional<std::string_view> path_list_kind(std::string_view id) {
  // These options take several paths each, so they can swallow input file names typed after them.
  // The input lists "positional" and "filename" are left out. The phrases are singular because
  // `no_input_message` appends the plural s.
  if (id == "configuration") return "configuration file";
  if (id == "lint_configuration") return "lint configuration file";
  if (id == "waivers") return "waiver file";
  return std::nullopt;
}

// "-c/--configuration", "-js/--json", "--waivers": the short or three-letter form first.
std::string option_names(const CommandDef& command, const OptionDef& option) {
  const std::string long_form = "--" + std::string(option.long_name);
  if (option.short_name != 0) {
    return std::string("-") + option.short_name + "/" + long_form;
  }
  // `replacement` is stored with its dashes, so it is compared with `long_form`, not with
  // `long_name`. For "waivers" no alias matches and the long form stands alone.
  for (const auto& alias : command.aliases) {
    if (alias.replacement == long_form) {
      return std::string(alias.argument) + "/" + long_form;
    }
  }
  return long_form;
}

}  // namespace

// Builds the message for a run left without input files. It prefers the path-list option typed
// last, which may have taken the inputs as its own values, and falls back to the first typed
// option that needs inputs. The caller has to establish that inputs are missing; nothing here
// tests for it.
std::optional<std::string> no_input_message(const CommandDef& command, const Matches& matches) {
  std::optional<std::size_t> first_named;
  std::optional<std::size_t> last_path_list;
  for (std::size_t i = 0; i < command.options.size() && i < matches.last_named.size(); ++i) {
    const std::size_t at = matches.last_named[i];
    const std::string_view id = command.options[i].id;
    // Position 0 stands for an option that was not typed, so positions count from 1. The options
    // that need no inputs are passed over as well, so `--version` alone gives no message.
    if (at == 0 || std::find(options_without_inputs.begin(), options_without_inputs.end(), id) !=
                       options_without_inputs.end()) {
      continue;
    }
    // The smallest position wins here and the largest on the next line. With `--fix` at 1 and `-c`
    // at 2, `first_named` points to "fix" and `last_path_list` to "configuration".
    if (!first_named || at < matches.last_named[*first_named]) first_named = i;
    if (path_list_kind(id) && (!last_path_list || at > matches.last_named[*last_path_list])) last_path_list = i;
  }
  if (last_path_list) {
    const OptionDef& option = command.options[*last_path_list];
    const auto& values = matches.values[*last_path_list];
    constexpr std::size_t shown = 4;
    std::string paths;
    for (std::size_t i = 0; i < values.size() && i < shown; ++i) {
      if (i > 0) paths += ' ';
      paths += std::get<std::string>(values[i]);
    }
    // With six values the text shows the first four and then " and 2 more".
    if (values.size() > shown) paths += " and " + std::to_string(values.size() - shown) + " more";
    // `path_list_kind` cannot be empty here, as `last_path_list` is set only for ids it knows.
    // When `-c` holds a.json and top.vhd, the sentence says that both were taken as configuration
    // files, which shows the user where the input went.
    return "argument " + option_names(command, option) + ": took " + paths + " as " +
           std::string(*path_list_kind(option.id)) + (values.size() == 1 ? "" : "s") +
           ", so no input file is left; name the input files before this option or after --";
  }
  // Reached when no path-list option was typed. `--fix` alone gives: argument --fix: acts on input
  // files, but none was given.
  if (first_named) {
    return "argument " + option_names(command, command.options[*first_named]) +
           ": acts on input files, but none was given";
  }
  return std::nullopt;
}

// Prints and returns; ending the run is left to the caller. The usage line and the error line are
// joined first, so that `std::cerr`, which flushes after each insertion, gets them in one piece.
void print_usage_error(std::string_view message) {
  const CommandDef& command = args_command();
  std::string out = render_usage_line(command);
  out += '\n';
  out += command.name;
  out += ": error: ";
  out += message;
  out += '\n';
  std::cerr << out << std::flush;
}

}  // namespace dulko
