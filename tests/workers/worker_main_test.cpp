// A worker process as its parent sees it: one request in, one reply or exit status 2 out.
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../cli/cli_runner.hpp"
#include "workers/protocol.hpp"

extern char** environ;

namespace dulko::workers {
namespace {

using dulko::testing::CliResult;
using dulko::testing::run_dulko;
using dulko::testing::TempDir;

// Entity a has one port, clk, which the index tests look for. The upper-case keywords of
// messy_text give the checks something to report and --fix something to change.
constexpr std::string_view entity_text = "entity a is\n  port (clk : in bit);\nend entity a;\n";
constexpr std::string_view messy_text = "ENTITY b IS\nEND ENTITY b;\n";

// DULKO_WORKER=1 makes the program act as a worker, with the request as its whole standard input.
// The numbers in a request are positions among the input paths in `args`, counted from 0 without
// the options, and relative paths resolve inside `dir`.
CliResult run_worker_with(const TempDir& dir, std::vector<std::string> args, std::string request) {
  return run_dulko(args, {.cwd = dir.path(), .env = {"DULKO_WORKER=1"}, .stdin_text = std::move(request)});
}

TEST(WorkerMain, MalformedRequestsEndWithStatusTwoAndNoOutput) {
  TempDir dir;
  dir.write("a.vhd", std::string(entity_text));
  for (const std::string& request : {std::string(), std::string("{\"check\":[0]} {}"), std::string("{\"check\":[0]},"),
                                    std::string("{\"check\":[1]}"),  // beyond the input list
                                    std::string("{\"index\":[0,7]}"), std::string("{\"check\":\"a\"}"),
                                    std::string("{\"check\":[0],\"x\":\"\xFF\"}")}) {
    SCOPED_TRACE(request);
    const CliResult result = run_worker_with(dir, {"a.vhd"}, request);
    // One bad part spoils the whole request: [0,7] starts with a valid index, yet nothing may be
    // written for it. Standard error stays empty too, so the status is all the parent gets.
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }
}

TEST(WorkerMain, ThePartServedFollowsTheRequest) {
  TempDir dir;
  dir.write("a.vhd", std::string(entity_text));
  const std::string lint =
      R"("lint":{"indices":[0],"design":{"entities":{},"architectures":{}},"configuration":[],"libraries":{}})";
  struct Row {
    std::string request;
    char reply_start;
    bool lint_reply;
  };
  // When a request names several parts, lint goes before index and index before check, wherever
  // they stand in the text. The first byte tells the replies apart: "[" for lint, "{" for index
  // and a zero byte for the empty check reply.
  const Row rows[] = {
      {" \n{}\t\r\n", '\0', false},  // an empty check reply
      {R"({"index":[0],"check":[0]})", '{', false},
      {"{" + lint + R"(,"index":[0]})", '[', true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.request);
    const CliResult result = run_worker_with(dir, {"a.vhd"}, row.request);
    // These two must stop the test, because front() on an empty string is undefined.
    ASSERT_EQ(result.exit_code, 0) << result.err;
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.front(), row.reply_start);
    if (row.lint_reply) {
      const auto files = read_lint_reply(result.out);
      ASSERT_TRUE(files);
      EXPECT_EQ(files->size(), 1u);
    }
  }
  // The string is built by count because the literal "\0" would convert to an empty one.
  EXPECT_EQ(run_worker_with(dir, {"a.vhd"}, "{}").out, std::string(1, '\0'));
}

TEST(WorkerMain, IndexPartsFollowTheCheckedLayers) {
  TempDir dir;
  dir.write("a.vhd", std::string(entity_text));
  struct Row {
    std::vector<std::string> args;
    bool project;
    bool design;
  };
  // The style layer, which is also the default, asks for the project part and lint for the design
  // part. A leading "lint" works like --check lint, and spaces around the names in the list are
  // ignored.
  const Row rows[] = {
      {{"a.vhd"}, true, false},
      {{"--check", "lint", "a.vhd"}, false, true},
      {{"lint", "a.vhd"}, false, true},
      {{"--check", " style , lint", "a.vhd"}, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.front());
    // The same input is named twice on purpose: a repeated index is accepted, and entity a still
    // has the single port clk.
    const CliResult result = run_worker_with(dir, row.args, R"({"index":[0,0]})");
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const auto index = read_index_reply(result.out);
    ASSERT_TRUE(index) << result.out;
    EXPECT_EQ(index->project.has_value(), row.project);
    EXPECT_EQ(index->design.has_value(), row.design);
    if (index->project) {
      EXPECT_EQ(index->project->entities.at("a").ports, std::vector<std::string>{"clk"});
    }
    if (index->design) {
      EXPECT_TRUE(index->design->entities.contains("a"));
      EXPECT_FALSE(index->design->complete);
    }
  }
  // An empty list is a valid request. The project part is then present but empty, while the design
  // is null because no lint layer was asked for.
  const CliResult empty = run_worker_with(dir, {"a.vhd"}, R"({"index":[]})");
  EXPECT_EQ(empty.out, R"({"project":{"packages":{},"entities":{}},"design":null})");
}

TEST(WorkerMain, CheckReadsSourcesUnderTheInputsNameAndNeverWrites) {
  TempDir dir;
  dir.write("a.vhd", std::string(entity_text));
  const auto b = dir.write("b.vhd", std::string(messy_text));
  const auto copy = dir.write("copy/b.vhd", std::string(entity_text));
  std::filesystem::create_directory(dir.path() / "d");

  // The check list [1,2,0] picks b.vhd, d and a.vhd, and the results must come back in that order,
  // not in the order of the arguments. `sources` may be shorter than the input list.
  const CliResult fixed = run_worker_with(dir, {"--fix", "a.vhd", "b.vhd", "d"},
                                          R"({"check":[1,2,0],"project":null,"sources":[null]})");
  ASSERT_EQ(fixed.exit_code, 0) << fixed.err;
  const auto results = read_check_reply(fixed.out);
  ASSERT_TRUE(results && results->size() == 3u) << fixed.out;
  EXPECT_EQ((*results)[0].name, "b.vhd");
  ASSERT_TRUE((*results)[0].output);
  EXPECT_EQ(*(*results)[0].output, "entity b is\nend entity b;\n");
  EXPECT_EQ(dulko::testing::read_whole(b), messy_text);  // the parent writes fixed files
  // A path that cannot be read as a file becomes a finding of its own and does not fail the
  // request, so the files around it still get their results.
  EXPECT_EQ((*results)[1].name, "d");
  ASSERT_EQ((*results)[1].violations.size(), 1u);
  EXPECT_EQ((*results)[1].violations[0].rule, "source_file_001");
  EXPECT_EQ((*results)[1].violations[0].message, "Is a directory");
  EXPECT_EQ((*results)[2].name, "a.vhd");

  // `sources` is indexed by input, not by place in the check list: the copy stands at position 1
  // and so replaces the text of input 1, b.vhd, while the result keeps the input's name.
  const CliResult substituted = run_worker_with(
      dir, {"a.vhd", "b.vhd"}, R"({"check":[1],"sources":[null,")" + copy.string() + R"("]})");
  const auto from_copy = read_check_reply(substituted.out);
  ASSERT_TRUE(from_copy && from_copy->size() == 1u) << substituted.out;
  EXPECT_EQ((*from_copy)[0].name, "b.vhd");
  const CliResult original = run_worker_with(dir, {"a.vhd", "b.vhd"}, R"({"check":[1]})");
  const auto from_input = read_check_reply(original.out);
  ASSERT_TRUE(from_input);
  // Without this difference the test would also pass if the substitution were ignored.
  EXPECT_NE((*from_input)[0].violations, (*from_copy)[0].violations);
  // The same as checking b.vhd with the copy's text in it.
  dir.write("b.vhd", std::string(entity_text));
  const auto rewritten = read_check_reply(run_worker_with(dir, {"a.vhd", "b.vhd"}, R"({"check":[1]})").out);
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(*rewritten, *from_copy);
}

TEST(WorkerMain, TwoStepCheckIndexesFirstAndChecksLikeOneRequest) {
  TempDir dir;
  dir.write("a.vhd", std::string(entity_text));
  dir.write("b.vhd", std::string(messy_text));
  std::filesystem::create_directory(dir.path() / "d");
  const std::vector<std::size_t> indices = {1, 2, 0};
  const std::string project = R"({"packages":{},"entities":{"b":[["g"],["p"]]}})";
  for (const std::vector<std::string>& layers :
       {std::vector<std::string>{}, std::vector<std::string>{"--check", "style,lint"}}) {
    SCOPED_TRACE(layers.size());
    std::vector<std::string> args = layers;
    args.insert(args.end(), {"a.vhd", "b.vhd", "d"});
    // The two halves only form a valid request when joined. The worker answers with a header
    // holding the index parts, followed by the check reply, and header.length marks where the
    // second begins.
    const std::string request = write_index_first_start(indices) + write_index_first_rest(project, "[]");
    const CliResult two_step = run_worker_with(dir, args, request);
    ASSERT_EQ(two_step.exit_code, 0) << two_step.err;
    const IndexFirstHeader header = read_index_first_header(two_step.out);
    ASSERT_EQ(header.state, IndexFirstHeader::State::Ready) << two_step.out;
    ASSERT_EQ(header.files.size(), 3u);
    // Each file's part of the index, in the order of the check list; the directory adds
    // nothing.
    const bool lint = !layers.empty();
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_TRUE(header.files[k].project);
      EXPECT_EQ(header.files[k].design.has_value(), lint);
    }
    // The header follows the list {1, 2, 0}: entry 0 is b.vhd, entry 1 the directory and entry 2
    // a.vhd.
    EXPECT_EQ(header.files[0].project->entities.count("b"), 1u);
    EXPECT_TRUE(header.files[1].project->entities.empty());
    EXPECT_EQ(header.files[2].project->entities.at("a").ports, std::vector<std::string>{"clk"});
    if (lint) {
      EXPECT_TRUE(header.files[2].design->entities.contains("a"));
      EXPECT_TRUE(header.files[1].design->entities.empty());
    }
    // It gets the same project text as the two-step request, because the results can only be
    // compared byte for byte when both checks know the same entities.
    const CliResult one_step =
        run_worker_with(dir, args, R"({"check":[1,2,0],"project":)" + project + R"(,"sources":[]})");
    ASSERT_EQ(one_step.exit_code, 0) << one_step.err;
    // Past the header, the same results as one request would give.
    EXPECT_EQ(two_step.out.substr(header.length), one_step.out);
    const auto results = read_check_reply(one_step.out);
    ASSERT_TRUE(results);
    ASSERT_EQ(results->size(), 3u);
    EXPECT_EQ((*results)[0].name, "b.vhd");
    EXPECT_EQ((*results)[2].name, "a.vhd");
  }
  // A rest that does not complete the request, or names parts other than the check.
  for (const std::string& rest : {std::string("\"project\":null"), std::string("\"index\":[0]}"),
                                  std::string("\"check\":[0]}")}) {
    SCOPED_TRACE(rest);
    const CliResult broken = run_worker_with(dir, {"a.vhd", "b.vhd"}, write_index_first_start(indices) + rest);
    // Only the status is asserted for a bad rest, while the refused indices below must leave the
    // output empty as well.
    EXPECT_EQ(broken.exit_code, 2);
  }
  // Indices beyond the input list, or none, are refused before any output.
  for (const std::vector<std::size_t>& wrong : {std::vector<std::size_t>{5}, std::vector<std::size_t>{}}) {
    const CliResult refused =
        run_worker_with(dir, {"a.vhd"}, write_index_first_start(wrong) + write_index_first_rest("null", "[]"));
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ(refused.out, "");
  }
}

