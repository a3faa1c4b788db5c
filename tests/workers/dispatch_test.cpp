// The parent side: plans of neighbouring inputs, starting and collecting processes (with
// /bin/sh scripts standing in for workers), and the checks on replies.
#include "workers/dispatch.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "../cli/cli_runner.hpp"

namespace dulko::workers {
namespace {

using namespace std::chrono_literals;

WorkerLaunch shell(std::string script, std::chrono::milliseconds limit = 20s) {
  return WorkerLaunch{"/bin/sh", {"-c", std::move(script)}, limit};
}

// A stand-in's reply written as a worker writes it, as file `name` of `dir`, for the
// stand-in to print.
std::filesystem::path reply_file(const testing::TempDir& dir, const std::string& name,
                                 const std::vector<FileResult>& results) {
  const auto text = write_check_reply(results);
  EXPECT_TRUE(text);
  return dir.write(name, text.value_or(""));
}

FileResult named(std::string name) {
  FileResult result;
  result.name = std::move(name);
  return result;
}

bool no_children_left() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// The index phase gets a worker per couple of MiB, never fewer than two nor more
// than the plan's, and its groups are the contiguous ones of that count.
TEST(WorkerDispatch, IndexGroupsGrowWithTheTextUpToThePlannedWorkers) {
  constexpr std::uint64_t mib = std::uint64_t{1} << 20;
  struct Row {
    std::vector<std::uint64_t> sizes;
    std::size_t workers;
    std::size_t expected;
  };
  const Row rows[] = {
      {std::vector<std::uint64_t>(8, 1000), 8, 2},        // small text: two
      {std::vector<std::uint64_t>(8, mib / 2), 8, 2},     // 4 MiB
      {std::vector<std::uint64_t>(8, mib), 8, 4},         // 8 MiB
      {std::vector<std::uint64_t>(8, mib + 1), 8, 5},     // just over 8 MiB
      {std::vector<std::uint64_t>(16, 4 * mib), 8, 8},    // capped by the plan
      {std::vector<std::uint64_t>(3, 10 * mib), 2, 2},
      {std::vector<std::uint64_t>(4, 1000), 1, 0},        // no plan, no groups
      {std::vector<std::uint64_t>(1, 100 * mib), 8, 0},   // fewer inputs than groups
  };
  for (const Row& row : rows) {
    const WorkerGroups groups = plan_index_groups(row.sizes, row.workers);
    EXPECT_EQ(groups.size(), row.expected) << row.sizes.size() << " x " << row.sizes.front();
    if (!groups.empty()) EXPECT_EQ(groups, plan_contiguous_groups(row.sizes, groups.size()));
  }
}

TEST(WorkerDispatch, ContiguousGroupsFollowInputOrderAndBalanceBytes) {
  struct Row {
    std::vector<std::uint64_t> sizes;
    std::size_t count;
    WorkerGroups expected;
  };
  const Row rows[] = {
      {{10, 10, 10, 10}, 2, {{0, 1}, {2, 3}}},
      {{30, 10, 10, 10}, 2, {{0}, {1, 2, 3}}},
      {{1, 1, 1, 100}, 3, {{0, 1}, {2}, {3}}},
      {{100, 0, 0}, 3, {{0}, {1}, {2}}},  // every group gets an input
      {{5, 5, 5, 5, 5, 5}, 3, {{0, 1}, {2, 3}, {4, 5}}},
      {{5, 5}, 1, {}},
      {{5, 5}, 3, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.sizes));
    EXPECT_EQ(plan_contiguous_groups(row.sizes, row.count), row.expected);
  }
}

TEST(WorkerDispatch, EveryWorkerGetsItsWholeRequestAndTheWorkerVariable) {
  ::setenv("DULKO_WORKER", "7", 1);
  const std::string big(4 << 20, 'x');  // larger than any pipe buffer, both ways
  const auto replies = run_worker_processes(shell("cat; printf '|%s' \"$DULKO_WORKER\""), {big, "a", ""});
  ::unsetenv("DULKO_WORKER");
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[0], big + "|1");
  EXPECT_EQ(replies[1], "a|1");
  EXPECT_EQ(replies[2], "|1");
  EXPECT_TRUE(no_children_left());
}

