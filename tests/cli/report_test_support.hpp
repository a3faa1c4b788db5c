// Shared by the report tests: a run's results that touch every branch of the writers,
// golden-file comparison, and running an outside consumer on a written report.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/report_common.hpp"
#include "service/diagnostic.hpp"
#include "../test_files.hpp"

namespace dulko::report_test {

inline RunFinding finding(std::string rule, std::uint64_t line, std::uint64_t column, std::string severity,
                          std::string message, bool fixable = false) {
  RunFinding d;
  d.rule = std::move(rule);
  d.line = line;
  d.column = column;
  d.severity = std::move(severity);
  d.message = std::move(message);
  d.fixable = fixable;
  return d;
}

/// Three inputs: one with findings of every kind, one clean, one that could not be read.
inline std::vector<FileResult> sample_results() {
  FileResult a;
  a.name = "src/top unit#1.vhd";
  a.violations.push_back(finding("port_007", 3, 5, "warning", "Port name needs a \"direction\" suffix"));
  RunFinding with_fix = finding("case_001", 9, 1, "error", "Change to lower case & keep <it>", true);
  with_fix.fix.push_back(Replacement{9, 1, 9, 7, "entity"});
  with_fix.fix.push_back(Replacement{9, 12, 9, 14, "is"});
  a.violations.push_back(with_fix);
  RunFinding lint = finding("lint_770", 4, 0, "error", "Process never suspends");
  lint.related.push_back(Related{"src/top unit#1.vhd", 2, 3, "process starts here"});
  a.violations.push_back(lint);
  a.violations.push_back(finding("whitespace_003", 7, 10, "warning", "remove space"));
  a.violations.push_back(finding("comment_010", 7, 1, "error", "indent comment"));
  a.violations.push_back(finding("lint_602", 12, 2, "warning", "Register name lacks a suffix\tq\x01"));
  a.violations.push_back(finding("my_local_001", 14, 0, "info", "Local rule says: caf\xc3\xa9 &amp;"));
  FileResult b;
  b.name = "clean.vhd";
  FileResult c;
  c.name = "missing.vhd";
  c.error = "missing.vhd: No such file or directory";
  return {a, b, c};
}

/// Inputs for the writers that write a file's entries as they make them: findings whose
/// texts need escaping, a clean file and one that could not be read.
inline std::vector<FileResult> streamed_results() {
  std::vector<FileResult> files(3);
  files[0].name = "a.vhd";
  files[0].violations = {finding("port_007", 3, 2, "error", "two\nlines \"quoted\""),
                         finding("whitespace_003", 4, 1, "warning", "w")};
  files[1].name = "clean.vhd";
  files[2].name = "gone.vhd";
  files[2].error = "gone.vhd: No such file or directory";
  return files;
}

/// A report written out an entry at a time reads as the one JSON document it would be
/// when written whole: parsing it and writing it again gives the same text. Checked for
/// the first `counts` inputs of `files`, and for input `alone` by itself.
template <class Render>
void expect_reads_as_one_document(std::span<const FileResult> files, std::initializer_list<std::size_t> counts,
                                  std::size_t alone, const Render& render) {
  for (const std::size_t count : counts) {
    SCOPED_TRACE(count);
    const std::string text = render(files.first(count));
    EXPECT_EQ(report_json_text(nlohmann::ordered_json::parse(text)), text);
  }
  const std::string text = render(files.subspan(alone, 1));
  EXPECT_EQ(report_json_text(nlohmann::ordered_json::parse(text)), text);
}

using dulko::testing::read_file;

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

/// Compares `actual` with tests/fixtures/reports/<name>; DULKO_UPDATE_FIXTURES=1 rewrites
/// the fixture instead, for a change that is meant.
inline void expect_golden(const std::string& name, const std::string& actual) {
  const std::filesystem::path path = std::filesystem::path(DULKO_FIXTURES) / "reports" / name;
  if (const char* update = std::getenv("DULKO_UPDATE_FIXTURES"); update != nullptr && std::string(update) == "1") {
    write_file(path, actual);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(read_file(path), actual) << "golden file " << path;
}

/// A scratch directory under the build tree, emptied on creation.
inline std::filesystem::path scratch_dir(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(DULKO_BINARY_DIR) / "report_test_scratch" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

struct CommandResult {
  int status = -1;
  std::string output;
};

/// Runs a shell command, standard error joined to standard output.
inline CommandResult run_command(const std::string& command) {
  CommandResult result;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.output.append(buffer.data(), n);
  }
  result.status = pclose(pipe);
  return result;
}

inline bool have_tool(const std::string& name) {
  return run_command("command -v " + name + " >/dev/null").status == 0;
}

inline std::string shell_quote(const std::filesystem::path& path) {
  std::string out = "'";
  for (const char c : path.string()) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace dulko::report_test
