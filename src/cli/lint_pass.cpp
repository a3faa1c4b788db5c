// The lint pass: own lints per file on the pool, then the analysis facility's findings,
// attached to the results by path and ordered with the style findings by position.
#include "cli/lint_pass.hpp"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <numeric>
#include <set>

#include "config/path_text.hpp"
#include "config/per_file.hpp"
#include "config/rule_settings.hpp"
#include "run/finding_order.hpp"
#include "run/lint_run.hpp"
#include "service/document_service.hpp"
#include "lint/analysis_seam.hpp"
#include "lint/lint_driver.hpp"
#include "catalogue/lint_catalogue.hpp"
#include "util/file_access.hpp"
#include "util/heap_pages.hpp"
#include "util/text_hash.hpp"
#include "workers/dispatch.hpp"

namespace dulko {
namespace {

void print_error(std::string_view text) { std::cerr << "ERROR: " << text << '\n' << std::flush; }

// The first result of each path, so a finding goes where the Parts put it: the first
// result whose name denotes its file. Findings name few files, each many times, and a
// path comparison splits both paths, so each text is looked up as a path once.
class ResultFinder {
 public:
  ResultFinder(const std::vector<FileResult>& results, bool from_stdin) : from_stdin_(from_stdin) {
    for (std::size_t i = 0; i < results.size(); ++i) first_.try_emplace(std::filesystem::path(results[i].name), i);
  }
  std::optional<std::size_t> find(std::string_view path) {
    if (from_stdin_) return 0;
    const auto known = by_text_.find(path);
    if (known != by_text_.end()) return known->second;
    const auto found = first_.find(std::filesystem::path(path));
    const std::optional<std::size_t> index =
        found == first_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
    by_text_.emplace(std::string(path), index);
    return index;
  }

 private:
  bool from_stdin_;
  std::map<std::filesystem::path, std::size_t> first_;
  TextMap<std::optional<std::size_t>> by_text_;
};

std::set<std::filesystem::path> canonical_inputs(const std::vector<std::filesystem::path>& inputs) {
  std::set<std::filesystem::path> out;
  for (const auto& input : inputs) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(input, error);
    out.insert(error ? input : std::move(canonical));
  }
  return out;
}

bool covers_library_map(const FileLibraries& table, const std::vector<std::filesystem::path>& inputs) {
  if (table.empty()) return false;
  const auto canonical = canonical_inputs(inputs);
  return std::all_of(table.begin(), table.end(), [&](const auto& entry) { return canonical.contains(entry.first); });
}

std::size_t rules_needing_library_map() {
  std::size_t count = 0;
  for (const LintCatalogueRow& row : lint_rules()) {
    if (row.needs_library_map) ++count;
  }
  return count;
}

// The facility's findings under each file's section; gives how many were held back for
// want of a library map.
std::size_t attach_analysis_findings(AnalysisFindings& analysis, const Config& lint_config,
                                     const std::map<std::filesystem::path, std::string_view>& notes,
                                     ResultFinder& finder, std::vector<FileResult>& results) {
  const ConfigRef rtl = config_for_section(lint_config, "rtl");
  const ConfigRef bench = config_for_section(lint_config, "testbench");
  std::size_t held_back = 0;
  TextMap<bool> bench_by_text;
  for (LintFinding& finding : analysis.findings) {
    auto bench_known = bench_by_text.find(finding.file);
    if (bench_known == bench_by_text.end()) {
      bench_known = bench_by_text.emplace(finding.file, notes.contains(std::filesystem::path(finding.file))).first;
    }
    const bool is_bench = bench_known->second;
    auto result = lint_finding_to_diagnostic(is_bench ? *bench : *rtl, std::move(finding));
    if (!result) continue;
    auto& [file, diagnostic] = *result;
    if (!analysis.library_map_found && needs_library_map(diagnostic.rule)) {
      ++held_back;
      continue;
    }
    const auto index = finder.find(file);
    if (!index) continue;
    results[*index].violations.push_back(std::move(diagnostic));
  }
  return held_back;
}

void print_analysis_notices(const RunState& run, const AnalysisFindings& analysis, std::size_t held_back,
                            std::size_t input_count) {
  for (const std::string& warning : analysis.warnings) std::cerr << "WARNING: " << warning << '\n';
  if (!analysis.library_map_found) {
    const std::optional<std::string> misfit = non_file_kind("libmap.toml");
    std::cerr << "WARNING: " << (misfit ? "libmap.toml is " + *misfit + ", not a file" : "no libmap.toml found") << ", so " << rules_needing_library_map() << " of " << lint_rules().size()
              << " lint rules did not run";
    if (held_back != 0) std::cerr << ", and " << held_back << " finding(s) of theirs were held back";
    std::cerr << ". They need to know which library each file is in; see README.md, section \"Lint layer\"\n";
  }
  if (!analysis.unanalysed.empty()) {
    std::cerr << "\tWARNING: " << analysis.unanalysed.size() << " of " << input_count
              << " file(s) could not be analysed by the lint layer"
              << (run.args.debug ? ":" : "; run --debug to list them") << '\n';
    if (run.args.debug) {
      for (const std::string& file : analysis.unanalysed) std::cerr << "\tDEBUG:   " << file << '\n';
    }
  }
}

// The enabled lint rules (in the rtl or the testbench section) that ran: the facility's
// only when it ran, and every rule that needs the library map only with one.
std::size_t count_checked_lint_rules(const Config& lint_config, const AnalysisFindings* analysis) {
  const ConfigRef rtl = config_for_section(lint_config, "rtl");
  const ConfigRef bench = config_for_section(lint_config, "testbench");
  const auto enabled = [&](std::string_view id) {
    for (const Config* config : {&*rtl, &*bench}) {
      const auto settings = resolve_rule_settings(*config, id);
      if (settings && settings->enabled) return true;
    }
    return false;
  };
  const bool map_found = analysis != nullptr && analysis->library_map_found;
  std::size_t count = 0;
  for (const LintCatalogueRow& row : lint_rules()) {
    if (row.is_platform() && analysis == nullptr) continue;
    if (!map_found && row.needs_library_map) continue;
    if (enabled(row.id)) ++count;
  }
  return count;
}

// Whether the analysis may run beside the per-file lints: the pool has threads to spare,
// and the lints will run, so no broken option ends the run while the analysis works.
bool can_lint_beside_analysis(const Config& lint_config) {
  if (tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism) < 2) return false;
  for (const std::string_view section : {"rtl", "testbench"}) {
    if (std::holds_alternative<std::string>(read_lint_affixes(*config_for_section(lint_config, section)))) return false;
  }
  return true;
}

}  // namespace

