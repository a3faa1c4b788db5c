// Names of the wrong kind where the layer must hold back: places that may name types,
// subprograms and packages, objects seen through aliases and methods, and names this
// layer does not know in full.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

namespace semantic {
namespace {

using testing::SnippetCase;

// Exercises the check that a name denotes the kind of thing its place asks for. This first test
// holds legal or undecidable uses that must not be blamed on their kind, and the second holds real
// mismatches with the position and wording expected. Both hand a table of separate designs to the
// same helper. A change that makes the check stricter shows up in the first table, one that makes
// it laxer in the second.
TEST(AnalysisKinds, PlacesThatMayNameAnyKindAreSilent) {
  // These places look like values but accept other kinds. A generic actual may be a type or a
  // subprogram, `pick bit` is a subtype with its resolution function in front, and `byte_range` in
  // `new bit_vector(byte_range)` is an index constraint rather than an argument. The same holds
  // for `small`, which serves both as a loop range and as a case choice.
  const SnippetCase cases[] = {
      {"generic actuals name a type, a function and a procedure",
       "entity g is generic (type t; function f(x : integer) return integer; procedure p); end;\n"
       "architecture a of g is begin end;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "  function inc(x : integer) return integer is begin return x + 1; end;\n"
       "  procedure tick is begin end;\n"
       "begin\n"
       "  u : entity work.g generic map (t => integer, f => inc, p => tick);\n"
       "end;\n",
       ""},
      {"generic maps of package instances give subtypes, open and defaults",
       "package q is generic (type t; size : integer := 1; value : integer := 0); end;\n"
       "package a is new work.q generic map (t => bit_vector(3 downto 0), size => 2, value => open);\n"
       "package b is new work.q generic map (integer range 0 to 3);\n"
       "package r is function pick(v : bit_vector) return bit; end;\n"
       "use work.r.all;\n"
       "package c is new work.q generic map (t => pick bit);\n",
       ""},
      {"an allocator's subtype is constrained by a subtype's name",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  subtype byte_range is natural range 7 downto 0;\n"
       "  type vector_ptr is access bit_vector;\n"
       "begin\n"
       "  process variable p : vector_ptr; begin p := new bit_vector(byte_range); deallocate(p); wait; end process;\n"
       "end;\n",
       ""},
      {"a method of a protected variable is called as a procedure",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  type counter_t is protected procedure inc; end protected;\n"
       "  type counter_t is protected body procedure inc is begin end; end protected body;\n"
       "  shared variable counter : counter_t;\n"
       "begin\n"
       "  process begin counter.inc; wait; end process;\n"
       "end;\n",
       ""},
      {"an alias may stand for a signal, and a slice of a signal is a signal",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  signal v : bit_vector(3 downto 0);\n"
       "  alias top is v(3);\n"
       "begin\n"
       "  process begin top <= '1'; v(1 downto 0) <= \"00\"; wait; end process;\n"
       "end;\n",
       ""},
      {"a subtype as a choice and a loop range names no value",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  subtype small is integer range 0 to 3;\n"
       "  signal n : integer;\n"
       "begin\n"
       "  process\n"
       "    variable x : integer;\n"
       "  begin\n"
       "    for i in small loop x := i; end loop;\n"
       "    case n is when small => x := 1; when others => x := 2; end case;\n"
       "    wait;\n"
       "  end process;\n"
       "end;\n",
       ""},
      {"the names of a unit whose context is unknown are not judged",
       "library ieee; use ieee.nothing.all;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "  procedure reset is begin end;\n"
       "begin\n"
       "  process variable x : integer; begin x := reset; wait; end process;\n"
       "end;\n",
       "1:24 Unresolved: No primary unit 'nothing' within library 'ieee'\n"},
      {"a procedure that shares its name with a function may be the function",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  procedure get(x : out integer) is begin x := 1; end;\n"
       "  function get return integer is begin return 1; end;\n"
       "begin\n"
       "  process variable x : integer; begin x := get; get(x); wait; end process;\n"
       "end;\n",
       ""},
  };
  // Two rows rest on doubt rather than on legality. `x := reset` names a procedure where a value
  // is needed, but the unknown `ieee.nothing` could supply a function of that name, so only the
  // use clause at 1:24 is reported. `get` is both a procedure and a function, and the place of use
  // decides: the function in `x := get`, the procedure in `get(x)`.
  testing::expect_snippet_cases(cases);
}

// Counterpart of the silent cases: the names here are fully known, so their misuse must be
// reported, and at the name or argument list at fault rather than at the statement.
TEST(AnalysisKinds, WrongKindsReportedWhereTheyStand) {
  // The two assignment messages differ on purpose of the rule they state: an out port can be
  // driven with `<=`, so only the variable assignment is refused, while a generic is constant and
  // refuses assignment altogether. In the first row `seen(s)` is fine, because `b` is a signal
  // parameter and may carry 'active; the finding at 6:43 is the opening parenthesis after 'event.
  const SnippetCase cases[] = {
      {"a signal parameter may take a signal attribute; a signal's scalar attribute takes no argument",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  signal s : bit;\n"
       "  function seen(signal b : bit) return boolean is begin return b'active; end;\n"
       "begin\n"
       "  process begin assert seen(s) and s'event(1); wait; end process;\n"
       "end;\n",
       "6:43 TooManyArguments: 'event attribute does not take an argument\n"},
      {"a port written with a variable assignment and a generic as a target",
       "entity e is generic (n : integer := 1); port (o : out bit); end;\n"
       "architecture a of e is\n"
       "begin\n"
       "  process begin o := '1'; n := 2; wait; end process;\n"
       "end;\n",
       "4:17 MismatchedKinds: port 'o' may not be the target of a variable assignment\n"
       "4:27 MismatchedKinds: generic 'n' may not be the target of an assignment\n"},
      {"an entity named as a component",
       "entity c is end;\n"
       "architecture a of c is begin end;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "begin\n"
       "  u : component work.c;\n"
       "end;\n",
       "6:17 MismatchedKinds: entity 'c' cannot be instantiated\n"},
  };
  // In the last row `c` exists in work, so the name resolves; it is the keyword `component` that
  // makes an entity the wrong kind. The position 6:17 is the start of `work.c`, not of its suffix.
  testing::expect_snippet_cases(cases);
}

}  // namespace
}  // namespace semantic
