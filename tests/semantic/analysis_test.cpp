// The analysis model: the built-in libraries and clean designs analyse without a finding.
#include "semantic/facility.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>

namespace semantic {
namespace {

// Joins findings into one text with a line per finding, in the order given. A failed comparison
// therefore prints which file, place and message were unexpected, where a count would show only
// that something was.
std::string describe(const std::vector<Diagnostic>& diagnostics) {
  std::string out;
  for (const Diagnostic& d : diagnostics) {
    out += d.range.file.filename().string() + ":" + std::to_string(d.range.start.line + 1) + ":" +
           std::to_string(d.range.start.character + 1) + ": " + std::string(code_name(d.code)) +
           ": " + d.message + "\n";
  }
  return out;
}

// Runs the analysis over the prepared project with no source added, so whatever is reported comes
// from the libraries themselves.
TEST(AnalysisModel, BuiltInLibrariesAnalyseWithoutFindings) {
  Project project = testing::std_project();
  const std::vector<Diagnostic> diagnostics = project.analyse();
  EXPECT_EQ(describe(diagnostics), "");
  const AnalysisStatistics statistics = project.statistics();
  // An analysis that loaded nothing would have no findings either. These lower bounds show that
  // units were really analysed and names resolved; they are loose so that a change to the
  // libraries does not break the test.
  EXPECT_GT(statistics.design_units, 20u);
  EXPECT_GT(statistics.resolved_names, 1000u);
}

}  // namespace
}  // namespace semantic

