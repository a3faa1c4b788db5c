// Process, assignment, instantiation and case-selector routines.
#include "analysis/design/process_routines.hpp"

#include <gtest/gtest.h>

#include "syntax/subtree.hpp"
#include "document/document.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;

// Tests the routines that classify processes and take apart assignments, target texts, read names,
// instantiations and case selectors. A test wraps VHDL statements with arch, builds a Document,
// picks nodes by kind and passes them to the routine under test. parse_target_path is the
// exception and works on plain text. Names come back in lower case, and offsets are byte positions
// in the wrapped source, so tests that check them keep that string and search it.
std::string arch(std::string_view body, std::string_view decls = "") {
  return "architecture a of e is\n" + std::string(decls) + "begin\n" + std::string(body) + "\nend;\n";
}

// Gives a none node if the kind does not occur. A snippet that parses differently than intended
// shows up that way, which is why the process tests assert is_none() first.
SyntaxNode first_of(const Document& doc, NodeKind kind) {
  const auto nodes = descendants_of_kind(doc.root, kind);
  return nodes.empty() ? SyntaxNode() : nodes.front();
}

TEST(ProcessRoutinesTest, ClockCondition) {
  struct Row {
    const char* body;
    bool clock;
  };
  // The whole process is passed, not its condition. Letter case and spaces around the parenthesis
  // do not matter. A call whose name merely ends in rising_edge, such as my_rising_edge(clk), also
  // counts, but the bare word without a parenthesis does not.
  const Row rows[] = {
      {"process (clk) begin if clk'event and clk = '1' then q <= d; end if; end process;", true},
      {"process (clk) begin if Falling_Edge ( clk ) then q <= d; end if; end process;", true},
      {"process (clk) begin if my_rising_edge(clk) then q <= d; end if; end process;", true},
      {"process (clk) begin if rising_edge then q <= d; end if; end process;", false},
      {"process (a) begin q <= a; end process;", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    const Document doc = build_document(arch(row.body));
    const SyntaxNode p = first_of(doc, NodeKind::ProcessStatement);
    ASSERT_FALSE(p.is_none());
    EXPECT_EQ(is_clock_condition(p), row.clock);
  }
}

TEST(ProcessRoutinesTest, SequentialProcess) {
  struct Row {
    const char* body;
    bool sequential;
  };
  // A process is sequential if it waits, has no sensitivity list, or tests a clock edge. A list of
  // signals or "all" without such a test makes it combinational.
  const Row rows[] = {
      {"process begin wait until clk = '1'; q <= d; end process;", true},  // waits
      {"process begin q <= d; end process;", true},                        // no sensitivity list
      {"process (a, b) begin y <= a and b; end process;", false},
      {"process (all) begin y <= a and b; end process;", false},
      {"process (clk) begin if rising_edge(clk) then q <= d; end if; end process;", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    const Document doc = build_document(arch(row.body));
    const SyntaxNode p = first_of(doc, NodeKind::ProcessStatement);
    ASSERT_FALSE(p.is_none());
    EXPECT_EQ(is_sequential_process(p), row.sequential);
  }
}

TEST(ProcessRoutinesTest, AssignmentTarget) {
  const std::string text = arch("Data(3) <= '1';\nr.f(i + 1) <= x;\n(a, b) <= v;");
  const Document doc = build_document(text);
  const auto simple = descendants_of_kind(doc.root, NodeKind::ConcurrentSimpleSignalAssignment);
  ASSERT_EQ(simple.size(), 3u);
  const auto t0 = assignment_target(simple[0]);
  ASSERT_TRUE(t0.has_value());
  EXPECT_EQ(t0->text, "data(3)");
  // The text is lowered, but the offset still points at "Data(3)" as written in the source.
  EXPECT_EQ(t0->offset, text.find("Data(3)"));
  const auto t1 = assignment_target(simple[1]);
  ASSERT_TRUE(t1.has_value());
  // Blanks inside the target are removed: "r.f(i + 1)" becomes "r.f(i+1)", so targets can be
  // compared as strings.
  EXPECT_EQ(t1->text, "r.f(i+1)");
  // An aggregate such as (a, b) has no single target, so the result is empty.
  EXPECT_FALSE(assignment_target(simple[2]).has_value());
}

TEST(ProcessRoutinesTest, AssignmentTargetsGroupByKind) {
  // The conditional assignment to z stands first in the source, so an order by position would give
  // z, y, w. The expected y, z, w shows that the result is grouped by statement kind.
  const Document doc = build_document(arch("z <= b when s else c;\ny <= a;\nprocess begin v := 1; w <= 2; wait; end process;"));
  std::vector<std::string> texts;
  for (const auto& t : assignment_targets(doc.root)) texts.push_back(t.text);
  // Simple concurrent, conditional concurrent, then sequential; variables never.
  EXPECT_EQ(texts, (std::vector<std::string>{"y", "z", "w"}));
  const SyntaxNode conditional = first_of(doc, NodeKind::ConcurrentConditionalSignalAssignment);
  // The search includes the node it is given, so passing one assignment yields that assignment's
  // own target.
  const auto own = assignment_targets(conditional);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].text, "z");
}

