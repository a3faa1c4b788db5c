// A runner for rule fixtures, shared by the tests of every rule family: a small VHDL case,
// an optional configuration beside it, and an expected file with the findings and the text
// after safe fixes, rewritten when DULKO_UPDATE_FIXTURES=1 is set.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "rules/registry.hpp"

namespace dulko::testing {

/// A configuration whose rule layers come from a YAML or JSON text with a top-level `rule`
/// mapping (the rest of the text is ignored); the failure text when it does not read.
std::optional<Config> fixture_config(std::string_view text, std::string* error = nullptr);

/// The report of one case: one line per finding, "line:col rule severity message", with
/// " [fix]" or " [unsafe]" when the finding has a fix, then a line "--- fixed" and the text
/// after applying the safe fixes until no more apply (at most ten rounds). Lines that say
/// what went wrong ("!! ...") are added when the fixes do not settle or break the parse.
std::string render_rule_fixture(std::string_view vhdl, const Config& config,
                                std::span<const RuleEntry> table = rule_registry());

/// The text after one round of safe fixes of `violations` over `text`: edits ordered by
/// start, order mark and end; a fix that overlaps an edit already taken is left out whole.
std::string apply_safe_fixes(std::string_view text, const Violations& violations);

/// One case found in a fixture directory.
struct FixtureCase {
  std::filesystem::path vhdl;      ///< the case
  std::filesystem::path config;    ///< "<case>.yaml" or "<case>.json" beside it, if any
  std::filesystem::path expected;  ///< "<case>.expected"
};

/// The cases (".vhd" files) of a directory, sorted by name.
std::vector<FixtureCase> find_fixture_cases(const std::filesystem::path& dir);

/// Whether expected files are compared or rewritten.
enum class FixtureMode { Compare, Update };

/// `Update` when the environment variable DULKO_UPDATE_FIXTURES is "1", else `Compare`.
FixtureMode fixture_mode_from_environment();

/// Runs every case of `dir` and adds a test failure (with the difference) for each case
/// whose report differs from its expected file; in update mode writes the reports instead.
/// Returns the number of cases run.
std::size_t run_rule_fixtures(const std::filesystem::path& dir, std::span<const RuleEntry> table = rule_registry(),
                              FixtureMode mode = fixture_mode_from_environment());

}  // namespace dulko::testing
