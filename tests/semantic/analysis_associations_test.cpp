// Association checks where the layer must decide, and where it must hold back: callees
// that only one declaration can denote, conversions and parts of formals, the class a
// formal asks of its actual.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

namespace semantic {
namespace {

using testing::SnippetCase;

// Runs small VHDL designs through the analysis to pin down when an argument list may be judged
// against its formals. A finding is expected where the callee is settled, for instance by arity,
// or where no overload could take the arguments. Where an unknown package, an alias, a conversion
// or a protected object leaves doubt, the association is expected to pass without comment. The
// rows are independent designs, so one can be added or changed without touching its neighbours.
TEST(AnalysisAssociations, CalleesKnownForSureAndTheirFormals) {
  // A row holds a title, the VHDL source and the findings as line:column, counted from 1. In the
  // first row, 4:35 is the `2` in `put(1, 2)`, the first argument beyond the single formal; seeing
  // declaration and body as two overloads would make the callee look ambiguous. Each source line
  // needs its own \n, since the literals are joined and a missing one would shift later line
  // numbers. For `put(1, 2, 3)` neither overload takes three arguments, so the third is reported
  // at 6:27, but `put(c => 1)` stays unjudged because the arity does not settle which overload is
  // meant.
  const SnippetCase cases[] = {
      {"a call inside a package body sees the declaration and the body as one subprogram",
       "package p is procedure put(a : integer); end;\n"
       "package body p is\n"
       "  procedure put(a : integer) is begin end;\n"
       "  procedure twice is begin put(1, 2); end;\n"
       "end;\n",
       "4:35 TooManyArguments: Unexpected extra argument\n"},
      {"overloads of another arity leave the formals undecided; more arguments than any takes are too many",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  procedure put(a : integer) is begin end;\n"
       "  procedure put(a, b : integer) is begin end;\n"
       "begin\n"
       "  process begin put(1, 2, 3); put(c => 1); wait; end process;\n"
       "end;\n",
       "6:27 TooManyArguments: Unexpected extra argument\n"},
      {"an overload told apart by arity has its formals checked",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  signal s : integer;\n"
       "  procedure put(variable v : out integer; n : integer) is begin v := n; end;\n"
       "  procedure put(b : bit) is begin end;\n"
       "begin\n"
       "  process begin put(s, 1); put('1'); wait; end process;\n"
       "end;\n",
       "7:21 InterfaceModeMismatch: Name must denote a variable name\n"},
      {"a function whose formals may all be left out may be indexed",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  type grid_t is array (0 to 1, 0 to 1) of bit;\n"
       "  function grid(n : integer := 0) return grid_t is begin return (others => (others => '0')); end;\n"
       "  constant c : bit := grid(1, 0);\n"
       "begin\n"
       "  assert c = '0';\n"
       "end;\n",
       ""},
      {"a procedure formal of mode out without a class is a variable",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  signal s : integer;\n"
       "  procedure get(x : out integer) is begin x := 1; end;\n"
       "begin\n"
       "  process variable v : integer; begin get(v); get(s); wait; end process;\n"
       "end;\n",
       "6:51 InterfaceModeMismatch: Name must denote a variable name\n"},
      {"aliases, conversions and attributes as actuals are left alone",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  signal s : bit;\n"
       "  alias t is s;\n"
       "  procedure drive(signal d : out bit) is begin d <= '1'; end;\n"
       "  procedure watch(signal d : in boolean) is begin end;\n"
       "begin\n"
       "  process begin drive(t); watch(s'stable); wait; end process;\n"
       "end;\n",
       ""},
      {"a component instantiated without maps leaves its inputs out",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  component c is port (i : in bit; o : out bit); end component;\n"
       "begin\n"
       "  u : c;\n"
       "end;\n",
       "5:7 Unassociated: No association of port 'i'\n"},
      {"generic types and subprograms need not be named here",
       "entity g is generic (type t; function f(x : t) return t is <>); end;\n"
       "architecture a of g is begin end;\n"
       "entity e is end;\n"
       "architecture a of e is begin\n"
       "  u : entity work.g;\n"
       "end;\n",
       ""},
      {"an input left open and outputs left out",
       "entity c is port (i : in bit; o : out bit; p : inout bit); end;\n"
       "architecture a of c is begin o <= i; end;\n"
       "entity e is end;\n"
       "architecture a of e is begin\n"
       "  u : entity work.c port map (i => open);\n"
       "end;\n",
       ""},
      {"a callee behind a use clause of an unknown package is not known for sure",
       "library ieee; use ieee.nothing.all;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "  function f(x : integer) return integer is begin return x; end;\n"
       "  constant c : integer := f(1, 2);\n"
       "begin\n"
       "  assert c = 1;\n"
       "end;\n",
       "1:24 Unresolved: No primary unit 'nothing' within library 'ieee'\n"},
      {"methods of protected objects are not followed",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  type counter_t is protected procedure inc; end protected;\n"
       "  type counter_t is protected body procedure inc is begin end; end protected body;\n"
       "  shared variable counter : counter_t;\n"
       "begin\n"
       "  process begin counter.inc(1); wait; end process;\n"
       "end;\n",
       ""},
  };
  // Some rows guard against false reports and matter as much as those with findings. `grid(1, 0)`
  // has two arguments for one formal, yet it can be read as a call without arguments whose
  // two-dimensional result is indexed. Likewise `f(1, 2)` is left alone because the unresolved
  // `ieee.nothing` might bring another `f`; only the use clause is reported. A component's input
  // left out is reported, whereas an input explicitly given as `open` is not.
  testing::expect_snippet_cases(cases);
}

}  // namespace
}  // namespace semantic
