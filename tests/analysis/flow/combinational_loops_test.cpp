// The combinational loop check on small architectures: what makes an edge, which loop is
// reported and how it is written, and a long chain that must not make the search slow.
#include <gtest/gtest.h>

#include <chrono>

#include "../../search_bound.hpp"
#include <string>
#include <vector>

#include "../design/lint_test_support.hpp"
#include "analysis/flow/combinational_loops.hpp"

namespace dulko {
namespace {

using testing::render_findings;

std::string arch(const std::string& body) { return "architecture rtl of e is\nbegin\n" + body + "end architecture;\n"; }

std::string msg(const std::string& chain) {
  return "lint_720 Combinational loop: " + chain + " depends on itself with no register in the way";
}

struct Case {
  const char* name;
  std::string vhdl;
  // An empty list means that no loop may be reported.
  std::vector<std::string> expected;
};

// Only plain assignments of whole names outside clocked or waiting processes make edges: `after`,
// indexed, selected and aggregate targets and port maps make none. In `n <= s'length` the prefix s
// is not read, but in `a(i)'length` a is. When loops share a name only the first is reported: with
// a <= b, b <= a or c and c <= b, the loop a -> b -> a uses up b, so b -> c -> b is left out.
TEST(CombinationalLoops, Cases) {
  const std::vector<Case> cases = {
      {"self-loop", arch("y <= y xor x;\n"), {"3:1 " + msg("y -> y")}},
      {"conditional self-loop", arch("y <= a when en = '1' else y;\n"), {"3:1 " + msg("y -> y")}},
      {"if branches in a combinational process",
       arch("p : process (en, d, q) begin\n  if en = '1' then q <= d; else q <= q; end if;\nend process;\n"),
       {"4:20 " + msg("q -> q")}},
      {"clocked process breaks the loop",
       arch("b <= a;\np : process (clk) begin if rising_edge(clk) then a <= b; end if; end process;\n"), {}},
      {"process with a wait breaks the loop", arch("b <= a;\np : process begin a <= b; wait on b; end process;\n"),
       {}},
      {"process without sensitivity list breaks the loop", arch("b <= a;\np : process begin a <= b; end process;\n"),
       {}},
      {"process (all)", arch("p : process (all) begin\n  x <= y;\n  y <= x;\nend process;\n"),
       {"4:3 " + msg("x -> y -> x")}},
      {"names in lower case", arch("A <= b;\nB <= a;\n"), {"3:1 " + msg("a -> b -> a")}},
      {"delayed assignment", arch("a <= b after 1 ns;\nb <= a;\n"), {}},
      {"label holding after", arch("after_q : a <= b;\nb <= a;\n"), {}},
      {"indexed and selected targets", arch("v(0) <= v(1);\nr.x <= r.y;\n"), {}},
      {"aggregate target", arch("(a, b) <= b & a;\n"), {}},
      {"attribute prefix is no read", arch("n <= s'length;\ns <= n;\n"), {}},
      {"indexed attribute prefix keeps the array", arch("n <= a(i)'length;\na <= n;\n"),
       {"4:1 " + msg("a -> n -> a")}},
      {"port map loop", arch("u : entity work.inv port map (i => y, o => y);\n"), {}},
      {"a name that only feeds a loop", arch("a <= x;\nx <= y;\ny <= x;\n"), {"4:1 " + msg("x -> y -> x")}},
      {"loops sharing a name", arch("a <= b;\nb <= a or c;\nc <= b;\n"), {"3:1 " + msg("a -> b -> a")}},
      {"first driver gives the position", arch("b <= '0';\na <= b;\nb <= a;\n"), {"4:1 " + msg("a -> b -> a")}},
      {"no assignments", arch(""), {}},
      {"no architecture", "entity e is end entity;\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc = build_document(c.vhdl);
    EXPECT_EQ(render_findings(check_lint_720(doc, "t.vhd")), c.expected);
  }
}

TEST(CombinationalLoops, WorkedExampleWithRelatedLocations) {
  Document doc = build_document(arch("b <= a;\na <= b or c;\nc <= '0';\n"));
  const LintFindings findings = check_lint_720(doc, "t.vhd");
  ASSERT_EQ(findings.size(), 1u);
  const LintFinding& f = findings[0];
  EXPECT_EQ(f.rule, "lint_720");
  EXPECT_EQ(f.message, "Combinational loop: a -> b -> a depends on itself with no register in the way");
  EXPECT_EQ(f.file, "t.vhd");
  EXPECT_EQ(std::make_pair(f.line, f.column), std::make_pair(std::uint64_t{4}, std::uint64_t{1}));
  // The chain names a twice, but each signal has one related place, listed in chain order. The
  // size check is fatal because the next lines index the list.
  ASSERT_EQ(f.related.size(), 2u);
  EXPECT_EQ(f.related[0], (LintRelated{"t.vhd", "'a' is driven here", 4, 1}));
  EXPECT_EQ(f.related[1], (LintRelated{"t.vhd", "'b' is driven here", 3, 1}));
}

TEST(CombinationalLoops, ArchitecturesAreIndependentAndSortedTogether) {
  Document doc = build_document(arch("b <= a;\na <= b;\n") + arch("  z <= z;\n"));
  EXPECT_EQ(render_findings(check_lint_720(doc, "t.vhd")),
            (std::vector<std::string>{"4:1 " + msg("a -> b -> a"), "8:3 " + msg("z -> z")}));
}

TEST(CombinationalLoops, SelfLoopHasOneRelatedLocation) {
  Document doc = build_document(arch("y <= y xor x;\n"));
  const LintFindings findings = check_lint_720(doc, "t.vhd");
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].related, (std::vector<LintRelated>{{"t.vhd", "'y' is driven here", 3, 1}}));
}

// 20,000 signals in one chain, closed into a loop at the end; the bound guards against a
// search that walks the chain again for every name.
TEST(CombinationalLoops, LongChainStaysFast) {
  const int n = 20000;
  std::string body;
  // Each signal reads the one before it, so a search from a high number has to walk down the
  // chain. These names sort before x and are tried first, and they lead into the loop without
  // being part of it.
  for (int i = 1; i < n; ++i) body += "s" + std::to_string(i) + " <= s" + std::to_string(i - 1) + ";\n";
  body += "s0 <= x;\nx <= y;\ny <= x;\n";
  Document doc = build_document(arch(body));
  const auto start = dulko::testing::thread_cpu_time();
  const LintFindings findings = check_lint_720(doc, "t.vhd");
  const auto elapsed = dulko::testing::thread_cpu_time() - start;
  EXPECT_EQ(render_findings(findings), (std::vector<std::string>{std::to_string(n + 3) + ":1 " + msg("x -> y -> x")}));
  EXPECT_LT(elapsed, dulko::testing::search_time_bound());
}

}  // namespace
}  // namespace dulko
