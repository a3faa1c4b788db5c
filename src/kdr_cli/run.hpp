// The command-line run after the options are read: layer checks, early answers,
// thread pool, configuration, inputs, and the hand-over to the passes of the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kdr_cli/args.hpp"

namespace tbb {
inline namespace v1 {
class global_control;
}
}  // namespace tbb

namespace dulko {

/// The layers a run checks and the layers whose findings make it fail.
struct LayerSelection {
  /// The trimmed items of --check.
  std::vector<std::string> check;
  bool style_selected = false;
  bool lint_selected = false;
  /// The trimmed items of --fail_on, when given.
  std::optional<std::vector<std::string>> fail_on;
};

/// Runs the command line from the parsed `args` to the exit code. `received` is the
/// argument list as the process got it, program name excluded (worker processes
/// are started with it); `worker` tells whether this process is a worker.
std::uint8_t run_command_line(Args args, std::vector<std::string> received, bool worker);

}  // namespace dulko
