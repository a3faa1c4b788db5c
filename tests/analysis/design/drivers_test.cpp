// lint_601's comparison of targets and its index ranges, and driver counting on small
// architectures.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/design/assignment_target_table.hpp"
#include "analysis/design/drivers.hpp"
#include "analysis/design/latches.hpp"
#include "syntax/subtree.hpp"
#include "document/document.hpp"

namespace dulko {
namespace {

// Tests lint_601 from its parts upwards: overlap of two target texts, parsing of an index range,
// name lookup in declarations, then findings on whole architectures. slices_overlap matters most,
// because the last test uses it to work out the findings it expects from generated texts. The
// rules of overlap are therefore pinned by the rows here and not by that test. Targets are given
// to it without spaces.
TEST(Drivers, SlicesOverlap) {
  struct Row {
    const char* a;
    const char* b;
    bool overlap;
  };
  // Ranges are compared as intervals in either direction: 3downto2 covers 2 to 3 and so meets
  // 0to3. An index that is not a number overlaps only the same text, so x(i) meets x(i) but not
  // x(j). A whole object overlaps its parts, as r does r.a.
  const Row rows[] = {
      {"y", "y", true},           {"y", "z", false},          {"x(0)", "x(1)", false},
      {"x(0)", "x(0)", true},     {"x", "x(3)", true},        {"x(i)", "x(j)", false},
      {"x(i)", "x(i)", true},     {"x(7downto4)", "x(3downto0)", false},
      {"x(7downto0)", "x(3)", true}, {"x(0to3)", "x(3downto2)", true},
      {"r.a", "r.b", false},      {"r", "r.a", true},         {"r.a", "r(1)", false},
      {"r.f(1)", "r", true},      {"m(1,2)", "m(1)", false},  {"m(1,2)", "m(1,3)", false},
      {"m(1,2)", "m(1,2)", true}, {"x(-1)", "x(-1to0)", true}, {"x(99999999999999999999)", "x(0)", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    EXPECT_EQ(slices_overlap(row.a, row.b), row.overlap);
    // The answer must not depend on which target comes first, so each row is checked both ways
    // round.
    EXPECT_EQ(slices_overlap(row.b, row.a), row.overlap);
  }
}

// The pair is low bound then high bound, whichever direction the text uses: 7downto0 gives 0 and
// 7. Text that is not made of integer literals gives no value.
TEST(Drivers, ParseIndexRange) {
  using Range = std::optional<std::pair<std::int64_t, std::int64_t>>;
  EXPECT_EQ(parse_index_range(" 3 "), (Range{{3, 3}}));
  EXPECT_EQ(parse_index_range("+3"), (Range{{3, 3}}));
  EXPECT_EQ(parse_index_range("-3"), (Range{{-3, -3}}));
  EXPECT_EQ(parse_index_range("7downto0"), (Range{{0, 7}}));
  EXPECT_EQ(parse_index_range("0 TO 3"), (Range{{0, 3}}));
  // VHDL treats this as a null range, but the bounds are simply put in order.
  EXPECT_EQ(parse_index_range("3 downto 5"), (Range{{3, 5}}));
  EXPECT_EQ(parse_index_range("i"), Range{});
  EXPECT_EQ(parse_index_range("n-1downto0"), Range{});
  EXPECT_EQ(parse_index_range("+-3"), Range{});
  EXPECT_EQ(parse_index_range(""), Range{});
  EXPECT_EQ(parse_index_range("9223372036854775807"), (Range{{INT64_MAX, INT64_MAX}}));
  // One past the 64-bit maximum gives no value instead of wrapping round.
  EXPECT_EQ(parse_index_range("9223372036854775808"), Range{});
}

// Both names of a shared declaration are found, while c and bit_vector stand after the colon, in
// the subtype, and are not.
TEST(Drivers, DeclaresNameStopsAtTheColon) {
  const Document document = build_document(
      "entity t is end entity;\narchitecture a of t is\n  signal a, b : bit_vector(c downto 0);\nbegin\nend architecture;\n");
  std::vector<treelex::SyntaxNode> declarations;
  descendants_of_kind(document.root, treelex::NodeKind::SignalDeclaration, declarations);
  EXPECT_TRUE(declares_name("a", declarations));
  EXPECT_TRUE(declares_name("b", declarations));
  EXPECT_FALSE(declares_name("c", declarations));
  EXPECT_FALSE(declares_name("bit_vector", declarations));
}

// Counts lint_601 findings, not drivers: two clashing statements give one finding. The signals y,
// a, b and x are declared already, so declarations is for extra ones.
int driver_findings(const std::string& statements, const std::string& declarations = "") {
  const Document document = build_document("entity t is end entity;\narchitecture a of t is\n"
                                           "  signal y, a, b : bit;\n  signal x : bit_vector(3 downto 0);\n" +
                                           declarations + "begin\n" + statements + "end architecture;\n");
  // The ASSERT macros need a function returning void, so a parse error is recorded here and
  // counting goes on.
  EXPECT_TRUE(document.parse_messages.empty());
  int count = 0;
  for (const LintFinding& finding : check_lint_600_603(document, "t.vhd", RegisterAffixes{})) {
    if (finding.rule == "lint_601") ++count;
  }
  return count;
}

TEST(Drivers, StatementsThatAreOrAreNotDrivers) {
  EXPECT_EQ(driver_findings("  process (a) begin y <= a; y <= b; end process;\n"), 0);
  EXPECT_EQ(driver_findings("  y <= a;\n  b1 : block begin y <= b; end block;\n"), 1);
  EXPECT_EQ(driver_findings("  b1 : block begin y <= a; y <= b; end block;\n"), 0);
  // The y declared inside the block hides the outer one, so the two assignments drive different
  // signals.
  EXPECT_EQ(driver_findings("  y <= a;\n  b1 : block is signal y : bit_vector(1 downto 0); begin y(0) <= b; end block;\n"),
            0);
  // An assignment in a generate body is not set against one outside it; two in the same body, as
  // in the next case, are.
  EXPECT_EQ(driver_findings("  y <= a;\n  g : for i in 0 to 1 generate y <= b; end generate;\n"), 0);
  EXPECT_EQ(driver_findings("  g : for i in 0 to 1 generate y <= a; y <= b; end generate;\n"), 1);
  // The branches exclude one another, so at most one of these assignments exists after
  // elaboration.
  EXPECT_EQ(driver_findings("  g : if true generate y <= a; elsif false generate y <= b; else generate y <= a; end generate;\n"),
            0);
  EXPECT_EQ(driver_findings("  g : if true generate g2 : if true generate y <= a; end generate; y <= b; end generate;\n"),
            0);
  EXPECT_EQ(driver_findings("  y <= a;\n  assert y = '1';\n  y <= b when a = '1' else a;\n"), 1);
}

TEST(Drivers, TwoArchitecturesAreNotCompared) {
  const Document document = build_document(
      "entity t is end entity;\narchitecture a1 of t is signal y : bit; begin y <= '1'; end architecture;\n"
      "architecture a2 of t is signal y : bit; begin y <= '0'; end architecture;\n");
  // The whole list has to be empty, not just free of lint_601.
  EXPECT_TRUE(check_lint_600_603(document, "t.vhd", RegisterAffixes{}).empty());
}

// The findings of many drivers of one signal, made of targets of every kind (whole, field,
// index, range, several dimensions, unknown index, repeated), equal those of comparing
// every driver with every other.
TEST(Drivers, GroupedComparisonEqualsComparingEveryPair) {
  // Order matters here: the first 20 rounds draw only from the first eight entries, so new kinds
  // of target belong after those.
  const char* const pool[] = {"x",          "x(0)",        "x(1)",        "x(3)",         "x(7 downto 0)", "x(3 downto 2)",
                              "x(0 to 1)",  "x(i)",        "x(j)",        "x(+3)",        "x(2)(1)",       "x(2)(0)",
                              "x(2)",       "x(0 to 2)(1)", "x(i)(1)",     "x(1, 2)",      "x(1, 3)",       "x(0 to 1, 2)",
                              "x(i, 2)",    "x.f",         "x.f(1)",      "x.f(0 to 3)",  "x.g",           "x.g.h",
                              "x(1).f",     "x(1).g",      "x(0 to 3).f", "x(5 downto 4)", "x(4)",         "x(9)"};
  const int pool_size = static_cast<int>(std::size(pool));
  // Gives the spelling that slices_overlap takes and that the messages quote: "x(7 downto 0)"
  // becomes "x(7downto0)".
  const auto compact = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  };
  // The fixed seed makes every run build the same texts. The unsigned arithmetic wraps by
  // definition, and the upper 16 bits are used because the low bits of such a generator repeat
  // quickly. The bound must be above zero.
  std::uint32_t seed = 12345;
  const auto next = [&seed](int bound) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(bound));
  };
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    // Statements, one target per line; a process keeps the targets that do not overlap its
    // earlier ones, each as a driver of its own.
    std::string text = "entity t is end entity;\narchitecture a of t is\nbegin\n";
    int line = 3;
    std::vector<std::pair<std::string, std::uint64_t>> drivers;  // compact text, line
    const int statements = 2 + next(12);
    for (int s = 0; s < statements; ++s) {
      const bool process = next(4) == 0;
      const int targets = process ? 1 + next(3) : 1;
      if (process) {
        text += "process begin\n";
        ++line;
      }
      // Starts afresh for each statement, so the same target in two statements counts as two
      // drivers.
      std::vector<std::string> kept;
      for (int k = 0; k < targets; ++k) {
        const std::string target = pool[next(round < 20 ? 8 : pool_size)];
        text += target + " <= '0';\n";
        ++line;
        const std::string key = compact(target);
        // A dropped target is already in the text and in the line count; only its driver entry is
        // left out. A process assigning x(3) and then x is thus recorded as a driver of x(3)
        // alone.
        if (std::any_of(kept.begin(), kept.end(), [&](const std::string& other) { return slices_overlap(key, other); })) {
          continue;
        }
        kept.push_back(key);
        drivers.emplace_back(key, line);
      }
      if (process) {
        text += "wait; end process;\n";
        ++line;
      }
    }
    text += "end architecture;\n";
    std::vector<std::string> expected;
    for (std::size_t d = 0; d < drivers.size(); ++d) {
      std::vector<std::uint64_t> lines{drivers[d].second};
      for (std::size_t e = 0; e < drivers.size(); ++e) {
        if (e != d && slices_overlap(drivers[d].first, drivers[e].first)) lines.push_back(drivers[e].second);
      }
      std::sort(lines.begin(), lines.end());
      if (lines.size() < 2 || lines.front() != drivers[d].second) continue;
      std::string finding = std::to_string(lines.front()) + " " + drivers[d].first + " " + std::to_string(lines.size()) + ":";
      for (const std::uint64_t at : lines) finding += " " + std::to_string(at);
      expected.push_back(finding);
    }
    const Document document = build_document(text);
    ASSERT_TRUE(document.parse_messages.empty()) << text;
    std::vector<treelex::SyntaxNode> architectures;
    descendants_of_kind(document.root, treelex::NodeKind::ArchitectureBody, architectures);
    LintFindings findings;
    check_concurrent_drivers(document, "t.vhd", architectures.front(), AssignmentTargetTable(document.root), findings);
    std::vector<std::string> got;
    for (const LintFinding& f : findings) {
      // The target is the first quoted part of the message, so rewording that puts another quote
      // before it breaks this comparison.
      const std::size_t open = f.message.find('\'');
      const std::size_t close = f.message.find('\'', open + 1);
      std::string finding = std::to_string(f.line) + " " + f.message.substr(open + 1, close - open - 1) + " " +
                            std::to_string(f.related.size()) + ":";
      // The related lines must include the finding's own line, as the expected list does.
      for (const LintRelated& r : f.related) finding += " " + std::to_string(r.line);
      got.push_back(finding);
    }
    // Sorting both sides leaves the order of findings untested but still catches missing, extra or
    // repeated ones.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << text;
  }
}

}  // namespace
}  // namespace dulko
