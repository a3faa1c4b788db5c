// The command-line run after the options are read: layer checks, early answers,
// thread pool, configuration, inputs, and the hand-over to the passes of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/args.hpp"

namespace dulko {

/// Runs the command line from the parsed `args` to the exit code. `received` is the
/// argument list as the process got it, program name excluded (worker processes
/// are started with it); `worker` tells whether this process is a worker.
/// `no_input_error` is the usage error of a run that ends without inputs although
/// options that act on inputs were named (`no_input_message`).
std::uint8_t run_command_line(Args args, std::vector<std::string> received, bool worker,
                              std::optional<std::string> no_input_error = std::nullopt);

}  // namespace dulko
