// Where a command-line run goes once its inputs are known: the worker side for a
// worker process, otherwise the passes that check, fix and report.
#pragma once

#include <cstdint>

#include "run/run_state.hpp"

namespace dulko {

/// A worker process serves its one request from standard input; returns the exit
/// code (0 success, 2 failure).
std::uint8_t serve_worker_request(RunState& run);

/// The passes of a command-line run after input selection (local rules, index,
/// check, lint, waivers, output) up to the exit code.
std::uint8_t run_passes(RunState& run);

}  // namespace dulko
