// Typing of expressions: overloads told apart by their parameter and result types, named
// and defaulted parameters, universal literals, what typing cannot know (generic types,
// parameterless calls that may be indexed), and expressions far longer and deeper than
// any design writes.
#include "semantic/facility.hpp"
#include "std_project.hpp"
#include "../small_stack.hpp"

#include <gtest/gtest.h>

#include <string>

namespace semantic {
namespace {

// Each call analyses the text in a project of its own over the shared standard libraries, so
// declarations of one snippet cannot reach the next. Findings in other files are dropped, and so
// is Code::Unused; the rest keep the order in which analyse() gives them.
std::string findings_of(const std::string& vhdl) {
  Project project = testing::std_project();
  const std::filesystem::path path = "typing.vhd";
  project.replace_source(path, vhdl, "work");
  std::string out;
  for (const Diagnostic& d : project.analyse()) {
    // The snippets declare what they need and leave some of it unread.
    if (d.range.file != path || d.code == Code::Unused) continue;
    // Ranges count lines and characters from zero, while the expected texts count from one, hence
    // the two additions.
    out += std::to_string(d.range.start.line + 1) + ":" + std::to_string(d.range.start.character + 1) +
           " " + std::string(code_name(d.code)) + ": " + d.message + "\n";
  }
  return out;
}

// A design whose process declares `declarations` and runs `statements`, with `i`, `b` and
// `r` of types integer, bit and real in reach. The first statement is on line 10 after
// the lines of `declarations`.
std::string in_process(const std::string& declarations, const std::string& statements) {
  return "entity t is\nend entity;\narchitecture a of t is\n" + declarations +
         "begin\n  process\n    variable i : integer;\n    variable b : bit;\n    variable r : real;\n"
         "  begin\n" +
         statements + "    wait;\n  end process;\nend architecture;\n";
}

struct TypingCase {
  const char* name;
  // Placed in the architecture after any overloads the test shares, so lines added here move the
  // expected line numbers of the statements.
  const char* declarations;
  const char* statements;
  // Compared as the whole text, so an extra finding fails the case just as a lost one does. Empty
  // means that nothing but unused declarations may be reported.
  const char* findings;
};

TEST(Typing, OverloadsAreResolvedByParameterAndResultTypes) {
  // The two functions f swap their parameter and result types, so the argument alone decides the
  // overload and the reported type shows which one was taken: f(3) can only be the function that
  // returns bit, and assigning it to i names 'bit'. h has no parameters, so h(0) has to be read as
  // an index into the bit_vector it returns, which gives a bit.
  const std::string overloads =
      "  function f(x : integer) return bit is begin return '0'; end function;\n"
      "  function f(x : bit) return integer is begin return 0; end function;\n"
      "  function g(a : integer; c : bit := '0') return bit is begin return c; end function;\n"
      "  function h return bit_vector is begin return \"01\"; end function;\n"
      "  type pair is record lo, hi : integer; end record;\n"
      "  function \"+\"(a, c : pair) return integer is begin return a.lo + c.hi; end function;\n"
      "  signal s : pair;\n";
  const TypingCase cases[] = {
      {"the overload whose parameter fits", "", "    i := f('1');\n    b := f(3);\n", ""},
      {"the other overload's result", "", "    i := f(3);\n",
       "17:10 TypeMismatch: type 'bit' does not match type 'integer'\n"},
      {"named associations in any order", "", "    i := g(c => '1', a => 2);\n",
       "17:10 TypeMismatch: type 'bit' does not match type 'integer'\n"},
      {"a defaulted parameter left out", "", "    b := g(2);\n    i := g(2);\n",
       "18:10 TypeMismatch: type 'bit' does not match type 'integer'\n"},
      {"a user overload of an operator", "", "    i := s + s;\n    b := s + s;\n",
       "18:10 TypeMismatch: type 'integer' does not match type 'bit'\n"},
      {"a universal literal fits any integer type", "", "    i := 2 * 3 + i;\n    r := 2.0 * r;\n", ""},
      {"a literal of the other numeric class", "", "    r := 2;\n",
       "17:10 TypeMismatch: integer literal does not match type 'real'\n"},
      {"a call of a parameterless function may index its result", "", "    b := h(0);\n", ""},
      {"a comparison is boolean", "", "    b := i = 3;\n",
       "17:10 TypeMismatch: type 'boolean' does not match type 'bit'\n"},
      {"a type conversion gives its type", "", "    i := integer(r);\n    b := integer(r);\n",
       "18:10 TypeMismatch: type 'integer' does not match type 'bit'\n"},
      {"an attribute of a type gives the type", "", "    i := integer'high;\n    r := integer'low;\n",
       "18:10 TypeMismatch: type 'integer' does not match type 'real'\n"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findings_of(in_process(overloads + c.declarations, c.statements)), c.findings);
  }
}

TEST(Typing, WhatTypingCannotKnowGivesNothing) {
  const TypingCase cases[] = {
      {"a generic type's object",
       "  procedure p generic (type e) parameter (x : e) is\n    variable y : e := x;\n"
       "  begin\n    y := x;\n  end procedure;\n",
       "", ""},
      {"a condition whose type has a user condition operator",
       "  type level is (low, high);\n"
       "  function \"??\"(l : level) return boolean is begin return l = high; end function;\n"
       "  signal s : level;\n",
       "    if s then\n      null;\n    end if;\n", ""},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findings_of(in_process(c.declarations, c.statements)), c.findings);
  }
}

TEST(Typing, AmbiguityIsReportedOnlyWhereItIsCertain) {
  // The two procedures put differ only by a defaulted parameter, so one argument fits both. The
  // procedures show overlap on literals that belong to both bit and character: '1' does, 'a' is a
  // character only. The functions get differ in nothing but their result, which leaves the choice
  // to the context.
  const std::string overloads =
      "  procedure put(x : integer) is begin end procedure;\n"
      "  procedure put(x : integer; y : bit := '0') is begin end procedure;\n"
      "  procedure num(x : integer) is begin end procedure;\n"
      "  procedure num(x : real) is begin end procedure;\n"
      "  procedure show(x : character) is begin end procedure;\n"
      "  procedure show(x : bit) is begin end procedure;\n"
      "  function get(x : integer) return bit is begin return '0'; end function;\n"
      "  function get(x : integer) return integer is begin return 0; end function;\n";
  const TypingCase cases[] = {
      {"a named argument only one overload has", "", "    put(x => 1, y => '1');\n", ""},
      {"both overloads take one argument", "", "    put(x => 1);\n",
       "18:5 AmbiguousCall: Ambiguous call to procedure 'put'\n"},
      {"a real literal picks the real overload", "", "    num(1.0);\n    num(1);\n", ""},
      {"a character of one of the types", "", "    show('a');\n", ""},
      {"a character of both types", "", "    show('1');\n",
       "18:5 AmbiguousCall: Ambiguous call to procedure 'show'\n"},
      {"the context picks the result type", "", "    b := get(1);\n    i := get(1);\n", ""},
      {"a context that neither result has", "", "    r := get(1);\n",
       "18:10 AmbiguousExpression: Cannot disambiguate expression to type 'real'\n"},
      {"an overloaded argument that one overload takes", "", "    show(get(1));\n", ""},
      {"a function call that no overload takes", "", "    b := get('1');\n",
       "18:10 AmbiguousCall: Could not resolve call to 'get'\n"},
      {"a function call inside an argument", "", "    show(get(2.5));\n",
       "18:10 AmbiguousCall: Could not resolve call to 'get'\n"},
      {"a named argument no overload has is left to the formals", "", "    b := get(y => 1);\n", ""},
      {"more arguments than any overload takes", "", "    b := get(1, 2);\n",
       "18:17 TooManyArguments: Unexpected extra argument\n"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findings_of(in_process(overloads + c.declarations, c.statements)), c.findings);
  }
  // A procedure declared inside the process hides the homograph outside it.
  EXPECT_EQ(findings_of("entity t is\nend entity;\narchitecture a of t is\n"
                        "  procedure put(x : integer) is begin end procedure;\nbegin\n  process\n"
                        "    procedure put(x : integer) is begin end procedure;\n  begin\n"
                        "    put(1);\n    wait;\n  end process;\nend architecture;\n"),
            "");
}

// Profiles far longer than real code writes: every parameter counts, the last ones too.
TEST(Typing, LongProfilesAreMatchedToTheirLastParameter) {
  // Builds p1 to p70 and seventy matching literals. With q as the 71st parameter, the two
  // functions f agree in everything before it, so matching that stopped early could not tell them
  // apart.
  std::string names = "p1";
  std::string ones = "1";
  for (int k = 2; k <= 70; ++k) {
    names += ", p" + std::to_string(k);
    ones += ", 1";
  }
  const std::string overloads =
      "  function f(" + names + " : integer; q : bit) return bit is begin return q; end function;\n"
      "  function f(" + names + " : integer; q : integer) return integer is begin return q; end function;\n";
  const std::string calls = "    i := f(" + ones + ", '1');\n    i := f(" + ones + ", 2);\n    b := f(" + ones +
                            ", '1');\n";
  EXPECT_EQ(findings_of(in_process(overloads, calls)),
            "12:10 TypeMismatch: type 'bit' does not match type 'integer'\n");
  // The 70th parameter named after q: both are given, so the bit overload is the call.
  const std::string named = "    b := f(" + ones.substr(3) + ", q => '1', p70 => 1);\n    i := f(" + ones.substr(3) +
                            ", q => '1', p70 => 1);\n";
  EXPECT_EQ(findings_of(in_process(overloads, named)),
            "13:10 TypeMismatch: type 'bit' does not match type 'integer'\n");
}

// A finding at the end of very long or very deep expressions is still made, on a stack as
// small as a pool thread's. Nesting deeper than the parser takes leaves only its error.
TEST(Typing, LongAndDeepExpressionsAreTypedWithoutDeepRecursion) {
  // Puts the variable i inside `depth` openings and as many closing brackets: with "(" and 2 it
  // gives ((i)).
  auto wrapped = [](const std::string& open, int depth) {
    std::string text = "i";
    for (int k = 0; k < depth; ++k) text = open + text;
    for (int k = 0; k < depth; ++k) text += ")";
    return text;
  };
  std::string sum = "i";
  // Gives 10001 operands in one expression without a single bracket, so this case tests length
  // where the others test nesting.
  for (int k = 0; k < 10000; ++k) sum += " + i";
  const std::string same =
      "  function same(x : integer) return integer is begin return x; end function;\n";
  std::string long_findings;
  std::string deep_findings;
  std::string call_findings;
  std::string too_deep_findings;
  std::string conversion_findings;
  std::string argument_findings;
  std::string aggregate_findings;
  std::string too_deep_aggregate_findings;
  // Like the lambda above, but with a core of the caller's choice, so that the wrong type can sit
  // at the very bottom: "(i, ", 2 and "(b, i)" give (i, (i, (b, i))).
  auto innermost = [](const std::string& open, int depth, const std::string& core) {
    std::string text = core;
    for (int k = 0; k < depth; ++k) text = open + text + ")";
    return text;
  };
  // The work on the small stack only fills the strings captured by reference; they are compared
  // after it has ended. The ASSERT stops the test if that run fails, since the strings would then
  // mean nothing.
  ASSERT_TRUE(dulko::testing::run_on_small_stack([&] {
    conversion_findings = findings_of(in_process("", "    i := " + innermost("integer(", 800, "b") + ";\n"));
    argument_findings = findings_of(in_process(same, "    i := " + innermost("same(", 800, "b") + ";\n"));
    long_findings = findings_of(in_process("", "    b := " + sum + ";\n"));
    deep_findings = findings_of(in_process("", "    b := " + wrapped("(", 1900) + ";\n"));
    call_findings = findings_of(in_process(same, "    i := " + wrapped("same(", 800) + ";\n"));
    too_deep_findings = findings_of(in_process("", "    b := " + wrapped("(", 5000) + ";\n"));
    // Aggregates as slices of a vector, each inside the next: the bit is as deep as they nest.
    const std::string vector = "  signal v : integer_vector(0 to 1);\n";
    aggregate_findings = findings_of(in_process(vector, "    v <= " + innermost("(i, ", 20, "(b, i)") + ";\n"));
    too_deep_aggregate_findings =
        findings_of(in_process(vector, "    v <= " + innermost("(i, ", 600, "(b, i)") + ";\n"));
  }));
  // Both mismatches are placed at column 10, where the whole assigned expression begins. For the
  // 1900 brackets the message still names the variable i, so typing did reach the innermost
  // operand.
  EXPECT_EQ(long_findings, "10:10 TypeMismatch: type 'integer' does not match type 'bit'\n");
  EXPECT_EQ(deep_findings, "10:10 TypeMismatch: variable 'i' of type 'integer' does not match type 'bit'\n");
  EXPECT_EQ(call_findings, "");
  // Only the innermost conversion and the innermost call see the bit.
  EXPECT_EQ(conversion_findings,
            "10:6410 TypeMismatch: variable 'b' of type 'bit' cannot be converted to type 'integer'\n");
  // The columns prove that the finding sits on the innermost b. Nine characters precede the
  // expression, then 800 times the five of "same(" make 4009, so b is at 4010. The eight of
  // "integer(" give 6410 in the same way.
  EXPECT_EQ(argument_findings, "11:4010 TypeMismatch: variable 'b' of type 'bit' does not match type 'integer'\n");
  // Nine characters, twenty openings of four and one more bracket come before b, which puts it in
  // column 91.
  EXPECT_EQ(aggregate_findings, "11:91 TypeMismatch: variable 'b' of type 'bit' does not match type 'integer'\n");
  // Nestings deeper than calls are typed are left open.
  EXPECT_EQ(too_deep_aggregate_findings, "");
  // Only parts of the text are checked here, so the position of the syntax error is left open;
  // what counts is that no type finding accompanies it.
  EXPECT_EQ(too_deep_findings.find("TypeMismatch"), std::string::npos) << too_deep_findings;
  EXPECT_NE(too_deep_findings.find("SyntaxError: nesting too deep"), std::string::npos) << too_deep_findings;
}

}  // namespace
}  // namespace semantic
