// What the set-up of a command-line run hands to its passes: the options, the
// layer selection, the configuration and the input list.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/fix_only.hpp"
#include "run/args.hpp"

namespace dulko {

/// The layers a run checks and the layers whose findings make it fail.
struct LayerSelection {
  /// The trimmed items of --check.
  std::vector<std::string> check;
  bool style_selected = false;
  bool lint_selected = false;
  /// The trimmed items of --fail_on, when given.
  std::optional<std::vector<std::string>> fail_on;
};

/// The state of one command-line run after input selection.
struct RunState {
  Args args;
  /// The arguments as the process received them, program name excluded; worker
  /// processes are started with them.
  std::vector<std::string> received;
  /// True in a worker process.
  bool worker = false;
  LayerSelection layers;
  /// The configuration files the `Config` was built from, in order.
  std::vector<std::filesystem::path> config_files;
  Config config;
  /// The local-rules directory: the configuration's, else --local_rules expanded.
  std::optional<std::filesystem::path> local_rules_dir;
  /// The --fix_only selection: which rules may fix, on which lines.
  std::optional<FixOnlyTable> fix_only;
  /// The input list; with --stdin the command-line inputs, unexamined.
  std::vector<std::filesystem::path> inputs;
};

}  // namespace dulko
