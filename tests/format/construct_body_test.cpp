// Construct bodies under a changed indentation table: each row moves one (construct,
// slot) entry and shows which lines follow it, so a wrong lookup key or slot is visible.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "format/format_document.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

// Small VHDL texts run through format_document under adjusted settings, and the whole output is
// compared, so a shift of one column fails a row. Every row is checked twice: the input must give
// the expected text, and the expected text must come back unchanged. IndentTableKeys builds its
// own settings for each row and writes the row's entries into the indentation table first. The
// other tests keep the default table, vary only the text and share expect_layouts. Both ways go
// through format, which turns a refusal into text that the same comparison reports.
struct Entry {
  NodeKind kind;
  // The row names below give slots by number: Body is 0, MidKeyword 1, AfterMidKeyword 2,
  // BranchKeyword 3 and EndKeyword 4.
  IndentSlot slot;
  // Counted in indentation steps from the line the construct starts on, not from the left margin.
  // With the default step of two columns, a process at column 2 with level 2 for its statements
  // puts them at column 2 + 2 * 2 = 6. Level 0 keeps the lines at the construct's own column.
  std::int64_t level;
};

std::string format(const std::string& text, const FormatSettings& settings) {
  const FormatResult r = format_document(build_document(text), settings);
  // A refusal comes back as a string rather than failing here, so the caller's EXPECT_EQ prints
  // the reason beside the expected text and the remaining rows still run. No expected text starts
  // with this prefix, so a refusal cannot match by accident.
  if (const auto* e = std::get_if<FormatError>(&r)) return "ERROR: " + describe_format_error(*e);
  return std::get<std::string>(r);
}

struct LayoutRow {
  const char* name;
  // Mostly written without indentation, so the columns in the expected text come from the
  // formatter and not from the source.
  const char* input;
  const char* expected;
};

// Each input formats to its expected text, which formats to itself. Blank-line policies
// are off: they would add lines that hide nothing here.
void expect_layouts(std::span<const LayoutRow> rows) {
  // One settings object serves all rows, because nothing in the loop changes it.
  FormatSettings s = default_format_settings();
  // This stops the policies from adding lines but does not remove the blank lines of the source.
  // The generate row of ChildPlacement relies on that: two blank lines between its statements come
  // out as one, while the blank line inside a statement disappears.
  s.blank_lines.policies.clear();
  for (const LayoutRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(format(row.input, s), row.expected);
    // The second run starts from the expected text and not from the first run's output, so its
    // verdict does not depend on the check above. When both fail, the row has two separate faults
    // to look at.
    EXPECT_EQ(format(row.expected, s), row.expected) << "not stable";
  }
}

