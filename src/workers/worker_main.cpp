// A worker reads its whole request before it does anything, builds its whole reply in
// memory and writes it at once, so a failure leaves standard output empty.
#include "workers/worker_main.hpp"

#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "run/fixed_file.hpp"
#include "run/index_pass.hpp"
#include "run/lint_run.hpp"
#include "run/text_util.hpp"
#include "document/line_index.hpp"
#include "config/config_cursors.hpp"
#include "util/os.hpp"
#include "util/process_end.hpp"
#include "workers/check_job.hpp"

namespace dulko::workers {
namespace {

std::optional<std::string> read_standard_input() { return os::read_to_end(os::kStandardInput); }

bool write_standard_output(std::string_view text) { return os::write_all(os::kStandardOutput, text) == 0; }

bool indices_in_range(std::span<const std::uint64_t> indices, std::size_t count) {
  for (const std::uint64_t index : indices) {
    if (index >= count) return false;
  }
  return true;
}

std::optional<std::string> serve_lint(const RunState& run, LintRequest& request) {
  std::optional<Config> loaded;
  if (!request.configuration.empty()) {
    auto result = load_config_files(request.configuration);
    if (const auto* error = std::get_if<ConfigError>(&result)) {
      std::cerr << "ERROR: " << format_config_message(*error) << '\n' << std::flush;
      return std::nullopt;
    }
    loaded = std::move(std::get<Config>(result));
  }
  const Config& config = loaded ? *loaded : run.config;
  std::vector<LintInput> inputs;
  inputs.reserve(run.inputs.size());
  for (const auto& input : run.inputs) inputs.push_back(LintInput{input, std::nullopt});
  // The test-bench settings come from the lint configuration, as in the parent's own
  // lint pass, so a run gives the same notes with and without workers.
  const TestbenchContext testbench = testbench_context(config, std::move(request.libraries));
  std::vector<std::size_t> indices(request.indices.begin(), request.indices.end());
  auto linted = run_lint_layer(inputs, indices, request.design, config, testbench);
  if (auto* error = std::get_if<std::string>(&linted)) {
    std::cerr << "ERROR: " << *error << '\n' << std::flush;
    return std::nullopt;
  }
  return write_lint_reply(std::get<std::vector<PerFile>>(linted));
}

// With `emit`, the reply goes out as it is made, in parts of about this size.
constexpr std::size_t emitted_part_bytes = std::size_t{32} << 10;

std::optional<std::vector<std::string>> serve_check(const RunState& run, Request& request,
                                                    std::vector<std::optional<Document>>* kept = nullptr,
                                                    const std::function<bool(std::string)>& emit = {}) {
  FixOptions options;
  options.fix_only = run.fix_only ? &*run.fix_only : nullptr;
  options.unsafe_fixes = run.args.unsafe_fixes;
  if (request.project) options.project = std::make_shared<const DeclaredSpellings>(std::move(*request.project));
  const StyleRequest style = style_request(run.args, std::move(options));
  const std::vector<std::uint64_t> none;
  const std::vector<std::uint64_t>& indices = request.check ? *request.check : none;
  // Each result goes into the reply text as soon as it is made, so only the text grows.
  CheckReplyWriter reply;
  const std::optional<std::filesystem::path> no_source;
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const std::uint64_t index = indices[k];
    const auto& source = index < request.sources.size() ? request.sources[index] : no_source;
    std::optional<Document> parsed;
    // A document parsed from the input itself serves unless a copy is checked in its place.
    if (kept != nullptr && k < kept->size() && !source) parsed = std::move((*kept)[k]);
    if (kept != nullptr && k < kept->size()) (*kept)[k].reset();
    if (!reply.add(check_one_input(run.inputs[index], source, parsed, run.config, style))) return std::nullopt;
    if (emit && reply.written_size() >= emitted_part_bytes && !emit(reply.take_written())) return std::nullopt;
  }
  return reply.take_pieces();
}

// Documents kept between the two steps, up to this many bytes of text per worker (a
// parsed file takes about ten times its text, and every worker keeps its own); the rest
// are parsed again. Large files are checked lean, so they are never kept.
constexpr std::size_t kept_document_budget = std::size_t{16} << 20;

// The two-step check request: the files are parsed and indexed first, the header goes out,
// and the documents are checked once the rest of the request (the merged project) is in.
std::uint8_t serve_index_first(const RunState& run, std::string text, const IndexFirstStart& start) {
  const std::vector<std::uint64_t>& indices = start.indices;
  if (indices.empty() || !indices_in_range(indices, run.inputs.size())) return 2;
  const bool want_project = layer_list_contains(run.args.check, "style");
  const bool want_design = layer_list_contains(run.args.check, "lint");
  const std::size_t lean_from = FixOptions{}.lean_from_bytes;
  std::vector<Index> files(indices.size());
  std::vector<std::optional<Document>> kept(indices.size());
  std::size_t kept_bytes = 0;
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const std::filesystem::path& input = run.inputs[indices[k]];
    if (want_project) files[k].project.emplace();
    if (want_design) files[k].design.emplace();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(input, ec) || ec) continue;
    std::string bytes;
    if (read_file_bytes(input, bytes)) continue;
    const std::size_t size = bytes.size();
    Document document = build_document(std::move(bytes));
    if (want_design) add_to_design_index(*files[k].design, document);
    if (want_project) collect_declared_names(*files[k].project, document);
    if (size < lean_from && kept_bytes + size <= kept_document_budget) {
      kept_bytes += size;
      kept[k].emplace(std::move(document));
    }
  }
  const auto header = write_index_first_header(files);
  files.clear();
  if (!header || !write_standard_output(*header)) return 2;
  const auto rest = read_standard_input();
  if (!rest) return 2;
  text += *rest;
  if (!text_is_utf8(text)) return 2;
  auto request = read_request(text);
  if (!request || request->lint || request->index || !request->check || *request->check != indices) return 2;
  // The results go out as they are made: the parent reads them while later files are
  // checked.
  const auto emit = [](std::string text) { return write_standard_output(text); };
  const auto reply = serve_check(run, *request, &kept, emit);
  if (!reply) return 2;
  for (const std::string& piece : *reply) {
    if (!emit(piece)) return 2;
  }
  if (early_process_end_allowed()) end_process_early(0);
  return 0;
}

