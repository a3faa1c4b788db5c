// Temporary copies for the outside tool and the merge of its findings into the results.

#include "cli/local_rule_files.hpp"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "config/path_text.hpp"
#include "service/text_file.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// Moves texts between the run and the outside tool through files in the setup's temporary
// directory. Before fixing, the inputs are copied there, so the tool rewrites copies and not the
// originals; a fixed standard-input copy is read back into memory. After checking, the merge picks
// one path per usable result, runs the tool once on all of them and uses the path's text to lead
// each finding back to its result. The copies last only as long as the setup that owns the
// directory.
fs::path final_component(const fs::path& name) {
  fs::path file = name.filename();
  return file.empty() ? name : file;
}

}  // namespace

TempCopy write_into_temp_subdir(const std::filesystem::path& base, std::string_view subdir,
                                const std::filesystem::path& name, std::string_view text) {
  TempCopy copy;
  fs::path dir = base / fs::path(std::string(subdir));
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    copy.error = path_to_text(dir) + ": " + ec.message();
    return copy;
  }
  // Only the last component is joined, so "src/a.vhd" lands as "a.vhd" right under the directory;
  // joining an absolute name whole would replace the directory. The path is set even when the
  // write fails, so callers must check the error first.
  copy.path = dir / final_component(name);
  if (auto error = write_text_file(copy.path, text)) copy.error = std::move(*error);
  return copy;
}

std::vector<std::pair<std::size_t, std::filesystem::path>> copy_inputs_for_local_fix(
    const LocalRuleSetup& setup, std::span<const std::filesystem::path> inputs) {
  std::vector<std::pair<std::size_t, fs::path>> copies;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::error_code ec;
    if (!fs::is_regular_file(inputs[i], ec)) continue;
    FileText file = read_text_file(inputs[i]);
    if (file.error) continue;
    // Each input gets its own directory, so "a/top.vhd" and "b/top.vhd" at indexes 0 and 1 become
    // "in0/top.vhd" and "in1/top.vhd" and neither overwrites the other.
    TempCopy copy =
        write_into_temp_subdir(setup.temp_dir.path(), "in" + std::to_string(i), inputs[i], file.text);
    if (copy.error) continue;
    // The index travels with the path because skipped inputs leave gaps: if input 1 is unreadable,
    // the pairs carry 0 and 2.
    copies.emplace_back(i, std::move(copy.path));
  }
  return copies;
}

FixedText fix_stdin_with_local_rules(const LocalRuleSetup& setup,
                                     const std::filesystem::path& copy) {
  FixedText fixed;
  std::span<const fs::path> files(&copy, 1);
  LocalRuleRun run = run_local_rules(setup, files, true);
  // Findings that remain after fixing are not passed on; only a failed run prevents the read-back.
  if (run.error) {
    fixed.error = std::move(run.error);
    return fixed;
  }
  FileText file = read_text_file(copy);
  if (file.error) {
    fixed.error = std::move(file.error);
    return fixed;
  }
  fixed.text = std::move(file.text);
  return fixed;
}

std::optional<std::string> merge_local_rule_findings(const LocalRuleSetup& setup,
                                                     const LocalCheckSource& source,
                                                     std::vector<FileResult>& results) {
  std::vector<fs::path> paths;
  std::unordered_map<std::string, std::size_t> index_of;
  for (std::size_t j = 0; j < results.size(); ++j) {
    const FileResult& result = results[j];
    if (result.error) continue;
    bool directory = std::any_of(result.violations.begin(), result.violations.end(),
                                 [](const RunFinding& d) { return d.rule == "source_file_001"; });
    if (directory) continue;
    fs::path path;
    if (source.stdin_text) {
      TempCopy copy = result.output
                          ? write_into_temp_subdir(setup.temp_dir.path(), "out" + std::to_string(j),
                                                   source.stdin_name, *result.output)
                          : write_into_temp_subdir(setup.temp_dir.path(), "out-stdin",
                                                   source.stdin_name, *source.stdin_text);
      if (copy.error) return copy.error;
      path = std::move(copy.path);
    } else {
      if (j >= source.inputs.size()) continue;
      if (result.output) {
        TempCopy copy = write_into_temp_subdir(setup.temp_dir.path(), "out" + std::to_string(j),
                                               source.inputs[j], *result.output);
        if (copy.error) return copy.error;
        path = std::move(copy.path);
      } else {
        path = source.inputs[j];
      }
    }
    // Findings are matched by exact path text. The value is the position in the results, which
    // differs from the position in the path list once a result has been skipped.
    index_of[path_to_text(path)] = j;
    paths.push_back(std::move(path));
  }

  LocalRuleRun run = run_local_rules(setup, paths, false);
  // No result has been touched up to here, so this return and the earlier ones keep the promise to
  // leave them unchanged.
  if (run.error) return run.error;
  for (LocalRuleFinding& finding : run.findings) {
    auto it = index_of.find(finding.file);
    if (it == index_of.end()) continue;
    RunFinding diagnostic;
    diagnostic.line = finding.line;
    diagnostic.column = 1;
    diagnostic.rule = std::move(finding.rule);
    diagnostic.severity = std::move(finding.severity);
    diagnostic.message = std::move(finding.message);
    results[it->second].violations.push_back(std::move(diagnostic));
  }
  for (FileResult& result : results) {
    std::stable_sort(result.violations.begin(), result.violations.end(),
                     [](const RunFinding& a, const RunFinding& b) { return a.line < b.line; });
  }
  return std::nullopt;
}

std::string found_local_rules_warning(const std::filesystem::path& rules_dir,
                                      const std::filesystem::path& config_file) {
  return "WARNING: running local rules from " + path_to_text(rules_dir) + ", named by " +
         path_to_text(config_file) + " found above the inputs; they run as code of that tree\n";
}

}  // namespace dulko