std::variant<std::optional<Config>, std::string> load_lint_configuration(const RunState& run) {
  if (run.args.lint_configuration.empty()) return std::optional<Config>();
  std::vector<std::filesystem::path> files = run.config_files;
  files.insert(files.end(), run.args.lint_configuration.begin(), run.args.lint_configuration.end());
  auto loaded = load_config_files(files);
  if (auto* error = std::get_if<ConfigError>(&loaded)) return path_to_text(error->path) + ": " + error->message;
  return std::optional<Config>(std::move(std::get<Config>(loaded)));
}

// A thread allocates from heaps of its own, which get large pages only when asked, and a
// small page costs many times more in faults. So the analysis thread takes the heaps it
// will need up front and asks for large pages on each: a block that fills most of a heap
// makes the next one go to a new heap, and a small block after it keeps that heap from
// being given back when the block is freed. Taking them touches only the pages at the
// blocks' ends.
class ThreadHeapReserve {
 public:
  explicit ThreadHeapReserve(std::uint64_t needed) {
    const std::uint64_t count = std::min<std::uint64_t>((needed + block_bytes - 1) / block_bytes, 8);
    for (std::uint64_t k = 0; k < count; ++k) {
      void* block = std::malloc(block_bytes);
      if (block == nullptr) break;
      blocks_.push_back(block);
      advise_new_heap_pages();
      void* keep = std::malloc(1);
      if (keep != nullptr) keeps_.push_back(keep);
    }
    for (void* block : blocks_) std::free(block);
  }
  ~ThreadHeapReserve() {
    for (void* keep : keeps_) std::free(keep);
  }
  ThreadHeapReserve(const ThreadHeapReserve&) = delete;
  ThreadHeapReserve& operator=(const ThreadHeapReserve&) = delete;

 private:
  static constexpr std::size_t block_bytes = std::size_t{30} << 20;
  std::vector<void*> blocks_;
  std::vector<void*> keeps_;
};

struct EarlyAnalysis::State {
  std::optional<Config> own_config;
  std::vector<std::filesystem::path> paths;
  /// Per input, its document once it is parsed (none when it could not be read).
  std::vector<std::optional<Document>> documents;
  /// Kept once every input is parsed: the documents are then read, never changed.
  std::promise<void> parsed;
};

