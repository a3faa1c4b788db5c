// Replies carry no file indices, so a reply is trusted only when it has one item per
// index of its group and each item names that index's input; anything else is a
// failed worker, and a run never drops, repeats or swaps files.
#include "workers/dispatch.hpp"

#include <algorithm>
#include <functional>
#include <numeric>
#include <thread>

#include "config/path_text.hpp"
#include "config/per_file.hpp"
#include "lint/lint_driver.hpp"
#include "util/heap_pages.hpp"
#include "util/plain_threads.hpp"

namespace dulko::workers {
namespace {

// Generous: a worker checks well over a MiB a second, and this allows a minute, and a
// minute more per MiB of its own input.
std::chrono::milliseconds time_limit_for(std::uint64_t bytes) {
  return std::chrono::minutes(1) + std::chrono::minutes((bytes + (std::uint64_t{1} << 20) - 1) >> 20);
}

std::optional<std::chrono::milliseconds> time_limit_override;

std::optional<WorkerLaunch> launch_for(const RunState& run, const WorkerGroups& groups,
                                      std::span<const std::uint64_t> sizes) {
  if (groups.empty()) return std::nullopt;
  auto launch = own_worker_launch(run.received);
  if (!launch) return std::nullopt;
  launch->time_limit = std::chrono::milliseconds(0);
  for (const auto& group : groups) {
    std::uint64_t bytes = 0;
    for (const std::size_t index : group) bytes += index < sizes.size() ? sizes[index] : 0;
    launch->worker_bytes.push_back(bytes);
    launch->worker_limits.push_back(time_limit_override ? *time_limit_override : time_limit_for(bytes));
    launch->time_limit = std::max(launch->time_limit, launch->worker_limits.back());
  }
  return launch;
}

// An index worker only parses, several MiB a second, while starting a process costs
// about as much as parsing one and slows every process starting with it (the check
// workers start during the index phase); so the phase gets one worker for this much
// text, and at least two.
constexpr std::uint64_t index_bytes_per_worker = std::uint64_t{2} << 20;

constexpr std::size_t small_reply_bytes = std::size_t{256} << 10;

// The input a lint worker must have to pay off when the run leaves the count to us.
constexpr std::uint64_t lint_bytes_per_worker = std::uint64_t{4} << 20;

template <class Reply, class Reader>
std::optional<std::vector<Reply>> collect(const WorkerLaunch& launch, StartedWorkers* started,
                                          const std::vector<std::string>& requests, Reader&& read) {
  // Each reply is read on a thread of its own as soon as its worker closes its output,
  // while this thread goes on serving the others, so replies that end together are read
  // at once; a worker that then fails drops its reply like any other. Plain threads, not
  // the pool: pool threads that run out of work spin on the processors that the workers
  // still need.
  std::vector<std::optional<Reply>> early(requests.size());
  std::vector<char> read_early(requests.size(), 0);
  std::vector<WorkerOutput> texts(requests.size());
  std::vector<std::thread> readers;
  readers.reserve(requests.size());
  const auto on_output = [&](std::size_t i, WorkerOutput& output) {
    texts[i] = std::move(output);
    read_early[i] = 1;
    auto read_one = [&, i] {
      advise_new_heap_pages();
      early[i] = read(texts[i].view());
      texts[i].release();
    };
    // A small reply is read in well under the time a new thread takes to start and to
    // set up a heap of its own, so it is read here.
    if (texts[i].view().size() < small_reply_bytes) {
      read_one();
    } else {
      start_or_run(readers, read_one);
    }
  };
  auto outputs = started != nullptr ? run_worker_processes(*started, requests, on_output)
                                    : run_worker_processes(launch, requests, on_output);
  for (std::thread& reader : readers) reader.join();
  std::vector<Reply> replies;
  replies.reserve(outputs.size());
  bool failed = false;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    auto& output = outputs[i];
    if (!output) {
      failed = true;
      continue;
    }
    auto reply = read_early[i] ? std::move(early[i]) : read(output->view());
    output.reset();
    if (!reply) {
      failed = true;
      continue;
    }
    replies.push_back(std::move(*reply));
  }
  if (failed) return std::nullopt;
  return replies;
}

template <class Item, class Names>
std::optional<std::vector<Item>> place(std::vector<std::vector<Item>> replies, const WorkerGroups& groups,
                                       std::span<const std::filesystem::path> inputs, Names&& names_input) {
  if (replies.size() != groups.size()) return std::nullopt;
  std::vector<std::optional<Item>> slots(inputs.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (replies[g].size() != groups[g].size()) return std::nullopt;
    for (std::size_t k = 0; k < groups[g].size(); ++k) {
      const std::size_t index = groups[g][k];
      if (index >= inputs.size() || slots[index] || !names_input(replies[g][k], path_to_text(inputs[index]))) {
        return std::nullopt;
      }
      slots[index].emplace(std::move(replies[g][k]));
    }
  }
  std::vector<Item> out;
  out.reserve(inputs.size());
  for (auto& slot : slots) {
    if (!slot) return std::nullopt;
    out.push_back(std::move(*slot));
  }
  return out;
}

std::vector<std::string> index_requests(const WorkerGroups& groups) {
  std::vector<std::string> requests;
  requests.reserve(groups.size());
  for (const auto& group : groups) requests.push_back(write_index_request(group));
  return requests;
}

}  // namespace

