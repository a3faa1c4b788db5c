// Whole runs as a user starts them: with worker processes a run prints, reports and
// fixes byte for byte what it does in one process, also when its workers fail.
#include <signal.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "../cli/cli_runner.hpp"

namespace dulko::workers {
namespace {

using dulko::testing::CliResult;
using dulko::testing::read_whole;
using dulko::testing::RunOptions;
using dulko::testing::TempDir;

// One source file of the generated tree: packages and entities whose names repeat
// across files (so the order in which the index is folded shows), components, a latch,
// upper-case keywords to fix, and test benches.
std::string generated_file(int i) {
  std::ostringstream out;
  const int package = i % 5;
  const int unit = i % 7;
  out << "library ieee;\nuse ieee.std_logic_1164.all;\n\n";
  out << "PACKAGE pkg_" << package << " IS\n";
  out << "  CONSTANT Width_" << package << " : integer := " << (i % 3 == 0 ? "8" : "16") << ";\n";
  out << "  constant " << (i % 2 == 0 ? "DEPTH" : "Depth") << " : integer := 4;\n";
  out << "END PACKAGE pkg_" << package << ";\n\n";
  out << "library ieee;\nuse ieee.std_logic_1164.all;\n\n";
  out << "entity unit_" << unit << " is\n  port (\n    en : in std_logic;\n    d  : in std_logic;\n";
  out << "    Q  : out std_logic" << (i % 2 == 0 ? ";\n    spare_" + std::to_string(i) + " : out std_logic" : "")
      << "\n  );\nend entity unit_" << unit << ";\n\n";
  out << "architecture rtl of unit_" << unit << " is\n";
  out << "  component unit_" << (unit + 1) % 7 << " is\n    port (en : in std_logic; d : in std_logic; q : out std_logic);\n"
      << "  end component;\n";
  for (int s = 0; s < 60; ++s) out << "  signal s_" << i << "_" << s << " : std_logic_vector(7 downto 0);\n";
  out << "  signal inner : std_logic;\nbegin\n";
  out << "  u_sub : unit_" << (unit + 1) % 7 << " port map (en => en, d => d, q => inner);\n";
  out << "  latch : process (en, d)\n  begin\n    IF en = '1' THEN\n      q <= d;\n    END IF;\n  end process latch;\n";
  for (int s = 0; s < 60; ++s) out << "  s_" << i << "_" << s << " <= (others => d);\n";
  out << "end architecture rtl;\n";
  if (i % 10 == 0) {
    out << "\nentity tb_" << i << " is\nend entity tb_" << i << ";\n\narchitecture sim of tb_" << i
        << " is\nbegin\nend architecture sim;\n";
  }
  return out.str();
}

// Enough bytes for at least three groups of 64 KiB with --jobs 4.
void write_tree(const std::filesystem::path& root) {
  for (int i = 0; i < 48; ++i) {
    const auto file = root / ("d" + std::to_string(i % 3)) / ("f" + std::to_string(i) + ".vhd");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << generated_file(i);
  }
}

// The JUnit report names the second it was written; runs a second apart still match.
std::string without_timestamp(std::string text) {
  const std::size_t at = text.find("timestamp=\"");
  if (at != std::string::npos) text.erase(at, text.find('"', at + 11) + 1 - at);
  return text;
}

// Every file under `root`, by relative path, with its bytes.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), root).string();
    files[name] = name == "r.xml" ? without_timestamp(read_whole(entry.path())) : read_whole(entry.path());
  }
  return files;
}

struct Outcome {
  CliResult result;
  std::map<std::string, std::string> files;
};

const std::vector<std::string> report_files = {"--json",      "r.json",          "--sarif", "r.sarif",
                                               "--junit",     "r.xml",           "--sonarqube", "r.sonar.json",
                                               "--quality_report", "r.quality.json"};

// The run in a fresh copy of the tree, with its reports written inside it.
Outcome run_in_tree(std::vector<std::string> args, std::string jobs, RunOptions options = {},
                    const std::map<std::string, std::string>& extra = {}) {
  TempDir dir;
  write_tree(dir.path());
  for (const auto& [name, text] : extra) dir.write(name, text);
  args.insert(args.end(), {"--jobs", jobs, "--recursive", "."});
  args.insert(args.end(), report_files.begin(), report_files.end());
  options.cwd = dir.path();
  Outcome outcome{dulko::testing::run_dulko(args, options), {}};
  outcome.files = snapshot(dir.path());
  return outcome;
}

void expect_same(const Outcome& workers, const Outcome& single) {
  EXPECT_EQ(workers.result.exit_code, single.result.exit_code);
  EXPECT_EQ(workers.result.out, single.result.out);
  EXPECT_EQ(workers.result.err, single.result.err);
  // Named file by file: a whole tree in one message is unreadable.
  for (const auto& [name, text] : single.files) {
    const auto found = workers.files.find(name);
    EXPECT_TRUE(found != workers.files.end() && found->second == text) << name << " differs";
  }
  EXPECT_EQ(workers.files.size(), single.files.size());
}

const std::vector<std::vector<std::string>> layer_options = {
    {}, {"--check", "lint"}, {"--check", "style,lint"}, {"--fix", "--backup"}, {"--fix", "--check", "style,lint"},
    {"--fix", "--diff"}};

