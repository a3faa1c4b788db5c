// The selectors of the blank-line rules: which tokens each row picks in small designs.
#include "rules/blank_line_selectors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/blank_line_table.hpp"

namespace dulko {
namespace {

// "line:col text" of every token the rule's selector picks, in the selector's order.
std::vector<std::string> picks(std::string_view rule, std::string_view vhdl) {
  // Builds the document and its node index anew for each call, then runs the selector on them.
  // Tokens are listed as the selector appended them, without sorting, so the tests pin the order
  // as well as the choice.
  const Document doc = build_document(std::string(vhdl));
  const NodeKindIndex index(doc.root);
  const BlankLineContext ctx{doc, index};
  const BlankLineSelector selector = blank_line_selector_for(rule);
  // An ASSERT cannot be used in a function that returns a value. The failure is recorded here and
  // the check below returns an empty list instead of calling a null selector.
  EXPECT_NE(selector, nullptr) << rule;
  std::vector<std::string> out;
  if (!selector) return out;
  std::vector<treelex::SyntaxToken> tokens;
  selector(ctx, tokens);
  for (const auto& t : tokens) {
    const auto [line, col] = offset_to_line_col(doc, text_start(t));
    out.push_back(std::to_string(line) + ":" + std::to_string(col) + " " + std::string(t.text()));
  }
  return out;
}

// The two tables are matched by index, so a row added to one must be added to the other at the
// same place.
TEST(BlankLineSelectors, OneSelectorPerTableRowInTableOrder) {
  const auto rows = blank_line_rules();
  const auto selectors = blank_line_selectors();
  ASSERT_EQ(selectors.size(), 83u);
  // Stops the test on a size mismatch, since the loop would otherwise index past the end of the
  // shorter table.
  ASSERT_EQ(rows.size(), selectors.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].rule_id, selectors[i].rule_id);
    EXPECT_NE(selectors[i].selector, nullptr) << selectors[i].rule_id;
  }
  // Ids without a row in the table give a null selector, which callers have to check before
  // calling.
  EXPECT_EQ(blank_line_selector_for("whitespace_001"), nullptr);
  EXPECT_EQ(blank_line_selector_for("port_012"), nullptr);
}

// Holds contrasting pairs: a labelled process with a declaration and an unlabelled one without, a
// port clause in an entity and one in a component, and an if nested directly after then. The
// expected positions count lines and columns of this text.
const char* const entity_and_architecture =
    "library ieee;\n"
    "use ieee.std_logic_1164.all;\n"
    "entity e is\n"
    "  generic (g : natural := 1);\n"
    "  port (a : in bit;\n"
    "        b : out bit);\n"
    "end entity;\n"
    "architecture rtl of e is\n"
    "  signal s1 : bit;\n"
    "  -- between\n"
    "  signal s2 : bit;\n"
    "  signal s3 : bit;\n"
    "  component c is\n"
    "    port (x : in bit);\n"
    "  end component;\n"
    "begin\n"
    "  p1 : process (a) is\n"
    "    variable v : bit;\n"
    "  begin\n"
    "    if a = '1' then\n"
    "      if v = '0' then\n"
    "        b <= a;\n"
    "      end if;\n"
    "    elsif a = '0' then\n"
    "      null;\n"
    "    else\n"
    "      b <= '0';\n"
    "    end if;\n"
    "  end process;\n"
    "  process begin\n"
    "    wait;\n"
    "  end process;\n"
    "end architecture;\n";

