// lint_601's comparison of targets and its index ranges, and driver counting on small
// architectures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/design/drivers.hpp"
#include "analysis/design/latches.hpp"
#include "syntax/subtree.hpp"
#include "document/document.hpp"

namespace dulko {
namespace {

TEST(Drivers, SlicesOverlap) {
  struct Row {
    const char* a;
    const char* b;
    bool overlap;
  };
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
    EXPECT_EQ(slices_overlap(row.b, row.a), row.overlap);
  }
}

TEST(Drivers, ParseIndexRange) {
  using Range = std::optional<std::pair<std::int64_t, std::int64_t>>;
  EXPECT_EQ(parse_index_range(" 3 "), (Range{{3, 3}}));
  EXPECT_EQ(parse_index_range("+3"), (Range{{3, 3}}));
  EXPECT_EQ(parse_index_range("-3"), (Range{{-3, -3}}));
  EXPECT_EQ(parse_index_range("7downto0"), (Range{{0, 7}}));
  EXPECT_EQ(parse_index_range("0 TO 3"), (Range{{0, 3}}));
  EXPECT_EQ(parse_index_range("3 downto 5"), (Range{{3, 5}}));
  EXPECT_EQ(parse_index_range("i"), Range{});
  EXPECT_EQ(parse_index_range("n-1downto0"), Range{});
  EXPECT_EQ(parse_index_range("+-3"), Range{});
  EXPECT_EQ(parse_index_range(""), Range{});
  EXPECT_EQ(parse_index_range("9223372036854775807"), (Range{{INT64_MAX, INT64_MAX}}));
  EXPECT_EQ(parse_index_range("9223372036854775808"), Range{});
}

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

int driver_findings(const std::string& statements, const std::string& declarations = "") {
  const Document document = build_document("entity t is end entity;\narchitecture a of t is\n"
                                           "  signal y, a, b : bit;\n  signal x : bit_vector(3 downto 0);\n" +
                                           declarations + "begin\n" + statements + "end architecture;\n");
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
  EXPECT_EQ(driver_findings("  y <= a;\n  b1 : block is signal y : bit_vector(1 downto 0); begin y(0) <= b; end block;\n"),
            0);
  EXPECT_EQ(driver_findings("  y <= a;\n  g : for i in 0 to 1 generate y <= b; end generate;\n"), 0);
  EXPECT_EQ(driver_findings("  g : for i in 0 to 1 generate y <= a; y <= b; end generate;\n"), 1);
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
  EXPECT_TRUE(check_lint_600_603(document, "t.vhd", RegisterAffixes{}).empty());
}

}  // namespace
}  // namespace dulko
