// lint_600 on small combinational processes: which targets a process leaves unassigned on
// some path, with and without generics in the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/design/latches.hpp"
#include "syntax/subtree.hpp"
#include "navigation/statement_lists.hpp"
#include "document/document.hpp"

namespace dulko {
namespace {

// Feeds small VHDL sources to check_lint_600_603 and looks at which assignment targets are
// reported as latches. In the table test, wrap puts a row's statements into a process (all) with
// fixed declarations, latch_names parses the result and cuts the quoted names out of the lint_600
// messages, and the list is compared with the row, order included. The other tests look at one
// finding in full, at processes that must give no lint_600, and at assigned_on_all_paths called
// directly on a parsed statement list.
struct LatchCase {
  const char* name;
  // Picks the entity header that declares the generic G_EN. Without it the entity has no generics,
  // even if the body uses that name.
  bool with_generic;
  const char* body;
  // Expected target texts in finding order. An empty list means that no latch may be reported.
  std::vector<std::string> flagged;
};

// The names that lint_600 reports, in finding order.
std::vector<std::string> latch_names(const std::string& text) {
  const Document document = build_document(text);
  // A body with a syntax error could come back without findings and look like a pass, so parse
  // messages count as a failure and the source is printed.
  EXPECT_TRUE(document.parse_messages.empty()) << text;
  std::vector<std::string> names;
  for (const LintFinding& finding : check_lint_600_603(document, "t.vhd", RegisterAffixes{})) {
    // The call covers several rules, and the others are dropped here.
    if (finding.rule != "lint_600") continue;
    // Takes the text between the first two quotes. In "Signal 'y' is" the quotes are at 7 and 9,
    // so the substring starts at 8 and has 9 - 7 - 1 = 1 character.
    const std::size_t open = finding.message.find('\'');
    names.push_back(finding.message.substr(open + 1, finding.message.find('\'', open + 1) - open - 1));
  }
  return names;
}

// The declarations are shared by all rows, so a body should keep to y, z, c, d, sel and x. The
// bounds 3 downto 0 of x matter to the rows on halves, slices and element loops.
std::string wrap(const LatchCase& row) {
  std::string text = row.with_generic ? "entity t is generic (G_EN : boolean := true); end entity;\n"
                                      : "entity t is end entity;\n";
  text += "architecture a of t is\n  signal y, z, c, d, sel : bit;\n  signal x : bit_vector(3 downto 0);\n";
  text += "begin\n  process (all)\n  begin\n";
  text += row.body;
  text += "\n  end process;\nend architecture;\n";
  return text;
}

// A for loop counts as running its body, while a while loop or a plain loop does not, even when
// the assignment is the first statement inside. For sel of type bit, the choices '0' and '1'
// together are complete without others. In the elsif row z is assigned in one branch only, but the
// assignment after the if covers it, so y alone is reported.
TEST(Latches, PathCoverage) {
  // A generic in the condition suppresses the finding, also beside other names. The same name
  // without a generic declaration, or used after "then" as a value, does not. An assignment to all
  // of x covers x(0), but x(0) does not cover x. Slices 3 downto 2 and 1 downto 0 add up to the
  // whole. A loop over 1 to 3 never reaches x(0), yet x(0) is not reported beside it, whereas
  // beside the written slice 3 downto 1 it is.
  const std::vector<LatchCase> rows = {
      {"complete if", false, "if c = '1' then y <= '1'; else y <= '0'; end if;", {}},
      {"if without else", false, "if c = '1' then y <= '1'; end if;", {"y"}},
      {"generic condition", true, "if G_EN then y <= '1'; end if;", {}},
      {"generic among other names", true, "if sel = '1' and G_EN then y <= '1'; end if;", {}},
      {"generic name but no generics", false, "if G_EN then y <= '1'; end if;", {"y"}},
      {"generic after then", true, "if c = '1' then y <= G_EN; end if;", {"y"}},
      {"case naming every value", false, "case sel is when '0' => y <= '1'; when '1' => y <= '0'; end case;", {}},
      {"case naming every value, one misses", false, "case sel is when '0' => y <= '1'; when '1' => null; end case;",
       {"y"}},
      {"case with others", false, "case sel is when '0' => y <= '1'; when others => y <= '0'; end case;", {}},
      {"case alternative misses", false, "case sel is when '0' => y <= '1'; when others => null; end case;", {"y"}},
      {"elsif misses", false, "if c = '1' then y <= '1'; elsif d = '1' then z <= '0'; else y <= '0'; end if; z <= '1';",
       {"y"}},
      {"for loop", false, "for i in 0 to 3 loop y <= '1'; end loop;", {}},
      {"labelled for loop", false, "l1 : for i in 0 to 3 loop y <= '1'; end loop;", {}},
      {"while loop", false, "while c = '1' loop y <= '1'; end loop;", {"y"}},
      {"plain loop", false, "loop y <= '1'; exit; end loop;", {"y"}},
      {"whole covers part", false, "x <= \"0000\"; if c = '1' then x(0) <= '1'; end if;", {}},
      {"part alone", false, "if c = '1' then x(0) <= '1'; end if;", {"x(0)"}},
      {"part does not cover whole", false, "x(0) <= '1'; if c = '1' then x <= \"0000\"; end if;", {"x"}},
      {"halves cover whole", false,
       "if c = '1' then x(3 downto 2) <= \"00\"; x(1 downto 0) <= \"11\"; else x <= \"0000\"; end if; "
       "if d = '1' then x(1) <= '1'; end if;",
       {}},
      {"one half left out", false, "if c = '1' then x(3 downto 2) <= \"00\"; else x <= \"0000\"; end if;",
       {"x"}},
      {"element loop over the range", false,
       "for i in x'range loop x(i) <= '0'; end loop; if c = '1' then x(2) <= '1'; end if;", {}},
      {"element loop over the bounds", false,
       "for i in 0 to 3 loop x(i) <= '0'; end loop; if c = '1' then x(2) <= '1'; end if;", {}},
      {"beside an index the check cannot place", false,
       "for i in 1 to 3 loop x(i) <= '0'; end loop; if c = '1' then x(0) <= '1'; end if;", {}},
      {"beside indices it can place", false, "x(3 downto 1) <= \"000\"; if c = '1' then x(0) <= '1'; end if;",
       {"x(0)"}},
      {"same text twice, one finding", false, "if c = '1' then y <= '1'; end if; if d = '1' then y <= '0'; end if;",
       {"y"}},
      {"position order of findings", false, "if c = '1' then z <= '1'; end if; if d = '1' then y <= '0'; end if;",
       {"z", "y"}},
  };
  for (const LatchCase& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(latch_names(wrap(row)), row.flagged);
  }
}

TEST(Latches, FindingNamesTheTargetAtItsAnchor) {
  const Document document = build_document(
      "entity t is end entity;\narchitecture a of t is\n  signal y, c : bit;\nbegin\n  process (c)\n  begin\n"
      "    if c = '1' then\n      Y <= '1';\n    end if;\n  end process;\nend architecture;\n");
  const LintFindings findings = check_lint_600_603(document, "t.vhd", RegisterAffixes{});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].file, "t.vhd");
  EXPECT_EQ(findings[0].rule, "lint_600");
  // The assignment is on the eighth line behind six spaces, hence 8:7. The source writes Y, and
  // the message shows the name in lower case.
  EXPECT_EQ(findings[0].line, 8u);
  EXPECT_EQ(findings[0].column, 7u);
  EXPECT_EQ(findings[0].message,
            "Signal 'y' is not assigned on every path of this combinational process, which infers a latch");
  EXPECT_TRUE(findings[0].related.empty());
}

