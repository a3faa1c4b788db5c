// How often one input text is parsed: once per command-line run of the style layer, the
// lint layer with its analysis, or both, and once per MCP lint call. Each run is compared
// with the same run on one input fewer, so parses of texts that are not inputs cancel out;
// the standard libraries, parsed once per process, are parsed before any of the runs.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.hpp"
#include "lint/analysis_project.hpp"
#include "lsp/editor_checks.hpp"
#include "mcp/tool_calls.hpp"
#include "parser/parse.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// Three legal design files, each with findings of both layers.
const char* const sources[] = {
    "library ieee;\nuse ieee.std_logic_1164.all;\n\nentity a is\n  port (clk : in std_logic; q : out std_logic);\n"
    "end entity a;\n\narchitecture rtl of a is\n  signal s : std_logic;\nbegin\n  process (clk)\n  begin\n"
    "    if rising_edge(clk) then\n      s <= not s;\n    end if;\n  end process;\n  q <= s;\nend architecture rtl;\n",
    "entity b is\nend entity;\n\narchitecture rtl of b is\n  signal x, y : bit;\nbegin\n  process (x)\n  begin\n"
    "    y <= x and y;\n  end process;\nend;\n",
    "package p is\n  constant c : integer := 3;\nend package p;\n\npackage body p is\nend package body p;\n",
};

class ParseCount : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dulko_parse_count_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (std::size_t i = 0; i < std::size(sources); ++i) {
      const fs::path file = dir_ / ("f" + std::to_string(i) + ".vhd");
      std::ofstream(file, std::ios::binary) << sources[i];
      files_.push_back(file.string());
    }
    // The standard libraries are parsed when first needed, once per process; all of them
    // here, so that no run below parses one of them.
    (void)semantic::Project(standard_prelude(analysis_cache_directory())).sources();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The parses of one in-process run over the first `count` inputs; its output is dropped.
  std::uint64_t parses_of_run(const std::vector<std::string>& options, std::size_t count) {
    return parses_of_run(options, std::vector<std::string>(files_.begin(), files_.begin() + static_cast<std::ptrdiff_t>(count)));
  }

  std::uint64_t parses_of_run(const std::vector<std::string>& options, const std::vector<std::string>& inputs) {
    std::vector<std::string> arguments{"dulko"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* const old_out = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const old_err = std::cerr.rdbuf(err.rdbuf());
    const std::uint64_t before = treelex::design_file_parse_count();
    const std::uint8_t code = run_cli(arguments);
    const std::uint64_t after = treelex::design_file_parse_count();
    std::cout.rdbuf(old_out);
    std::cerr.rdbuf(old_err);
    EXPECT_LE(code, 1) << err.str();
    return after - before;
  }

  // The parses of one run that reads `text` from standard input; a first run of the same
  // options is made before, so that what a process parses once is not counted.
  std::uint64_t parses_of_stdin(const std::vector<std::string>& options, const std::string& text) {
    const std::string text_file = (dir_ / "stdin.txt").string();
    std::ofstream(text_file, std::ios::binary | std::ios::trunc) << text;
    const auto run = [&] {
      // The run reads the text from descriptor 0, which is the file meanwhile.
      const int saved = ::dup(0);
      const int file = ::open(text_file.c_str(), O_RDONLY);
      EXPECT_GE(file, 0);
      ::dup2(file, 0);
      ::close(file);
      const std::uint64_t parses = parses_of_run(options, 0);
      ::dup2(saved, 0);
      ::close(saved);
      return parses;
    };
    run();
    return run();
  }

  // The parses that one input more costs a run: `expected` per input.
  void expect_parses_per_input(const std::vector<std::string>& options, std::uint64_t expected) {
    parses_of_run(options, 1);
    const std::uint64_t two = parses_of_run(options, 2);
    const std::uint64_t three = parses_of_run(options, 3);
    EXPECT_EQ(three - two, expected) << "a run over three inputs parsed " << three << " times, over two " << two;
  }

  fs::path dir_;
  std::vector<std::string> files_;
};

TEST_F(ParseCount, StyleRunParsesEachInputOnce) { expect_parses_per_input({"--jobs", "1"}, 1); }

TEST_F(ParseCount, StyleRunOfOneInputParsesItOnce) {
  const std::vector<std::string> options{"--jobs", "1"};
  EXPECT_EQ(parses_of_run(options, 1), 1u);
}

// The lint layer's own passes (index, syntax check, per-file and cross-file lints) and the
// analysis share the one tree of each input.
TEST_F(ParseCount, LintRunParsesEachInputOnce) { expect_parses_per_input({"lint", "--jobs", "1"}, 1); }

