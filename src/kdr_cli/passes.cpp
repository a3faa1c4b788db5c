// The hand-over points after input selection. Both are the seam where the worker
// protocol and the check, fix and report passes join this driver; until they are
// built in, a run that reaches them says so and fails.
#include "kdr_cli/passes.hpp"

#include <iostream>

namespace dulko {

std::uint8_t serve_worker_request(RunState&) {
  std::cerr << "ERROR: worker processes are not available in this build\n" << std::flush;
  return 2;
}

// SEAM: the passes of a run (local rules, worker groups, index, check, lint,
// waivers, per-file output, report files, exit code) start here.
std::uint8_t run_passes(RunState&) {
  std::cerr << "ERROR: checking files is not available in this build\n" << std::flush;
  return 1;
}

}  // namespace dulko
