// The latch, driver, register, `when others` and scope analyses on texts with syntax
// errors: they read what the parser recovered and never stop the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/design/latches.hpp"
#include "analysis/design/when_others.hpp"
#include "analysis/scope/signal_scope.hpp"
#include "document/document.hpp"
#include "../../test_files.hpp"

namespace dulko {
namespace {

// Feeds cut-off and malformed VHDL, six literal texts plus the .vhd fixtures of the parser's err
// directory, to the checks. It asks only that results can be located: finding lines and columns
// count from 1, lines stay within the text, and edit offsets stay inside it. Which findings appear
// is not compared, so a text that yields none passes too.
TEST(DesignRulesOnBrokenText, FindingsStayInsideTheText) {
  std::vector<std::string> texts = {
      "architecture a of t is signal s : bit; begin b : block begin s <= ; end block;",
      "architecture a of t is begin process (all) begin if c then y <= '1'; else",
      "architecture a of t is type s_t is (a, b); signal s : s_t; begin process begin case s is when",
      "architecture a of t is signal x : bit_vector(1 downto 0); begin x(0 <= '1'; x( <= '0';",
      "architecture",
      "",
  };
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DULKO_FIXTURES) / "parser/err")) {
    if (entry.path().extension() == ".vhd") texts.push_back(testing::read_file(entry.path()));
  }
  RegisterAffixes affixes;
  affixes.suffixes.push_back(AffixPattern{"_q", std::nullopt});
  for (const std::string& text : texts) {
    // The texts are stored without their paths, so the first 80 characters are what identifies a
    // failing one.
    SCOPED_TRACE(text.substr(0, 80));
    const Document document = build_document(text);
    const std::uint64_t lines = 1 + std::count(text.begin(), text.end(), '\n');
    std::vector<LintFindings> all = {check_lint_600_603(document, "b.vhd", affixes), check_lint_712_713(document, "b.vhd"),
                                     check_lint_790(document, "b.vhd")};
    for (const LintFindings& findings : all) {
      for (const LintFinding& finding : findings) {
        EXPECT_GE(finding.line, 1u);
        EXPECT_LE(finding.line, lines);
        EXPECT_GE(finding.column, 1u);
      }
    }
    for (const NarrowScopeSignal& record : find_narrow_scope_signals(document)) {
      for (const TextEdit& edit : record.edits) {
        // With the next check this bounds both offsets; an empty edit at text.size() is allowed.
        EXPECT_LE(edit.start, edit.end);
        EXPECT_LE(edit.end, text.size());
      }
    }
  }
}

}  // namespace
}  // namespace dulko
