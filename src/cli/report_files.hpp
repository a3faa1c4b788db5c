// The report files of a command-line run, written after the per-file output in the fixed
// order JSON, SARIF, JUnit, code quality, SonarQube.
#pragma once

#include <ostream>
#include <span>

#include "run/args.hpp"
#include "service/diagnostic.hpp"

namespace dulko {

/// Writes each report file that `args` asks for from the run's results (input order,
/// waivers applied), each as its text and one line feed, replacing the target whole. A
/// failed write prints "ERROR: {}" to `err` and the next file is still written. Returns
/// false when any write failed (the run's exit code is then 1).
bool write_report_files(const Args& args, std::span<const FileResult> results, std::ostream& err);

}  // namespace dulko
