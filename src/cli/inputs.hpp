// Input selection: the command-line inputs, the configuration's file list,
// directories expanded with --recursive, exclusions and duplicates, into the one
// ordered input list that fixes the order of everything after it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "run/args.hpp"

namespace dulko {

struct Config;

/// The -f paths in their order, then the positional paths in theirs.
std::vector<std::filesystem::path> command_line_inputs(const Args& args);

/// The first path whose file-system metadata cannot be read, or none. A path whose flag in
/// `known_present` is set is known to exist and is not asked about again.
std::optional<std::filesystem::path> first_missing_path(std::span<const std::filesystem::path> paths,
                                                        std::span<const char> known_present = {});

/// The input list of a run, or the exit code that ends the run (after its message
/// or the help screen has been printed). With --stdin the command-line inputs come
/// back unexamined. A run that names no input at all (command line and file list)
/// ends with `no_input_error` as a usage error (exit code 2) when one is given, and
/// with the help screen (exit code 0) otherwise.
std::variant<std::vector<std::filesystem::path>, std::uint8_t> select_inputs(
    const Args& args, const Config& config, const std::optional<std::string>& no_input_error = std::nullopt);

}  // namespace dulko