WorkerGroups plan_contiguous_groups(std::span<const std::uint64_t> sizes, std::size_t count) {
  const std::size_t n = sizes.size();
  if (count < 2 || count > n) return {};
  std::uint64_t total = 0;
  for (const std::uint64_t size : sizes) total += std::max<std::uint64_t>(size, 1);
  WorkerGroups groups(count);
  std::size_t g = 0;
  std::uint64_t done = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Every later group still needs one input of its own.
    if (!groups[g].empty() && n - i == count - 1 - g) ++g;
    groups[g].push_back(i);
    done += std::max<std::uint64_t>(sizes[i], 1);
    const bool reached = static_cast<long double>(done) * count >= static_cast<long double>(total) * (g + 1);
    if (reached && g + 1 < count && n - i - 1 >= count - 1 - g) ++g;
  }
  return groups;
}

std::optional<std::vector<Index>> run_index_workers(const WorkerLaunch& launch, const WorkerGroups& groups,
                                                   StartedWorkers* started) {
  if (groups.empty()) return std::nullopt;
  return collect<Index>(launch, started, index_requests(groups),
                        [](std::string_view text) { return read_index_reply(text); });
}

std::optional<std::vector<std::vector<FileResult>>> run_check_workers(
    const WorkerLaunch& launch, const WorkerGroups& groups, std::string_view project_json,
    std::span<const std::optional<std::filesystem::path>> sources, StartedWorkers* started) {
  if (groups.empty()) return std::nullopt;
  const auto sources_json = sources_to_json(sources);
  if (!sources_json) return std::nullopt;
  std::vector<std::string> requests;
  requests.reserve(groups.size());
  for (const auto& group : groups) requests.push_back(write_check_request(group, project_json, *sources_json));
  return collect<std::vector<FileResult>>(launch, started, requests,
                                          [](std::string_view text) { return read_check_reply(text); });
}

std::optional<std::vector<std::vector<PerFile>>> run_lint_workers(const WorkerLaunch& launch,
                                                                  const WorkerGroups& groups, const Design& design,
                                                                  std::span<const std::filesystem::path> configuration,
                                                                  const FileLibraries& libraries) {
  if (groups.empty()) return std::nullopt;
  const auto tail = lint_request_tail(design, configuration, libraries);
  if (!tail) return std::nullopt;
  std::vector<std::string> requests;
  requests.reserve(groups.size());
  for (const auto& group : groups) requests.push_back(write_lint_request(group, *tail));
  return collect<std::vector<PerFile>>(launch, nullptr, requests,
                                       [](std::string_view text) { return read_lint_reply(text); });
}

Index merge_index_replies(std::vector<Index> replies) {
  Index merged;
  for (Index& reply : replies) {
    if (reply.project) {
      merged.project = merged.project ? merge_project(std::move(*merged.project), std::move(*reply.project))
                                      : std::move(*reply.project);
    }
    if (reply.design) {
      if (merged.design) {
        merge_design_index(*merged.design, std::move(*reply.design));
      } else {
        merged.design = std::move(*reply.design);
      }
      merged.design->complete = false;
    }
  }
  return merged;
}

std::optional<std::vector<FileResult>> place_check_results(std::vector<std::vector<FileResult>> replies,
                                                           const WorkerGroups& groups,
                                                           std::span<const std::filesystem::path> inputs) {
  return place(std::move(replies), groups, inputs,
               [](const FileResult& result, const std::string& name) { return result.name == name; });
}

