// Fixture cases of the analysis: each `.vhd` file, or each directory of them, under
// tests/fixtures/semantic is analysed with the standard libraries, and its findings must
// be those of the `.expected` file beside it (empty for clean designs). A file whose first
// line is "-- library: NAME" belongs to that library, the others to "work".
// DULKO_UPDATE_FIXTURES=1 rewrites the expected files.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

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

}  // namespace
}  // namespace semantic