TEST(Latches, ProcessesThatAreNotCombinationalAreSkipped) {
  // Each process assigns y on one path only, which would be reported in a combinational process.
  // What exempts them is, in turn, a clock edge, a wait statement, and the absence of a
  // sensitivity list.
  const char* processes[] = {
      "process (c) begin if rising_edge(c) then y <= '1'; end if; end process;",
      "process begin wait on c; if c = '1' then y <= '1'; end if; end process;",
      "process begin if c = '1' then y <= '1'; end if; end process;",
  };
  for (const char* process : processes) {
    SCOPED_TRACE(process);
    const std::string text = std::string("entity t is end entity;\narchitecture a of t is\n  signal y, c : bit;\nbegin\n") +
                             process + "\nend architecture;\n";
    const Document document = build_document(text);
    for (const LintFinding& finding : check_lint_600_603(document, "t.vhd", RegisterAffixes{})) {
      // Findings of the other rules are allowed here, so the test does not ask for an empty
      // result.
      EXPECT_NE(finding.rule, "lint_600") << finding.message;
    }
  }
}

// Signal a is assigned in the if, elsif and else branches, b in the first two only. The
// intersection is therefore {a}.
TEST(Latches, AssignedOnAllPathsIntersectsBranches) {
  const Document document = build_document(
      "entity t is end entity;\narchitecture a of t is begin\n  process (all) begin\n"
      "    if c then a <= '1'; b <= '1'; elsif d then a <= '0'; b <= '0'; else a <= '1'; end if;\n"
      "  end process;\nend architecture;\n");
  std::vector<treelex::SyntaxNode> statements;
  std::vector<treelex::SyntaxNode> parts;
  descendants_of_kind(document.root, treelex::NodeKind::ProcessStatementPart, parts);
  ASSERT_EQ(parts.size(), 1u);
  statements = branch_statements(parts[0]);
  // The kinds passed in decide which statements count as assignments. With the variable kind
  // instead, the same statements give an empty set.
  static constexpr std::array<treelex::NodeKind, 1> kinds{treelex::NodeKind::SimpleWaveformAssignment};
  EXPECT_EQ(assigned_on_all_paths(statements, kinds, {}), (NameSet{"a"}));
  static constexpr std::array<treelex::NodeKind, 1> none{treelex::NodeKind::SimpleVariableAssignment};
  EXPECT_TRUE(assigned_on_all_paths(statements, none, {}).empty());
}

}  // namespace
}  // namespace dulko
