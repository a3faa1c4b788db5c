// A runner for lint fixtures, shared by the tests of every design rule: each small VHDL
// case under tests/fixtures/lint/<rule>/ beside a "<case>.expected" file with one line
// "line:col rule message" per finding (related locations indented below it), rewritten
// when DULKO_UPDATE_FIXTURES=1 is set.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "analysis/design/lint_finding.hpp"
#include "document/document.hpp"

namespace dulko::testing {

/// A per-file analysis as the lint driver calls it.
using LintAnalysis = std::function<LintFindings(const Document&, std::string_view)>;

/// One line per finding, "line:col rule message", each related location below it as
/// "  related line:col message" (with " in {file}" when the file differs).
std::string render_lint_findings(const LintFindings& findings, std::string_view path);

/// The report of `analysis` over one case; lines starting "!! " say what broke: a finding
/// of another path, an order other than position order, or a second run that differs.
std::string render_lint_fixture(std::string_view vhdl, const LintAnalysis& analysis);

/// Runs every ".vhd" case of `dir` and adds a test failure for each case whose report
/// differs from its expected file; in update mode writes the reports instead. Returns the
/// number of cases run.
std::size_t run_lint_fixtures(const std::filesystem::path& dir, const LintAnalysis& analysis);

}  // namespace dulko::testing