// The text survives every growth of its memory and a move; release leaves it empty.
TEST(WorkerDispatch, AnOutputKeepsItsTextAsItGrows) {
  WorkerOutput output;
  std::string expected;
  for (std::size_t round = 0; round < 9; ++round) {
    const std::size_t count = (std::size_t{1} << 20) + round * 4099;
    ASSERT_TRUE(output.make_room(count));
    ASSERT_GE(output.room(), count);
    for (std::size_t k = 0; k < count; ++k) output.tail()[k] = static_cast<char>('a' + (k + round) % 23);
    expected.append(output.tail(), count);
    output.extend(count);
    ASSERT_EQ(output.view().size(), expected.size());
  }
  EXPECT_TRUE(output == expected);
  WorkerOutput moved = std::move(output);
  EXPECT_TRUE(moved == expected);
  EXPECT_TRUE(output.view().empty());
  moved.release();
  EXPECT_TRUE(moved.view().empty());
  EXPECT_EQ(moved.room(), 0u);
}

// Workers started ahead set themselves up before their requests exist (here: each
// notes the time it started), get them later, and serve them as usual; a set serves once.
TEST(WorkerDispatch, WorkersStartedAheadServeRequestsWrittenLater) {
  // Each worker leaves a mark once it runs; the requests are written only after both
  // marks are there, so a worker started on demand never leaves one in time.
  const std::filesystem::path marks =
      std::filesystem::temp_directory_path() / ("dulko_started_" + std::to_string(::getpid()));
  std::filesystem::remove_all(marks);
  std::filesystem::create_directories(marks);
  const auto launch = shell("start=$(date +%s%N); : > '" + marks.string() +
                            "'/$$; req=$(cat); printf '%s %s' \"$start\" \"$req\"");
  StartedWorkers started(launch, 2);
  EXPECT_EQ(started.size(), 2u);
  const auto count_marks = [&] {
    return std::distance(std::filesystem::directory_iterator(marks), std::filesystem::directory_iterator());
  };
  for (int waited = 0; count_marks() < 2 && waited < 600; ++waited) std::this_thread::sleep_for(50ms);
  std::filesystem::remove_all(marks);
  const auto written = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
  const auto replies = run_worker_processes(started, {"a", "b"});
  ASSERT_EQ(replies.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(replies[i]);
    const std::string text(replies[i]->view());
    const std::size_t space = text.find(' ');
    ASSERT_NE(space, std::string::npos) << text;
    EXPECT_EQ(text.substr(space + 1), i == 0 ? "a" : "b");
    EXPECT_LT(std::stoll(text.substr(0, space)), written) << "the worker started only when its request came";
  }
  const auto again = run_worker_processes(started, {"a", "b"});
  EXPECT_FALSE(again[0] || again[1]);
  EXPECT_TRUE(no_children_left());
}

