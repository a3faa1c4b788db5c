// The worker side: a copy of dulko started by its parent serves one request read from
// standard input and writes one reply to standard output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "run/run_state.hpp"
#include "workers/protocol.hpp"

namespace dulko::workers {

/// Serves the one request on standard input over the run's inputs; the exit status, 0
/// when the reply was written, else 2 with nothing on standard output.
std::uint8_t run_worker(const RunState& run);

/// The declaration table (`want_project`) and the design index (`want_design`) of
/// `inputs`, folded in list order; what is not a readable regular file is left out.
Index build_index(std::span<const std::filesystem::path> inputs, bool want_project, bool want_design);

}  // namespace dulko::workers
