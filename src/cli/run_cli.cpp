// The worker flag decides what the process is before any option is read, then the
// "lint" word is turned into an option.
#include "cli/run_cli.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "run/args.hpp"
#include "cli/run.hpp"
#include "util/version.hpp"

namespace dulko {

// Absence of a path is detected by a failing metadata query, whatever the reason.
bool path_metadata_readable(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && status.type() != std::filesystem::file_type::not_found;
}

namespace {

bool names_check_option(const std::vector<std::string>& arguments) {
  for (const auto& argument : arguments) {
    if (argument == "--check" || argument.starts_with("--check=")) {
      return true;
    }
  }
  return false;
}

// `dulko lint a.vhd` means `dulko --check lint a.vhd`, unless "lint" is a path.
// A worker leaves the note to its parent, which prints it once.
void replace_lint_word(std::vector<std::string>& arguments, bool worker) {
  if (arguments.size() < 2 || arguments[1] != "lint") {
    return;
  }
  if (path_metadata_readable("lint")) {
    if (worker) return;
    std::cerr << "NOTE: 'lint' is a path here, so it was checked as one and the lint layer did "
                 "not run. Use --check lint to select the layer.\n"
              << std::flush;
    return;
  }
  arguments.erase(arguments.begin() + 1);
  if (!names_check_option(arguments)) {
    arguments.insert(arguments.begin() + 1, {"--check", "lint"});
  }
}

}  // namespace

std::uint8_t run_cli(std::vector<std::string> arguments) {
  const bool worker = std::getenv("DULKO_WORKER") != nullptr;

  // Worker processes are started with the arguments exactly as received.
  std::vector<std::string> received;
  if (!arguments.empty()) {
    received.assign(arguments.begin() + 1, arguments.end());
  }

  // The outside tool's three-letter options are read by the parser as aliases, only
  // where an option is expected, so a value such as a file named "-js" after "--"
  // stays what it is.
  replace_lint_word(arguments, worker);

  const CommandDef& command = args_command();
  const std::span<const std::string> options =
      arguments.empty() ? std::span<const std::string>() : std::span(arguments).subspan(1);
  auto outcome = parse_command_line(command, options);
  if (std::holds_alternative<HelpRequested>(outcome)) {
    std::cout << render_help(command) << std::flush;
    return 0;
  }
  if (const auto* error = std::get_if<ParseError>(&outcome)) {
    std::cerr << render_parse_error(command, *error) << std::flush;
    return 2;
  }
  const Matches& matches = std::get<Matches>(outcome);
  auto read = args_from_matches(command, matches);
  if (const auto* error = std::get_if<ParseError>(&read)) {
    std::cerr << render_parse_error(command, *error) << std::flush;
    return 2;
  }
  Args& args = std::get<Args>(read);
  if (args.version) {
    std::cout << version_line << '\n' << std::flush;
    return 0;
  }
  return run_command_line(std::move(args), std::move(received), worker, no_input_message(command, matches));
}

}  // namespace dulko
