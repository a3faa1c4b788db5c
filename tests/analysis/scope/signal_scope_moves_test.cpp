// The signal-scope fixtures after their moves: each `.vhd` under tests/fixtures/lint/lint_790/
// with every move applied in turn, against its `.golden` file (rewritten with
// DULKO_UPDATE_FIXTURES=1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/scope/signal_scope.hpp"
#include "document/apply_edits.hpp"
#include "document/document.hpp"
#include "../../test_files.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

bool update_requested() {
  const char* update = std::getenv("DULKO_UPDATE_FIXTURES");
  return update != nullptr && std::string(update) == "1";
}

void expect_file(const fs::path& path, const std::string& actual) {
  if (update_requested()) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(fs::exists(path)) << path << " is missing; run with DULKO_UPDATE_FIXTURES=1 to write it";
  EXPECT_EQ(testing::read_file(path), actual) << "in " << path;
}

std::vector<fs::path> fixtures(std::string_view folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(fs::path(DULKO_FIXTURES) / "lint" / folder)) {
    if (entry.path().extension() == ".vhd") out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Applies the first move of each run until none is left; every step must re-parse cleanly,
// so the loop ends with a text that has no lint_790 finding.
TEST(SignalScopeMoves, GiveValidGoldenTextWithoutFurtherFindings) {
  for (const fs::path& file : fixtures("lint_790")) {
    SCOPED_TRACE(file.string());
    std::string text = testing::read_file(file);
    std::size_t moves = 0;
    const std::size_t limit = 64;
    while (moves < limit) {
      const Document document = build_document(text);
      ASSERT_TRUE(document.parse_messages.empty())
          << "after " << moves << " moves: " << document.parse_messages.front().message << "\n"
          << text;
      const std::vector<NarrowScopeSignal> records = find_narrow_scope_signals(document);
      if (records.empty()) break;
      text = apply_edits(document.text, records.front().edits);
      ++moves;
    }
    ASSERT_LT(moves, limit);
    const Document final_document = build_document(text);
    EXPECT_TRUE(check_lint_790(final_document, "golden").empty());
    fs::path golden = file;
    golden.replace_extension(".golden");
    expect_file(golden, text);
  }
}

}  // namespace
}  // namespace dulko