TEST(ProcessRoutinesTest, ParseTargetPath) {
  using S = TargetSelector;
  struct Row {
    const char* text;
    TargetPath expected;
  };
  // The text up to the first dot or parenthesis is the base, and it is empty when the text starts
  // with a parenthesis. Index lists split at every comma, nested ones too: f(g(a,b),c) gives the
  // three pieces "g(a", "b)" and "c". Blanks around a piece are trimmed, "()" gives one empty
  // index, and a missing closing parenthesis ends the last index at the end of the text.
  const Row rows[] = {
      {"r.data(3)", {"r", {S::make_field("data"), S::make_index({"3"})}}},
      {"mem(i)(j)", {"mem", {S::make_index({"i"}), S::make_index({"j"})}}},
      {"a(7downto0)", {"a", {S::make_index({"7downto0"})}}},
      {"x.y.z", {"x", {S::make_field("y"), S::make_field("z")}}},
      {"f(g(a,b),c)", {"f", {S::make_index({"g(a", "b)", "c"})}}},
      {"a()", {"a", {S::make_index({""})}}},
      {"a(1", {"a", {S::make_index({"1"})}}},
      {"", {"", {}}},
      {"(a, b)", {"", {S::make_index({"a", "b"})}}},
      {"(a).f", {"", {S::make_index({"a"}), S::make_field("f")}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(parse_target_path(row.text), row.expected);
  }
}

// Drops the offsets but keeps order and repeats, which the expectations below depend on.
std::vector<std::string> read_names(const SyntaxNode& node) {
  std::vector<TextAtOffset> names;
  collect_read_names(node, names);
  std::vector<std::string> out;
  for (auto& n : names) out.push_back(n.text);
  return out;
}

// A name that is read appears twice, before and after the names inside its parentheses, so f(x)
// gives f, x, x, f. Callers must expect the repeats. Targets are left out together with their
// indices: v(i) := x yields x alone, without v or i. A record read such as rec.f is reported under
// its base, rec.
TEST(ProcessRoutinesTest, CollectReadNames) {
  const Document doc = build_document(arch("y <= a and b;\nz <= f(x);\nw <= rec.f;\nprocess begin v(i) := x; wait; end process;"));
  const auto simple = descendants_of_kind(doc.root, NodeKind::ConcurrentSimpleSignalAssignment);
  ASSERT_EQ(simple.size(), 3u);
  EXPECT_EQ(read_names(simple[0]), (std::vector<std::string>{"a", "a", "b", "b"}));
  EXPECT_EQ(read_names(simple[1]), (std::vector<std::string>{"f", "x", "x", "f"}));
  EXPECT_EQ(read_names(simple[2]), (std::vector<std::string>{"rec", "rec"}));
  EXPECT_EQ(read_names(first_of(doc, NodeKind::SimpleVariableAssignment)), (std::vector<std::string>{"x", "x"}));

  const std::string text = arch("y <= a(i);");
  const Document indexed = build_document(text);
  std::vector<TextAtOffset> names;
  collect_read_names(first_of(indexed, NodeKind::ConcurrentSimpleSignalAssignment), names);
  ASSERT_EQ(names.size(), 4u);
  // The first and the last entry carry the same offset, that of the outer name a, and enclose the
  // two entries for i.
  EXPECT_EQ(names[0], (TextAtOffset{"a", text.find("a(i)")}));
  EXPECT_EQ(names[1].text, "i");
  EXPECT_EQ(names[2].text, "i");
  EXPECT_EQ(names[3], (TextAtOffset{"a", text.find("a(i)")}));
}

TEST(ProcessRoutinesTest, InstantiatedUnitName) {
  const Document doc = build_document(arch(
      "u1 : entity Work.Fifo(rtl) port map (a => b);\nu2 : component Fifo port map (a => b);\n"
      "u3 : Fifo port map (a => b);\nu4 : configuration lib.fifo_cfg;"));
  std::vector<std::optional<std::string>> names;
  // An instantiation can parse as either of two node kinds, because "u3 : Fifo port map" without a
  // keyword looks like a procedure call at its start. Both kinds have to be collected to see all
  // four statements.
  for (NodeKind k : {NodeKind::ComponentInstantiationStatement,
                     NodeKind::ConcurrentProcedureCallOrComponentInstantiationStatement}) {
    for (const auto& s : descendants_of_kind(doc.root, k)) names.push_back(instantiated_unit_name(s));
  }
  std::vector<std::string> got;
  // A missing name becomes visible text, so it fails the comparison instead of vanishing.
  for (auto& n : names) got.push_back(n.value_or("<none>"));
  // The names were collected kind by kind, not in source order, so they are sorted before
  // comparing.
  std::sort(got.begin(), got.end());
  // Library prefix and architecture are stripped and the rest is lowered: Work.Fifo(rtl) becomes
  // "fifo", and lib.fifo_cfg becomes "fifo_cfg".
  EXPECT_EQ(got, (std::vector<std::string>{"fifo", "fifo", "fifo", "fifo_cfg"}));
  EXPECT_FALSE(instantiated_unit_name(doc.root).has_value());
}

TEST(ProcessRoutinesTest, CaseSelectorText) {
  // All four statements are CaseStatement nodes, but only the first gives a selector, in lower
  // case. A label, the matching form "case?" or an indexed selector like a(1) each lead to no
  // result.
  const Document doc = build_document(arch(
      "process begin\ncase State is when others => null; end case;\n"
      "lbl : case state is when others => null; end case;\n"
      "case? state is when others => null; end case?;\n"
      "case a(1) is when others => null; end case;\nwait; end process;"));
  const auto cases = descendants_of_kind(doc.root, NodeKind::CaseStatement);
  ASSERT_EQ(cases.size(), 4u);
  EXPECT_EQ(case_selector_text(cases[0]), std::optional<std::string>("state"));
  for (std::size_t i = 1; i < cases.size(); ++i) EXPECT_FALSE(case_selector_text(cases[i]).has_value()) << i;
}

}  // namespace
}  // namespace dulko