std::optional<EarlyAnalysis> EarlyAnalysis::start(const RunState& run) {
  // Without the style layer the index pass parses every input on the pool and keeps it,
  // and the analysis starts from those documents beside the per-file lints: parsing them
  // again on one thread would only lengthen the run.
  if (!run.layers.lint_selected || !run.layers.style_selected || run.args.use_stdin) return std::nullopt;
  auto loaded = load_lint_configuration(run);
  if (std::holds_alternative<std::string>(loaded)) return std::nullopt;
  EarlyAnalysis early;
  early.state_ = std::make_shared<State>();
  early.state_->own_config = std::move(std::get<std::optional<Config>>(loaded));
  early.state_->paths = run.inputs;
  const Config* lint_config = early.state_->own_config ? &*early.state_->own_config : &run.config;
  early.parsed_ = early.state_->parsed.get_future().share();
  early.findings_ = std::async(std::launch::async, [state = early.state_, lint_config] {
    // The documents and the analysis take up to some fifty times the text.
    std::uint64_t text_bytes = 0;
    for (const auto& path : state->paths) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(path, ec);
      if (!ec) text_bytes += size;
    }
    const ThreadHeapReserve reserve(text_bytes * 50);
    // The files are parsed here, as the lint run would parse them, and kept for it.
    std::vector<AnalysisInput> inputs(state->paths.size());
    {
      // The lint run waits for this, so it is given however the parse ends.
      struct Parsed {
        std::promise<void>& promise;
        ~Parsed() { promise.set_value(); }
      } parsed{state->parsed};
      state->documents.resize(state->paths.size());
      // On the pool: the analysis waits for every file, and the worker processes that
      // meanwhile check them are not what the run waits for.
      tbb::parallel_for(tbb::blocked_range<std::size_t>(0, state->paths.size(), 1),
                        [&](const tbb::blocked_range<std::size_t>& range) {
                          for (std::size_t i = range.begin(); i != range.end(); ++i) {
                            inputs[i].path = state->paths[i];
                            std::string text;
                            if (read_file_bytes(state->paths[i], text)) continue;
                            const Document& document = state->documents[i].emplace(build_document(std::move(text)));
                            inputs[i].root = plain_parse_tree(document);
                            inputs[i].parsed_text = document.text;
                            inputs[i].parse_errors = document.parse_errors;
                          }
                        });
    }
    return collect_analysis_findings(inputs, lint_config);
  });
  return early;
}

void EarlyAnalysis::wait_until_parsed() const { parsed_.wait(); }

const Document* EarlyAnalysis::document(std::size_t index) const {
  return index < state_->documents.size() && state_->documents[index] ? &*state_->documents[index] : nullptr;
}

std::variant<AnalysisFindings, std::string> EarlyAnalysis::take() { return findings_.get(); }

