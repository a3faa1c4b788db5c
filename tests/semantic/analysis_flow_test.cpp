// Returns, exits and nexts against their owner and loops, where the fixtures do not go:
// methods of protected types, labels that name no loop or nothing at all.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

namespace semantic {
namespace {

using testing::SnippetCase;

// Checks that return, exit and next are judged against the nearest subprogram or loop that owns
// them, using whole designs as input. Subprograms nested in protected bodies and processes are the
// main subject, because each starts a context of its own: a return answers to it, and loops
// outside it cannot be left from within. The remaining rows separate a label of the wrong kind
// from a label nobody declared.
TEST(AnalysisFlow, ReturnsExitsAndNextsAgainstWhatEnclosesThem) {
  // Findings on a bare return or exit stand at the keyword, as 6:40 and 4:29 do, but those about a
  // label stand at the label: 4:53 is the `b` after `exit`. That `b` does resolve, to the if
  // statement, so the result is MismatchedKinds; `nowhere` resolves to nothing and gives
  // Unresolved.
  const SnippetCase cases[] = {
      {"methods of a protected type body are subprograms of their own",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  type counter_t is protected procedure inc; impure function get return integer; end protected;\n"
       "  type counter_t is protected body\n"
       "    variable n : integer := 0;\n"
       "    procedure inc is begin n := n + 1; return n; end;\n"
       "    impure function get return integer is begin return; end;\n"
       "  end protected body;\n"
       "begin\n"
       "end;\n",
       "6:40 NonVoidReturn: Procedures cannot return a value\n"
       "7:49 VoidReturn: Functions cannot return without a value\n"},
      {"a function declared in a process returns for itself",
       "entity e is end;\n"
       "architecture a of e is begin\n"
       "  process\n"
       "    function one return integer is begin return 1; end;\n"
       "  begin\n"
       "    report integer'image(one); wait;\n"
       "  end process;\n"
       "end;\n",
       ""},
      {"a label of another statement is a mismatch of kinds, not a loop left",
       "entity e is end;\n"
       "architecture a of e is begin\n"
       "  process begin\n"
       "    l : for i in 0 to 1 loop b : if i = 0 then exit b; end if; end loop;\n"
       "    wait;\n"
       "  end process;\n"
       "end;\n",
       "4:53 MismatchedKinds: Expected loop label, got label 'b'\n"},
      {"a label that names nothing",
       "entity e is end;\n"
       "architecture a of e is begin\n"
       "  process begin\n"
       "    for i in 0 to 1 loop next nowhere; end loop;\n"
       "    wait;\n"
       "  end process;\n"
       "end;\n",
       "4:31 Unresolved: No declaration of 'nowhere'\n"},
      {"the loop of an enclosing process does not reach into a procedure",
       "entity e is end;\n"
       "architecture a of e is begin\n"
       "  process\n"
       "    procedure stop is begin exit; end;\n"
       "  begin\n"
       "    for i in 0 to 1 loop stop; end loop;\n"
       "    wait;\n"
       "  end process;\n"
       "end;\n",
       "4:29 ExitOutsideLoop: Exit can only be used inside a loop\n"},
  };
  // In the last row `stop` is called from inside a loop, but its `exit` is still an error, since
  // the loop belongs to the process and not to the procedure.
  testing::expect_snippet_cases(cases);
}

}  // namespace
}  // namespace semantic
