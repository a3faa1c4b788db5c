// The passes of a command-line run once its inputs are known: check, fix and report.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "document/document.hpp"
#include "run/run_state.hpp"
#include "service/document_service.hpp"

namespace dulko {

/// The passes of a command-line run after input selection (local rules, index,
/// check, lint, waivers, output) up to the exit code.
std::uint8_t run_passes(RunState& run);

/// Checks the inputs one after another and writes each one's console report to `out`
/// (its error to `err`) as soon as it is checked; its document (the index pass's, in
/// `documents`) and findings are dropped before the next input is checked. `after_each`,
/// when set, is called with the input's index after that. True when a finding or an
/// error fails the run.
bool check_and_report_each(const RunState& run, const StyleRequest& request,
                           std::vector<std::optional<Document>>& documents, std::size_t rule_count,
                           std::ostream& out, std::ostream& err,
                           const std::function<void(std::size_t)>& after_each = {});

}  // namespace dulko