namespace semantic {
namespace {

// One row of a table test: a name for the failure trace, the VHDL text and the exact findings
// expected. Unused declarations count as findings here, so a snippet has to use what it declares
// or list the finding.
struct SnippetCase {
  const char* name;
  const char* vhdl;
  const char* findings;  // "line:col Code: message" lines
};

// Analyses one text as the file snippet.vhd of library work, in a new project on each call, so no
// case sees the units of another. Returns the findings in the order the analysis gives them,
// without sorting, which makes that order part of what the callers check.
std::string analyse_snippet(const char* vhdl, AnalysisStatistics* statistics = nullptr) {
  Project project = testing::std_project();
  const std::filesystem::path path = "snippet.vhd";
  project.replace_source(path, vhdl, "work");
  std::string out;
  for (const Diagnostic& d : project.analyse()) {
    // The analysis covers the whole project. Findings in other files are dropped here, so a fault
    // in a library shows up in the library test and not in every snippet.
    if (d.range.file != path) continue;
    out += std::to_string(d.range.start.line + 1) + ":" + std::to_string(d.range.start.character + 1) +
           " " + std::string(code_name(d.code)) + ": " + d.message + "\n";
  }
  // Read after analyse so that the counts include the run just made. They belong to the project
  // and not to the snippet alone, which is one reason callers compare them with lower bounds.
  if (statistics != nullptr) *statistics = project.statistics();
  return out;
}

// Each row is analysed alone and its complete list of findings compared, so a rule that reports
// too much fails just as one that reports too little.
TEST(AnalysisVisibility, ImplicitDeclarationsAndVisibilityRules) {
  const SnippetCase cases[] = {
      {"implicit operations of predefined and declared types",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  type f_t is file of integer;\n"
       "  type p_t is access integer;\n"
       "  type rec is record x : integer; end record;\n"
       "  signal b : bit;\n"
       "begin\n"
       "  process\n"
       "    file f : f_t;\n"
       "    variable p : p_t;\n"
       "    variable r : rec := (x => 1);\n"
       "  begin\n"
       "    file_open(f, \"x.bin\", read_mode); file_close(f); deallocate(p);\n"
       "    report to_string(minimum(1, 2)) & to_hstring(bit_vector'(\"1010\")) & to_string(now);\n"
       "    wait until rising_edge(b) or falling_edge(b) or endfile(f);\n"
       "  end process;\n"
       "end;\n",
       "11:14 Unused: Unused declaration of variable 'r'\n"},
      {"formals and record choices are not looked up",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  type rec is record field : integer; end record;\n"
       "  function f(arg : integer) return rec is begin return (field => arg); end;\n"
       "  constant c : rec := f(arg => 2);\n"
       "begin\n"
       "end;\n",
       "5:12 Unused: Unused declaration of constant 'c'\n"},
      {"a guarded block declares guard",
       "entity e is end;\n"
       "architecture a of e is signal s, t : bit; begin\n"
       "  b : block (s = '1') begin t <= guarded '1' when guard else '0'; end block;\n"
       "end;\n",
       ""},
      {"a use clause makes its names visible from where it stands on, not before",
       "package p is constant k : integer := 1; end;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "  constant early : integer := k;\n"
       "  use work.p.all;\n"
       "  constant late : integer := k;\n"
       "begin\n"
       "  assert early = late;\n"
       "end;\n",
       "4:31 Unresolved: No declaration of 'k'\n"},
      {"names and calls of more parts than a few",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  type r1 is record v : integer; end record;\n"
       "  type r2 is record f1 : r1; end record;\n"
       "  type r3 is record f2 : r2; end record;\n"
       "  type r4 is record f3 : r3; end record;\n"
       "  type r5 is record f4 : r4; end record;\n"
       "  type r6 is record f5 : r5; end record;\n"
       "  type r7 is record f6 : r6; end record;\n"
       "  function f(a, b, c, d, g, h, i, j : integer) return integer is begin return a + j; end;\n"
       "  signal s : r7;\n"
       "begin\n"
       "  assert s.f6.f5.f4.f3.f2.f1.v = f(1, 2, 3, 4, 5, 6, 7, 8);\n"
       "  assert s.f6.f5.f4.f3.f2.f1.w = f(1, 2, 3, 4, 5, 6, 7, true);\n"
       "end;\n",
       "14:30 Unresolved: No declaration of 'w' within type 'r1'\n"
       "14:57 TypeMismatch: type 'boolean' does not match type 'integer'\n"},
      {"names inside and after an allocator in one expression are each resolved",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  type bv_ptr is access bit_vector;\n"
       "  function f(p : bv_ptr; n : integer) return integer is begin return n; end;\n"
       "begin\n"
       "  process\n"
       "    variable q : integer;\n"
       "  begin\n"
       "    q := f(new bit_vector(0 to lo_missing), hi_missing);\n"
       "    wait;\n"
       "  end process;\n"
       "end;\n",
       "9:32 Unresolved: No declaration of 'lo_missing'\n"
       "9:45 Unresolved: No declaration of 'hi_missing'\n"},
      {"a use clause in a process is visible only there",
       "package p is constant k : integer := 1; end;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "begin\n"
       "  process use work.p.all; begin report integer'image(k); wait; end process;\n"
       "  assert k = 1;\n"
       "end;\n",
       "6:10 Unresolved: No declaration of 'k'\n"},
      {"a direct declaration hides conflicting use-visible ones",
       "package p1 is constant k : integer := 1; end;\n"
       "package p2 is constant k : integer := 2; end;\n"
       "use work.p1.all, work.p2.all;\n"
       "entity e is end;\n"
       "architecture a of e is constant k : integer := 3; begin assert k = 3; end;\n",
       ""},
      {"selected names through work and library all",
       "package p is constant k : integer := 1; end;\n"
       "use work.all;\n"
       "entity e is end;\n"
       "architecture a of e is begin assert p.k = work.p.k; assert p.nothing = 0; end;\n",
       "4:62 Unresolved: No declaration of 'nothing' within package 'p'\n"},
      {"nested packages and their bodies",
       "entity e is end;\n"
       "architecture a of e is\n"
       "  package inner is function g return integer; end package;\n"
       "  package body inner is function g return integer is begin return 1; end; end package body;\n"
       "  use inner.all;\n"
       "begin\n"
       "  assert g = inner.g;\n"
       "end;\n",
       ""},
      {"a name declared only in another branch of a generate",
       "entity e is end;\n"
       "architecture a of e is begin\n"
       "  g1 : if true generate signal s : bit; begin end generate;\n"
       "  g2 : if true generate begin assert s = '0'; end generate;\n"
       "end;\n",
       "4:38 Unresolved: No declaration of 's'\n"},
      {"loop and generate parameters, loop labels",
       "entity e is end;\n"
       "architecture a of e is signal v : bit_vector(3 downto 0); begin\n"
       "  g : for i in v'range generate v(i) <= '0'; end generate;\n"
       "  process begin\n"
       "    l : for j in 0 to 3 loop next l when v(j) = '1'; exit l; end loop;\n"
       "    wait;\n"
       "  end process;\n"
       "end;\n",
       ""},
      {"record element constraints name elements; their ranges are looked up",
       "library ieee; use ieee.numeric_std.all;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "  type pair_t is record lo, hi : unsigned; end record;\n"
       "  signal p : pair_t(lo(3 downto 0), hi(3 downto zz));\n"
       "begin\n"
       "end;\n",
       "5:10 Unused: Unused declaration of signal 'p'\n5:49 Unresolved: No declaration of 'zz'\n"},
      {"a use clause of a type makes its literals, units and operations visible",
       "package p is type state_t is (idle, busy); type len is range 0 to 9 units mm; cm = 10 mm; end units;\n"
       "  type f_t is file of integer; end;\n"
       "use work.p.state_t, work.p.len, work.p.f_t;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "  signal s : state_t := idle;\n"
       "  constant l : len := 2 cm;\n"
       "begin\n"
       "  s <= busy when s = idle and l > 1 mm else idle;\n"
       "  process file f : f_t; begin assert not endfile(f); wait; end process;\n"
       "end;\n",
       ""},
      {"operations of a type not named by a use clause stay hidden",
       "package p is type s_t is (a, b); type ptr_t is access integer; end;\n"
       "use work.p.s_t;\n"
       "entity e is end;\n"
       "architecture a of e is begin\n"
       "  process begin deallocate; wait; end process;\n"
       "end;\n",
       "5:17 Unresolved: No declaration of 'deallocate'\n"},
      {"an alias of a type brings its literals and operations, where the alias is",
       "package p is\n"
       "  type state_t is (idle, busy);\n"
       "end;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "  alias st is work.p.state_t;\n"
       "  signal s : st := idle;\n"
       "begin\n"
       "  s <= busy when s = idle else idle;\n"
       "end;\n"
       "entity f is end;\n"
       "architecture a of f is\n"
       "  signal s : work.p.state_t := idle;\n"
       "begin\n"
       "end;\n",
       "13:10 Unused: Unused declaration of signal 's'\n"
       "13:32 Unresolved: No declaration of 'idle'\n"},
      {"a context reference brings the libraries of the contexts it names, to its unit only",
       "context c1 is\n"
       "  library ieee;\n"
       "  use ieee.std_logic_1164.all;\n"
       "end;\n"
       "context c2 is\n"
       "  context work.c1;\n"
       "end;\n"
       "context work.c2;\n"
       "entity g is port (x : in ieee.std_logic_1164.std_logic; y : out std_logic); end;\n"
       "architecture a of g is begin y <= x; end;\n"
       "entity h is port (x : in ieee.std_logic_1164.std_logic); end;\n",
       "11:26 Unresolved: No declaration of 'ieee'\n"},
      {"the loop parameter is not visible after its loop",
       "entity e is end;\n"
       "architecture a of e is begin\n"
       "  process begin for j in 0 to 3 loop end loop; report integer'image(j); wait; end process;\n"
       "end;\n",
       "3:69 Unresolved: No declaration of 'j'\n"},
  };
  for (const SnippetCase& c : cases) {
    // The expectation below does not stop the loop, so several rows can fail in one run; the trace
    // tells which row a failure belongs to.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(analyse_snippet(c.vhdl), c.findings);
  }
}

// The unknown library itself is reported once, at its name in the library clause. The use clause
// through it and the type cell_t depend on that library, so reporting them too would only repeat
// the same cause.
TEST(AnalysisVisibility, NamesBehindAnUnknownLibraryAreGivenUpNotReported) {
  AnalysisStatistics statistics;
  const std::string findings = analyse_snippet(
      "library vendor;\n"
      "use vendor.cells.all;\n"
      "entity e is port (x : in cell_t); end;\n",
      &statistics);
  EXPECT_EQ(findings, "1:9 Unresolved: No such library 'vendor'\n");
  // Shows that the silence about the later names comes from giving them up, not from skipping
  // them: at least two must have been counted.
  EXPECT_GE(statistics.give_ups, 2u);
}

// A use clause this layer does not follow to one library or package makes its scope
// uncertain: names not found there are counted as give-ups, never reported, while a
// scope without it still reports them. A missing unit is one finding per file.
TEST(AnalysisVisibility, UseClausesThatDoNotResolveAreGiveUps) {
  // A row of the table below. The findings are compared exactly, the give-ups only from below, so
  // resolving through more steps may raise the count without breaking a row.
  struct Row {
    const char* name;
    const char* vhdl;
    const char* findings;
    std::size_t give_ups;  // at least
  };
  const Row rows[] = {
      {"a use clause through an alias of a package",
       "package p is constant limit : natural := 3; function twice(n : natural) return natural; end;\n"
       "package body p is function twice(n : natural) return natural is begin return 2 * n; end; end;\n"
       "entity e is end;\n"
       "architecture a of e is\n"
       "  alias short is work.p;\n"
       "  use short.limit;\n"
       "  use short.twice;\n"
       "begin\n"
       "  assert twice(limit) = 6;\n"
       "  b : block begin assert limit = 3; end block;\n"
       "end;\n"
       "entity f is end;\n"
       "architecture a of f is begin assert limit = 3; end;\n",
       "13:37 Unresolved: No declaration of 'limit'\n", 3},
      {"a missing package named by every unit of a file",
       "use work.missing.all;\n"
       "entity e is port (x : in cell_t); end;\n"
       "use work.missing.all;\n"
       "architecture a of e is signal s : cell_t; begin s <= x; end;\n"
       "use work.missing.cell_t;\n"
       "package q is constant k : cell_t := init; end;\n",
       "1:10 Unresolved: No primary unit 'missing' within library 'work'\n", 4},
      {"a library the map does not hold, named by every unit of a file",
       "library vendor;\n"
       "use vendor.cells.all;\n"
       "entity e is port (x : in cell_t); end;\n"
       "library vendor;\n"
       "use vendor.cells.all;\n"
       "architecture a of e is signal y : cell_t := cell_default; begin y <= x; end;\n",
       "1:9 Unresolved: No such library 'vendor'\n", 4},
      {"a missing package in a library of its own",
       "library ieee;\n"
       "use ieee.no_such_pkg.all, ieee.std_logic_1164.all;\n"
       "entity e is port (x : in std_ulogic; y : out fancy_t); end;\n",
       "2:10 Unresolved: No primary unit 'no_such_pkg' within library 'ieee'\n", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AnalysisStatistics statistics;
    // One analysis serves both checks: the call fills the statistics that the next line reads.
    EXPECT_EQ(analyse_snippet(row.vhdl, &statistics), row.findings);
    EXPECT_GE(statistics.give_ups, row.give_ups);
  }
}

}  // namespace
}  // namespace semantic

namespace semantic {
namespace {

// In VHDL the operator & groups to the left, so this expression nests as many levels as it has
// operators. A walk that called itself once per level could run out of stack, which would end the
// whole test program and not just fail this test.
TEST(AnalysisVisibility, AnExpressionOfManyOperandsIsWalkedWithoutDeepRecursion) {
  std::string text = "entity deep is end;\narchitecture a of deep is\n  constant c : string := ";
  // Adds 200000 operands, each followed by &, and the undeclared name comes after the last of
  // them. The finding about it can appear only if the walk copes with the full length of the
  // chain.
  for (int i = 0; i < 200000; ++i) text += "\"1\" & ";
  text += "missing;\nbegin\nend;\n";
  const std::string findings = analyse_snippet(text.c_str());
  // Looks for this one message and ignores other findings about the constant. The findings are
  // printed on failure.
  EXPECT_NE(findings.find("Unresolved: No declaration of 'missing'"), std::string::npos) << findings;
}

}  // namespace
}  // namespace semantic

namespace semantic {
namespace {

// This thread is the sole writer: it replaces a source and analyses again while three readers
// query the same project. Besides the values checked, the test gives a thread sanitizer something
// to watch, since readers and writer overlap without any lock of their own.
TEST(AnalysisProjectThreads, ReadersRunBesideAnalysesAndReplacements) {
  Project project = testing::std_project();
  // Added and analysed before any reader starts, so that the readers find the units a and r from
  // their first pass on.
  project.replace_source("a.vhd", "entity a is end;\narchitecture r of a is begin end;\n", "work");
  const std::vector<Diagnostic> first = project.analyse();
  std::atomic<bool> stop = false;
  std::atomic<std::size_t> reads = 0;
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t) {
    // The readers capture project, stop and reads by reference, so they must be joined before this
    // function returns.
    readers.emplace_back([&] {
      while (!stop) {
        const std::vector<DesignUnit> units = project.design_units("work");
        // Between replacements the library holds a and r, then also b.
        EXPECT_GE(units.size(), 2u);
        // Expectations are used inside the thread because they record a failure and go on; an
        // assertion would return from the lambda and end this reader early.
        EXPECT_FALSE(project.libraries().empty());
        (void)project.statistics();
        // Counts whole passes, so the check after the join can tell that the queries really ran.
        ++reads;
        std::this_thread::yield();
      }
    });
  }
  std::vector<Diagnostic> last;
  // The same text is put in place four times. Findings of a replaced source must go with it: if
  // they piled up, the last analysis would hold more than the one finding expected below.
  for (int round = 0; round < 4; ++round) {
    project.replace_source("b.vhd", "entity b is end;\nuse work.nothing.all;\npackage p is end;\n",
                           "work");
    last = project.analyse();
  }
  stop = true;
  // Joined before the assertion further down, because an assertion that fails returns at once, and
  // destroying a thread that is still joinable terminates the program.
  for (std::thread& reader : readers) reader.join();
  EXPECT_GT(reads.load(), 0u);
  EXPECT_TRUE(first.empty());
  // An assertion and not an expectation, since the next line reads the first element.
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].message, "No primary unit 'nothing' within library 'work'");
}

}  // namespace
}  // namespace semantic

