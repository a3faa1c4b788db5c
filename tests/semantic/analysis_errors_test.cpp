// The error cases of the analysis: under tests/fixtures/analysis/errors, one folder per
// kind of error, each `.vhd` file one form that ghdl rejects. Each file, analysed alone
// with the standard libraries, must give the findings of the `.expected` file beside it
// (empty where the analysis does not find the error yet, so that a change of what it
// finds shows here). DULKO_UPDATE_FIXTURES=1 rewrites the expected files.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace semantic {
namespace {

namespace fs = std::filesystem;

fs::path error_case_dir() { return fs::path(DULKO_FIXTURES) / "analysis" / "errors"; }

std::vector<fs::path> error_case_files() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& kind : fs::directory_iterator(error_case_dir())) {
    if (!kind.is_directory()) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(kind.path())) {
      if (file.path().extension() == ".vhd") files.push_back(file.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string render_error_finding(const Diagnostic& d) {
  std::string out = d.range.file.filename().string() + ":" + std::to_string(d.range.start.line + 1) + ":" +
                    std::to_string(d.range.start.character + 1) + ": " + std::string(code_name(d.code)) + ": " +
                    d.message + "\n";
  for (const RelatedItem& item : d.related) {
    out += "  related " + item.range.file.filename().string() + ":" + std::to_string(item.range.start.line + 1) +
           ":" + std::to_string(item.range.start.character + 1) + ": " + item.message + "\n";
  }
  return out;
}

TEST(AnalysisErrorCases, EachFileGivesItsExpectedFindings) {
  const std::vector<fs::path> files = error_case_files();
  ASSERT_FALSE(files.empty());
  const bool update = std::getenv("DULKO_UPDATE_FIXTURES") != nullptr;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    Project project = testing::std_project();
    project.replace_source(file, dulko::testing::read_file(file), "work");
    std::string actual;
    for (const Diagnostic& d : project.analyse()) {
      ASSERT_EQ(d.range.file, file) << render_error_finding(d);
      actual += render_error_finding(d);
    }
    fs::path expected = file;
    expected.replace_extension(".expected");
    if (update) {
      std::ofstream(expected, std::ios::binary) << actual;
      continue;
    }
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_EQ(actual, dulko::testing::read_file(expected));
  }
}

// Each case is an error indeed: ghdl, analysing it alone, rejects it.
TEST(AnalysisErrorCases, GhdlRejectsEachFile) {
  if (std::system("command -v ghdl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ghdl";
  const fs::path dir = fs::temp_directory_path() / ("dulko_errors_" + std::to_string(std::random_device()()));
  for (const fs::path& file : error_case_files()) {
    SCOPED_TRACE(file.string());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = "cd '" + dir.string() + "' && ghdl -a --std=08 --workdir=. '" + file.string() +
                                "' >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace semantic
