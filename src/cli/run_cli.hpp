// The front door of the program: mode choice, argument preparation, option
// parsing and the version answer, before the command-line run takes over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dulko {

/// Runs the program on `arguments` (program name first) and returns the exit code:
/// 0 success, 1 the program's own failures, 2 a rejected command line or a failed
/// worker process.
std::uint8_t run_cli(std::vector<std::string> arguments);

}  // namespace dulko