TEST(WorkerMain, LintConfigurationThatFailsToLoadIsNamed) {
  TempDir dir;
  dir.write("a.vhd", std::string(entity_text));
  // Here the lint part is an array, with its members by position: indices, design, configuration
  // files, libraries. Unlike a malformed request, this failure is explained on standard error, and
  // only the start of the message is fixed, up to the file's name.
  const CliResult result = run_worker_with(
      dir, {"--check", "lint", "a.vhd"},
      R"({"lint":[[0],{"entities":{},"architectures":{}},["missing.yaml"],{}]})");
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(result.err.starts_with("ERROR: missing.yaml: ")) << result.err;
}

TEST(WorkerMain, TerminalOnStandardInputFailsAtOnce) {
  TempDir dir;
  dir.write("a.vhd", std::string(entity_text));
  int controller = -1;
  int terminal = -1;
  // The child gets one end of this pair as its standard input. The process is started by hand
  // because run_worker_with can only supply text there.
  ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  const auto err_path = dir.path() / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, terminal, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Standard error goes to a file, so the message can be read once the child has ended, with no
  // pipe to drain meanwhile.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> env = {"DULKO_WORKER=1"};
  std::vector<char*> envp;
  // `envp` points into the strings of `env`, which must stay unchanged until the spawn, and
  // posix_spawn needs the null pointer at the end. The child sees no other environment variables.
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string program = std::string(DULKO_BINARY_DIR) + "/dulko";
  // A full path, since this child runs in the test's own working directory and not in `dir`.
  const std::string input = (dir.path() / "a.vhd").string();
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(input.c_str()), nullptr};
  pid_t pid = -1;
  // posix_spawn returns the error number itself instead of -1, so success is compared with 0.
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // Both ends stay open until the child has ended. Closing the controller earlier would hang up
  // the terminal and could end a child that was wrongly waiting for input. As nothing is ever
  // typed, such a child would block here instead of passing.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(terminal);
  ::close(controller);
  // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal must stop
  // the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_TRUE(dulko::testing::read_whole(err_path).starts_with("ERROR: DULKO_WORKER is set"));
}

}  // namespace
}  // namespace dulko::workers