// Requests sent right after the start are read by workers that are still setting
// themselves up (here: sleeping first); the set then runs with those requests only.
TEST(WorkerDispatch, RequestsSentAtTheStartAreServedWhenTheSetRuns) {
  const auto launch = shell("sleep 0.2; cat");
  const std::string big(3u << 20, 'x');  // more than a pipe holds: the rest goes out later
  StartedWorkers started(launch, 2);
  EXPECT_TRUE(started.send({big, "b"}));
  EXPECT_FALSE(started.send({big, "b"})) << "a set takes its requests once";
  const auto replies = run_worker_processes(started, {big, "b"});
  ASSERT_EQ(replies.size(), 2u);
  ASSERT_TRUE(replies[0] && replies[1]);
  EXPECT_TRUE(*replies[0] == big);
  EXPECT_TRUE(*replies[1] == "b");

  // A request that fits the pipe is complete before the set runs: the worker copies it
  // to a file and ends, and the file is read first.
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("dulko_sent_" + std::to_string(::getpid()));
  std::filesystem::remove(copy);
  StartedWorkers early(WorkerLaunch{"/bin/sh", {"-c", "cat > \"$0.part\" && mv \"$0.part\" \"$0\"", copy.string()}, 20s},
                       1);
  ASSERT_TRUE(early.send({"early"}));
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (!std::filesystem::exists(copy) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
  std::ifstream file(copy);
  const std::string seen((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, "early");
  const auto served = run_worker_processes(early, {"early"});
  EXPECT_TRUE(served[0]);
  std::filesystem::remove(copy);

  StartedWorkers other(launch, 2);
  EXPECT_FALSE(other.send({"one"})) << "one request per worker";
  EXPECT_TRUE(other.send({"a", "b"}));
  const auto mismatched = run_worker_processes(other, {"a", "c"});
  EXPECT_FALSE(mismatched[0] || mismatched[1]);
  {
    StartedWorkers moved = std::move(other);
  }
  EXPECT_TRUE(no_children_left());
}

TEST(WorkerDispatch, StartedWorkersLeftUnusedOrGivenTheWrongRequestsAreEnded) {
  const auto launch = shell("cat; exec sleep 30");
  {
    StartedWorkers unused(launch, 3);
  }
  EXPECT_TRUE(no_children_left());
  const auto start = std::chrono::steady_clock::now();
  StartedWorkers started(launch, 2);
  const auto replies = run_worker_processes(started, {"only one"});
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0]);
  {
    StartedWorkers moved = std::move(started);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_TRUE(no_children_left());
  // A program that cannot start leaves a set that gives no replies.
  StartedWorkers none(WorkerLaunch{"/nonexistent/dulko", {}, 20s}, 2);
  const auto failed = run_worker_processes(none, {"{}", "{}"});
  EXPECT_FALSE(failed[0] || failed[1]);
  EXPECT_TRUE(no_children_left());
}

TEST(WorkerDispatch, ArgumentsArePassedUnchangedWithoutAShell) {
  const WorkerLaunch launch{"/bin/printf", {"%s|", "a b", "", "$HOME", ";", "*"}, 20s};
  const auto replies = run_worker_processes(launch, {""});
  EXPECT_EQ(replies.at(0), "a b||$HOME|;|*|");
}

TEST(WorkerDispatch, FailedWorkersGiveNoReplyAndLeaveNoProcessBehind) {
  struct Row {
    std::string name;
    WorkerLaunch launch;
    std::string request;
  };
  const Row rows[] = {
      {"exit status 2", shell("cat >/dev/null; printf '[]'; exit 2"), "{}"},
      {"killed", shell("kill -9 $$"), "{}"},
      {"never reads a large request", shell("exit 0"), std::string(4 << 20, 'x')},
      {"never answers", shell("exec sleep 30", 300ms), "{}"},
      {"closes its output and hangs", shell("exec >&-; exec sleep 30", 300ms), "{}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto start = std::chrono::steady_clock::now();
    const auto replies = run_worker_processes(row.launch, {row.request});
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0]);
    EXPECT_TRUE(no_children_left());
  }
}

TEST(WorkerDispatch, OutputsAreHandedOverAsEachWorkerClosesIt) {
  // The second worker answers late; the third answers, closes its output and then fails.
  const std::vector<std::string> requests = {"fast", "slow", "fails"};
  const auto launch = shell(
      "req=$(cat); case \"$req\" in slow) sleep 0.3;; esac; printf '<%s>' \"$req\"; exec >&-; "
      "case \"$req\" in fails) sleep 0.1; exit 3;; esac");
  std::vector<std::pair<std::size_t, std::string>> handed;
  const auto replies = run_worker_processes(launch, requests, [&](std::size_t i, WorkerOutput& output) {
    handed.emplace_back(i, std::string(output.view()));
    output.release();
  });
  ASSERT_EQ(replies.size(), 3u);
  ASSERT_EQ(handed.size(), 3u);
  // The late one comes last: the others were handed over while it still ran.
  EXPECT_EQ(handed.back(), (std::pair<std::size_t, std::string>{1, "<slow>"}));
  std::vector<std::size_t> seen;
  for (const auto& [i, text] : handed) {
    EXPECT_EQ(text, "<" + requests[i] + ">");
    seen.push_back(i);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2}));
  // A taken output stays a success or a failure as the worker's exit decides.
  EXPECT_TRUE(replies[0] && replies[1]);
  EXPECT_FALSE(replies[2]);
  EXPECT_TRUE(no_children_left());
}

TEST(WorkerDispatch, AWellFormedReplyOfAFailingWorkerFailsThePhase) {
  const WorkerGroups groups = {{0}, {1}};
  const testing::TempDir dir;
  const std::filesystem::path reply = reply_file(dir, "reply", {named("a")});
  const auto replies = run_check_workers(shell("cat >/dev/null; cat '" + reply.string() + "'; exec >&-; exit 2"),
                                         groups, "null", std::vector<std::optional<std::filesystem::path>>(2));
  EXPECT_FALSE(replies);
  EXPECT_TRUE(no_children_left());
}

