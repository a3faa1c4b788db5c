// The reset checks on small architectures: the reset grammar, reset domains (lint_701) and
// registers left out of the reset branch (lint_702).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lint_test_support.hpp"
#include "analysis/design/resets.hpp"
#include "syntax/subtree.hpp"

namespace dulko {
namespace {

using testing::render_findings;

// Runs check_lint_701_702 on generated architectures and compares the rendered findings as whole
// lists, so an extra finding fails a row just as a missing one does. process writes a clocked
// process with an asynchronous reset, arch puts one or more of them into an architecture, and
// msg_701 and msg_702 build the expected text behind the position. The last test calls
// async_reset_signal directly, on process bodies that do or do not have the expected reset form.
std::string arch(const std::string& body) { return "architecture rtl of e is\nbegin\n" + body + "end architecture;\n"; }

std::string process(const std::string& name, const std::string& reset, const std::string& reset_branch,
                    const std::string& clocked) {
  return name + " : process (clk, " + reset + ")\nbegin\n  if " + reset + " = '1' then\n    " + reset_branch +
         "\n  elsif rising_edge(clk) then\n    " + clocked + "\n  end if;\nend process;\n";
}

// from is the reset of the register being read, to is the reset of the process that reads it.
std::string msg_701(const std::string& name, const std::string& from, const std::string& to) {
  return "lint_701 Signal '" + name + "' is reset by '" + from + "' and used in logic reset by '" + to +
         "': the two can be released at different moments, so this reads a register that is still coming out "
         "of reset";
}

std::string msg_702(const std::string& name, const std::string& reset) {
  return "lint_702 Signal '" + name + "' is assigned by this process but not by its '" + reset +
         "' branch, so it starts from whatever it happens to hold rather than from a known value";
}

struct Case {
  // Shown through SCOPED_TRACE when the row fails.
  const char* name;
  std::string vhdl;
  std::vector<std::string> expected;
};

TEST(ResetChecks, Cases) {
  // Shared first process of the lint_701 rows: it makes q a register reset by rst_a.
  const std::string p1 = process("p1", "rst_a", "q <= '0';", "q <= d;");
  // The lint_702 rows compare base names, so resetting q(0) also covers q(1), and r.a covers r.b.
  // A signal assigned again after the if is reported once, at its first assignment. If the reset
  // branch assigns no signal at all, the clocked targets are all reported. Variables are ignored,
  // the reset may be active at '0', and a process in an entity's statement part is checked like
  // the others.
  const std::vector<Case> cases = {
      {"read under another reset", arch(p1 + process("p2", "rst_b", "y <= '0';", "y <= q and en;")),
       {"16:10 " + msg_701("q", "rst_a", "rst_b")}},
      {"plain copy", arch(p1 + process("p2", "rst_b", "y <= '0';", "y <= q;")), {}},
      {"read only in a condition",
       arch(p1 + process("p2", "rst_b", "y <= '0';", "if q = '1' then y <= en; end if;")), {}},
      {"one reset in two letter cases", arch(p1 + process("p2", "RST_A", "y <= '0';", "y <= q and en;")), {}},
      {"assigned under two resets is no register",
       arch(p1 + process("p2", "rst_b", "q <= '1'; y <= '0';", "y <= q and en;") +
            process("p3", "rst_b", "z <= '0';", "z <= q and en;")),
       {}},
      {"one reset carries all registers",
       arch(p1 + "p2 : process (clk, rst_b)\nbegin\n  if rst_b = '1' then\n    null;\n  elsif rising_edge(clk) "
                 "then\n    v := q;\n  end if;\nend process;\n"),
       {}},
      {"synchronous reset is not looked at",
       arch(p1 + "p2 : process (clk) begin if rising_edge(clk) then if rst_b = '1' then y <= '0'; else y <= q "
                 "and en; end if; end if; end process;\n"),
       {}},
      {"missing from the reset branch", arch(process("p1", "rst_a", "q <= '0';", "q <= d;\n    r <= d2;")),
       {"9:5 " + msg_702("r", "rst_a")}},
      {"assigned again after the if",
       arch("p : process (clk, rst)\nbegin\n  if rst = '1' then\n    q <= '0';\n  elsif rising_edge(clk) then\n"
            "    r <= d;\n  end if;\n  r <= d2;\nend process;\n"),
       {"8:5 " + msg_702("r", "rst")}},
      {"other index of a reset vector", arch(process("p1", "rst", "q(0) <= '0';", "q(1) <= d;")), {}},
      {"other field of a reset record", arch(process("p1", "rst", "r.a <= '0';", "r.b <= d;")), {}},
      {"reset branch without signals",
       arch(process("p1", "rst", "null;", "q <= d;\n    r <= d;")),
       {"8:5 " + msg_702("q", "rst"), "9:5 " + msg_702("r", "rst")}},
      {"variables are no registers", arch(process("p1", "rst", "q <= '0';", "v := d;\n    q <= v;")), {}},
      {"active-low reset",
       arch("p : process (clk, rst_n)\nbegin\n  if rst_n = '0' then\n    q <= '0';\n  elsif falling_edge(clk) "
            "then\n    q <= d;\n    r <= d;\n  end if;\nend process;\n"),
       {"9:5 " + msg_702("r", "rst_n")}},
      {"'event clock test",
       arch("p : process (clk, rst)\nbegin\n  if rst = '1' then\n    q <= '0';\n  elsif clk'event and clk = '1' "
            "then\n    q <= d;\n    r <= d;\n  end if;\nend process;\n"),
       {"9:5 " + msg_702("r", "rst")}},
      {"process in an entity's statement part",
       "entity e is\nbegin\np : process (clk, rst)\nbegin\n  if rst = '1' then\n    null;\n  elsif "
       "rising_edge(clk) then\n    q <= d;\n  end if;\nend process;\nend entity;\n",
       {"8:5 " + msg_702("q", "rst")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc = build_document(c.vhdl);
    EXPECT_EQ(render_findings(check_lint_701_702(doc, "t.vhd")), c.expected);
  }
}

TEST(ResetChecks, ReadsOfOneLineGiveOneFinding) {
  Document doc = build_document(arch(process("p1", "rst_a", "q <= '0';", "q <= d;") +
                                     process("p2", "rst_b", "y <= '0';", "y <= q or q;")));
  EXPECT_EQ(render_findings(check_lint_701_702(doc, "t.vhd")),
            (std::vector<std::string>{"16:10 " + msg_701("q", "rst_a", "rst_b")}));
}

TEST(AsyncResetSignal, Grammar) {
  struct Row {
    const char* body;
    std::optional<std::string> reset;
  };
  // The first condition must be a single comparison of the reset with '1' or '0', and the elsif
  // must test a clock edge, by function call or with 'event. Parentheses around a whole condition
  // are ignored, even doubled, but a second term joined by "or" rules the reset out wherever the
  // parentheses stand. A bare "rst", a reset nested inside the clock test, or an elsif on en gives
  // no result. Neither does the row whose process declares a function before its own begin.
  const Row rows[] = {
      {"begin if rst = '1' then q <= '0'; elsif rising_edge(clk) then q <= d; end if;", "rst"},
      {"begin if RST_N = '0' then q <= '0'; elsif falling_edge(clk) then q <= d; end if;", "rst_n"},
      {"begin if rst then q <= '0'; elsif rising_edge(clk) then q <= d; end if;", std::nullopt},
      {"begin if (rst = '1') then q <= '0'; elsif rising_edge(clk) then q <= d; end if;", "rst"},
      {"begin if ((rst_n = '0')) then q <= '0'; elsif (rising_edge(clk)) then q <= d; end if;", "rst_n"},
      {"begin if (rst = '1') or clr = '1' then q <= '0'; elsif rising_edge(clk) then q <= d; end if;", std::nullopt},
      {"begin if (rst = '1' or clr = '1') then q <= '0'; elsif rising_edge(clk) then q <= d; end if;", std::nullopt},
      {"begin if rst = '1' or clr = '1' then q <= '0'; elsif rising_edge(clk) then q <= d; end if;", std::nullopt},
      {"begin if rising_edge(clk) then if rst = '1' then q <= '0'; end if; end if;", std::nullopt},
      {"begin if rst = '1' then q <= '0'; elsif clk'event and clk = '1' then q <= d; end if;", "rst"},
      {"begin if rst = '1' then q <= '0'; elsif (clk'event and clk = '1') then q <= d; end if;", "rst"},
      {"begin if rst = '1' then q <= '0'; elsif en = '1' then q <= d; end if;", std::nullopt},
      {"function f return bit is begin return '1'; end; begin if rst = '1' then q <= '0'; elsif "
       "rising_edge(clk) then q <= d; end if;",
       std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    // Sensitivity list and frame are the same for all rows, so a row starts with whatever follows
    // the list: usually "begin", in the last row a declaration.
    Document doc = build_document(arch(std::string("p : process (clk, rst) ") + row.body + " end process;\n"));
    std::vector<treelex::SyntaxNode> processes;
    descendants_of_kind(doc.root, treelex::NodeKind::ProcessStatement, processes);
    ASSERT_EQ(processes.size(), 1u);
    // The returned name is lowered, so RST_N in the source is expected as "rst_n".
    EXPECT_EQ(async_reset_signal(processes[0]), row.reset);
  }
}

}  // namespace
}  // namespace dulko
