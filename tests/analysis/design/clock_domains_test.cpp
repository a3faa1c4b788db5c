// The clock-domain crossing and clock edge checks on small architectures: each row holds
// the least VHDL that makes a rule fire, or the nearest case where it must stay silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/design/clock_domains.hpp"
#include "lint_test_support.hpp"
#include "analysis/design/process_routines.hpp"
#include "syntax/subtree.hpp"

namespace dulko {
namespace {

using testing::render_findings;

// Runs small VHDL texts through the crossing and edge checks and compares the rendered findings,
// position included, with literal strings. A row's text is mostly put together by arch, p1 and p2,
// whose fixed line layout is what the expected "line:column" prefixes rely on, so a line added to
// a helper shifts many rows. run_700 turns a row into findings, and msg_700 and msg_703 supply the
// message text. Rows that leave synchronizers out run with no patterns. The last tests call the
// edge check, the clock lookup and the token splitter directly.
struct Case {
  const char* name;
  std::string vhdl;
  std::vector<std::string> expected;
  std::vector<std::string> synchronizers = {};
};

// The list that check_lint_700 returns carries lint_703 findings as well, so the crossing rows and
// the edge rows both go through here.
std::vector<std::string> run_700(const Case& c) {
  Document doc = build_document(c.vhdl);
  return render_findings(check_lint_700(doc, "t.vhd", c.synchronizers));
}

std::string arch(const std::string& body, const std::string& decls = "") {
  return "architecture rtl of e is\n" + decls + "begin\n" + body + "end architecture;\n";
}

const std::string p1 =
    "p1 : process (clk_a)\nbegin\n  if rising_edge(clk_a) then\n    q <= d;\n  end if;\nend process;\n";

std::string p2(const std::string& statement) {
  return "p2 : process (clk_b)\nbegin\n  if rising_edge(clk_b) then\n    " + statement + "\n  end if;\nend process;\n";
}

// Starts by closing the quote around the first clock and ends by opening the one around the
// second; msg_700 writes the outer two.
const char* const crossing = "' and used in logic on '";

// Pass the signal name in lower case: the row that reads Q still expects q in the message.
std::string msg_700(const std::string& name, const std::string& from, const std::string& to) {
  return "lint_700 Signal '" + name + "' is registered on '" + from + crossing + to +
         "': an unsynchronised clock domain crossing";
}

// The clock goes in exactly as the check spells it, which for an indexed clock is the text up to
// the first closing parenthesis, such as "clks(0".
std::string msg_703(const std::string& clock) {
  return "lint_703 Clock '" + clock +
         "' is used on both edges in this architecture, which leaves half a cycle between registers on one "
         "edge and those on the other";
}

TEST(ClockDomainCrossing, Cases) {
  // Takes one line of its own, so rows that put it between p1 and p2 expect the read at 13:10
  // instead of 12:10.
  const std::string sync_instance = "u0 : entity work.sync_2ff port map (d => q, q => q_sync);\n";
  // A finding sits on the reading name, at most one per signal and line: "y <= q or q;" gives just
  // 12:10, while a break before the second q adds 13:2. The bare copy "meta <= q;" is exempt, but
  // a delay, an index on the target or a label ends the exemption. Where a process tests two
  // clocks, the first edge call decides: p2 testing falling_edge(clk_a) first counts as clk_a, so
  // its later read of q is no crossing and only the lint_703 at 11:6 remains.
  const std::vector<Case> cases = {
      {"read in logic on another clock", arch(p1 + p2("y <= q and en;")), {"12:10 " + msg_700("q", "clk_a", "clk_b")}},
      {"plain copy is a first stage", arch(p1 + p2("meta <= q;")), {}},
      {"a delayed copy is no plain copy", arch(p1 + p2("meta <= q after 1 ns;")),
       {"12:13 " + msg_700("q", "clk_a", "clk_b")}},
      {"an indexed copy is no plain copy", arch(p1 + p2("meta(0) <= q;")),
       {"12:16 " + msg_700("q", "clk_a", "clk_b")}},
      {"a labelled copy is no plain copy", arch(p1 + p2("l : meta <= q;")),
       {"12:17 " + msg_700("q", "clk_a", "clk_b")}},
      {"read only in a condition", arch(p1 + p2("if q = '1' then y <= en; end if;")), {}},
      {"read in a variable assignment", arch(p1 + p2("v := q and en;")), {}},
      {"read in a concurrent assignment", arch(p1 + "p2 : process (clk_b) begin if rising_edge(clk_b) then "
                                                    "x <= d; end if; end process;\ny <= q and en;\n"),
       {}},
      {"assigned on two clocks is no register",
       arch(p1 + p2("q <= d2;") + "p3 : process (clk_b) begin if rising_edge(clk_b) then y <= q and en; "
                                  "end if; end process;\n"),
       {}},
      {"one clock carries all registers",
       arch(p1 + "p2 : process (clk_b) begin if rising_edge(clk_b) then end if; y := q; end process;\n"), {}},
      {"the reading process's own clock",
       arch("p1 : process (clk_a) begin if rising_edge(clk_a) then clk_div <= not clk_div; end if; end process;\n"
            "p2 : process (clk_div) begin if rising_edge(clk_div) then x <= clk_div and d; end if; end process;\n"),
       {}},
      {"letter case does not matter", arch(p1 + p2("y <= Q and en;")), {"12:10 " + msg_700("q", "clk_a", "clk_b")}},
      {"one finding per line", arch(p1 + p2("y <= q or q;")), {"12:10 " + msg_700("q", "clk_a", "clk_b")}},
      {"two lines give two findings", arch(p1 + p2("y <= q and\n q;")),
       {"12:10 " + msg_700("q", "clk_a", "clk_b"), "13:2 " + msg_700("q", "clk_a", "clk_b")}},
      {"'event clock test", arch(p1 + "p2 : process (clk_b)\nbegin\n  if clk_b'event and clk_b = '1' then\n    "
                                      "y <= q and en;\n  end if;\nend process;\n"),
       {"12:10 " + msg_700("q", "clk_a", "clk_b")}},
      {"synchroniser instance exempts its names", arch(p1 + sync_instance + p2("y <= q and en;")), {}, {"sync_*"}},
      {"component synchroniser instance", arch(p1 + "u0 : component sync_2ff port map (d => q);\n" +
                                               p2("y <= q and en;")),
       {}, {"sync_*"}},
      {"without patterns the instance changes nothing", arch(p1 + sync_instance + p2("y <= q and en;")),
       {"13:10 " + msg_700("q", "clk_a", "clk_b")}},
      {"an instance matching no pattern", arch(p1 + sync_instance + p2("y <= q and en;")),
       {"13:10 " + msg_700("q", "clk_a", "clk_b")}, {"cdc_*"}},
      {"architectures are looked at alone",
       arch(p1) + arch("p2 : process (clk_b) begin if rising_edge(clk_b) then y <= q and en; x <= d; end if; "
                       "end process;\n"),
       {}},
      {"both rules in one list by position",
       arch(p1 + "p2 : process (clk_b)\nbegin\n  if rising_edge(clk_b) then\n    y <= q and en;\n  end if;\n  if "
                 "falling_edge(clk_a) then\n    z <= d;\n  end if;\nend process;\n"),
       {"12:10 " + msg_700("q", "clk_a", "clk_b"), "14:6 " + msg_703("clk_a")}},
      {"the first edge call names the clock",
       arch(p1 + "p2 : process (clk_b)\nbegin\n  if falling_edge(clk_a) then\n    z <= d;\n  end if;\n  if "
                 "rising_edge(clk_b) then\n    y <= q and en;\n  end if;\nend process;\n"),
       {"11:6 " + msg_703("clk_a")}},
      {"no architecture", "entity e is end entity;\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole vectors also fails on surplus findings and on a changed order.
    EXPECT_EQ(run_700(c), c.expected);
  }
}

TEST(ClockEdge, Cases) {
  const std::string rise = "pr : process (clk)\nbegin\n  if rising_edge(clk) then\n    a <= d;\n  end if;\nend process;\n";
  const std::string fall =
      "pf : process (clk)\nbegin\n  if falling_edge(clk) then\n    b <= d;\n  end if;\nend process;\n";
  const std::vector<Case> cases = {
      {"rise then fall", arch(rise + fall), {"11:6 " + msg_703("clk")}},
      {"both in one process",
       arch("p : process (clk) begin\nif rising_edge(clk) then a <= d; end if;\nif falling_edge(clk) then b <= d; "
            "end if;\nend process;\n"),
       {"5:4 " + msg_703("clk")}},
      {"first fall before first rise", arch(fall + rise + fall), {"11:6 " + msg_703("clk")}},
      {"letter case", arch("p : process (CLK) begin\nif rising_edge(CLK) then a <= d; end if;\nif "
                           "FALLING_EDGE(clk) then b <= d; end if;\nend process;\n"),
       {"5:4 " + msg_703("clk")}},
      {"edge inside a wait statement", arch(rise + "pw : process begin wait until falling_edge(clk); b <= d; end "
                                                   "process;\n"),
       {}},
      {"falling edge written with 'event", arch(rise + "pe : process (clk) begin if clk'event and clk = '0' then b "
                                                       "<= d; end if; end process;\n"),
       {}},
      {"selected edge function", arch(rise + "pf : process (clk)\nbegin\n  if "
                                             "ieee.std_logic_1164.falling_edge(clk) then\n    b <= d;\n  end "
                                             "if;\nend process;\n"),
       {"11:26 " + msg_703("clk")}},
      {"edge word in a comment or a string", arch(rise + "pc : process (clk) begin -- falling_edge(clk)\n "
                                                         "report \"falling_edge(clk)\"; end process;\n"),
       {}},
      {"concurrent assignment on an edge", arch(rise + "b <= d when falling_edge(clk);\n"), {}},
      {"edges in two architectures", arch(rise) + arch(fall), {}},
      {"both edges in each of two architectures", arch(rise + fall) + arch(fall + rise),
       {"11:6 " + msg_703("clk"), "26:6 " + msg_703("clk")}},
      {"indexed clocks", arch("p : process begin\nif rising_edge(clks(0)) then end if;\nif falling_edge(clks(0)) "
                              "then end if;\nif falling_edge(clks(1)) then end if;\nwait; end process;\n"),
       {"5:4 " + msg_703("clks(0")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run_700(c), c.expected);
  }
}

TEST(ClockEdge, AppendsClocksInByteOrder) {
  Document doc = build_document(arch(
      "p : process begin\nif rising_edge(clk_b) or falling_edge(clk_b) then end if;\nif rising_edge(clk_a) or "
      "falling_edge(clk_a) then end if;\nwait; end process;\n"));
  LintFindings findings;
  check_lint_703(doc, "t.vhd", findings);
  EXPECT_EQ(render_findings(findings),
            (std::vector<std::string>{"5:26 " + msg_703("clk_a"), "4:26 " + msg_703("clk_b")}));
}

// The lookup takes the first clock test in the process and returns its name in lower case. An
// attribute other than 'event is passed over, so "x'high = 1 and clk'event" gives clk. An edge
// call without an argument gives no value, just like a process with no edge test.
TEST(ProcessClock, Grammar) {
  struct Row {
    const char* text;
    std::optional<std::string> clock;
  };
  const Row rows[] = {
      {"if rising_edge(clk) then end if;", "clk"},
      {"if Rising_Edge ( CLK ) then end if;", "clk"},
      {"if clk'event and clk = '1' then end if;", "clk"},
      {"wait until falling_edge(sys.clk);", "sys.clk"},
      {"if rising_edge(clks(0)) then end if;", "clks(0"},
      {"if rising_edge(clk_a) or rising_edge(clk_b) then end if;", "clk_a"},
      {"if x'high = 1 and clk'event then end if;", "clk"},
      {"if rising_edge() then end if;", std::nullopt},
      {"x <= y;", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The added wait gives the process a statement that suspends it, whatever the row holds.
    Document doc = build_document(arch(std::string("p : process begin ") + row.text + " wait; end process;\n"));
    std::vector<treelex::SyntaxNode> processes;
    descendants_of_kind(doc.root, treelex::NodeKind::ProcessStatement, processes);
    // Guards the index below; a failure here leaves the test, so later rows do not run.
    ASSERT_EQ(processes.size(), 1u);
    EXPECT_EQ(process_clock_name(processes[0]), row.clock);
  }
}

// Words come back in lower case, Clk'Event becomes three of them, and the trailing comment adds
// none.
TEST(TokenWords, LeaveOutSemicolonsAndSplitAttributes) {
  Document doc = build_document(arch("y <= Clk'Event; -- note\n"));
  std::vector<treelex::SyntaxNode> statements;
  descendants_of_kind(doc.root, treelex::NodeKind::ConcurrentSimpleSignalAssignment, statements);
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(token_words(statements[0]), (std::vector<std::string>{"y", "<=", "clk", "'", "event"}));
}

}  // namespace
}  // namespace dulko
