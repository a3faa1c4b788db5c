// The fixture case legal_2008 holds VHDL-2008 that the analysis once took for wrong; its
// expected findings are none. Debian's ghdl (when present) confirms every file is legal,
// so that the empty expectation cannot hide a fixture that is broken itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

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

TEST(LegalFixtures, GhdlAcceptsEveryFile) {
  if (std::system("command -v ghdl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ghdl";
  const fs::path dir =
      fs::temp_directory_path() / ("dulko_legal_" + std::to_string(std::random_device()()));
  fs::create_directories(dir);
  for (const fs::path& file : legal_fixture_files()) {
    SCOPED_TRACE(file.filename().string());
    const fs::path log = dir / "ghdl.log";
    const std::string command = "cd " + dir.string() + " && ghdl -a --std=08 " + file.string() +
                                " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ostringstream output;
    output << std::ifstream(log).rdbuf();
    EXPECT_EQ(status, 0) << output.str();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace semantic
