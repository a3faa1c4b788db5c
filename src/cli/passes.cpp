// The passes of a command-line run after input selection: the check pass over the
// inputs on the pool (or the one standard-input text), then per-file output, the
// report text and the exit code. The index phase (on worker processes or the pool), the
// check phase on workers, local rules, the lint layer and waivers each join at one call.
#include "cli/passes.hpp"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <iterator>


#include "config/path_text.hpp"
#include "config/per_file.hpp"
#include "config/rule_settings.hpp"
#include "cli/console_report.hpp"
#include "run/fixed_file.hpp"
#include "run/lint_run.hpp"
#include "cli/lint_pass.hpp"
#include "cli/report_files.hpp"
#include "service/document_service.hpp"
#include "service/waivers.hpp"
#include "document/line_diff.hpp"
#include "document/line_index.hpp"
#include "run/text_util.hpp"
#include "cli/local_rule_files.hpp"
#include "workers/check_job.hpp"
#include "workers/phases.hpp"
#include "util/os.hpp"
#include "util/plain_threads.hpp"
#include "util/process_end.hpp"

namespace dulko {
namespace {

void print_error(std::string_view text) { std::cerr << "ERROR: " << text << '\n' << std::flush; }

std::string elapsed_text(std::chrono::steady_clock::duration elapsed) {
  const double ns = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
  char buffer[64];
  if (ns >= 1e9) {
    std::snprintf(buffer, sizeof buffer, "%.2fs", ns / 1e9);
  } else if (ns >= 1e6) {
    std::snprintf(buffer, sizeof buffer, "%.2fms", ns / 1e6);
  } else if (ns >= 1e3) {
    std::snprintf(buffer, sizeof buffer, "%.2f\xC2\xB5s", ns / 1e3);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2fns", ns);
  }
  return buffer;
}

// Local rules named by a project configuration that the upward search found run code
// of that tree, so the run says so before starting them.
void warn_about_found_local_rules(const RunState& run) {
  if (!run.args.configuration.empty() || run.config_files.empty()) return;
  if (!run.config.local_rules || *run.config.local_rules != *run.local_rules_dir) return;
  std::cerr << found_local_rules_warning(*run.local_rules_dir, run.config_files.front()) << std::flush;
}

// Prepares the local rules when a directory is set; false when preparing failed.
bool prepare_run_local_rules(const RunState& run, std::optional<LocalRuleSetup>& setup) {
  if (!run.local_rules_dir || run.worker) return true;
  LocalRuleSetupResult prepared = prepare_local_rules(*run.local_rules_dir, run.config_files, run.args.jobs);
  if (!prepared.setup) {
    print_error(prepared.error);
    return false;
  }
  warn_about_found_local_rules(run);
  setup = std::move(prepared.setup);
  return true;
}

// With --fix the outside tool fixes copies of the inputs first; each copy becomes the
// source its input is checked from.
bool fix_inputs_with_local_rules(const RunState& run, const LocalRuleSetup& setup,
                                 std::vector<std::optional<std::filesystem::path>>& sources) {
  auto copies = copy_inputs_for_local_fix(setup, run.inputs);
  std::vector<std::filesystem::path> paths;
  paths.reserve(copies.size());
  for (const auto& copy : copies) paths.push_back(copy.second);
  LocalRuleRun fixed = run_local_rules(setup, paths, true);
  if (fixed.error) {
    print_error(*fixed.error);
    return false;
  }
  for (auto& [index, path] : copies) sources[index] = std::move(path);
  return true;
}

// Whether a result's findings fail the run: those of the --fail_on layers, or any.
bool fails_run(const RunState& run, const FileResult& result) {
  const std::size_t failing = run.layers.fail_on ? count_failing_in_layers(result.violations, *run.layers.fail_on)
                                                 : count_failing(result.violations);
  return failing != 0;
}

// Whether a result carries a fixed text to diff against its input.
bool has_fixed_text(const FileResult& result) { return result.output && !result.error; }

// The unified diff of a fixed input against the file as it is on disk (empty when it can
// no longer be read).
std::string fixed_input_diff(const std::filesystem::path& input, const FileResult& result) {
  std::string old_text;
  if (read_file_bytes(input, old_text)) old_text.clear();
  return unified_diff(utf8_lossy_per_byte(old_text), utf8_lossy_per_byte(*result.output), result.name);
}

// With --diff, `diffs` receives each fixed input's diff, made on the pool with the rest of
// the file's work. A run that checks without fixing before the lint pass keeps the
// documents it checked in `documents` for that pass.
std::vector<FileResult> check_pass(const RunState& run, const StyleRequest& request,
                                   const std::vector<std::optional<std::filesystem::path>>& sources,
                                   std::vector<std::optional<Document>>& documents,
                                   std::vector<std::optional<std::string>>& diffs) {
  std::vector<FileResult> results(run.inputs.size());
  documents.resize(run.inputs.size());
  diffs.resize(run.inputs.size());
  const bool keep_for_lint = request.action != StyleAction::Fix && run.layers.lint_selected;
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, run.inputs.size(), 1),
                    [&](const tbb::blocked_range<std::size_t>& range) {
                      for (std::size_t i = range.begin(); i != range.end(); ++i) {
                        results[i] = check_one_input(run.inputs[i], sources[i], documents[i], run.config, request,
                                                     keep_for_lint);
                        if (run.args.diff && has_fixed_text(results[i])) {
                          diffs[i] = fixed_input_diff(run.inputs[i], results[i]);
                        }
                      }
                    });
  return results;
}

