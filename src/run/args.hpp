// The parsed command line of dulko: the `Args` record, its option table and the
// value parsers of each option kind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "run/option_parser.hpp"

namespace dulko {

/// Layout of the console report (--output_format).
enum class OutputFormat : std::uint8_t { Kdr, Syntastic, Summary };

/// A predefined style (--style); an absent option is a third state.
enum class StylePreset : std::uint8_t { IndentOnly, Jcl };

/// Lines START to END of --range, both counted from 1, START <= END.
struct LineRange {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool operator==(const LineRange&) const = default;
};

/// The parsed command line, one field per definition, in definition order.
struct Args {
  std::vector<std::filesystem::path> positional;
  std::vector<std::filesystem::path> filename;
  std::optional<std::filesystem::path> local_rules;
  std::vector<std::filesystem::path> configuration;
  bool fix = false;
  std::optional<std::uint32_t> fix_phase;
  std::optional<std::filesystem::path> junit;
  std::optional<std::filesystem::path> json;
  OutputFormat output_format = OutputFormat::Kdr;
  bool backup = false;
  std::optional<std::filesystem::path> output_configuration;
  std::optional<std::string> rule_configuration;
  std::optional<StylePreset> style;
  bool version = false;
  bool all_phases = false;
  std::optional<std::filesystem::path> fix_only;
  /// --stdin (the C library reserves the plain name for its stream).
  bool use_stdin = false;
  bool force_fix = false;
  std::optional<std::filesystem::path> quality_report;
  std::optional<std::filesystem::path> sonarqube;
  std::optional<std::uint64_t> jobs;
  bool debug = false;
  bool unsafe_fixes = false;
  bool diff = false;
  std::optional<LineRange> range;
  std::optional<std::filesystem::path> stdin_filename;
  std::optional<std::filesystem::path> sarif;
  bool recursive = false;
  bool list_rules = false;
  bool statistics = false;
  std::vector<std::filesystem::path> lint_configuration;
  std::optional<std::string> explain;
  std::optional<std::string> fail_on;
  std::string check = "style";
  std::vector<std::filesystem::path> waivers;
  std::optional<std::filesystem::path> generate_waivers;
  bool show_waived = false;
};

/// Where the outside style tool's documentation lives; the help screen and the
/// explanation cards point there.
inline constexpr std::string_view kdr_documentation_base = "https://kdr.example.org";

/// The command definition of dulko: 37 definitions, the three-letter aliases of
/// the outside tool, help texts around them.
const CommandDef& args_command();

/// Reads a successful parse into `Args`, or the parser error for a definition
/// that has no value although it always should.
std::variant<Args, ParseError> args_from_matches(const CommandDef& command, const Matches& matches);

/// Value parsers of the option kinds; each refuses a value with the error text
/// the user sees.
std::variant<OptionValue, ParseError> parse_output_format(const CommandDef& command,
                                                          const OptionDef* option,
                                                          std::string_view raw);
std::variant<OptionValue, ParseError> parse_style(const CommandDef& command,
                                                  const OptionDef* option, std::string_view raw);
std::variant<OptionValue, ParseError> parse_line_range(const CommandDef& command,
                                                       const OptionDef* option,
                                                       std::string_view raw);
std::variant<OptionValue, ParseError> parse_phase(const CommandDef& command,
                                                  const OptionDef* option, std::string_view raw);
std::variant<OptionValue, ParseError> parse_job_count(const CommandDef& command,
                                                      const OptionDef* option,
                                                      std::string_view raw);
std::variant<OptionValue, ParseError> parse_path_value(const CommandDef& command,
                                                       const OptionDef* option,
                                                       std::string_view raw);
std::variant<OptionValue, ParseError> parse_text_value(const CommandDef& command,
                                                       const OptionDef* option,
                                                       std::string_view raw);

/// Writes the usage line and "{command name}: error: {message}" on standard error.
void print_usage_error(std::string_view message);

/// The usage error of a run that is left without input files although the command
/// line named options that only act on inputs, or nothing when it named none. A
/// path-list option that stood last took the file names, and the message names it.
std::optional<std::string> no_input_message(const CommandDef& command, const Matches& matches);

}  // namespace dulko