TEST(WorkersCli, RunsWithWorkersMatchOneProcessByteForByte) {
  for (const auto& options : layer_options) {
    SCOPED_TRACE(::testing::PrintToString(options));
    const Outcome single = run_in_tree(options, "1");
    ASSERT_FALSE(single.result.out.empty());
    // Findings of a check carry their fix's edits only for this report: they must reach it.
    if (options.empty()) {
      EXPECT_NE(single.files.at("r.sarif").find("\"replacements\""), std::string::npos);
    }
    expect_same(run_in_tree(options, "4"), single);
  }
  // The runs above did use workers: the check pass names its processes.
  std::vector<std::string> debug = {"--debug"};
  const Outcome spread = run_in_tree(debug, "4");
  EXPECT_NE(spread.result.err.find(" process(es)\n"), std::string::npos) << spread.result.err;
  EXPECT_EQ(spread.result.err.find(" by 1 process(es)\n"), std::string::npos) << spread.result.err;
  const Outcome alone = run_in_tree(debug, "1");
  EXPECT_NE(alone.result.err.find(" by 1 process(es)\n"), std::string::npos) << alone.result.err;
}

// With a library map the analysis reports the most, and with style workers it runs in
// this process meanwhile, on a thread of its own.
TEST(WorkersCli, TheAnalysisBesideStyleWorkersMatchesOneProcess) {
  const std::map<std::string, std::string> map = {
      {"libmap.toml", "[libraries]\nmylib.files = ['d0/*.vhd', 'd1/*.vhd', 'd2/*.vhd']\n"}};
  for (const auto& options : std::vector<std::vector<std::string>>{{"--check", "style,lint"}, {"--check", "lint"}}) {
    SCOPED_TRACE(::testing::PrintToString(options));
    const Outcome single = run_in_tree(options, "1", {}, map);
    EXPECT_EQ(single.result.err.find("no libmap.toml found"), std::string::npos) << single.result.err;
    EXPECT_NE(single.result.out.find("lint_"), std::string::npos) << single.result.out;
    expect_same(run_in_tree(options, "4", {}, map), single);
    expect_same(run_in_tree(options, "4", {.env = {"DULKO_FAULT=check:exit2"}, .program = "dulko_fault_worker"}, map),
                single);
  }
}

TEST(WorkersCli, MessagesOfTheSetUpAndOfBadLintOptionsAppearOnce) {
  struct Row {
    std::string name;
    std::vector<std::string> args;
    std::map<std::string, std::string> extra;
    std::string message;
  };
  const Row rows[] = {
      {"bad register suffix", {"--check", "lint"}, {{"dulko.yaml", "rule:\n  lint_602:\n    disable: false\n    suffixes: ['re:(']\n"}}, "ERROR: "},
      {"a path named lint", {"lint"}, {{"lint", ""}}, "NOTE: 'lint' is a path here"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome single = run_in_tree(row.args, "1", {}, row.extra);
    const std::size_t first = single.result.err.find(row.message);
    ASSERT_NE(first, std::string::npos) << single.result.err;
    EXPECT_EQ(single.result.err.find(row.message, first + 1), std::string::npos) << single.result.err;
    expect_same(run_in_tree(row.args, "4", {}, row.extra), single);
  }
}

TEST(WorkersCli, FailingWorkersFallBackToTheSameResults) {
  const std::vector<std::string> options = {"--check", "style,lint", "--fix"};
  const Outcome single = run_in_tree(options, "1");
  for (const std::string fault : {"index:exit2", "index:truncate", "check:exit2", "check:truncate", "check:reorder",
                                  "check:short", "lint:exit2", "lint:truncate", "lint:short", "lint:reorder"}) {
    SCOPED_TRACE(fault);
    expect_same(run_in_tree(options, "4", {.env = {"DULKO_FAULT=" + fault}, .program = "dulko_fault_worker"}),
                single);
  }
  // A failed check phase is done in this process.
  const Outcome fallback = run_in_tree({"--debug"}, "4", {.env = {"DULKO_FAULT=check:exit2"}, .program = "dulko_fault_worker"});
  EXPECT_NE(fallback.result.err.find(" by 1 process(es)\n"), std::string::npos) << fallback.result.err;
}

TEST(WorkersCli, WorkersThatNeverAnswerAreEndedAndTheirWorkDoneHere) {
  const std::vector<std::string> options = {"--check", "style,lint"};
  const Outcome single = run_in_tree(options, "1");
  for (const std::string fault : {"index:hang", "check:hang", "lint:hang"}) {
    SCOPED_TRACE(fault);
    TempDir scratch;
    const auto pids = scratch.path() / "pids";
    const Outcome hung = run_in_tree(
        options, "4",
        {.env = {"DULKO_FAULT=" + fault, "DULKO_FAULT_LIMIT_MS=1500", "DULKO_FAULT_PIDS=" + pids.string()},
         .program = "dulko_fault_worker"});
    // The copy that hangs is named while it is waited for and when it is ended; any
    // copy may be named while it is slow, and a loaded machine may leave a healthy copy
    // past the limit too, whose work is then done here as well. Nothing else differs.
    Outcome quiet = hung;
    std::istringstream lines(hung.result.err);
    quiet.result.err.clear();
    std::size_t waited = 0;
    std::size_t ended = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("WARNING: waiting for worker copy ")) {
        ++waited;
        EXPECT_NE(line.find(" bytes of input) for "), std::string::npos) << line;
      } else if (line.starts_with("WARNING: worker copy ") && line.ends_with(" passed its time limit and was ended")) {
        ++ended;
      } else {
        quiet.result.err += line + "\n";
      }
    }
    EXPECT_GE(waited, 1u) << hung.result.err;
    EXPECT_GE(ended, 1u) << hung.result.err;
    EXPECT_LE(ended, waited) << hung.result.err;
    expect_same(quiet, single);
    std::ifstream in(pids);
    pid_t pid = 0;
    ASSERT_TRUE(in >> pid) << "the fault did not happen";
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
  }
}

}  // namespace
}  // namespace dulko::workers
