// The analysis of a batch on its own thread, and the batch's lint findings attached to
// its results by path and ordered with the style findings by position.
#include "service/project_lint.hpp"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "catalogue/lint_catalogue.hpp"
#include "config/per_file.hpp"
#include "config/rule_settings.hpp"
#include "service/document_service.hpp"
#include "service/finding_order.hpp"
#include "util/file_access.hpp"
#include "util/heap_pages.hpp"
#include "util/text_hash.hpp"

namespace dulko {
namespace {

std::set<std::filesystem::path> canonical_inputs(const std::vector<std::filesystem::path>& inputs) {
  std::set<std::filesystem::path> out;
  for (const auto& input : inputs) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(input, error);
    out.insert(error ? input : std::move(canonical));
  }
  return out;
}

std::size_t rules_needing_library_map() {
  std::size_t count = 0;
  for (const LintCatalogueRow& row : lint_rules()) {
    if (row.needs_library_map) ++count;
  }
  return count;
}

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

// A block that fills most of a heap makes the next one go to a new heap, and a small block
// after it keeps that heap from being given back when the block is freed; so the thread
// takes the heaps it will need up front, asking for large pages on each, and touches only
// the pages at the blocks' ends.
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

// The documents and the analysis take up to some fifty times the text.
constexpr std::uint64_t analysis_bytes_per_text_byte = 50;

}  // namespace

AnalysisInput analysis_input_of(std::filesystem::path path, std::optional<std::string> text, const Document& document) {
  AnalysisInput input(std::move(path), std::move(text));
  input.root = plain_parse_tree(document);
  input.parsed_text = document.text;
  input.parse_errors = document.parse_errors;
  return input;
}

bool library_map_covered(const FileLibraries& table, const std::vector<std::filesystem::path>& inputs) {
  if (table.empty()) return false;
  const auto canonical = canonical_inputs(inputs);
  return std::all_of(table.begin(), table.end(), [&](const auto& entry) { return canonical.contains(entry.first); });
}

struct ProjectAnalysis::State {
  std::shared_ptr<const Config> lint_config;
  std::vector<std::filesystem::path> paths;
  /// Per input, its document once it is parsed (none when it could not be read).
  std::vector<std::optional<Document>> documents;
  /// Kept once every input is parsed: the documents are then read, never changed.
  std::promise<void> parsed;
};

ProjectAnalysis ProjectAnalysis::read_and_analyse(std::vector<std::filesystem::path> paths,
                                                  std::shared_ptr<const Config> lint_config) {
  ProjectAnalysis analysis;
  analysis.state_ = std::make_shared<State>();
  analysis.state_->lint_config = std::move(lint_config);
  analysis.state_->paths = std::move(paths);
  analysis.parsed_ = analysis.state_->parsed.get_future().share();
  analysis.findings_ = std::async(std::launch::async, [state = analysis.state_] {
    std::uint64_t text_bytes = 0;
    for (const auto& path : state->paths) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(path, ec);
      if (!ec) text_bytes += size;
    }
    const ThreadHeapReserve reserve(text_bytes * analysis_bytes_per_text_byte);
    // The files are parsed here, as the per-file lints would parse them, and kept for them.
    std::vector<AnalysisInput> inputs(state->paths.size());
    {
      // The per-file lints wait for this, so it is given however the parse ends.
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
                            std::string text;
                            if (read_file_bytes(state->paths[i], text)) {
                              inputs[i].path = state->paths[i];
                              continue;
                            }
                            const Document& document = state->documents[i].emplace(build_document(std::move(text)));
                            inputs[i] = analysis_input_of(state->paths[i], std::nullopt, document);
                          }
                        });
    }
    return collect_analysis_findings(inputs, state->lint_config.get());
  });
  return analysis;
}