// The diffs of the fixed inputs after a run on worker processes, made on `threads` plain
// threads (the pool has not started), each taking the next input not yet taken.
std::vector<std::optional<std::string>> fixed_input_diffs(const RunState& run, const std::vector<FileResult>& results,
                                                          std::size_t threads) {
  std::vector<std::optional<std::string>> diffs(results.size());
  const auto count = static_cast<std::size_t>(std::count_if(results.begin(), results.end(), has_fixed_text));
  std::atomic<std::size_t> next{0};
  run_parts_on_threads(std::min(threads, count), [&](std::size_t) {
    for (std::size_t i = next.fetch_add(1, std::memory_order_relaxed); i < results.size();
         i = next.fetch_add(1, std::memory_order_relaxed)) {
      if (has_fixed_text(results[i])) diffs[i] = fixed_input_diff(run.inputs[i], results[i]);
    }
  });
  return diffs;
}

// The findings of a large run are many small blocks; freeing them on several threads
// keeps that work off the one thread that ends the run. A run whose files went to worker
// processes has not started the pool, and starting it only for this costs more than the
// freeing, so such a run frees on `threads` plain threads instead.
void release_results(std::vector<FileResult>& results, std::size_t threads) {
  if (threads < 2) {
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, results.size(), 16),
                      [&](const tbb::blocked_range<std::size_t>& range) {
                        for (std::size_t i = range.begin(); i != range.end(); ++i) results[i] = FileResult{};
                      });
  } else {
    const auto release = [&results, threads](std::size_t part) {
      const std::size_t end = results.size() * (part + 1) / threads;
      for (std::size_t i = results.size() * part / threads; i < end; ++i) results[i] = FileResult{};
    };
    run_parts_on_threads(threads, release);
  }
  results.clear();
}

// Whether a standard-input name can name a file: it needs a final component.
bool names_a_file(const std::filesystem::path& path) {
  const std::filesystem::path last = path.filename();
  return !last.empty() && last != "." && last != "..";
}

// Whether a run can write each input's report once the input is checked and let the
// input go: a one-thread check run on files whose report goes to standard output alone,
// with nothing after the check pass that reads every result (lint, local rules, waivers,
// statistics, report files, diffs). Errors go out as they are met, so standard error must
// be another file than standard output for both to read as a run that reports at the end.
bool reports_as_it_goes(const RunState& run, const WaiverList& waivers, bool local_rules) {
  const Args& args = run.args;
  return args.jobs == 1 && !args.use_stdin && !args.fix && !args.diff && !args.debug && !local_rules &&
         !run.layers.lint_selected && !args.generate_waivers && waivers.waivers.empty() && !args.statistics &&
         !args.json && !args.sarif && !args.junit && !args.quality_report && !args.sonarqube &&
         !os::same_open_file(os::kStandardOutput, os::kStandardError);
}

}  // namespace

bool check_and_report_each(const RunState& run, const StyleRequest& request,
                           std::vector<std::optional<Document>>& documents, std::size_t rule_count,
                           std::ostream& out, std::ostream& err, const std::function<void(std::size_t)>& after_each) {
  const Args& args = run.args;
  documents.resize(run.inputs.size());
  // These reports show lines alone.
  StyleRequest lines_only = request;
  lines_only.finding_columns = false;
  const std::optional<std::filesystem::path> no_source;
  std::string report;
  const ReportSpill spill = [&out](std::string& text) {
    out << text;
    text.clear();
  };
  bool failed = false;
  for (std::size_t i = 0; i < run.inputs.size(); ++i) {
    {
      const FileResult result = check_one_input(run.inputs[i], no_source, documents[i], run.config, lines_only);
      if (result.error) {
        err << "ERROR: " << result.name << ": " << *result.error << '\n' << std::flush;
        failed = true;
      } else {
        if (fails_run(run, result)) failed = true;
        switch (args.output_format) {
          case OutputFormat::Summary: summary_line(report, result, rule_count); break;
          case OutputFormat::Syntastic: syntastic_lines(report, result, &spill); break;
          default: render_text_report(report, result, rule_count, &spill); break;
        }
        spill(report);
      }
    }
    if (after_each) after_each(i);
  }
  out << std::flush;
  return failed;
}

