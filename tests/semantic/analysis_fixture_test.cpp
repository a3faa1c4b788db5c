// Fixture cases of the analysis: each `.vhd` file, or each directory of them, under
// tests/fixtures/semantic is analysed with the standard libraries, and its findings must
// be those of the `.expected` file beside it (empty for clean designs). A file whose first
// line is "-- library: NAME" belongs to that library, the others to "work".
// DULKO_UPDATE_FIXTURES=1 rewrites the expected files. The cases of legal designs are
// also checked by Debian's ghdl, when it is installed.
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

fs::path fixture_dir() { return fs::path(DULKO_FIXTURES) / "semantic"; }

std::string library_of(const std::string& text) {
  const std::string mark = "-- library: ";
  if (text.rfind(mark, 0) != 0) return "work";
  const std::size_t end = text.find('\n');
  return text.substr(mark.size(), end - mark.size());
}

std::string render(const Diagnostic& d) {
  std::string out = d.range.file.filename().string() + ":" + std::to_string(d.range.start.line + 1) +
                    ":" + std::to_string(d.range.start.character + 1) + ": " +
                    std::string(code_name(d.code)) + ": " + d.message + "\n";
  for (const RelatedItem& item : d.related) {
    out += "  related " + item.range.file.filename().string() + ":" +
           std::to_string(item.range.start.line + 1) + ":" +
           std::to_string(item.range.start.character + 1) + ": " + item.message + "\n";
  }
  return out;
}

struct FixtureCase {
  std::string name;
  std::vector<fs::path> files;
  fs::path expected;
};

std::vector<FixtureCase> fixture_cases() {
  std::vector<FixtureCase> cases;
  for (const fs::directory_entry& entry : fs::directory_iterator(fixture_dir())) {
    FixtureCase c;
    if (entry.is_directory()) {
      for (const fs::directory_entry& file : fs::directory_iterator(entry.path())) {
        if (file.path().extension() == ".vhd") c.files.push_back(file.path());
      }
      std::sort(c.files.begin(), c.files.end());
    } else if (entry.path().extension() == ".vhd") {
      c.files.push_back(entry.path());
    } else {
      continue;
    }
    c.name = entry.path().stem().string();
    c.expected = fixture_dir() / (c.name + ".expected");
    cases.push_back(std::move(c));
  }
  std::sort(cases.begin(), cases.end(),
            [](const FixtureCase& a, const FixtureCase& b) { return a.name < b.name; });
  return cases;
}

TEST(AnalysisFixtures, EachCaseGivesItsExpectedFindings) {
  const std::vector<FixtureCase> cases = fixture_cases();
  ASSERT_FALSE(cases.empty());
  const bool update = std::getenv("DULKO_UPDATE_FIXTURES") != nullptr;
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Project project = testing::std_project();
    for (const fs::path& file : c.files) {
      std::string text = dulko::testing::read_file(file);
      const std::string library = library_of(text);
      project.replace_source(file, std::move(text), library);
    }
    std::string actual;
    for (const Diagnostic& d : project.analyse()) {
      if (std::find(c.files.begin(), c.files.end(), d.range.file) == c.files.end()) {
        ADD_FAILURE() << "finding outside the fixture: " << render(d);
        continue;
      }
      actual += render(d);
    }
    if (update) {
      std::ofstream(c.expected, std::ios::binary) << actual;
      continue;
    }
    ASSERT_TRUE(fs::exists(c.expected)) << c.expected;
    EXPECT_EQ(actual, dulko::testing::read_file(c.expected));
  }
}

// Runs `command` and gives its exit status and what it printed.
std::pair<int, std::string> run_command(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, "cannot run " + command};
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  return {pclose(pipe), output};
}

// Cases of legal VHDL only: their findings, if any, are advisory. (The other clean
// cases hold subprogram instantiations, on which Debian's ghdl 2.0 fails internally.)
TEST(AnalysisFixtures, LegalCasesAreAcceptedByGhdl) {
  if (std::system("command -v ghdl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ghdl";
  const std::vector<std::string> legal = {"library_named_twice", "typed_clean", "unnecessary_work_library",
                                          "unused", "missing_in_sensitivity_list", "varied_legal"};
  for (const FixtureCase& c : fixture_cases()) {
    if (std::find(legal.begin(), legal.end(), c.name) == legal.end()) continue;
    SCOPED_TRACE(c.name);
    const fs::path dir = fs::temp_directory_path() / ("dulko_ghdl_" + std::to_string(std::random_device()()));
    fs::create_directories(dir);
    // ghdl wants dependency order; a file whose units are missing waits for the next round.
    std::vector<fs::path> left = c.files;
    std::string failure;
    while (!left.empty()) {
      std::vector<fs::path> waiting;
      for (const fs::path& file : left) {
        const std::string command = "cd '" + dir.string() + "' && ghdl -a --std=08 --workdir=. -P. --work=" +
                                    library_of(dulko::testing::read_file(file)) + " '" + file.string() + "'";
        auto [status, output] = run_command(command);
        if (status != 0) {
          waiting.push_back(file);
          failure = output;
        }
      }
      if (waiting.size() == left.size()) break;
      left = std::move(waiting);
    }
    EXPECT_TRUE(left.empty()) << failure;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

}  // namespace
}  // namespace semantic