namespace semantic {
namespace {

// Two libraries of the map list one file. The finding about nosuch is the same in both and must be
// given once, while work means the library being analysed, so the missing unit absent gives a
// different message in each.
TEST(AnalysisProjectLibraries, AFileOfTwoLibrariesIsAnalysedInEachAndReportedOnce) {
  namespace fs = std::filesystem;
  // The random suffix keeps test runs at the same time out of each other's directory.
  const fs::path root =
      fs::temp_directory_path() / ("dulko_analysis_" + std::to_string(std::random_device()()));
  fs::create_directories(root);
  // The stream is a temporary, destroyed at the end of this statement, so the text is written and
  // the file closed before the map is read.
  std::ofstream(root / "shared.vhd") << "library nosuch;\nuse work.absent.all;\nentity both is end;\n";
  Outcome<LibraryMap> map = read_library_map(
      "[libraries]\nfirst.files = ['shared.vhd']\nsecond.files = ['shared.vhd']\n", root);
  // Has to stop the test on failure, because the map's value is dereferenced next.
  ASSERT_TRUE(map) << map.error;
  Project project = create_project(*map.value, discard_messages);
  testing::add_std_libraries(project);
  std::vector<std::string> messages;
  for (const Diagnostic& d : project.analyse()) messages.push_back(d.message);
  // Sorted so that the test does not depend on which library is analysed first. The expected list
  // is in the same order.
  std::sort(messages.begin(), messages.end());
  const std::vector<std::string> expected = {
      "No primary unit 'absent' within library 'first'",
      "No primary unit 'absent' within library 'second'",
      "No such library 'nosuch'",
  };
  EXPECT_EQ(messages, expected);
  // The one entity of the file has to be present in both libraries: sharing the finding must not
  // mean sharing the unit.
  EXPECT_EQ(project.design_units("first").size(), 1u);
  EXPECT_EQ(project.design_units("second").size(), 1u);
  fs::remove_all(root);
}

// Logical names are not case-sensitive: a library the map writes in capitals is the one
// a design names in any case, and it keeps its spelling in messages.
TEST(AnalysisProjectLibraries, ALibraryOfTheMapIsNamedInAnyCase) {
  Project project = testing::std_project();
  // Creates the library under the spelling CellLib, which none of the library clauses in the
  // second source use.
  project.replace_source("cells.vhd", "package cells is constant depth : natural := 2; end;\n", "CellLib");
  project.replace_source("user.vhd",
                         "library celllib;\nuse celllib.cells.all;\n"
                         "entity user is generic (n : natural := depth); end;\n"
                         "library CELLLIB;\nuse CellLib.cells.depth, celllib.absent.all;\n"
                         "architecture a of user is constant k : natural := depth; begin assert k = n; end;\n",
                         "work");
  // Findings of all files are collected without a filter. An unresolved depth in either the entity
  // or the architecture would add a message, so the single one expected also shows that each
  // spelling led to the library.
  std::vector<std::string> messages;
  for (const Diagnostic& d : project.analyse()) messages.push_back(d.message);
  EXPECT_EQ(messages, std::vector<std::string>{"No primary unit 'absent' within library 'CellLib'"});
}

}  // namespace
}  // namespace semantic

