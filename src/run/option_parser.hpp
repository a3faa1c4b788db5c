// A small table-driven command-line parser: option definitions with value parsers,
// the help screen, the usage line and the error texts of a rejected command line.
// It knows nothing of dulko's options; args.cpp holds the table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace dulko {

struct CommandDef;
struct OptionDef;

/// How many values one occurrence of an option takes.
enum class ValueArity : std::uint8_t {
  /// No value; presence sets the flag.
  Flag,
  /// Exactly one value; the option may occur once.
  One,
  /// One or more values up to the next option; occurrences append.
  Many,
};

/// One typed value as a value parser produced it: a text or path (bytes), an
/// unsigned integer (also the index of an enumerated name), or a pair of integers.
using OptionValue =
    std::variant<std::string, std::uint64_t, std::pair<std::uint64_t, std::uint64_t>>;

/// Why the parser refused a command line; the kinds decide the layout of the error.
enum class ParseErrorKind : std::uint8_t {
  UnknownArgument,
  MissingValue,
  InvalidValue,
  ValueValidation,
  ArgumentConflict,
  UnexpectedValue,
  InvalidUtf8,
  MissingRequiredArgument,
};

/// A rejected command line: the message after "error: ", the possible values of an
/// enumerated option, an optional tip and whether the usage line follows.
struct ParseError {
  ParseErrorKind kind = ParseErrorKind::UnknownArgument;
  std::string message;
  std::vector<std::string_view> possible_values;
  std::string tip;
  bool with_usage = false;
};

/// Turns one raw argument into a typed value or refuses it.
using ValueParser = std::variant<OptionValue, ParseError> (*)(const CommandDef& command,
                                                              const OptionDef* option,
                                                              std::string_view raw);

/// One definition of the command line. An empty `long_name` marks the positional list.
struct OptionDef {
  std::string_view id{};
  std::string_view long_name{};
  char short_name = 0;
  std::string_view value_name{};
  ValueArity arity = ValueArity::Flag;
  ValueParser parse_value = nullptr;
  std::string_view help{};
  /// Raw text of the default value, parsed like a given value; empty for none.
  std::string_view default_value{};
  /// Names of an enumerated option, shown in help and errors.
  std::span<const std::string_view> possible_values{};
};

/// An argument that, where an option is expected, stands for another one.
struct ArgumentAlias {
  std::string_view argument;
  std::string_view replacement;
};

/// The whole command: names, surrounding help texts and the definitions in order.
struct CommandDef {
  std::string_view name;
  std::string_view program;
  std::string_view about;
  std::string_view after_help;
  std::span<const OptionDef> options;
  std::span<const ArgumentAlias> aliases;
};

/// What a parse found: per definition (same index as `CommandDef::options`) its
/// values in command-line order, with defaults filled in and flags as 0 or 1, and
/// whether the command line named it.
struct Matches {
  std::vector<std::vector<OptionValue>> values;
  std::vector<bool> given;
  /// Per definition, the place (counted from 1 over the options named) of its last
  /// naming on the command line; 0 when never named, and for the positional list.
  std::vector<std::size_t> last_named;
};

/// The help flag was given: print the help screen, exit 0.
struct HelpRequested {};

using ParseOutcome = std::variant<Matches, HelpRequested, ParseError>;

/// Parses `arguments` (program name excluded) against `command`.
ParseOutcome parse_command_line(const CommandDef& command,
                                std::span<const std::string> arguments);

/// "--name <VALUE>..." as the help screen shows an option; "[NAME]..." for the
/// positional list.
std::string option_display(const OptionDef& option);

/// "Usage: program [OPTIONS] [NAME]..." without a line break.
std::string render_usage_line(const CommandDef& command);

/// The whole help screen, ending in a line break.
std::string render_help(const CommandDef& command);

/// The text written on standard error for a rejected command line, ending in a
/// line break.
std::string render_parse_error(const CommandDef& command, const ParseError& error);

/// True when `text` is valid UTF-8.
bool argument_is_utf8(std::string_view text);

/// The error for an option given no value.
ParseError missing_value_error(const OptionDef& option);

}  // namespace dulko