std::optional<std::vector<PerFile>> place_lint_results(std::vector<std::vector<PerFile>> replies,
                                                       const WorkerGroups& groups,
                                                       std::span<const std::filesystem::path> inputs) {
  return place(std::move(replies), groups, inputs,
               [](const PerFile& file, const std::string& name) {
                 // Every lint finding of a file names that file.
                 if (file.kind && file.kind->first != name) return false;
                 return std::all_of(file.found.begin(), file.found.end(),
                                    [&](const auto& found) { return found.first == name; });
               });
}

void override_worker_time_limit(std::chrono::milliseconds limit) { time_limit_override = limit; }

WorkerGroups plan_index_groups(std::span<const std::uint64_t> sizes, std::size_t workers) {
  if (workers < 2) return {};
  std::uint64_t total = 0;
  for (const std::uint64_t size : sizes) total += size;
  const std::uint64_t worth = (total + index_bytes_per_worker - 1) / index_bytes_per_worker;
  return plan_contiguous_groups(sizes, static_cast<std::size_t>(std::clamp<std::uint64_t>(worth, 2, workers)));
}

std::optional<StartedWorkers> start_index_workers(const RunState& run, const WorkerGroups& plan,
                                                 std::span<const std::uint64_t> sizes) {
  if (run.worker || run.args.use_stdin || plan.empty() || sizes.size() != run.inputs.size()) return std::nullopt;
  const WorkerGroups groups = plan_index_groups(sizes, plan.size());
  const auto launch = launch_for(run, groups, sizes);
  if (!launch) return std::nullopt;
  std::optional<StartedWorkers> started(std::in_place, *launch, groups.size());
  // An index request needs nothing but its group, so it goes out at once: each worker
  // starts on its files as soon as it is set up, while the check workers still start.
  started->send(index_requests(groups));
  return started;
}

std::optional<Index> index_on_workers(const RunState& run, const WorkerGroups& plan,
                                      std::span<const std::uint64_t> sizes, StartedWorkers* started) {
  if (run.worker || run.args.use_stdin || plan.empty() || sizes.size() != run.inputs.size()) return std::nullopt;
  const WorkerGroups groups = plan_index_groups(sizes, plan.size());
  const auto launch = launch_for(run, groups, sizes);
  if (!launch) return std::nullopt;
  auto replies = run_index_workers(*launch, groups, started);
  if (!replies) return std::nullopt;
  return merge_index_replies(std::move(*replies));
}

std::optional<StartedWorkers> start_check_workers(const RunState& run, const WorkerGroups& plan,
                                                 std::span<const std::uint64_t> sizes) {
  if (run.worker || run.args.use_stdin || sizes.size() != run.inputs.size()) return std::nullopt;
  const auto launch = launch_for(run, plan, sizes);
  if (!launch) return std::nullopt;
  return std::optional<StartedWorkers>(std::in_place, *launch, plan.size());
}

std::optional<std::vector<FileResult>> check_on_workers(const RunState& run, const WorkerGroups& plan,
                                                        std::span<const std::uint64_t> sizes,
                                                        const DeclaredSpellings* project,
                                                        std::span<const std::optional<std::filesystem::path>> sources,
                                                        StartedWorkers* started) {
  if (run.worker || run.args.use_stdin || sizes.size() != run.inputs.size()) return std::nullopt;
  const auto launch = launch_for(run, plan, sizes);
  if (!launch) return std::nullopt;
  auto replies = run_check_workers(*launch, plan, project_to_json(project), sources, started);
  if (!replies) return std::nullopt;
  return place_check_results(std::move(*replies), plan, run.inputs);
}

std::uint64_t lint_worker_count(std::span<const std::uint64_t> sizes) {
  // In this process the lint layer already spreads its files over the thread pool; a
  // worker adds its start, a copy of the design index and a reply to read, which only a
  // large share of the files outweighs (bench/lint_workers_bench.cpp).
  const std::uint64_t total = std::accumulate(sizes.begin(), sizes.end(), std::uint64_t{0});
  return std::min(usable_processors(), total / lint_bytes_per_worker);
}

std::optional<std::vector<PerFile>> lint_on_workers(const RunState& run, const Config& lint_config,
                                                    const Design& design, const FileLibraries& libraries) {
  if (run.worker || run.args.use_stdin) return std::nullopt;
  if (!lint_sections_read(lint_config)) return std::nullopt;
  const std::vector<std::uint64_t> sizes = input_sizes(run.inputs);
  const std::optional<std::uint64_t> jobs = run.args.jobs ? run.args.jobs : lint_worker_count(sizes);
  if (jobs && *jobs < 2) return std::nullopt;
  const WorkerGroups plan = plan_worker_groups(sizes, jobs);
  const auto launch = launch_for(run, plan, sizes);
  if (!launch) return std::nullopt;
  auto replies = run_lint_workers(*launch, plan, design, lint_configuration_files(run), libraries);
  if (!replies) return std::nullopt;
  return place_lint_results(std::move(*replies), plan, run.inputs);
}