TEST(WorkerDispatch, AProgramThatCannotStartStartsNone) {
  const WorkerLaunch launch{"/nonexistent/dulko", {}, 20s};
  const auto replies = run_worker_processes(launch, {"{}", "{}"});
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_FALSE(replies[0] || replies[1]);
  EXPECT_TRUE(no_children_left());
}

TEST(WorkerDispatch, OneFailedWorkerFailsThePhaseWhileTheOthersRunToTheEnd) {
  const std::string script =
      "req=$(cat); case \"$req\" in *'[1]'*) exit 2;; esac; printf '{\"project\":null,\"design\":null}'";
  const WorkerGroups groups = {{0}, {1}, {2}};
  EXPECT_FALSE(run_index_workers(shell(script), groups));
  const auto each = run_worker_processes(shell(script), {write_index_request(groups[0]),
                                                         write_index_request(groups[1]),
                                                         write_index_request(groups[2])});
  EXPECT_TRUE(each[0] && !each[1] && each[2]);
  const WorkerGroups good = {{0}, {2}};
  const auto replies = run_index_workers(shell(script), good);
  ASSERT_TRUE(replies);
  EXPECT_EQ(replies->size(), 2u);
  EXPECT_FALSE(run_index_workers(shell(script), {}));
  EXPECT_TRUE(no_children_left());
}

TEST(WorkerDispatch, RepliesInAnotherFormFailTheirWorker) {
  const WorkerGroups groups = {{0}, {1}};
  const std::string reply = *write_check_reply(std::vector<FileResult>{named("a")});
  struct Row {
    std::string reply;
    bool accepted;
  };
  const Row rows[] = {
      {reply, true},
      {reply + std::string(1, '\0'), false},
      {reply + "\n", false},
      {reply.substr(0, reply.size() - 1), false},  // without its end
      {R"([{"name":"a","violations":[]}])", false},  // the JSON form
  };
  const testing::TempDir dir;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    const std::filesystem::path path = dir.write("reply" + std::to_string(i), rows[i].reply);
    const auto replies = run_check_workers(shell("cat >/dev/null; cat '" + path.string() + "'"), groups, "null",
                                           std::vector<std::optional<std::filesystem::path>>(2));
    EXPECT_EQ(replies.has_value(), rows[i].accepted);
  }
}

// Replies that end at about the same time are read side by side; each must still land
// in its own group's place, whole.
TEST(WorkerDispatch, RepliesReadSideBySideKeepTheirGroups) {
  WorkerGroups groups;
  for (std::size_t g = 0; g < 12; ++g) groups.push_back({g});
  // Each stand-in prints the reply of a file named after the index in its request, behind
  // a long message so that reading a reply takes a while.
  const testing::TempDir dir;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    FileResult result = named("f" + std::to_string(g));
    RunFinding& finding = result.violations.emplace_back();
    finding.line = 1;
    finding.column = 1;
    finding.rule = "r";
    finding.severity = "error";
    finding.message = std::string(200000, 'm');
    reply_file(dir, std::to_string(g), {result});
  }
  const std::string script = "req=$(cat); i=${req#*[}; i=${i%%]*}; cat '" + dir.path().string() + "/'\"$i\"";
  const auto replies =
      run_check_workers(shell(script), groups, "null", std::vector<std::optional<std::filesystem::path>>(12));
  ASSERT_TRUE(replies);
  ASSERT_EQ(replies->size(), groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    ASSERT_EQ((*replies)[g].size(), 1u);
    EXPECT_EQ((*replies)[g][0].name, "f" + std::to_string(g));
    ASSERT_EQ((*replies)[g][0].violations.size(), 1u);
    EXPECT_EQ((*replies)[g][0].violations[0].message, std::string(200000, 'm'));
  }
  EXPECT_TRUE(no_children_left());
}

