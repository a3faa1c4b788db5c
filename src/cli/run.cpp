// Run set-up of a command-line run, in the order the run takes it: layer checks,
// the answers that need no input file, thread pool, configuration, warnings, and
// then input selection; each early answer returns its exit code at once.
#include "cli/run.hpp"

#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "config/config_output.hpp"
#include "config/discovery.hpp"
#include "config/file_patterns.hpp"
#include "config/fix_only.hpp"
#include "config/path_text.hpp"
#include "config/per_file.hpp"
#include "cli/inputs.hpp"
#include "cli/passes.hpp"
#include "cli/rule_listing.hpp"
#include "run/run_state.hpp"
#include "service/text_file.hpp"
#include "run/text_util.hpp"
#include "util/plain_threads.hpp"
#include "workers/worker_main.hpp"

namespace dulko {
namespace {

void print_error(std::string_view text) {
  std::cerr << "ERROR: " << text << '\n' << std::flush;
}

// Checks --check and --fail_on; the first unknown layer name ends the run.
std::optional<LayerSelection> select_layers(const Args& args) {
  LayerSelection layers;
  for (const auto piece : split_layer_list(args.check)) {
    if (piece != "style" && piece != "lint") {
      print_error("--check: unknown layer `" + std::string(piece) + "` (style, lint)");
      return std::nullopt;
    }
    layers.check.emplace_back(piece);
  }
  layers.style_selected = layer_list_contains(args.check, "style");
  layers.lint_selected = layer_list_contains(args.check, "lint");
  if (args.fail_on) {
    std::vector<std::string> fail_on;
    for (const auto piece : split_layer_list(*args.fail_on)) {
      if (piece != "style" && piece != "layout" && piece != "lint") {
        print_error("--fail_on: unknown layer `" + std::string(piece) + "` (style, layout, lint)");
        return std::nullopt;
      }
      fail_on.emplace_back(piece);
    }
    layers.fail_on = std::move(fail_on);
  }
  return layers;
}

// The pool is sized once, before any pass uses it. A worker process keeps to one thread
// because its parent already spreads the work; it sets that limit itself, only for the
// part that uses the pool, as setting it loads the pool's libraries. The pool starts its
// threads when work first arrives and cannot go on without them, so for a run of several
// inputs the count is first tried with plain threads and cut to what a process limit
// allows; a run of one input gives the pool nothing to share.
std::optional<tbb::global_control> size_thread_pool(const Args& args, bool worker, std::size_t inputs) {
  if (worker) return std::nullopt;
  const bool shared = inputs >= 2 && !args.use_stdin;
  if (!args.jobs) {
    if (!shared) return std::nullopt;
    const std::size_t processors = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
    const std::size_t threads = startable_threads(processors);
    if (threads == processors) return std::nullopt;
    return std::optional<tbb::global_control>(std::in_place, tbb::global_control::max_allowed_parallelism, threads);
  }
  const auto wanted = static_cast<std::size_t>(std::clamp<std::uint64_t>(*args.jobs, 1, 4096));
  return std::optional<tbb::global_control>(std::in_place, tbb::global_control::max_allowed_parallelism,
                                            shared ? startable_threads(wanted) : wanted);
}

// The directory where the search for the project configuration file begins.
std::filesystem::path config_search_start(const Args& args) {
  std::optional<std::filesystem::path> start;
  if (args.use_stdin) {
    start = args.stdin_filename;
  } else if (!args.filename.empty()) {
    start = args.filename.front();
  } else if (!args.positional.empty()) {
    start = args.positional.front();
  }
  std::error_code error;
  if (!start || start->empty()) {
    auto here = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : here;
  }
  std::filesystem::path absolute = std::filesystem::absolute(*start, error);
  if (error) {
    absolute = *start;
  }
  if (std::filesystem::is_directory(absolute, error)) {
    return absolute;
  }
  return absolute.parent_path();
}

// -c files in their order, else at most the project configuration file.
std::vector<std::filesystem::path> config_file_list(const Args& args) {
  if (!args.configuration.empty()) {
    return args.configuration;
  }
  if (auto found = find_config_file(config_search_start(args))) {
    return {std::move(*found)};
  }
  return {};
}

// Two-space indented JSON; bytes that are not UTF-8 are replaced rather than
// allowed to stop the writer.
std::string pretty_json(const nlohmann::ordered_json& value) {
  return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

constexpr std::string_view not_implemented_suffix =
    "is not implemented by dulko; its settings are ignored";

// Steps of the set-up that need the configuration; an exit code ends the run.
std::optional<std::uint8_t> set_up_configuration(RunState& run) {
  auto loaded = load_config_files(run.config_files);
  if (const auto* error = std::get_if<ConfigError>(&loaded)) {
    // A file name that a -c list took by mistake shows what it was read as.
    print_error(path_to_text(error->path) + ": " + error->message + " (read as a configuration file)");
    return 1;
  }
  run.config = std::move(std::get<Config>(loaded));
  const Args& args = run.args;

  if (run.config.local_rules) {
    run.local_rules_dir = run.config.local_rules;
  } else if (args.local_rules) {
    run.local_rules_dir = expand_config_path(path_to_text(*args.local_rules));
  }

  if (!run.worker) {
    std::string warnings;
    for (const auto& warning : run.config.warnings) {
      // The outside tool runs the rules this program lacks when local rules are on.
      if (run.local_rules_dir && std::string_view(warning).ends_with(not_implemented_suffix)) {
        continue;
      }
      warnings += "\tWARNING: ";
      warnings += warning;
      warnings += '\n';
    }
    std::cerr << warnings << std::flush;
  }

  if (args.style == StylePreset::IndentOnly) {
    enable_only_group(run.config, "indent");
  }

  if (args.rule_configuration) {
    const std::string& id = *args.rule_configuration;
    auto settings = rule_settings_document(run.config, id);
    if (!settings) {
      std::cout << "ERROR: rule " << id << " was not found.\n" << std::flush;
      return 1;
    }
    nlohmann::ordered_json document;
    document["rule"][id] = std::move(*settings);
    std::cout << pretty_json(document) << '\n' << std::flush;
    return 0;
  }

  if (args.output_configuration && !run.worker) {
    const std::string text = pretty_json(effective_config_document(run.config)) + "\n";
    if (auto error = write_destination_file(*args.output_configuration, text)) {
      print_error(*error);
      return 1;
    }
  }

  if (args.fix_only) {
    FileText file = read_text_file(*args.fix_only, kLargestSettingsBytes);
    if (file.error) {
      print_error(*file.error);
      return 1;
    }
    auto parsed = parse_fix_only(file.text);
    if (auto* message = std::get_if<std::string>(&parsed)) {
      print_error(path_to_text(*args.fix_only) + ": " + *message);
      return 1;
    }
    run.fix_only = std::move(std::get<FixOnlyTable>(parsed));
  }
  return std::nullopt;
}

}  // namespace

std::uint8_t run_command_line(Args args, std::vector<std::string> received, bool worker,
                              std::optional<std::string> no_input_error) {
  // A misspelt layer is a wrong value on the command line, like any other.
  auto layers = select_layers(args);
  if (!layers) {
    return 2;
  }
  if (!layers->style_selected && (args.fix || args.fix_only)) {
    print_error("--fix belongs to the style layer; add `style` to --check");
    return 1;
  }
  if (args.explain) {
    return explain_rule(*args.explain, std::cout, std::cerr) ? 0 : 1;
  }
  if (args.list_rules) {
    list_rules(std::cout);
    return 0;
  }

  RunState run;
  run.config_files = config_file_list(args);
  run.args = std::move(args);
  run.received = std::move(received);
  run.worker = worker;
  run.layers = std::move(*layers);
  if (const auto code = set_up_configuration(run)) {
    return *code;
  }

  auto selection = select_inputs(run.args, run.config, no_input_error);
  if (const auto* code = std::get_if<std::uint8_t>(&selection)) {
    return *code;
  }
  run.inputs = std::move(std::get<std::vector<std::filesystem::path>>(selection));
  const auto pool = size_thread_pool(run.args, run.worker, run.inputs.size());
  if (run.worker) {
    return workers::run_worker(run);
  }
  return run_passes(run);
}

}  // namespace dulko
