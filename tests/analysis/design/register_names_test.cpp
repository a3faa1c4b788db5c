// Affix matching of register names, the affix list in the message, and which processes'
// targets count as registers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/design/latches.hpp"
#include "analysis/design/register_names.hpp"
#include "document/document.hpp"

namespace dulko {
namespace {

// Parses one affix entry and hands back the pattern, so that tests can write affixes as plain
// strings. On top of it, the tests check matching of single names, the wording of the affix list
// in a message, and the findings of check_lint_600_603 for a clocked process under changing affix
// lists. An entry that fails to parse is reported as a test failure, and a default pattern is
// returned so the test can go on.
AffixPattern pattern(std::string_view entry) {
  AffixPatternResult result = parse_affix_pattern(entry);
  EXPECT_TRUE(result.pattern.has_value()) << result.failure;
  return result.pattern.value_or(AffixPattern{});
}

TEST(RegisterNames, MatchesAffix) {
  struct Row {
    const char* entry;
    const char* name;
    // True matches at the start of the name, false at its end.
    bool prefix;
    bool matches;
  };
  // In a plain entry "?" stands for one character, so "_?" fits the end of "count_x". An entry
  // that starts with "re:" is a regular expression, and "re" without the colon is literal text.
  // Expressions are tied to the chosen end: "re:r_" as a prefix rejects "data_r_x", and "re:_\\d+"
  // as a suffix rejects "data_12x". An empty expression matches any name at either end.
  const Row rows[] = {
      {"_q", "count_q", false, true},    {"_q", "count", false, false},     {"r_", "r_data", true, true},
      {"r_", "data_r", true, false},     {"_?", "count_x", false, true},    {"_?", "countx", false, false},
      {"re", "re", false, true},         {"re:_q", "count_q", false, true}, {"re:_q", "q_count", false, false},
      {"re:^r_", "r_data", true, true},  {"re:r_", "r_data", true, true},   {"re:r_", "data_r_x", true, false},
      {"re:", "anything", false, true},  {"re:", "anything", true, true},   {"re:nt", "count", true, false},
      {"re:_\\d+", "data_12", false, true}, {"re:_\\d+", "data_12x", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.entry) + " / " + row.name);
    EXPECT_EQ(matches_affix(pattern(row.entry), row.name, row.prefix), row.matches);
  }
}

TEST(RegisterNames, MessageListsTheAffixes) {
  const std::vector<std::vector<std::string_view>> lists = {{}, {"r_"}, {"_q", "_r"}, {"_q", "_r", "_reg"}};
  // Entries are quoted in list order, with commas between them and "or" before the last. An empty
  // list adds nothing after "suffix ".
  const std::vector<std::string> shown = {"", "'r_'", "'_q' or '_r'", "'_q', '_r' or '_reg'"};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    std::vector<AffixPattern> patterns;
    for (const std::string_view entry : lists[i]) patterns.push_back(pattern(entry));
    LintFindings out;
    registered_affix_message(out, "f.vhd", 3, 4, "count", "lint_602", "suffix", patterns);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message, "Registered signal 'count' does not have the suffix " + shown[i]);
    EXPECT_EQ(out[0].rule, "lint_602");
    EXPECT_EQ(out[0].file, "f.vhd");
    EXPECT_EQ(out[0].line, 3u);
    EXPECT_EQ(out[0].column, 4u);
  }
}

std::vector<std::string> register_findings(const RegisterAffixes& affixes) {
  const Document document = build_document(
      "entity t is end entity;\narchitecture a of t is\n  signal clk, cnt_1, cnt, r_x : bit;\nbegin\n"
      "  process (clk) begin\n    if rising_edge(clk) then\n      cnt_1 <= '1';\n      cnt <= '0';\n"
      "      r_x <= '1';\n    end if;\n  end process;\nend architecture;\n");
  std::vector<std::string> out;
  for (const LintFinding& finding : check_lint_600_603(document, "t.vhd", affixes)) {
    out.push_back(std::string(finding.rule) + " " + std::to_string(finding.line) + ":" + std::to_string(finding.column));
  }
  return out;
}

TEST(RegisterNames, EmptyListsTurnTheirRuleOff) {
  RegisterAffixes affixes;
  // The expression asks for a last character that is not a digit. Of the three names only cnt_1
  // fails, and since the prefix list is still empty there is no lint_603.
  affixes.suffixes = {pattern("re:\\D$")};
  EXPECT_EQ(register_findings(affixes), (std::vector<std::string>{"lint_602 7:7"}));
  affixes.prefixes = {pattern("r_")};
  // cnt_1 breaks both rules and gives two findings at 7:7, suffix rule first. cnt lacks just the
  // prefix, and r_x satisfies both.
  EXPECT_EQ(register_findings(affixes), (std::vector<std::string>{"lint_602 7:7", "lint_603 7:7", "lint_603 8:7"}));
  affixes.suffixes.clear();
  EXPECT_EQ(register_findings(affixes), (std::vector<std::string>{"lint_603 7:7", "lint_603 8:7"}));
}

}  // namespace
}  // namespace dulko