TEST(WorkerDispatch, CheckRepliesMustNameTheirGroupsInputs) {
  const std::vector<std::filesystem::path> inputs = {"a.vhd", "b.vhd", "c.vhd"};
  const WorkerGroups groups = {{2, 0}, {1}};
  const auto placed = place_check_results({{named("c.vhd"), named("a.vhd")}, {named("b.vhd")}}, groups, inputs);
  ASSERT_TRUE(placed);
  ASSERT_EQ(placed->size(), 3u);
  EXPECT_EQ((*placed)[0].name, "a.vhd");
  EXPECT_EQ((*placed)[1].name, "b.vhd");
  EXPECT_EQ((*placed)[2].name, "c.vhd");
  struct Row {
    std::string name;
    std::vector<std::vector<FileResult>> replies;
  };
  const Row rows[] = {
      {"swapped", {{named("a.vhd"), named("c.vhd")}, {named("b.vhd")}}},
      {"short", {{named("c.vhd")}, {named("b.vhd")}}},
      {"long", {{named("c.vhd"), named("a.vhd")}, {named("b.vhd"), named("b.vhd")}}},
      {"another file", {{named("c.vhd"), named("x.vhd")}, {named("b.vhd")}}},
      {"a reply missing", {{named("c.vhd"), named("a.vhd")}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(place_check_results(row.replies, groups, inputs));
  }
}

TEST(WorkerDispatch, LintRepliesMustMatchTheirGroups) {
  const std::vector<std::filesystem::path> inputs = {"a.vhd", "tb.vhd"};
  const WorkerGroups groups = {{1}, {0}};
  auto bench = [](std::string path) {
    PerFile file;
    file.kind.emplace(std::move(path), "named like a testbench");
    return file;
  };
  const auto placed = place_lint_results({{bench("tb.vhd")}, {PerFile{}}}, groups, inputs);
  ASSERT_TRUE(placed);
  EXPECT_FALSE((*placed)[0].kind);
  EXPECT_TRUE((*placed)[1].kind);
  EXPECT_FALSE(place_lint_results({{PerFile{}}, {bench("tb.vhd")}}, groups, inputs));
  PerFile finding_elsewhere;
  finding_elsewhere.found.emplace_back("tb.vhd", RunFinding{});
  EXPECT_FALSE(place_lint_results({{bench("tb.vhd")}, {finding_elsewhere}}, groups, inputs));
  PerFile finding_here;
  finding_here.found.emplace_back("a.vhd", RunFinding{});
  EXPECT_TRUE(place_lint_results({{bench("tb.vhd")}, {finding_here}}, groups, inputs));
  EXPECT_FALSE(place_lint_results({{}, {PerFile{}}}, groups, inputs));
}

TEST(WorkerDispatch, IndexRepliesFoldInGroupOrder) {
  auto with_project = [](std::string package, std::string spelling, std::string entity, std::string port) {
    Index index;
    index.project.emplace();
    index.project->packages[package] = {{"constant_013", std::move(spelling)}};
    index.project->entities[entity] = {{}, {std::move(port)}};
    return index;
  };
  const Index merged = merge_index_replies({with_project("p", "A", "e", "x"), Index{}, with_project("p", "B", "e", "y")});
  ASSERT_TRUE(merged.project);
  EXPECT_EQ(merged.project->packages.at("p"), (std::vector<PackageItem>{{"constant_013", "A"}, {"constant_013", "B"}}));
  EXPECT_EQ(merged.project->entities.at("e").ports, std::vector<std::string>{"y"});
  EXPECT_FALSE(merged.design);
  EXPECT_FALSE(merge_index_replies({Index{}, Index{}}).project);

  auto with_design = [](bool from_entity, std::string port, std::optional<std::string> unit) {
    Index index;
    index.design.emplace();
    index.design->entities["e"] = Ports{{}, {port}, {port}, from_entity};
    index.design->architectures["e"] = {port};
    index.design->instances["e.a"] = {{"u", std::move(unit)}};
    index.design->complete = true;
    return index;
  };
  const Index designs = merge_index_replies({with_design(false, "c", "x"), with_design(true, "e", "x"),
                                             with_design(true, "f", "x")});
  ASSERT_TRUE(designs.design);
  EXPECT_EQ(designs.design->entities.at("e").order, std::vector<std::string>{"e"});  // the entity's ports win
  EXPECT_EQ(designs.design->architectures.at("e"), (std::set<std::string>{"c", "e", "f"}));
  EXPECT_EQ(designs.design->instances.at("e.a").at("u"), std::optional<std::string>("x"));
  EXPECT_FALSE(designs.design->complete);
  const Index conflict = merge_index_replies({with_design(true, "c", "x"), with_design(true, "c", "y")});
  EXPECT_EQ(conflict.design->instances.at("e.a").at("u"), std::nullopt);
}

}  // namespace
}  // namespace dulko::workers