ProjectAnalysis ProjectAnalysis::analyse(std::vector<AnalysisInput> inputs, const Config& lint_config) {
  ProjectAnalysis analysis;
  std::promise<void> parsed;
  parsed.set_value();
  analysis.parsed_ = parsed.get_future().share();
  std::uint64_t text_bytes = 0;
  for (const AnalysisInput& input : inputs) text_bytes += input.parsed_text.size();
  analysis.findings_ = std::async(std::launch::async, [inputs = std::move(inputs), text_bytes, &lint_config] {
    const ThreadHeapReserve reserve(text_bytes * analysis_bytes_per_text_byte);
    return collect_analysis_findings(inputs, &lint_config);
  });
  return analysis;
}

ProjectAnalysisResult ProjectAnalysis::analyse_in_place(std::span<const AnalysisInput> inputs,
                                                        const Config& lint_config) {
  return collect_analysis_findings(inputs, &lint_config);
}

void ProjectAnalysis::wait_until_parsed() const { parsed_.wait(); }

const Document* ProjectAnalysis::document(std::size_t index) const {
  if (!state_ || index >= state_->documents.size() || !state_->documents[index]) return nullptr;
  return &*state_->documents[index];
}

ProjectAnalysisResult ProjectAnalysis::take() { return findings_.get(); }

ProjectLintFindings::ProjectLintFindings(const Config& lint_config, std::vector<FileResult>& results, bool from_stdin)
    : lint_config_(lint_config), results_(results), from_stdin_(from_stdin) {
  for (std::size_t i = 0; i < results.size(); ++i) first_result_.try_emplace(std::filesystem::path(results[i].name), i);
}

std::optional<std::size_t> ProjectLintFindings::result_of(std::string_view path) {
  if (from_stdin_) return 0;
  const auto known = result_by_text_.find(path);
  if (known != result_by_text_.end()) return known->second;
  const auto found = first_result_.find(std::filesystem::path(path));
  const std::optional<std::size_t> index =
      found == first_result_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
  result_by_text_.emplace(std::string(path), index);
  return index;
}

void ProjectLintFindings::add_file_lints(std::vector<PerFile>& files) {
  for (PerFile& file : files) {
    if (file.kind) testbenches_.emplace(file.kind->first, file.kind->second);
    for (auto& [path, diagnostic] : file.found) {
      if (const auto index = result_of(path)) results_[*index].violations.push_back(std::move(diagnostic));
    }
  }
}

ProjectAnalysisSummary ProjectLintFindings::add_analysis(ProjectAnalysisResult analysed) {
  ProjectAnalysisSummary summary;
  if (auto* error = std::get_if<std::string>(&analysed)) {
    summary.error = std::move(*error);
    summary.rules_checked = count_checked_lint_rules(lint_config_, nullptr);
    return summary;
  }
  AnalysisFindings& analysis = std::get<AnalysisFindings>(analysed);
  summary.rules_checked = count_checked_lint_rules(lint_config_, &analysis);
  const ConfigRef rtl = config_for_section(lint_config_, "rtl");
  const ConfigRef bench = config_for_section(lint_config_, "testbench");
  // The findings come sorted by file, so the last file's section serves most of them.
  std::string last_file;
  const Config* last_section = nullptr;
  const auto section_of = [&](std::string_view file) -> const Config& {
    if (last_section == nullptr || file != last_file) {
      last_file = file;
      last_section = testbenches_.contains(std::filesystem::path(file)) ? &*bench : &*rtl;
    }
    return *last_section;
  };
  summary.held_back = keep_analysis_findings(analysis.findings, analysis.library_map_found, section_of);
  for (LintFinding& finding : analysis.findings) {
    const Config& section = section_of(finding.file);
    auto result = lint_finding_to_diagnostic(section, std::move(finding));
    if (!result) continue;
    auto& [file, diagnostic] = *result;
    if (const auto index = result_of(file)) results_[*index].violations.push_back(std::move(diagnostic));
  }
  for (FileResult& result : results_) order_by_position(result.violations);
  summary.library_map_found = analysis.library_map_found;
  if (!analysis.library_map_found) {
    summary.rules_needing_map = rules_needing_library_map();
    summary.rule_total = lint_rules().size();
  }
  summary.warnings = std::move(analysis.warnings);
  summary.unanalysed = std::move(analysis.unanalysed);
  return summary;
}

}  // namespace dulko
