// Local rules: a project's own rules for the outside style tool, run by starting that tool
// as a child process with every built-in rule switched off and reading its syntastic lines
// back. Apart from the driver because it owns the child process and its temporary files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/os.hpp"

namespace dulko {

/// A directory made for this run; deleted with its contents when the owner goes.
class TempDir {
 public:
  TempDir() = default;
  explicit TempDir(std::filesystem::path path) : path_(std::move(path)) {}
  TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  TempDir& operator=(TempDir&& other) noexcept;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// What a run of local rules needs, made once per run.
struct LocalRuleSetup {
  /// The --jobs value, passed on as "-p".
  std::optional<std::uint64_t> jobs;
  /// The program to start, then its leading arguments; never empty.
  std::vector<std::string> command;
  /// The local rules directory as given.
  std::filesystem::path rules_dir;
  /// The run's configuration files, in order.
  std::vector<std::filesystem::path> configurations;
  /// Holds "builtin_rules_off.json" and the callers' copies.
  TempDir temp_dir;

  /// The generated configuration that switches the built-in rules off.
  std::filesystem::path rules_off_path() const {
    return temp_dir.path() / "builtin_rules_off.json";
  }
};

/// One finding read from the tool's output.
struct LocalRuleFinding {
  std::string file;
  /// Counted from 1; 0 when the digits do not form such a number.
  std::uint64_t line = 0;
  std::string rule;
  /// "error" or "warning".
  std::string severity;
  std::string message;
  bool operator==(const LocalRuleFinding&) const = default;
};

/// A setup, or why it could not be made.
struct LocalRuleSetupResult {
  std::optional<LocalRuleSetup> setup;
  std::string error;
};

/// Checks the directory, resolves the command (`DULKO_KDR` split at white space, else
/// "kdr") and writes "builtin_rules_off.json" into a fresh temporary directory.
LocalRuleSetupResult prepare_local_rules(const std::filesystem::path& rules_dir,
                                         std::vector<std::filesystem::path> configurations,
                                         std::optional<std::uint64_t> jobs);

/// Adds to `out` one member {"disable":true} per rule id, in order, leaving out "global".
void rules_off_entries(nlohmann::ordered_json& out, std::span<const std::string_view> rule_ids);

/// The tool's arguments after the program, in the order it is given them.
std::vector<std::string> local_rules_arguments(const LocalRuleSetup& setup,
                                               std::span<const std::filesystem::path> files,
                                               bool fix);

/// The findings of one run, or why the run failed.
struct LocalRuleRun {
  std::vector<LocalRuleFinding> findings;
  std::optional<std::string> error;
};

/// Runs the tool once on all `files` (fix mode or check mode) and reads its findings; an
/// empty list starts nothing.
LocalRuleRun run_local_rules(const LocalRuleSetup& setup,
                             std::span<const std::filesystem::path> files, bool fix);

/// The findings of the output lines of the form "ERROR: file(line)rule -- message" (or
/// "WARNING: ..."), in order; other lines are skipped.
std::vector<LocalRuleFinding> parse_syntastic_output(std::string_view output);

/// What a finished child process gave.
using ChildOutput = os::ChildOutput;

/// Starts `argv[0]` (searched on PATH when it names no directory) without a shell, with
/// standard input empty and closed, and reads both output streams to their ends together.
ChildOutput run_child_process(std::span<const std::string> argv);

}  // namespace dulko
