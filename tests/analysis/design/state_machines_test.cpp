// The state-machine checks on small architectures: which machines are judged, states
// never entered (lint_710) and alternatives without exit (lint_711).
#include <gtest/gtest.h>

#include <chrono>

#include "../../search_bound.hpp"
#include <string>
#include <vector>

#include "lint_test_support.hpp"
#include "analysis/design/state_machines.hpp"
#include "syntax/subtree.hpp"

namespace dulko {
namespace {

using testing::render_findings;

// Builds small VHDL architectures as text, parses each with build_document, runs
// check_lint_710_711 on the result and compares the rendered findings, in order, with expected
// strings. The message helpers spell those strings, and `machine` wraps case alternatives in a
// process with reset and clock, so the positions in the expectations follow from its layout.
// Further tests cover two architectures in one text, a case nested in a case,
// collect_state_assignments called directly, and the CPU time for a large machine. The tests share
// nothing but constant text, so their order does not matter.
std::string msg_710(const std::string& state, const std::string& type) {
  return "lint_710 State '" + state + "' of '" + type + "' is never entered: nothing assigns it";
}

// The rule id leads the text because a rendered finding is position, rule and message in one
// string. The message field itself lacks the id, which is why LargeMachineStaysFast compares
// against a text without it.
std::string msg_711(const std::string& state, const std::string& type) {
  return "lint_711 State '" + state + "' of '" + type + "' has no exit: its alternative never assigns another state";
}

// A one-process machine reset to `reset_state`; `alternatives` is the body of its case.
std::string machine(const std::string& alternatives, const std::string& type = "type state_t is (idle, run, done);",
                    const std::string& extra = "", const std::string& reset_state = "idle",
                    const std::string& case_head = "case state is") {
  return "architecture rtl of e is\n  " + type +
         "\n  signal state : state_t;\nbegin\n  p : process (clk, rst)\n  begin\n    if rst = '1' then state <= " +
         reset_state + "; elsif rising_edge(clk) then\n      " + case_head + "\n" + alternatives +
         "      end case;\n    end if;\n  end process;\n" + extra + "end architecture;\n";
}

// idle -> run -> done -> idle: each state is assigned by another state's alternative and assigns a
// different one, so neither rule has anything to report. The eight leading spaces put `when` in
// column 9.
const std::string full_cycle =
    "        when idle => state <= run;\n        when run => state <= done;\n        when done => state <= idle;\n";

struct Case {
  const char* name;
  std::string vhdl;
  // Compared as a whole vector, so order and repeats count; an empty list means the check must
  // stay silent.
  std::vector<std::string> expected;
};

// The silent rows mark the limits of what is judged. Two literals are too few, while ('0', a, b,
// c) still leaves three once the character literal is dropped. A state signal with no clocked
// assignment is skipped, and so is a type that the architecture does not declare. One assignment
// of something other than a plain literal, such as `state <= next_state` or a conditional one,
// silences the whole machine, because any state might then be entered. An initial value does not
// count as entering a state, but a concurrent assignment does.
TEST(StateMachines, Cases) {
  // lint_710 points at the literal in the type declaration: in `  type state_t is (idle, run,
  // done);` the opening parenthesis is column 19, idle starts at 20, run at 26 and done at 31,
  // hence 2:31. lint_711 points at the `when` of the alternative instead, hence 11:9 for the third
  // one.
  const std::vector<Case> cases = {
      {"every state entered and left", machine(full_cycle), {}},
      {"a state never entered",
       machine("        when idle => state <= run;\n        when run => state <= idle;\n        when done => "
               "state <= idle;\n"),
       {"2:31 " + msg_710("done", "state_t")}},
      {"a state that stays",
       machine("        when idle => state <= run;\n        when run => state <= done;\n        when done => "
               "state <= done;\n"),
       {"11:9 " + msg_711("done", "state_t")}},
      {"a state with only null",
       machine("        when idle => state <= run;\n        when run => state <= done;\n        when done => "
               "null;\n"),
       {"11:9 " + msg_711("done", "state_t")}},
      {"an exit inside an if",
       machine("        when idle => if go = '1' then state <= run; end if;\n        when run => state <= "
               "done;\n        when done => state <= idle;\n"),
       {}},
      {"two-process machine",
       "architecture rtl of e is\n  type state_t is (idle, run, done);\n  signal state, next_state : "
       "state_t;\nbegin\n  r : process (clk) begin if rising_edge(clk) then state <= next_state; end if; end "
       "process;\n  c : process (state) begin case state is when idle => next_state <= run; when run => "
       "next_state <= idle; when done => next_state <= done; end case; end process;\nend architecture;\n",
       {}},
      {"two literals only", machine("        when idle => state <= idle;\n", "type state_t is (idle, run);"), {}},
      {"character literals drop out",
       machine("        when a => state <= b;\n        when b => state <= a;\n        when c => state <= c;\n",
               "type state_t is ('0', a, b, c);", "", "a"),
       {"11:9 " + msg_711("c", "state_t")}},
      {"no clocked process",
       "architecture rtl of e is\n  type state_t is (idle, run, done);\n  signal state : state_t;\nbegin\n  c : "
       "process (go) begin case state is when idle => state <= idle; when others => null; end case; end "
       "process;\nend architecture;\n",
       {}},
      {"a concurrent assignment enters a state",
       machine("        when idle => state <= run;\n        when run => state <= idle;\n        when done => "
               "state <= idle;\n",
               "type state_t is (idle, run, done);", "  state <= done;\n"),
       {}},
      {"an initial value enters nothing",
       "architecture rtl of e is\n  type state_t is (idle, run, done);\n  signal state : state_t := "
       "done;\nbegin\n  p : process (clk) begin if rising_edge(clk) then case state is when idle => state <= "
       "run; when run => state <= idle; when done => state <= idle; end case; end if; end process;\nend "
       "architecture;\n",
       {"2:31 " + msg_710("done", "state_t")}},
      {"source in capitals",
       "ARCHITECTURE RTL OF E IS\n  TYPE STATE_T IS (IDLE, RUN, DONE);\n  SIGNAL STATE : STATE_T;\nBEGIN\n  P : "
       "PROCESS (CLK) BEGIN IF RISING_EDGE(CLK) THEN CASE STATE IS WHEN IDLE => STATE <= RUN; WHEN RUN => STATE "
       "<= IDLE; WHEN DONE => STATE <= IDLE; END CASE; END IF; END PROCESS;\nEND ARCHITECTURE;\n",
       {"2:31 " + msg_710("done", "state_t")}},
      {"two types share a never-entered literal",
       "architecture rtl of e is\n  type b_t is (x, y, shared);\n  type a_t is (p, q, shared);\n  signal sa : "
       "a_t;\n  signal sb : b_t;\nbegin\n  c : process (clk) begin if rising_edge(clk) then sa <= p; sa <= q; sb "
       "<= x; sb <= y; end if; end process;\nend architecture;\n",
       {"2:22 " + msg_710("shared", "a_t"), "2:22 " + msg_710("shared", "b_t")}},
      {"several states or others are not judged",
       machine("        when idle => state <= run;\n        when run | done => state <= done;\n        when others "
               "=> null;\n"),
       {}},
      {"labelled case statement",
       machine("        when idle => state <= run;\n        when run => state <= done;\n        when done => "
               "state <= done;\n",
               "type state_t is (idle, run, done);", "", "idle", "fsm : case state is"),
       {"11:9 " + msg_711("done", "state_t")}},
      {"output decoding is not judged",
       machine(full_cycle, "type state_t is (idle, run, done);",
               "  o : process (state) begin case state is when idle => y <= '0'; when run => y <= '1'; when "
               "done => y <= '0'; end case; end process;\n"),
       {}},
      {"a literal holding others",
       machine("        when idle => state <= run;\n        when run => state <= wait_others;\n        when "
               "wait_others => null;\n",
               "type state_t is (idle, run, wait_others);"),
       {}},
      {"an expression leaves the machine alone",
       machine("        when idle => state <= run;\n        when run => state <= idle;\n        when done => "
               "state <= done;\n",
               "type state_t is (idle, run, done);", "  state <= idle when go = '1' else run;\n"),
       {}},
      {"package types are not examined",
       "architecture rtl of e is\n  signal state : state_t;\nbegin\n  p : process (clk) begin if rising_edge(clk) "
       "then state <= idle; end if; end process;\nend architecture;\n",
       {}},
  };
  for (const Case& c : cases) {
    // The rows share one assertion, so the trace is what tells which of them failed.
    SCOPED_TRACE(c.name);
    Document doc = build_document(c.vhdl);
    EXPECT_EQ(render_findings(check_lint_710_711(doc, "t.vhd")), c.expected);
  }
}

// The second architecture uses `state_t` without declaring it and assigns only idle. If the type
// declared in the first one carried over, run and done would look never entered there, so an empty
// result shows that declarations are looked up per architecture.
TEST(StateMachines, ArchitecturesKeepTheirOwnDeclarations) {
  const std::string one = machine(full_cycle);
  const std::string two =
      "architecture b of e is\n  signal state : state_t;\nbegin\n  p : process (clk) begin if rising_edge(clk) "
      "then state <= idle; end if; end process;\nend architecture;\n";
  Document doc = build_document(one + two);
  EXPECT_TRUE(check_lint_710_711(doc, "t.vhd").empty());
}

TEST(StateMachines, NestedCaseOverTheStateIsJudgedForEachCase) {
  const std::string inner =
      "        when idle => state <= run;\n        when run => state <= done;\n        when done =>\n"
      "          case state is\n            when done => null;\n            when others => state <= idle;\n"
      "          end case;\n";
  Document doc = build_document(machine(inner));
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(render_findings(check_lint_710_711(doc, "t.vhd")),
            (std::vector<std::string>{"13:13 " + msg_711("done", "state_t"), "13:13 " + msg_711("done", "state_t")}));
}

// Seven assignments give five entries, so two are passed over; `other` is not a signal of this
// machine. An entry without a value stands for an assignment whose source is not a plain literal,
// such as `run after 1 ns` or `next_state`.
TEST(CollectStateAssignments, Items) {
  const std::string vhdl =
      "architecture rtl of e is\nbegin\n  state <= RUN;\n  state <= run after 1 ns;\n  state <= next_state;\n"
      "  state <= run when go = '1' else idle;\n  state <= transport run;\n  (state, flag) <= x;\n  other <= "
      "run;\nend architecture;\n";
  Document doc = build_document(vhdl);
  std::vector<treelex::SyntaxNode> archs;
  descendants_of_kind(doc.root, treelex::NodeKind::ArchitectureBody, archs);
  // Fatal on purpose: archs[0] below needs an element.
  ASSERT_EQ(archs.size(), 1u);
  // The literals come first, then the signals that hold the state. Both are in lower case, and
  // `RUN` in the source is expected back as `run`.
  StateMachine m{{"idle", "run", "done"}, {"state"}};
  // Simple assignments come first, then the conditional one: the order of the target list.
  EXPECT_EQ(collect_state_assignments(archs[0], m),
            (std::vector<StateAssignment>{"run", std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
}

// 2,000 states in one case statement; a quadratic pass would show here long before a
// speed figure would.
TEST(StateMachines, LargeMachineStaysFast) {
  const int n = 2000;
  std::string type = "type state_t is (";
  std::string alternatives;
  for (int i = 0; i < n; ++i) {
    // The first literal goes in without a comma: s0, s1, s2 and so on.
    type += (i ? ", s" : "s") + std::to_string(i);
    // The modulus is n - 1 = 1999, so s1998 goes to 1999 % 1999 = s0 and s1999 goes to 2000 % 1999
    // = s1. Every state therefore has an exit, and no alternative ever names s1999 as its target.
    alternatives += "        when s" + std::to_string(i) + " => state <= s" + std::to_string((i + 1) % (n - 1)) + ";\n";
  }
  type += ");";
  Document doc = build_document(machine(alternatives, type, "", "s0"));
  // The clock starts after parsing, so only the check is measured, and in CPU time of this thread,
  // which other load on the machine disturbs less than wall time.
  const auto start = dulko::testing::thread_cpu_time();
  const LintFindings findings = check_lint_710_711(doc, "t.vhd");
  const auto elapsed = dulko::testing::thread_cpu_time() - start;
  // s1999 is never entered; s0 is entered from s1998.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].message, "State 's1999' of 'state_t' is never entered: nothing assigns it");
  EXPECT_LT(elapsed, dulko::testing::search_time_bound());
}

}  // namespace
}  // namespace dulko
