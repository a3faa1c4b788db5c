// The cross-file lints lint_730, lint_750 and lint_751 on small designs: each against
// the design index of the same or other texts.

#include "lint/cross_file_lints.hpp"

#include <gtest/gtest.h>

#include "document/document.hpp"

namespace dulko {
namespace {

// Builds one index from all the texts. By default it is left marked incomplete, which matters to
// lint_751: that check reports nothing on such an index.
Design index_of(std::initializer_list<std::string> texts, bool complete = false) {
  Design design;
  for (const std::string& text : texts) add_to_design_index(design, build_document(text));
  design.complete = complete;
  return design;
}

// "line:column message" of every finding, in order.
std::vector<std::string> placed(const LintFindings& findings) {
  // Flattens findings to strings such as "2:10 lint_730 Signal 's' is read but nothing drives it",
  // so one vector comparison covers position, rule, message, count and order.
  std::vector<std::string> out;
  for (const LintFinding& f : findings) {
    out.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) + " " + std::string(f.rule) + " " +
                  f.message);
  }
  return out;
}

// The checked text is not added to the index here; a test that wants its units known must put them
// in the design itself.
LintFindings lint_730(const std::string& text, const Design& design) {
  return check_lint_730(build_document(text), "a.vhd", design);
}

TEST(UndrivenSignalCheck, ReadButNeverDriven) {
  // An empty index knows no unit, so in the last row below the port map cannot tell the mode of
  // port a, and s counts as driven.
  const Design none;
  struct Row {
    const char* name;
    std::string body;
    std::vector<std::string> expected;
  };
  const std::string head = "architecture a of e is\n  signal S, t : bit;\n  signal i : bit := '0';\n";
  const Row rows[] = {
      {"read in a condition only", head + "begin\n  process (s) begin if s = '1' then null; end if; end process;\nend;\n",
       {"2:10 lint_730 Signal 's' is read but nothing drives it"}},
      {"never read", head + "begin\nend;\n", {}},
      {"initial value exempts", head + "begin\n  t <= i;\nend;\n", {}},
      {"assigned in upper case", head + "begin\n  S <= t; T <= '1';\nend;\n", {}},
      {"record element drives the base", head + "begin\n  s.f <= '1'; t(0) <= s;\nend;\n", {}},
      {"procedure call drives", head + "begin\n  p(s); t <= s;\nend;\n", {}},
      {"aggregate target does not drive", head + "begin\n  (s, t) <= x; y <= s;\nend;\n",
       {"2:10 lint_730 Signal 's' is read but nothing drives it",
        "2:13 lint_730 Signal 't' is read but nothing drives it"}},
      {"unknown unit drives every actual", head + "begin\n  u : entity work.x port map (a => s); t <= s;\nend;\n", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(placed(lint_730(row.body, none)), row.expected);
  }
}

TEST(UndrivenSignalCheck, PortsOfKnownUnitsDecide) {
  // The modes decide what an actual does: one tied to the in port is only read, while one tied to
  // the out or inout port is driven.
  const Design design = index_of({"entity r is port (i : in bit; o : out bit; b : inout bit); end;\n"});
  const std::string text =
      "architecture a of e is\n  signal x, y, z, w, v : bit;\nbegin\n"
      "  u1 : entity work.r port map (i => x, o => y, b => z);\n"
      "  u2 : component r port map (w, v);\n"
      "  q <= x or y or z or w or v;\nend;\n";
  // In u1, x goes to the in port i, while y and z go to o and b and are driven. In u2 the actuals
  // pair by position, so w meets i and v meets o. That leaves x and w without a driver.
  EXPECT_EQ(placed(lint_730(text, design)), (std::vector<std::string>{
                                                "2:10 lint_730 Signal 'x' is read but nothing drives it",
                                                "2:19 lint_730 Signal 'w' is read but nothing drives it"}));
  // Positions past the unit's ports, and formals that are no plain port name, drive.
  const std::string odd =
      "architecture a of e is\n  signal x, y : bit;\nbegin\n"
      "  u1 : component r port map (x, y, q, x);\n  u2 : r port map (i(0) => y);\n  q <= x or y;\nend;\n";
  // In u1, x is tied to the in port i but also stands fourth, past the three ports of r, and that
  // place counts as a driver. In u2, y is tied to i(0), which is not a plain port name, so it
  // counts as driven although i is an in port.
  EXPECT_TRUE(lint_730(odd, design).empty());
}

TEST(UndrivenSignalCheck, EachArchitectureOnItsOwn) {
  const std::string text =
      "architecture a of e is\n  signal s : bit;\nbegin\n  s <= '1';\nend;\n"
      "architecture b of e is\n  signal s : bit;\nbegin\n  q <= s;\nend;\n"
      "architecture c of e is\nbegin\n  blk : block\n    signal k : bit;\n  begin\n    q <= k;\n  end block;\nend;\n";
  EXPECT_EQ(placed(lint_730(text, {})), (std::vector<std::string>{"7:10 lint_730 Signal 's' is read but nothing drives it"}));
}

const std::string entity_text = "entity x is port (a : in bit; b : in bit; c : out bit); end;\n";

LintFindings lint_750(const std::string& component, const Design& design) {
  return check_lint_750(build_document("package p is\n" + component + "end;\n"), "p.vhd", design);
}

// Wraps the varying middle of the message; parts holds the differences, already joined by "; and
// it " when there are several.
std::string mismatch(const std::string& parts) {
  return "Component 'x' does not match entity 'x': it " + parts +
         ". An instance binds to the component, so the two disagreeing means the design connects something other "
         "than it reads like.";
}

TEST(ComponentEntityCheck, Mismatches) {
  const Design design = index_of({entity_text});
  struct Row {
    const char* component;
    std::string message;
  };
  // The first row agrees with the entity: letter case, the type and a default value are ignored, a
  // missing mode means in, and buffer is accepted for out. The third has an extra port and a
  // changed mode, both told in one finding. When a port is missing, only that is reported, not a
  // changed order. In the last row linkage for a passes, but inout for the out port c does not.
  const Row rows[] = {
      {"  component X port (A : in std_logic; b : bit; c : buffer bit := '0'); end component;\n", ""},
      {"  component x port (a : in bit; c : out bit); end component;\n", mismatch("does not declare b")},
      {"  component x port (a : out bit; b : in bit; c : out bit; d : in bit); end component;\n",
       mismatch("declares, which the entity does not have, d; and it gives a different mode to a")},
      {"  component x port (c : out bit; a, b : in bit); end component;\n",
       mismatch("declares its ports in a different order")},
      {"  component x port (b : in bit; c : out bit); end component;\n", mismatch("does not declare a")},
      {"  component x port (a : linkage bit; b : in bit; c : inout bit); end component;\n",
       mismatch("gives a different mode to c")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.component);
    const LintFindings found = lint_750(row.component, design);
    if (row.message.empty()) {
      // The streamed text is evaluated only when the expectation fails, and then found is not
      // empty, so front() has an element to return.
      EXPECT_TRUE(found.empty()) << placed(found).front();
      continue;
    }
    // The fatal assertion guards the found[0] accesses that follow.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, row.message);
    EXPECT_EQ(found[0].line, 2u);
    EXPECT_EQ(found[0].column, 3u);
    EXPECT_EQ(found[0].rule, "lint_750");
    EXPECT_EQ(found[0].file, "p.vhd");
  }
}

TEST(ComponentEntityCheck, NoEntityNoFinding) {
  const std::string component = "  component x port (q : in bit); end component;\n";
  EXPECT_TRUE(lint_750(component, {}).empty());
  // The index holds a component x in another package but no entity x, and a component is not
  // compared with another component.
  EXPECT_TRUE(lint_750(component, index_of({"package q is\n" + component + "end;\n"})).empty());
  EXPECT_TRUE(lint_750("  component y is end component;\n", index_of({"entity y is end;\n"})).empty());
  const LintFindings two = lint_750(component + component, index_of({entity_text}));
  EXPECT_EQ(placed(two).size(), 2u);
  EXPECT_EQ(two[1].line, 3u);
}

// The architecture top has no 'rtl', although fifo does, and in rtl2 the instance u1 is a ram. The
// configurations below play on these differences.
const std::string design_text =
    "entity top is end;\narchitecture behav of top is begin end;\n"
    "architecture rtl2 of top is begin u1 : ram port map (a => s); end;\n"
    "entity fifo is end;\narchitecture rtl of fifo is begin end;\n";

LintFindings lint_751(const std::string& configuration, bool complete = true) {
  return check_lint_751(build_document(configuration), "c.vhd", index_of({design_text}, complete));
}

TEST(ConfigurationCheck, ArchitecturesInstancesAndBindings) {
  const std::string config =
      "configuration cfg of top is\n  for rtl\n    for u1 : ram use entity work.fifo(rtl); end for;\n  end for;\n"
      "end;\n"
      "configuration c2 of top is\n  for RTL2\n    FOR U1 : FIFO use entity work.fifo(beh); end for;\n"
      "    for u7 : fifo use entity work.fifo(rtl); end for;\n    for all : fifo end for;\n  end for;\nend;\n"
      "configuration c3 of nobody is\n  for rtl\n    for u1 : x end for;\n  end for;\nend;\n";
  EXPECT_EQ(placed(lint_751(config)),
            (std::vector<std::string>{
                "2:3 lint_751 Configuration names architecture 'rtl' of 'top', which is not declared. Nothing "
                "rejects this until the design is elaborated.",
                "8:5 lint_751 Configuration says instance 'u1' is a 'fifo', but architecture 'rtl2' of 'top' "
                "instantiates 'ram' there.",
                "8:19 lint_751 Configuration binds to architecture 'beh' of 'fifo', which is not declared. Nothing "
                "rejects this until the design is elaborated.",
                "9:5 lint_751 Configuration names instance 'u7', which architecture 'rtl2' of 'top' does not have.",
            }));
  // With an incomplete index the same text gives no findings, because a declaration absent from it
  // may exist elsewhere.
  EXPECT_TRUE(lint_751(config, false).empty());
}

}  // namespace
}  // namespace dulko