TEST_F(ParseCount, StyleAndLintRunParsesEachInputOnce) {
  expect_parses_per_input({"--check", "style,lint", "--jobs", "1"}, 1);
}

TEST_F(ParseCount, LintRunOfOneInputParsesItOnce) {
  // A run of one input has no index pass: it costs what each input of a longer run does.
  const std::vector<std::string> options{"lint", "--jobs", "1"};
  parses_of_run(options, 1);
  const std::uint64_t one = parses_of_run(options, 1);
  const std::uint64_t two = parses_of_run(options, 2);
  EXPECT_EQ(one, 1u);
  EXPECT_EQ(two - one, 1u) << one << " parses for one input, " << two << " for two";
}

TEST_F(ParseCount, StdinLintRunParsesTheTextOnce) {
  const std::vector<std::string> options{"lint", "--jobs", "1", "--stdin", "--stdin_filename", "b.vhd"};
  parses_of_stdin(options, sources[1]);
  EXPECT_EQ(parses_of_stdin(options, sources[1]), 1u);
}

// Inputs that take another way through a run than a legal file: one with syntax errors
// (the layers refuse it), one with tool directives (hidden from the parser as comments),
// and one of over a megabyte (a check lets its tree go early).
std::string large_source() {
  std::string text = "package big is\n";
  for (std::size_t i = 0; text.size() < (std::size_t{1} << 20) + 4096; ++i) {
    text += "  constant c" + std::to_string(i) + " : integer := " + std::to_string(i) + ";\n";
  }
  return text + "end package big;\n";
}

// `parses` per run (style, lint, both): the input's own parse is the one, except where the
// input holds directive lines. The rules read such a text with them hidden, the analysis
// reads it as written, where the parser's recovery around each directive decides what the
// analysis sees, so that reading is a parse of its own. The formatter's output, with the
// directives restored, takes the input's tree shape once they are hidden again.
struct OddInput {
  const char* name;
  std::string text;
  std::array<std::uint64_t, 3> parses{1, 1, 1};
};

const std::vector<OddInput>& odd_inputs() {
  static const std::vector<OddInput> inputs{
      {"syntax error", "entity e is\n  port (a : in bit\nend entity e;\n\narchitecture rtl of e is\nbegin\nend;\n"},
      {"tool directive",
       "package d is\n  function w return natural;\nend package d;\n\npackage body d is\n"
       "  function w return natural is\n  begin\n`if TOOL_NAME = \"X\" then\n    return 32;\n`else\n"
       "    return 64;\n`end if\n  end function w;\nend package body d;\n",
       {1, 2, 2}},
      {"large", large_source()},
  };
  return inputs;
}

// Every kind of run parses such an input once too, whether read from a file or from
// standard input (before, a text with syntax errors or of over a megabyte was parsed again
// for the analysis, and one with directive lines twice more, and twice for its formatting).
TEST_F(ParseCount, OddInputsAreParsedOncePerRun) {
  const std::vector<std::vector<std::string>> runs{
      {"--jobs", "1"}, {"lint", "--jobs", "1"}, {"--check", "style,lint", "--jobs", "1"}};
  for (const OddInput& input : odd_inputs()) {
    const fs::path file = dir_ / "odd.vhd";
    std::ofstream(file, std::ios::binary) << input.text;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const std::vector<std::string>& options = runs[r];
      const std::uint64_t expected = input.parses[r];
      SCOPED_TRACE(std::string(input.name) + " with " + options[0]);
      parses_of_run(options, 2);
      const std::uint64_t two = parses_of_run(options, 2);
      const std::uint64_t three = parses_of_run(options, {files_[0], files_[1], file.string()});
      EXPECT_EQ(three - two, expected) << "over two legal inputs " << two << " parses, with the odd one " << three;
      // Alone, from standard input.
      std::vector<std::string> from_stdin = options;
      from_stdin.insert(from_stdin.end(), {"--stdin", "--stdin_filename", "odd.vhd"});
      EXPECT_EQ(parses_of_stdin(from_stdin, input.text), expected);
    }
  }
}

// The parses of one editor revision of `path` with `text`, and whether its diagnostics
// hold a layout finding (the formatter changed the text).
std::pair<std::uint64_t, bool> editor_revision_parses(const fs::path& path, const std::string& text,
                                                      WorkspaceService& service) {
  const std::uint64_t before = treelex::design_file_parse_count();
  const auto diagnostics = lsp::document_diagnostics(service, path, text, "dulko-waivers.yaml");
  const std::uint64_t after = treelex::design_file_parse_count();
  const bool layout = std::any_of(diagnostics.begin(), diagnostics.end(), [](const lsp::LspDiagnostic& d) {
    return d.code && *d.code == "format";
  });
  return {after - before, layout};
}