namespace semantic {
namespace {

// The zero-based line and code-point column of a byte offset, counted from the first byte.
Position counted_position(const std::string& text, std::uint64_t offset) {
  // Deliberately simple: it walks from the first byte on every call and uses no table of line
  // starts, so it can serve as an independent check on the positions the analysis gives.
  Position p;
  // Stops before the byte at the offset, so a newline still belongs to the line it ends. An offset
  // past the end gives the position of the end of the text.
  for (std::uint64_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.character = 0;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Reached only for bytes that begin a character; UTF-8 continuation bytes, whose top two
      // bits are 10, add nothing. An é is the bytes C3 A9: C3 counts and A9 does not, so the 8
      // bytes of "-- été" make 6 columns.
      ++p.character;
    }
  }
  return p;
}

// Syntax errors and unit names on many lines, several errors on one line, and characters
// of several bytes before them: every position is the counted one.
TEST(AnalysisPositions, SyntaxErrorsAndUnitsAreWhereTheTextPutsThem) {
  std::string text;
  for (int i = 0; i < 30; ++i) {
    const std::string name = "e" + std::to_string(i);
    // Each round writes three lines: a comment, the entity and the architecture. The accented
    // letters and the euro sign in the comments make byte offsets run ahead of character counts
    // for everything after them.
    text += "-- \xc3\xa9t\xc3\xa9 " + name + "\n  entity " + name + " is end entity;\n";
    // Every third architecture has two faulty assignments on one line, so the second error needs a
    // column of its own and not just the right line.
    text += "architecture rtl of " + name + " is begin " + (i % 3 == 0 ? "y <= ; z <= ; " : "y <= a; ") +
            "end architecture; -- \xe2\x82\xac\n";
  }
  // No standard libraries are added: syntax errors and unit names come from the text alone, and
  // other findings are filtered out below.
  Project project;
  project.replace_source("positions.vhd", text, "lib");
  const Source* source = project.find_source("positions.vhd");
  ASSERT_NE(source, nullptr);
  // Ten of the thirty rounds (0, 3, up to 27) contain errors. The bound keeps the comparison from
  // passing on two empty lists, without fixing how many errors the parser makes of one faulty
  // line.
  ASSERT_GE(source->parse_errors.size(), 10u);
  std::vector<std::string> expected;
  // The parser gives byte offsets. Both ends are converted by counting and later compared with the
  // ranges of the analysis, which must also keep the parser's order since neither list is sorted.
  for (const treelex::ParseError& error : source->parse_errors) {
    const Position start = counted_position(text, error.start);
    const Position end = counted_position(text, error.end);
    expected.push_back(std::to_string(start.line) + ":" + std::to_string(start.character) + "-" +
                       std::to_string(end.line) + ":" + std::to_string(end.character));
  }
  std::vector<std::string> got;
  for (const Diagnostic& d : project.analyse()) {
    if (d.code != Code::SyntaxError) continue;
    got.push_back(std::to_string(d.range.start.line) + ":" + std::to_string(d.range.start.character) + "-" +
                  std::to_string(d.range.end.line) + ":" + std::to_string(d.range.end.character));
  }
  EXPECT_EQ(got, expected);

  std::vector<std::string> units;
  std::vector<std::string> counted;
  for (const DesignUnit& unit : project.design_units("lib")) {
    units.push_back(unit.name + "@" + std::to_string(unit.position.line) + ":" + std::to_string(unit.position.character));
  }
  for (int i = 0; i < 30; ++i) {
    const std::string name = "e" + std::to_string(i);
    counted.push_back(name + "@" + std::to_string(3 * i + 1) + ":9");
    // The space after the name keeps the search for e1 from stopping at e10.
    const std::size_t at = text.find("architecture rtl of " + name + " ");
    const Position p = counted_position(text, text.find("rtl", at));
    counted.push_back("rtl@" + std::to_string(p.line) + ":" + std::to_string(p.character));
  }
  // Compares order as well as positions: the units must come as the text has them, each entity
  // followed by its architecture.
  EXPECT_EQ(units, counted);
}

}  // namespace
}  // namespace semantic
