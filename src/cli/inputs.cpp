// Input selection, in the order that keeps parent and worker processes on the same
// list: file list after the command line, directories expanded in place, then
// exclusions (never of named inputs) and duplicates.
#include "cli/inputs.hpp"

#include <iostream>
#include <set>
#include <unordered_set>

#include "config/config.hpp"
#include "config/discovery.hpp"
#include "config/file_patterns.hpp"
#include "config/path_text.hpp"
#include "config/wildcard.hpp"

namespace dulko {
namespace {

bool metadata_readable(const std::filesystem::path& path, std::filesystem::file_status* out = nullptr) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || status.type() == std::filesystem::file_type::not_found) {
    return false;
  }
  if (out != nullptr) {
    *out = status;
  }
  return true;
}

}  // namespace

std::vector<std::filesystem::path> command_line_inputs(const Args& args) {
  std::vector<std::filesystem::path> inputs;
  inputs.reserve(args.filename.size() + args.positional.size());
  inputs.insert(inputs.end(), args.filename.begin(), args.filename.end());
  inputs.insert(inputs.end(), args.positional.begin(), args.positional.end());
  return inputs;
}

std::optional<std::filesystem::path> first_missing_path(std::span<const std::filesystem::path> paths,
                                                        std::span<const char> known_present) {
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i < known_present.size() && known_present[i]) continue;
    if (!metadata_readable(paths[i])) {
      return paths[i];
    }
  }
  return std::nullopt;
}

std::variant<std::vector<std::filesystem::path>, std::uint8_t> select_inputs(
    const Args& args, const Config& config, const std::optional<std::string>& no_input_error) {
  std::vector<std::filesystem::path> inputs = command_line_inputs(args);
  if (args.use_stdin) {
    return inputs;
  }
  const std::set<std::filesystem::path> explicit_inputs(inputs.begin(), inputs.end());

  for (const auto& entry : config.file_list) {
    auto files = expand_file_pattern(entry.path);
    if (files.empty()) {
      std::cout << "ERROR: Could not find file " << entry.path << " in configuration file "
                << path_to_text(entry.source) << '\n'
                << std::flush;
      return std::uint8_t{1};
    }
    inputs.insert(inputs.end(), std::make_move_iterator(files.begin()),
                  std::make_move_iterator(files.end()));
  }

  // Whether an input is known to exist already, so the final test need not ask again: a
  // listed entry that is not a link, or a named input whose metadata was read here.
  std::vector<char> present(inputs.size(), 0);
  if (args.recursive) {
    std::vector<std::filesystem::path> expanded;
    std::vector<char> expanded_present;
    expanded.reserve(inputs.size());
    expanded_present.reserve(inputs.size());
    for (auto& input : inputs) {
      std::filesystem::file_status status;
      const bool readable = metadata_readable(input, &status);
      if (readable && std::filesystem::is_directory(status)) {
        for (ListedFile& file : list_vhdl_files(input)) {
          expanded.push_back(std::move(file.path));
          expanded_present.push_back(file.link ? 0 : 1);
        }
      } else {
        expanded.push_back(std::move(input));
        expanded_present.push_back(readable ? 1 : 0);
      }
    }
    inputs = std::move(expanded);
    present = std::move(expanded_present);
  }

  // Hashing visits each path's components once; an ordered set compares them again at
  // every level of its tree.
  std::unordered_set<std::filesystem::path> seen;
  seen.reserve(inputs.size());
  std::vector<std::filesystem::path> kept;
  std::vector<char> kept_present;
  kept.reserve(inputs.size());
  kept_present.reserve(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    auto& input = inputs[i];
    if (!explicit_inputs.contains(input) && is_excluded_by(config.exclude, input)) {
      continue;
    }
    if (!seen.insert(input).second) {
      continue;
    }
    kept.push_back(std::move(input));
    kept_present.push_back(present[i]);
  }

  if (kept.empty()) {
    // Options that act on inputs with no input named at all: a job that would check
    // nothing and pass is a usage error. A directory without VHDL files still counts
    // as named.
    if (!args.output_configuration && no_input_error && args.filename.empty() && args.positional.empty() &&
        config.file_list.empty()) {
      print_usage_error(*no_input_error);
      return std::uint8_t{2};
    }
    // Inputs that were named but held nothing to check (an empty or uninitialised
    // folder, or only excluded files) must not pass as a clean run.
    const std::vector<std::filesystem::path> named = command_line_inputs(args);
    if (!named.empty()) {
      std::string names;
      for (const auto& path : named) {
        if (!names.empty()) names += ", ";
        names += path_to_text(path);
      }
      std::cerr << "ERROR: no VHDL files found in " << names << '\n' << std::flush;
      return std::uint8_t{1};
    }
    if (!args.output_configuration) {
      std::cout << render_help(args_command()) << std::flush;
    }
    return std::uint8_t{0};
  }
  if (const auto missing = first_missing_path(kept, kept_present)) {
    print_usage_error("argument -f/--filename: The file " + path_to_text(*missing) + " does not exist.");
    return std::uint8_t{1};
  }
  return kept;
}

}  // namespace dulko