// Blank lines and an indentation the formatter changes, with the same tokens: its output
// needs no parse.
std::string misindented(std::size_t edit) {
  std::string text = sources[0];
  text.replace(text.find("  q <= s;"), 9, "      q <= s;");
  return text + "-- edit " + std::to_string(edit) + "\n";
}

// One revision of an editor's document is parsed once: the one tree serves the style
// rules, the formatter's input, the per-file lints and the analysis.
TEST_F(ParseCount, EditorRevisionParsesItsTextOnce) {
  WorkspaceService service;
  const fs::path path = files_[0];
  // The first revision sets the analysis project up.
  editor_revision_parses(path, misindented(0), service);
  for (std::size_t edit = 1; edit <= 3; ++edit) {
    SCOPED_TRACE(edit);
    const auto [parses, layout] = editor_revision_parses(path, misindented(edit), service);
    EXPECT_TRUE(layout);
    EXPECT_EQ(parses, 1u);
  }
}

// A revision with directive lines: the one parse serves the rules and the formatter, whose
// output needs none; the analysis reads the text as written, with a parse of its own.
TEST_F(ParseCount, EditorRevisionWithDirectivesParsesItsTextOnceMoreForTheAnalysis) {
  WorkspaceService service;
  const fs::path path = dir_ / "directive.vhd";
  // Misindented, so that the formatter's output differs by more than the directives.
  std::string text = odd_inputs()[1].text;
  text.replace(text.find("    return 64;"), 14, "return 64;");
  editor_revision_parses(path, text, service);
  for (std::size_t edit = 1; edit <= 2; ++edit) {
    SCOPED_TRACE(edit);
    const std::uint64_t parses = editor_revision_parses(path, text + "-- edit " + std::to_string(edit) + "\n", service).first;
    EXPECT_EQ(parses, 2u);
  }
}

// With a library map over every file, the files that are not inputs are parsed by the
// analysis itself when it may need them, and the inputs are not parsed again.
class ParseCountWithMap : public ParseCount {
 protected:
  void SetUp() override {
    ParseCount::SetUp();
    previous_ = fs::current_path();
    std::ofstream(dir_ / "libmap.toml", std::ios::binary) << "[libraries]\nlib.files = ['*.vhd']\n";
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    ParseCount::TearDown();
  }
  fs::path previous_;
};

TEST_F(ParseCountWithMap, LintRunParsesEveryFileOfTheMapOnce) {
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"lint", "--jobs", "1"}, std::vector<std::string>{"--check", "style,lint", "--jobs", "1"}}) {
    parses_of_run(options, 3);
    EXPECT_EQ(parses_of_run(options, 3), 3u) << options[0];
    EXPECT_LE(parses_of_run(options, 2), 3u) << options[0];
    // One input of three: a file of the map that it cannot need is not parsed at all.
    EXPECT_LE(parses_of_run(options, 1), 2u) << options[0];
  }
}

TEST_F(ParseCountWithMap, EditorRevisionParsesItsTextOnce) {
  WorkspaceService service;
  const fs::path path = files_[0];
  editor_revision_parses(path, misindented(0), service);
  service.with_projects([](ProjectCache& cache) {
    ASSERT_EQ(cache.entries.size(), 1u);
    ASSERT_TRUE(cache.entries.begin()->first.has_value());
  });
  for (std::size_t edit = 1; edit <= 3; ++edit) {
    SCOPED_TRACE(edit);
    const auto [parses, layout] = editor_revision_parses(path, misindented(edit), service);
    EXPECT_TRUE(layout);
    EXPECT_EQ(parses, 1u);
  }
}

// One MCP lint call: the buffer is parsed once for the rules and the analysis, whether the
// file of its path holds the same text or another; that file's other text is parsed too.
// The map's other files stay parsed in the server's project from one call to the next.
TEST_F(ParseCountWithMap, McpLintCallParsesEachRevisionOnce) {
  WorkspaceService service;
  const auto call = [&](const std::string& text) {
    McpJson arguments{{"source", text}, {"path", files_[1]}};
    const std::uint64_t before = treelex::design_file_parse_count();
    const McpJson answer = mcp_call_tool(service, "lint", arguments);
    const std::uint64_t after = treelex::design_file_parse_count();
    EXPECT_FALSE(answer.value("isError", false)) << answer.dump();
    return after - before;
  };
  call(sources[1]);
  EXPECT_EQ(call(sources[1]), 1u);
  EXPECT_EQ(call(std::string(sources[1]) + "-- edited\n"), 2u);
  EXPECT_EQ(call(sources[1]), 1u);
}

}  // namespace
}  // namespace dulko
