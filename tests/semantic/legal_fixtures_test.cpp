// The fixture case legal_2008 holds VHDL-2008 that the analysis once took for wrong; its
// expected findings are none. That the files are legal VHDL is checked by ghdl with the
// other legal cases (analysis_fixture_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace semantic {
namespace {

namespace fs = std::filesystem;

fs::path legal_fixture_dir() { return fs::path(DULKO_FIXTURES) / "semantic" / "legal_2008"; }

std::vector<fs::path> legal_fixture_files() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(legal_fixture_dir())) {
    if (entry.path().extension() == ".vhd") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(LegalFixtures, TheCaseExpectsNoFinding) {
  ASSERT_FALSE(legal_fixture_files().empty());
  const fs::path expected = fs::path(DULKO_FIXTURES) / "semantic" / "legal_2008.expected";
  ASSERT_TRUE(fs::exists(expected));
  EXPECT_EQ(fs::file_size(expected), 0u);
}

}  // namespace
}  // namespace semantic