TEST(BlankLineSelectors, PicksInAnEntityAndArchitecture) {
  struct Row {
    const char* rule;
    std::vector<std::string> expected;
  };
  // For a labelled process the label is picked, 17:3 p1, and for an unlabelled one the keyword,
  // 30:3. The two begin rules share out the processes: process_027 takes 19:3, where a declaration
  // precedes it, and process_021 takes 30:11, where none does. signal_200 yields just 13:3, the
  // token after s3, because the comment between s1 and s2 does not split the run. if_030 is empty,
  // as the inner if is followed by elsif and the outer one by end process.
  const Row rows[] = {
      {"architecture_003", {"8:1 architecture"}},
      {"architecture_015", {"9:3 signal"}},
      {"architecture_016", {"16:1 begin"}},
      {"architecture_017", {"17:3 p1"}},
      {"architecture_018", {"33:1 end"}},
      {"architecture_200", {}},  // the last construct of the file: the token after it is the end of file
      {"entity_003", {"3:1 entity"}},
      {"entity_016", {"7:1 end"}},
      {"entity_200", {"4:3 generic"}},
      {"entity_201", {"4:3 generic"}},
      {"entity_202", {"5:3 port"}},
      {"entity_203", {"8:1 architecture"}},
      {"port_001", {"5:3 port", "14:5 port"}},
      {"port_022", {"5:9 a", "14:11 x"}},
      {"library_003", {}},
      {"library_007", {"2:1 use"}},
      {"signal_200", {"13:3 component"}},
      {"component_003", {"13:3 component"}},
      {"component_016", {"15:3 end"}},
      {"component_018", {"16:1 begin"}},
      {"process_015", {"17:3 p1", "30:3 process"}},
      {"process_011", {"30:3 process", "33:1 end"}},
      {"process_026", {"18:5 variable"}},
      {"process_027", {"19:3 begin"}},
      {"process_021", {"30:11 begin"}},
      {"process_022", {"20:5 if", "31:5 wait"}},
      {"process_023", {"29:3 end", "32:3 end"}},
      {"if_006", {"21:7 if", "22:9 b", "25:7 null"}},
      {"if_007", {"24:5 elsif"}},
      {"if_008", {"23:7 end", "28:5 end"}},
      {"if_010", {"26:5 else"}},
      {"if_011", {"27:7 b"}},
      {"if_030", {}},
      {"if_031", {"20:5 if"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(picks(row.rule, entity_and_architecture), row.expected);
  }
}

TEST(BlankLineSelectors, DeclarationRunsEndAtAnotherKind) {
  const char* vhdl =
      "architecture a of e is\n"
      "  signal s1 : bit;\n"
      "  signal s2 : bit;\n"
      "  constant k : bit := '0';\n"
      "  signal s3 : bit;\n"
      "begin\n"
      "end;\n";
  // s1 and s2 form one run that ends at the constant, 4:3. The constant splits the signals, so s3
  // is a second run and gives the begin at 6:1. A rule that picked the token after each signal
  // would also list 3:3.
  EXPECT_EQ(picks("signal_200", vhdl), (std::vector<std::string>{"4:3 constant", "6:1 begin"}));
  EXPECT_EQ(picks("constant_200", vhdl), (std::vector<std::string>{"5:3 signal"}));
}

TEST(BlankLineSelectors, LibraryClausesWithAPredecessor) {
  const char* vhdl = "library ieee;\nlibrary work;\nuse ieee.std_logic_1164.all;\nlibrary osvvm;\n";
  EXPECT_EQ(picks("library_003", vhdl), (std::vector<std::string>{"2:1 library", "4:1 library"}));
}

// Compares a block whose begin comes straight after its header with one that has a declaration in
// between. In the first there is neither a first declaration nor a begin to set apart, so
// block_201 and block_202 pick nothing.
TEST(BlankLineSelectors, BlockBeginOnlyWhenSomethingPrecedesIt) {
  const char* direct = "architecture a of e is\nbegin\n  b1 : block is\n  begin\n  end block;\nend;\n";
  const char* with_decl =
      "architecture a of e is\nbegin\n  b1 : block is\n    signal s : bit;\n  begin\n  end block;\nend;\n";
  EXPECT_EQ(picks("block_202", direct), std::vector<std::string>{});
  EXPECT_EQ(picks("block_202", with_decl), std::vector<std::string>{"5:3 begin"});
  EXPECT_EQ(picks("block_201", direct), std::vector<std::string>{});
  EXPECT_EQ(picks("block_201", with_decl), std::vector<std::string>{"4:5 signal"});
  EXPECT_EQ(picks("block_200", direct), std::vector<std::string>{"3:3 b1"});
  // In an empty block the first token after begin is also the closing end, so block_203 and
  // block_204 both land on 5:3. Two rules can thus give a policy for one token.
  EXPECT_EQ(picks("block_203", direct), std::vector<std::string>{"5:3 end"});
  EXPECT_EQ(picks("block_204", direct), std::vector<std::string>{"5:3 end"});
  EXPECT_EQ(picks("block_205", direct), std::vector<std::string>{"6:1 end"});
}

TEST(BlankLineSelectors, SubprogramBodies) {
  const char* vhdl =
      "package body p is\n"
      "  function f return bit is\n"
      "  begin\n"
      "    return '0';\n"
      "  end function;\n"
      "  function g return bit;\n"
      "  procedure q is\n"
      "    variable v : bit;\n"
      "  begin\n"
      "  end procedure;\n"
      "  function h return bit is begin return '1'; end;\n"
      "end package body;\n";
  EXPECT_EQ(picks("function_006", vhdl), (std::vector<std::string>{"2:3 function", "11:3 function", "6:3 function"}));
  EXPECT_EQ(picks("procedure_200", vhdl), (std::vector<std::string>{"7:3 procedure"}));
  EXPECT_EQ(picks("subprogram_body_201", vhdl), (std::vector<std::string>{"8:5 variable"}));
  // Lists the begin of q alone, because f and h have no declarations before theirs.
  EXPECT_EQ(picks("subprogram_body_202", vhdl), (std::vector<std::string>{"9:3 begin"}));
  // The procedure has no statements, so its closing end at 10:3 stands in as the first token after
  // begin. It therefore turns up again in the next list.
  EXPECT_EQ(picks("subprogram_body_203", vhdl),
            (std::vector<std::string>{"4:5 return", "10:3 end", "11:34 return"}));
  EXPECT_EQ(picks("subprogram_body_204", vhdl), (std::vector<std::string>{"5:3 end", "10:3 end", "11:46 end"}));
  EXPECT_EQ(picks("subprogram_body_205", vhdl), (std::vector<std::string>{"6:3 function", "11:3 function", "12:1 end"}));
  EXPECT_EQ(picks("package_body_200", vhdl), (std::vector<std::string>{"1:1 package"}));
  EXPECT_EQ(picks("package_body_201", vhdl), (std::vector<std::string>{"2:3 function"}));
  EXPECT_EQ(picks("package_body_202", vhdl), (std::vector<std::string>{"12:1 end"}));
  // The package body is the last construct, so what follows it is the end of file, and that is not
  // picked.
  EXPECT_EQ(picks("package_body_203", vhdl), std::vector<std::string>{});
}

TEST(BlankLineSelectors, IfStatementsAfterThenElseAndOthers) {
  const char* vhdl =
      "architecture a of e is\n"
      "begin\n"
      "  process begin\n"
      "    if x then\n"
      "      if y then null; end if;\n"
      "    else\n"
      "      if z then null; end if;\n"
      "    end if;\n"
      "    loop\n"
      "      if w then null; end if;\n"
      "    end loop;\n"
      "    case s is\n"
      "      when others =>\n"
      "        if v then null; end if;\n"
      "    end case;\n"
      "  end process;\n"
      "end;\n";
  EXPECT_EQ(picks("if_031", vhdl), (std::vector<std::string>{"4:5 if", "10:7 if", "14:9 if"}));
  EXPECT_EQ(picks("if_030", vhdl), (std::vector<std::string>{"9:5 loop"}));
  EXPECT_EQ(picks("loop_statement_200", vhdl), (std::vector<std::string>{"9:5 loop"}));
  EXPECT_EQ(picks("loop_statement_201", vhdl), (std::vector<std::string>{"10:7 if"}));
  EXPECT_EQ(picks("loop_statement_202", vhdl), (std::vector<std::string>{"11:5 end"}));
  EXPECT_EQ(picks("loop_statement_203", vhdl), (std::vector<std::string>{"12:5 case"}));
  EXPECT_EQ(picks("case_007", vhdl), (std::vector<std::string>{"12:5 case"}));
  EXPECT_EQ(picks("case_009", vhdl), (std::vector<std::string>{"15:5 end"}));
  EXPECT_EQ(picks("case_010", vhdl), (std::vector<std::string>{"16:3 end"}));
  // With a single alternative, case_200 gives the first statement inside it, 14:9, while case_201
  // gives the when that opens it, 13:7.
  EXPECT_EQ(picks("case_200", vhdl), (std::vector<std::string>{"14:9 if"}));
  EXPECT_EQ(picks("case_201", vhdl), (std::vector<std::string>{"13:7 when"}));
}

// The text lists the generates as case, if, for and puts the incomplete type before the full one,
// the reverse of the order in which the selectors visit these kinds. A selector that walked the
// tree in text order would fail here.
TEST(BlankLineSelectors, GenerateAndTypeRowsKeepTheirKindOrder) {
  const char* vhdl =
      "architecture a of e is\n"
      "  type t2;\n"
      "  type t1 is (x, y);\n"
      "  subtype st is bit;\n"
      "begin\n"
      "  g3 : case s generate when others => end generate;\n"
      "  g2 : if c generate end generate;\n"
      "  g1 : for i in 0 to 1 generate end generate;\n"
      "end;\n";
  EXPECT_EQ(picks("generate_004", vhdl), (std::vector<std::string>{"8:3 g1", "7:3 g2", "6:3 g3"}));
  // The tokens after the generates follow the same kind order: after g1 comes the end of the
  // architecture, after g2 comes g1, and after g3 comes g2.
  EXPECT_EQ(picks("generate_003", vhdl), (std::vector<std::string>{"9:1 end", "8:3 g1", "7:3 g2"}));
  EXPECT_EQ(picks("type_010", vhdl), (std::vector<std::string>{"3:3 type", "2:3 type"}));
  // type_011 looks behind each type and so also gives 3:3, the token after t2. type_200 treats t2
  // and t1 as one run and gives just the subtype that ends it.
  EXPECT_EQ(picks("type_011", vhdl), (std::vector<std::string>{"4:3 subtype", "3:3 type"}));
  EXPECT_EQ(picks("type_200", vhdl), (std::vector<std::string>{"4:3 subtype"}));
  EXPECT_EQ(picks("subtype_200", vhdl), (std::vector<std::string>{"5:1 begin"}));
  EXPECT_EQ(picks("subtype_201", vhdl), (std::vector<std::string>{"4:3 subtype"}));
  EXPECT_EQ(picks("subtype_202", vhdl), (std::vector<std::string>{"5:1 begin"}));
}

TEST(BlankLineSelectors, ContextsPackagesInstancesAndRecords) {
  const char* vhdl =
      "context c is\n"
      "  library ieee;\n"
      "end context;\n"
      "package p is\n"
      "  type r is record\n"
      "    f : bit;\n"
      "  end record;\n"
      "end package;\n"
      "package q is new work.p;\n"
      "architecture a of e is\n"
      "begin\n"
      "  u1 : entity work.e port map (a => b);\n"
      "  u2 : c port map (x => y);\n"
      "end;\n";
  EXPECT_EQ(picks("context_003", vhdl), (std::vector<std::string>{"1:1 context"}));
  EXPECT_EQ(picks("context_023", vhdl), (std::vector<std::string>{"2:3 library"}));
  EXPECT_EQ(picks("context_024", vhdl), (std::vector<std::string>{"3:1 end"}));
  EXPECT_EQ(picks("context_025", vhdl), (std::vector<std::string>{"4:1 package"}));
  EXPECT_EQ(picks("package_003", vhdl), (std::vector<std::string>{"4:1 package"}));
  EXPECT_EQ(picks("package_011", vhdl), (std::vector<std::string>{"5:3 type"}));
  EXPECT_EQ(picks("package_012", vhdl), (std::vector<std::string>{"8:1 end"}));
  EXPECT_EQ(picks("record_type_definition_200", vhdl), (std::vector<std::string>{"6:5 f"}));
  EXPECT_EQ(picks("record_type_definition_201", vhdl), (std::vector<std::string>{"7:3 end"}));
  EXPECT_EQ(picks("package_instantiation_200", vhdl), (std::vector<std::string>{"9:1 package"}));
  EXPECT_EQ(picks("package_instantiation_201", vhdl), (std::vector<std::string>{"10:1 architecture"}));
  // An instance of an entity and one of a component are both picked, at their labels. As u2
  // follows u1 directly, 13:3 is in this list as an instance and in the next one as the token
  // after u1.
  EXPECT_EQ(picks("instantiation_004", vhdl), (std::vector<std::string>{"12:3 u1", "13:3 u2"}));
  EXPECT_EQ(picks("instantiation_019", vhdl), (std::vector<std::string>{"13:3 u2", "14:1 end"}));
  // Picks the first name inside the parentheses, not the parenthesis or the port keyword.
  EXPECT_EQ(picks("port_map_200", vhdl), (std::vector<std::string>{"12:32 a", "13:20 x"}));
}

}  // namespace
}  // namespace dulko