// A row sets levels that differ from the defaults, so the lines governed by an entry move and the
// others show that they are not governed by it. Some rows also set entries that must have no
// effect; those carry levels that would be plain to see in the output if the lookup used them.
TEST(ConstructBodyTest, IndentTableKeys) {
  struct Row {
    const char* name;
    // All entries of a row are in force together, so their levels differ where two of them could
    // be mistaken for each other.
    std::vector<Entry> entries;
    const char* input;
    const char* expected;
  };
  using S = IndentSlot;
  // In the entity row the entries of EntityDeclaration are decoys: begin lands at column 2 and the
  // assertion at column 4, which are levels 1 and 2 of EntityStatements, where level 3 would give
  // column 6. The for-generate row does the same with GenerateStatementBody: its statement stands
  // at column 2 + 2 * 2 = 6, not at 2 + 4 * 2 = 10. Levels also add up through nesting. In the if
  // row, the if stands at column 4, else one step further at 6, and the statement under else two
  // steps beyond that, at column 10.
  const Row rows[] = {
      {"process statements use slot 2 of the process, and so do comments before its end line",
       {{NodeKind::ProcessStatement, S::AfterMidKeyword, 2}, {NodeKind::ProcessStatement, S::Body, 3}},
       "architecture a of e is\nbegin\nprocess\nbegin\nx <= y;\n-- c\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n      x <= y;\n      -- c\n  end process;\nend;\n"},
      {"a process without statements writes comments before its end line at the end line's level",
       {{NodeKind::ProcessStatement, S::AfterMidKeyword, 2}},
       "architecture a of e is\nbegin\nprocess\nbegin\n-- c\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n  -- c\n  end process;\nend;\n"},
      {"the begin and end lines of a process use slots 1 and 4",
       {{NodeKind::ProcessStatement, S::MidKeyword, 1}, {NodeKind::ProcessStatement, S::EndKeyword, 1}},
       "architecture a of e is\nbegin\nprocess\nvariable v : bit;\nbegin\nx <= y;\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n    variable v : bit;\n    begin\n    x <= y;\n    end process;\nend;\n"},
      {"the begin line of an entity is keyed by its statement part, not by the entity",
       {{NodeKind::EntityStatements, S::MidKeyword, 1},
        {NodeKind::EntityStatements, S::AfterMidKeyword, 2},
        {NodeKind::EntityDeclaration, S::MidKeyword, 3},
        {NodeKind::EntityDeclaration, S::AfterMidKeyword, 3}},
       "entity e is\nbegin\nassert true;\nend;\n", "entity e is\n  begin\n    assert true;\nend;\n"},
      {"a for-generate body uses the entries of the generate statement",
       {{NodeKind::ForGenerateStatement, S::Body, 3},
        {NodeKind::ForGenerateStatement, S::MidKeyword, 1},
        {NodeKind::ForGenerateStatement, S::AfterMidKeyword, 2},
        {NodeKind::GenerateStatementBody, S::AfterMidKeyword, 4}},
       "architecture a of e is\nbegin\ng : for i in 0 to 1 generate\nsignal s : bit;\nbegin\ns <= x;\nend generate;\nend;\n",
       "architecture a of e is\nbegin\n  g : for i in 0 to 1 generate\n        signal s : bit;\n    begin\n      s <= x;\n"
       "  end generate;\nend;\n"},
      {"an if-generate branch keys its body by the branch",
       {{NodeKind::IfGenerateElse, S::AfterMidKeyword, 2}},
       "architecture a of e is\nbegin\ng : if c generate\ns <= x;\nelse generate\ns <= y;\nend generate;\nend;\n",
       "architecture a of e is\nbegin\n  g : if c generate\n    s <= x;\n  else generate\n      s <= y;\n  end generate;\nend;\n"},
      {"a case-generate alternative keys its body by the alternative",
       {{NodeKind::CaseGenerateAlternative, S::AfterMidKeyword, 2}},
       "architecture a of e is\nbegin\ng : case c generate\nwhen 0 =>\ns <= x;\nend generate;\nend;\n",
       "architecture a of e is\nbegin\n  g : case c generate\n    when 0 =>\n        s <= x;\n  end generate;\nend;\n"},
      {"else and elsif lines use slot 3 of the if statement, their statements slot 0 of the branch",
       {{NodeKind::IfStatement, S::BranchKeyword, 1}, {NodeKind::IfStatementElse, S::Body, 2}},
       "architecture a of e is\nbegin\nprocess\nbegin\nif c then\nx := 1;\nelsif d then\nx := 2;\nelse\nx := 3;\n"
       "end if;\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n    if c then\n      x := 1;\n      elsif d then\n        x := 2;\n"
       "      else\n          x := 3;\n    end if;\n  end process;\nend;\n"},
      {"case alternatives use slot 0 of the case statement, their statements slot 0 of the alternative",
       {{NodeKind::CaseStatement, S::Body, 2}, {NodeKind::CaseStatementAlternative, S::Body, 0}},
       "architecture a of e is\nbegin\nprocess\nbegin\ncase c is\nwhen 0 =>\nnull;\nend case;\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n    case c is\n        when 0 =>\n        null;\n    end case;\n"
       "  end process;\nend;\n"},
      {"report and severity clauses of an assertion use slot 0 of the assertion",
       {{NodeKind::Assertion, S::Body, 2}},
       "architecture a of e is\nbegin\nassert c report \"m\" severity note;\nend;\n",
       "architecture a of e is\nbegin\n  assert c\n      report \"m\"\n      severity note;\nend;\n"},
      {"the clauses of a component use slot 0 of the component",
       {{NodeKind::ComponentDeclaration, S::Body, 2}, {NodeKind::ComponentDeclaration, S::EndKeyword, 1}},
       "package p is\ncomponent c is\nport (x : in bit);\nend component;\nend;\n",
       "package p is\n  component c is\n      port (\n        x : in    bit\n      );\n    end component;\nend;\n"},
      {"the map aspects of an instantiation use slot 0 of the instantiation",
       {{NodeKind::ComponentInstantiationStatement, S::Body, 0}},
       "architecture a of e is\nbegin\nu : entity work.c port map (x => y);\nend;\n",
       "architecture a of e is\nbegin\n  u : entity work.c\n  port map (\n    x => y\n  );\nend;\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Built anew for each row, since entries left over from an earlier row would shift the lines
    // of later ones.
    FormatSettings s = default_format_settings();
    // Blank-line policies would add lines that hide nothing here.
    s.blank_lines.policies.clear();
    // Only the named pair is overwritten; the other slots of the same construct keep their
    // defaults. That is why the process row that sets just the statement level still has begin and
    // end at the column of the process.
    for (const Entry& e : row.entries) s.indent_table.levels[{e.kind, e.slot}] = e.level;
    EXPECT_EQ(format(row.input, s), row.expected);
    // This run needs the same changed table as the first. Under the default levels the expected
    // text would be indented differently and the row would fail.
    EXPECT_EQ(format(row.expected, s), row.expected) << "not stable";
  }
}

TEST(ConstructBodyTest, ChildPlacement) {
  // These rows fix where a clause or value goes when its statement is broken. In the wait row,
  // until and for each get a line although together they would take only 48 columns: once one of
  // the later clauses breaks, the others break too. Values of a conditional assignment line up
  // under the first value instead of following indentation steps: after "  q <= " that is column
  // 7, and a comment line above a value takes the same column. Several rows come in pairs, one
  // that fits and one that does not, so a change to the breaking rule should keep both halves.
  const LayoutRow rows[] = {
      {"a wait statement keeps its first clause behind the keyword and breaks the others together",
       "architecture a of e is\nbegin\nprocess\nbegin\nwait on a_signal_with_a_rather_long_name, "
       "another_signal_with_a_rather_long_name until a_condition_signal = '1' for 100 ns;\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n    wait on a_signal_with_a_rather_long_name, "
       "another_signal_with_a_rather_long_name\n      until a_condition_signal = '1'\n      for 100 ns;\n"
       "  end process;\nend;\n"},
      {"a report statement keeps its severity clause on the line when it fits",
       "architecture a of e is\nbegin\nprocess\nbegin\nreport \"m\" severity note;\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n    report \"m\" severity note;\n  end process;\nend;\n"},
      {"a generic map follows its generic clause in a block header",
       "architecture a of e is\nbegin\nb : block is\ngeneric (g : integer);\ngeneric map (g => 1);\nbegin\nend block;\nend;\n",
       "architecture a of e is\nbegin\n  b : block is\n    generic (\n      g : integer\n    ); generic map (\n"
       "      g => 1\n    );\n  begin\n  end block;\nend;\n"},
      {"blank lines survive between generate statements but not inside them",
       "architecture a of e is\nbegin\ng : for i in 0 to 1 generate\nx <=\n\ny;\n\n\ny <= x;\nend generate;\nend;\n",
       "architecture a of e is\nbegin\n  g : for i in 0 to 1 generate\n    x <= y;\n\n    y <= x;\n  end generate;\nend;\n"},
      {"a right-hand side that does not fit moves one level deeper with the comment before it",
       "architecture a of e is\nbegin\nprocess\nbegin\nv := /* c */ "
       "a_value_whose_name_is_long_enough_to_push_the_assignment_past_the_end_of_the_line_even_without_the_comment_x;\n"
       "end process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n    v :=\n      /* c */ "
       "a_value_whose_name_is_long_enough_to_push_the_assignment_past_the_end_of_the_line_even_without_the_comment_x;\n"
       "  end process;\nend;\n"},
      {"a comment trailing the operator puts the right-hand side one level deeper",
       "architecture a of e is\nbegin\nprocess\nbegin\nv := -- c\nb;\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n    v := -- c\n      b;\n  end process;\nend;\n"},
      {"a comment line before the right-hand side goes one level deeper with it",
       "architecture a of e is\nbegin\nprocess\nbegin\nv :=\n-- c\nb;\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n    v :=\n      -- c\n      b;\n  end process;\nend;\n"},
      {"a block comment before a right-hand side that fits stays on the line",
       "architecture a of e is\nbegin\nprocess\nbegin\nv := /* c */ b;\nend process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n    v := /* c */ b;\n  end process;\nend;\n"},
      {"a comment line above a conditional value leaves its condition on the value's line",
       "architecture a of e is\nbegin\nq <= a when c else\n-- own\nb when d else e;\nend;\n",
       "architecture a of e is\nbegin\n  q <= a when c else\n       -- own\n       b when d else\n       e;\nend;\n"},
      {"a block comment before a conditional value stays on its line",
       "architecture a of e is\nbegin\nq <= a when c else /* b */ b when d else e;\nend;\n",
       "architecture a of e is\nbegin\n  q <= a when c else\n       /* b */ b when d else\n       e;\nend;\n"},
      {"a physical type puts its units on lines of their own",
       "package p is\ntype d is range 0 to 9 units mm; cm = 10 mm; end units;\nend;\n",
       "package p is\n  type d is range 0 to 9\n    units\n      mm;\n      cm = 10 mm;\n    end units;\nend;\n"},
  };
  expect_layouts(rows);
}

// A block comment that the next token follows on its line reads as that token's comment;
// where the layout starts a new line before the token, the comment must take a line of its
// own, or it would trail the token before it and the output would fail verification.
TEST(ConstructBodyTest, BlockCommentBeforeALineBreak) {
  // The two call rows belong together: the comment gets its own line only if the closing
  // parenthesis does, and in the call that fits it stays behind b. The column of the comment
  // depends on what follows it. Before the end line of the process it stands with the statements
  // at column 4, while end process is at 2. Before the declarations of the generate body and
  // before the first selected waveform it stands at column 2, one step left of the line it
  // precedes. Before the entity's begin it shares that line's column 0.
  const LayoutRow rows[] = {
      {"before the closing parenthesis of a broken call",
       "architecture a of e is\nbegin\ny <= f(a, "
       "a_value_whose_name_is_long_enough_to_push_the_call_past_the_end_of_the_line_even_without_the_comment_xyz "
       "/* c */);\nend;\n",
       "architecture a of e is\nbegin\n  y <= f(\n    a,\n"
       "    a_value_whose_name_is_long_enough_to_push_the_call_past_the_end_of_the_line_even_without_the_comment_xyz\n"
       "    /* c */\n  );\nend;\n"},
      {"before the closing parenthesis of a call that fits",
       "architecture a of e is\nbegin\ny <= f(a, b /* c */);\nend;\n",
       "architecture a of e is\nbegin\n  y <= f(a, b /* c */);\nend;\n"},
      {"before the closing parenthesis of a port clause", "entity e is\nport (a : in bit /* b */);\nend;\n",
       "entity e is\n  port (\n    a : in    bit\n    /* b */\n  );\nend;\n"},
      {"before the end line of a process",
       "architecture a of e is\nbegin\nprocess\nbegin\nnull; /* b */ end process;\nend;\n",
       "architecture a of e is\nbegin\n  process\n  begin\n    null;\n    /* b */\n  end process;\nend;\n"},
      {"before the begin line of an entity", "entity e is\nport (a : in bit); /* b */ begin\nend;\n",
       "entity e is\n  port (\n    a : in    bit\n  );\n/* b */\nbegin\nend;\n"},
      {"before the declarations of a generate body",
       "architecture a of e is\nbegin\ng : for i in 0 to 1 generate /* b */ signal t : bit; begin t <= a; end "
       "generate;\nend;\n",
       "architecture a of e is\nbegin\n  g : for i in 0 to 1 generate\n  /* b */\n    signal t : bit;\n  begin\n"
       "    t <= a;\n  end generate;\nend;\n"},
      {"before the first selected waveform",
       "architecture a of e is\nbegin\nwith s select x <= /* b */ a when '0', b when others;\nend;\n",
       "architecture a of e is\nbegin\n  with s select x <=\n  /* b */\n    a when '0',\n    b when others;\nend;\n"},
  };
  expect_layouts(rows);
}

// A layout that may begin on the next line (an initial value, the subtype of an object
// declaration) takes the comments before it through its first token, so that a line break
// written before that token never leaves a comment behind to trail the token before it.
TEST(ConstructBodyTest, CommentBeforeAPossibleBreak) {
  // A block comment leaves the choice of breaking open, so it appears here both with a token that
  // stays and with one that moves. A line comment ends its line, and the token after it has to
  // start a new one. The two such rows differ in where that is: bit returns to column 2, the
  // column of its declaration, while the initial value 7 stands at column 4, because the operator
  // itself has moved to a line of its own there and the value lines up with it.
  const LayoutRow rows[] = {
      {"a block comment before an initial value that fits", "package p is\nconstant c : integer /* c */ := 5;\nend;\n",
       "package p is\n  constant c : integer /* c */ := 5;\nend;\n"},
      {"a block comment before an initial value that moves to the next line",
       "package p is\nconstant c : integer /* c */ := "
       "a_value_whose_name_is_long_enough_to_push_the_declaration_past_the_end_of_the_line_xyz;\nend;\n",
       "package p is\n  constant c : integer\n    /* c */ := "
       "a_value_whose_name_is_long_enough_to_push_the_declaration_past_the_end_of_the_line_xyz;\nend;\n"},
      {"a block comment before the subtype of a signal that fits",
       "package p is\nsignal s : /* d */ bit_vector(7 downto 0);\nend;\n",
       "package p is\n  signal s : /* d */ bit_vector(7 downto 0);\nend;\n"},
      {"a block comment before the subtype of a signal that moves to the next line",
       "package p is\nsignal s : /* d */ "
       "a_subtype_whose_name_is_long_enough_to_push_the_declaration_past_the_end_of_the_line_xyz(7 downto 0);\nend;\n",
       "package p is\n  signal s :\n    /* d */ "
       "a_subtype_whose_name_is_long_enough_to_push_the_declaration_past_the_end_of_the_line_xyz(7 downto 0);\nend;\n"},
      {"a comment line before the subtype of a signal", "package p is\nsignal t : -- e\nbit;\nend;\n",
       "package p is\n  signal t : -- e\n  bit;\nend;\n"},
      {"a comment line after the operator of an initial value",
       "package p is\nshared variable v : integer := -- f\n7;\nend;\n",
       "package p is\n  shared variable v : integer\n    := -- f\n    7;\nend;\n"},
      {"an aggregate initial value stays behind its operator",
       "package p is\nconstant k : bit_vector := /* g */ (others => '0');\nend;\n",
       "package p is\n  constant k : bit_vector := /* g */ (others => '0');\nend;\n"},
  };
  expect_layouts(rows);
}

}  // namespace
}  // namespace dulko
