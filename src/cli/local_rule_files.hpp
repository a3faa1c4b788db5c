// The copies the outside tool works on when the text is not a file on disk (standard input,
// already fixed texts), and the merge of its findings into a run's results. Apart from the
// child process so the driver's passes need only these few calls.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "service/diagnostic.hpp"
#include "cli/local_rules.hpp"

namespace dulko {

/// A written file's path, or the operating system's error text.
struct TempCopy {
  std::filesystem::path path;
  std::optional<std::string> error;
};

/// Writes `text` as "{base}/{subdir}/{final component of name}" (directories made as needed).
TempCopy write_into_temp_subdir(const std::filesystem::path& base, std::string_view subdir,
                                const std::filesystem::path& name, std::string_view text);

/// Copies of the regular, readable inputs under "in{index}", as (input index, copy path) in
/// input order; inputs that cannot be copied are left out.
std::vector<std::pair<std::size_t, std::filesystem::path>> copy_inputs_for_local_fix(
    const LocalRuleSetup& setup, std::span<const std::filesystem::path> inputs);

/// The fixed text, or an error text.
struct FixedText {
  std::string text;
  std::optional<std::string> error;
};

/// Runs the local rules in fix mode on the standard-input copy and reads it back.
FixedText fix_stdin_with_local_rules(const LocalRuleSetup& setup,
                                     const std::filesystem::path& copy);

/// Where the checked texts come from: standard input (its text and file name) or the inputs.
struct LocalCheckSource {
  std::span<const std::filesystem::path> inputs;
  /// Present with --stdin.
  std::optional<std::string_view> stdin_text;
  /// The --stdin_filename value, else "stdin.vhd".
  std::filesystem::path stdin_name = "stdin.vhd";
};

/// Runs the local rules in check mode on each usable result's text (its fixed output in a
/// copy, else the input itself) and adds each finding to the result it names; then orders
/// every result's findings by line, stably. On failure the results are left unchanged.
std::optional<std::string> merge_local_rule_findings(const LocalRuleSetup& setup,
                                                     const LocalCheckSource& source,
                                                     std::vector<FileResult>& results);

/// The warning printed before local rules from a configuration found by the upward search
/// run code of that tree.
std::string found_local_rules_warning(const std::filesystem::path& rules_dir,
                                      const std::filesystem::path& config_file);

}  // namespace dulko