std::optional<std::uint8_t> run_lint_pass(const RunState& run, std::optional<Design> indexed,
                                          const std::vector<std::optional<Document>>& documents,
                                          const std::string& stdin_text, std::vector<FileResult>& results,
                                          LintPassSummary& summary, EarlyAnalysis* early) {
  auto loaded = load_lint_configuration(run);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    print_error(*error);
    return 1;
  }
  if (!run.layers.lint_selected) return std::nullopt;
  const std::optional<Config>& own_config = std::get<std::optional<Config>>(loaded);
  const Config& lint_config = own_config ? *own_config : run.config;
  const Args& args = run.args;

  // An analysis under way parses the files for the lint run too, so the lint run waits
  // for that and then runs beside the rest of the analysis.
  if (early != nullptr) early->wait_until_parsed();
  std::vector<LintInput> inputs;
  if (args.use_stdin) {
    const Document* kept = !documents.empty() && documents[0] ? &*documents[0] : nullptr;
    inputs.push_back(LintInput{args.stdin_filename.value_or("stdin.vhd"), stdin_text, kept});
  } else {
    inputs.reserve(run.inputs.size());
    for (std::size_t i = 0; i < run.inputs.size(); ++i) {
      const Document* kept = i < documents.size() && documents[i] ? &*documents[i] : nullptr;
      if (kept == nullptr && early != nullptr) kept = early->document(i);
      inputs.push_back(LintInput{run.inputs[i], std::nullopt, kept});
    }
  }

  // With every input's document kept and threads to spare, the analysis, which reads the
  // same trees, runs on a thread of its own beside the per-file lints.
  std::optional<std::future<std::variant<AnalysisFindings, std::string>>> beside;
  if (early == nullptr && !inputs.empty() && can_lint_beside_analysis(lint_config) &&
      std::all_of(inputs.begin(), inputs.end(), [](const LintInput& input) { return input.document != nullptr; })) {
    std::vector<AnalysisInput> analysis_inputs(inputs.size());
    std::uint64_t text_bytes = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const Document& document = *inputs[i].document;
      analysis_inputs[i].path = inputs[i].path;
      analysis_inputs[i].text = inputs[i].text;
      analysis_inputs[i].root = plain_parse_tree(document);
      analysis_inputs[i].parsed_text = document.text;
      analysis_inputs[i].parse_errors = document.parse_errors;
      text_bytes += document.text.size();
    }
    beside.emplace(std::async(std::launch::async, [analysis_inputs = std::move(analysis_inputs), text_bytes,
                                                   &lint_config] {
      const ThreadHeapReserve reserve(text_bytes * 50);
      return collect_analysis_findings(analysis_inputs, &lint_config);
    }));
  }

  Design design;
  if (indexed) {
    design = std::move(*indexed);
  } else if (!args.use_stdin) {
    // Each document the check pass kept is read as it is, as the index pass reads its parts.
    for (std::size_t i = 0; i < run.inputs.size(); ++i) {
      if (i < documents.size() && documents[i]) {
        Design part;
        add_to_design_index(part, *documents[i]);
        merge_design_index(design, std::move(part));
      } else {
        merge_design_index(design, build_design_index(std::span(&run.inputs[i], 1)));
      }
    }
  }
  design.complete = !args.use_stdin && covers_library_map(read_library_map_files(), run.inputs);

  TestbenchContext testbench;
  testbench.files = lint_config.testbench_files;
  testbench.libraries = lint_config.testbench_libraries;
  if (!testbench.libraries.empty()) testbench.table = read_library_map_files();

  std::variant<std::vector<PerFile>, std::string> linted;
  // The trees of the inputs linted here go on to the analysis, which parses only the rest.
  std::vector<ParsedInput> parsed;
  if (auto from_workers = workers::lint_on_workers(run, lint_config, design, testbench.table)) {
    linted = std::move(*from_workers);
    parsed.resize(early != nullptr || beside ? 0 : inputs.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      if (inputs[i].document == nullptr) continue;
      parsed[i].root = plain_parse_tree(*inputs[i].document);
      parsed[i].kept = inputs[i].document;
    }
  } else {
    std::vector<std::size_t> indices(inputs.size());
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    linted = run_lint_layer(inputs, indices, design, lint_config, testbench,
                            early != nullptr || beside ? nullptr : &parsed);
  }
  if (auto* error = std::get_if<std::string>(&linted)) {
    print_error(*error);
    return 1;
  }

  ResultFinder finder(results, args.use_stdin);
  std::map<std::filesystem::path, std::string_view> notes;
  for (PerFile& file : std::get<std::vector<PerFile>>(linted)) {
    if (file.kind) notes.emplace(file.kind->first, file.kind->second);
    for (auto& [path, diagnostic] : file.found) {
      if (const auto index = finder.find(path)) results[*index].violations.push_back(std::move(diagnostic));
    }
  }
  if (args.debug && !notes.empty()) {
    std::cerr << "DEBUG: " << notes.size() << " file(s) treated as testbench:\n";
    for (const auto& [path, reason] : notes) std::cerr << "\tDEBUG:   " << path_to_text(path) << " (" << reason << ")\n";
  }

  const auto analyse_here = [&] {
    std::vector<AnalysisInput> analysis_inputs;
    analysis_inputs.reserve(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      AnalysisInput& input = analysis_inputs.emplace_back();
      input.path = std::move(inputs[i].path);
      input.text = std::move(inputs[i].text);
      if (i < parsed.size()) {
        input.root = std::move(parsed[i].root);
        input.parsed_text = parsed[i].parsed_text();
        input.parse_errors = parsed[i].parse_errors();
      }
    }
    return collect_analysis_findings(analysis_inputs, &lint_config);
  };
  auto analysed = early != nullptr ? early->take() : beside ? beside->get() : analyse_here();
  if (auto* error = std::get_if<std::string>(&analysed)) {
    // The run reports what it has, then fails: a layer it was asked for was not checked.
    std::cerr << "WARNING: the lint layer did not run: " << *error << '\n' << std::flush;
    summary.did_not_run = true;
    summary.rules_checked = count_checked_lint_rules(lint_config, nullptr);
    return std::nullopt;
  }
  AnalysisFindings& analysis = std::get<AnalysisFindings>(analysed);
  summary.rules_checked = count_checked_lint_rules(lint_config, &analysis);
  const std::size_t held_back = attach_analysis_findings(analysis, lint_config, notes, finder, results);
  for (FileResult& result : results) order_by_position(result.violations);
  print_analysis_notices(run, analysis, held_back, inputs.size());
  std::cerr << std::flush;
  return std::nullopt;
}

}  // namespace dulko