std::uint8_t run_passes(RunState& run) {
  const Args& args = run.args;
  bool failed = false;
  std::optional<LocalRuleSetup> local_rules;
  if (!prepare_run_local_rules(run, local_rules)) return 1;
  // Waiver files are read before any work so a broken one stops the run early; a run that
  // generates waivers does not read them.
  WaiverList waivers;
  if (!args.generate_waivers) {
    waivers = read_waivers(args.waivers);
    if (waivers.error) {
      print_error(*waivers.error);
      return 1;
    }
    // Local rules report ids of their own, which a waiver may name.
    if (!local_rules) {
      for (const std::string& warning : waivers.warnings) std::cerr << "\tWARNING: " << warning << '\n';
      std::cerr << std::flush;
    }
  }
  std::vector<std::optional<std::filesystem::path>> sources(run.inputs.size());
  if (local_rules && args.fix && !args.use_stdin && !fix_inputs_with_local_rules(run, *local_rules, sources)) {
    return 1;
  }

  FixOptions fix_options;
  fix_options.fix_only = run.fix_only ? &*run.fix_only : nullptr;
  fix_options.unsafe_fixes = args.unsafe_fixes;
  const workers::RunPlan plan = workers::plan_run(run);
  // With the style layer's files on worker processes this process mostly waits, so the
  // analysis, which reads every file itself, runs meanwhile instead of after them.
  std::optional<ProjectAnalysis> early_analysis =
      !args.use_stdin && !plan.groups.empty() && !run.worker ? start_early_analysis(run) : std::nullopt;
  workers::IndexPhase indexed = workers::run_index_phase(run, plan, sources);
  if (args.debug && indexed.time) std::cerr << "DEBUG: project index built in " << elapsed_text(*indexed.time) << '\n';
  fix_options.project = std::move(indexed.tables.project);
  std::vector<std::optional<Document>>& indexed_documents = indexed.tables.documents;
  const StyleRequest request = style_request(args, std::move(fix_options));

  // A long one-thread batch lets each input go once its report is written.
  if (reports_as_it_goes(run, waivers, local_rules.has_value()) && plan.groups.empty() && !indexed.check_workers) {
    std::vector<FileResult> none;
    const std::string no_stdin;
    ProjectAnalysisSummary lint_summary;
    if (const auto code = run_lint_pass(run, std::nullopt, indexed_documents, no_stdin, none, lint_summary)) {
      return *code;
    }
    const std::size_t rule_count = run.layers.style_selected ? count_enabled_style_rules(run.config) : 0;
    failed = check_and_report_each(run, request, indexed_documents, rule_count, std::cout, std::cerr) || failed;
    std::cout.clear();
    std::cout << std::flush;
    if (early_process_end_allowed()) end_process_early(failed ? 1 : 0);
    return failed ? 1 : 0;
  }

  std::vector<FileResult> results;
  std::vector<std::optional<std::string>> diffs;
  std::string stdin_text;
  std::size_t processes = 1;
  const auto check_start = std::chrono::steady_clock::now();
  if (args.use_stdin) {
    if (auto failed = read_descriptor_bytes(os::kStandardInput, stdin_text, kLargestInputBytes)) {
      print_error("stdin: " + *failed);
      return 1;
    }
    if (!text_is_utf8(stdin_text)) {
      print_error("stdin: stream did not contain valid UTF-8");
      return 1;
    }
    if (args.stdin_filename && !names_a_file(*args.stdin_filename)) {
      print_error("--stdin_filename: " + path_to_text(*args.stdin_filename) + " names no file");
      return 1;
    }
    if (local_rules && args.fix && !args.range) {
      TempCopy copy = write_into_temp_subdir(local_rules->temp_dir.path(), "stdin",
                                             args.stdin_filename.value_or("stdin.vhd"), stdin_text);
      if (copy.error) {
        print_error(*copy.error);
        return 1;
      }
      FixedText fixed = fix_stdin_with_local_rules(*local_rules, copy.path);
      if (fixed.error) {
        print_error(*fixed.error);
        return 1;
      }
      stdin_text = std::move(fixed.text);
    }
    // The lint pass reads the text next: it takes the document checked here, as it takes
    // the kept documents of files.
    const bool keep = request.action != StyleAction::Fix && run.layers.lint_selected;
    indexed_documents.resize(1);
    if (args.stdin_filename) {
      const ConfigRef file_config = config_for_file(run.config, *args.stdin_filename);
      results.push_back(check_input_text(path_to_text(*args.stdin_filename), stdin_text, indexed_documents[0],
                                         *file_config, request, keep));
    } else {
      results.push_back(check_input_text("stdin", stdin_text, indexed_documents[0], run.config, request, keep));
    }
  } else if (auto from_workers =
                 workers::check_phase_on_workers(run, plan, indexed, request.fix.project.get(), sources)) {
    results = std::move(*from_workers);
    processes = plan.groups.size();
  } else {
    results = check_pass(run, request, sources, indexed_documents, diffs);
  }
  if (args.debug) {
    const auto check_time = indexed.both.outcome == workers::IndexedAndChecked::Outcome::Done
                                ? indexed.both.check_time
                                : std::chrono::steady_clock::now() - check_start;
    std::cerr << "DEBUG: " << results.size() << " input(s) processed in " << elapsed_text(check_time) << " by "
              << processes << " process(es)\n";
  }

  if (local_rules) {
    LocalCheckSource source;
    source.inputs = run.inputs;
    if (args.use_stdin) source.stdin_text = stdin_text;
    if (args.stdin_filename) source.stdin_name = *args.stdin_filename;
    if (auto error = merge_local_rule_findings(*local_rules, source, results)) {
      print_error(*error);
      failed = true;
    }
  }

  ProjectAnalysisSummary lint_summary;
  if (const auto code =
          run_lint_pass(run, std::move(indexed.tables.design), indexed_documents, stdin_text, results, lint_summary,
                        early_analysis ? &*early_analysis : nullptr)) {
    return *code;
  }
  if (lint_summary.error) failed = true;
  // The count covers the layers that ran: style rules only when the style layer did.
  const std::size_t rule_count =
      (run.layers.style_selected ? count_enabled_style_rules(run.config) : 0) + lint_summary.rules_checked;
  if (args.generate_waivers) {
    GeneratedWaiverFile generated = generate_waiver_file(*args.generate_waivers, results);
    std::cerr << generated.err << std::flush;
    std::cout << generated.out << std::flush;
    // A baseline written without the lint findings it was asked for is no baseline.
    return lint_summary.error ? 1 : generated.exit_code;
  }
  const std::vector<std::string> waiver_notes = apply_waivers(waivers.waivers, results);

  if (args.diff && processes > 1) diffs = fixed_input_diffs(run, results, processes);
  std::string report;
  std::ostream& report_stream = args.diff || (args.use_stdin && args.fix) ? std::cerr : std::cout;
  // A check run whose inputs all went well writes nothing else while the report is made, so
  // the report goes out in pieces, in the same bytes, instead of being held whole; any other
  // run keeps its messages ahead of the report.
  const bool streamed = &report_stream == &std::cout && !args.fix &&
                        std::none_of(results.begin(), results.end(), [](const FileResult& r) { return r.error.has_value(); });
  const ReportSpill spill = [&report_stream](std::string& text) {
    report_stream << text;
    text.clear();
  };
  const ReportSpill* const spill_to = streamed ? &spill : nullptr;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const FileResult& result = results[i];
    if (result.error) {
      print_error(result.name + ": " + *result.error);
      failed = true;
      continue;
    }
    if (result.output) {
      if (args.diff) {
        if (i < diffs.size() && diffs[i]) {
          std::cout << *diffs[i];
        } else if (args.use_stdin) {
          std::cout << unified_diff(utf8_lossy_per_byte(stdin_text), utf8_lossy_per_byte(*result.output),
                                    result.name);
        } else {
          std::cout << fixed_input_diff(run.inputs[i], result);
        }
      } else if (args.use_stdin) {
        std::cout << *result.output;
      } else if (auto error = write_fixed_file(run.inputs[i], *result.output, args.backup)) {
        print_error(*error);
        failed = true;
      }
    }
    if (fails_run(run, result) && (!args.use_stdin || !args.fix)) failed = true;
    switch (args.output_format) {
      case OutputFormat::Summary: summary_line(report, result, rule_count); break;
      case OutputFormat::Syntastic: syntastic_lines(report, result, spill_to); break;
      default: render_text_report(report, result, rule_count, spill_to); break;
    }
    if (spill_to != nullptr) spill(report);
  }
  report += waived_report_text(waiver_notes, args.show_waived);
  if (args.statistics) report += render_statistics(results, run.config);
  report_stream << report << std::flush;
  if (!write_report_files(args, results, std::cerr)) failed = true;
  std::cout.clear();
  std::cout << std::flush;
  // Local rules leave a temporary directory that only their destructor removes.
  if (!local_rules && early_process_end_allowed()) end_process_early(failed ? 1 : 0);
  release_results(results, processes);
  return failed ? 1 : 0;
}

}  // namespace dulko