IndexedAndChecked index_and_check_on_workers(const RunState& run, const WorkerGroups& plan,
                                             std::span<const std::uint64_t> sizes,
                                             std::span<const std::optional<std::filesystem::path>> sources) {
  IndexedAndChecked out;
  const bool want_project = run.layers.style_selected;
  const bool want_design = run.layers.lint_selected;
  if (run.worker || run.args.use_stdin || plan.empty() || run.inputs.size() < 2 ||
      sizes.size() != run.inputs.size() || (!want_project && !want_design)) {
    return out;
  }
  // A fixed copy of an input is checked in its place, so its parse would not serve.
  if (std::any_of(sources.begin(), sources.end(), [](const auto& source) { return source.has_value(); })) return out;
  const auto sources_json = sources_to_json(sources);
  const auto launch = launch_for(run, plan, sizes);
  if (!sources_json || !launch) return out;
  out.outcome = IndexedAndChecked::Outcome::Failed;
  const auto begun = std::chrono::steady_clock::now();
  StartedWorkers started(*launch, plan.size());
  std::vector<std::string> starts;
  starts.reserve(plan.size());
  for (const auto& group : plan) starts.push_back(write_index_first_start(group));

  std::vector<std::vector<Index>> headers(plan.size());
  std::vector<std::size_t> header_lengths(plan.size(), 0);
  auto indexed_at = begun;
  TwoStepExchange exchange;
  exchange.header = [&](std::size_t i, std::string_view text) -> std::optional<std::size_t> {
    IndexFirstHeader header = read_index_first_header(text);
    if (header.state == IndexFirstHeader::State::Failed) return std::nullopt;
    if (header.state == IndexFirstHeader::State::Partial) return 0;
    if (header.files.size() != plan[i].size()) return std::nullopt;
    headers[i] = std::move(header.files);
    header_lengths[i] = header.length;
    return header.length;
  };
  // The results are read as they arrive and their text let go, so this process never holds
  // a whole reply; a record is read once it is in whole.
  std::vector<CheckReplyStream> streams(plan.size());
  std::vector<std::vector<FileResult>> replies(plan.size());
  std::vector<char> done(plan.size(), 0);
  exchange.on_data = [&](std::size_t i, WorkerOutput& output, bool ended) {
    if (header_lengths[i] != 0) {
      output.drop_front(header_lengths[i]);
      header_lengths[i] = 0;
    }
    std::size_t consumed = 0;
    const CheckReplyStream::Step step = streams[i].read(output.view(), ended, consumed, replies[i]);
    output.drop_front(consumed);
    if (step == CheckReplyStream::Step::Failed) return false;
    done[i] = step == CheckReplyStream::Step::Done;
    return true;
  };
  exchange.rest = [&]() -> std::optional<std::string> {
    // Per input in input order, as the in-process index pass folds them.
    std::vector<DeclaredSpellings> records(want_project ? run.inputs.size() : 0);
    std::vector<Design> designs(want_design ? run.inputs.size() : 0);
    for (std::size_t g = 0; g < plan.size(); ++g) {
      for (std::size_t k = 0; k < plan[g].size(); ++k) {
        const std::size_t index = plan[g][k];
        Index& file = headers[g][k];
        if (index >= run.inputs.size()) return std::nullopt;
        if (want_project && file.project) records[index] = std::move(*file.project);
        if (want_design && file.design) designs[index] = std::move(*file.design);
      }
    }
    headers.clear();
    if (want_project) out.project = merge_projects_in_order(std::move(records));
    if (want_design) {
      Design design;
      for (Design& part : designs) merge_design_index(design, std::move(part));
      out.design = std::move(design);
    }
    indexed_at = std::chrono::steady_clock::now();
    return write_index_first_rest(project_to_json(out.project ? &*out.project : nullptr), *sources_json);
  };
  const auto outputs = run_two_step_worker_processes(started, starts, exchange);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (!outputs[i] || !done[i]) return out;
  }
  auto placed = place_check_results(std::move(replies), plan, run.inputs);
  if (!placed) return out;
  out.results = std::move(*placed);
  out.outcome = IndexedAndChecked::Outcome::Done;
  out.index_time = indexed_at - begun;
  out.check_time = std::chrono::steady_clock::now() - indexed_at;
  return out;
}

}  // namespace dulko::workers