// Reads standard input until its start shows whether the request comes in two steps, or
// to its end; false when reading fails.
bool read_request_start(std::string& text, IndexFirstStart& start) {
  char buffer[1 << 16];
  while (true) {
    const std::ptrdiff_t got = os::read_some(os::kStandardInput, buffer, sizeof buffer);
    if (got < 0) return false;
    if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
    start = read_index_first_start(text);
    if (got == 0) return true;
    if (start.state != IndexFirstStart::State::Partial) break;
  }
  if (start.state == IndexFirstStart::State::Ready) return true;
  const auto rest = read_standard_input();
  if (!rest) return false;
  text += *rest;
  return true;
}

}  // namespace

Index build_index(std::span<const std::filesystem::path> inputs, bool want_project, bool want_design) {
  Index index;
  if (!want_project && !want_design) return index;
  // One parse per input serves both tables.
  std::vector<DeclaredSpellings> records(want_project ? inputs.size() : 0);
  Design design;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    index_input(inputs[i], want_project ? &records[i] : nullptr, want_design ? &design : nullptr);
  }
  if (want_project) index.project = merge_projects_in_order(std::move(records));
  if (want_design) index.design = std::move(design);
  return index;
}

std::uint8_t run_worker(const RunState& run) {
  // A stray DULKO_WORKER in an interactive shell would otherwise wait for a request
  // that nobody sends.
  if (os::is_terminal(os::kStandardInput)) {
    std::cerr << "ERROR: DULKO_WORKER is set, so dulko serves one worker request from standard input, "
                 "which is a terminal; unset DULKO_WORKER to check files\n"
              << std::flush;
    return 2;
  }
  std::string text;
  IndexFirstStart start;
  if (!read_request_start(text, start)) return 2;
  if (start.state == IndexFirstStart::State::Ready) return serve_index_first(run, std::move(text), start);
  if (!text_is_utf8(text)) return 2;
  auto request = read_request(text);
  if (!request) return 2;

  // The reply as consecutive pieces, written one after another.
  std::optional<std::vector<std::string>> reply;
  const auto whole = [](std::optional<std::string> text) {
    return text ? std::optional<std::vector<std::string>>(std::in_place, 1, std::move(*text)) : std::nullopt;
  };
  const std::size_t count = run.inputs.size();
  if (request->lint) {
    if (!indices_in_range(request->lint->indices, count)) return 2;
    // The lint run is the one part that goes through the data-parallel pool; the check
    // and index parts work through their files on this thread.
    const tbb::global_control one_thread(tbb::global_control::max_allowed_parallelism, 1);
    reply = whole(serve_lint(run, *request->lint));
  } else if (!request->index) {
    if (request->check && !indices_in_range(*request->check, count)) return 2;
    reply = serve_check(run, *request);
  } else {
    if (!indices_in_range(*request->index, count)) return 2;
    std::vector<std::filesystem::path> taken;
    taken.reserve(request->index->size());
    for (const std::uint64_t i : *request->index) taken.push_back(run.inputs[i]);
    reply = whole(write_index_reply(build_index(taken, layer_list_contains(run.args.check, "style"),
                                                layer_list_contains(run.args.check, "lint"))));
  }
  if (!reply) return 2;
  for (const std::string& piece : *reply) {
    if (!write_standard_output(piece)) return 2;
  }
  if (early_process_end_allowed()) end_process_early(0);
  return 0;
}

}  // namespace dulko::workers
