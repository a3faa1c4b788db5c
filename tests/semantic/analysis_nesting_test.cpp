// The analysis of constructs nested as deep as the parser follows, on a thread with a small
// stack: every level is walked, names resolve across all of them, and what the innermost
// level gets wrong is still reported.
#include "semantic/facility.hpp"
#include "parser/parser.hpp"
#include "std_project.hpp"
#include "../small_stack.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace semantic {
namespace {

std::string repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

int line_count(const std::string& text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// A nesting of `n` levels: the text, the line of its finding and that of its innermost
// statement.
struct Nested {
  std::string text;
  int finding_line = 0;
  int innermost_line = 0;
};

// Procedures inside procedures; the innermost reads the outermost's parameter.
Nested nested_procedures(int n) {
  std::string head = "entity t is\nend entity;\narchitecture a of t is\n  procedure p0(x0 : integer) is\n";
  for (int k = 1; k < n; ++k) head += "procedure p" + std::to_string(k) + " is\n";
  head += "variable v : integer;\nbegin\n";
  std::string tail = "end procedure;\n";
  for (int k = n - 1; k >= 1; --k) tail += "begin\np" + std::to_string(k) + ";\nend procedure;\n";
  return {head + "v := x0 + nope;\n" + tail + "begin\nend architecture;\n", line_count(head) + 1, line_count(head) + 1};
}

// If statements inside one process whose innermost statement reads a signal that the
// sensitivity list leaves out.
Nested nested_ifs(int n) {
  const std::string head = "entity t is\nend entity;\narchitecture a of t is\n  signal c, d, y : bit;\nbegin\n"
                           "  process (c)\n  begin\n" +
                           repeat("if c = '1' then\n", n);
  return {head + "y <= d;\n" + repeat("end if;\n", n) + "  end process;\nend architecture;\n", 6,
          line_count(head) + 1};
}

// Blocks inside blocks, each declaring a signal; the innermost assigns the outermost's.
Nested nested_blocks(int n) {
  std::string head = "entity t is\nend entity;\narchitecture a of t is\nbegin\n";
  for (int k = 0; k < n; ++k) head += "b" + std::to_string(k) + " : block\nsignal s" + std::to_string(k) + " : bit;\nbegin\n";
  return {head + "s0 <= nope;\n" + repeat("end block;\n", n) + "end architecture;\n", line_count(head) + 1,
          line_count(head) + 1};
}

// For-generate statements inside one another, and loops inside one process.
Nested nested_generates(int n) {
  std::string head = "entity t is\nend entity;\narchitecture a of t is\n  signal s : bit;\nbegin\n";
  for (int k = 0; k < n; ++k) head += "g" + std::to_string(k) + " : for i" + std::to_string(k) + " in 0 to 1 generate\n";
  return {head + "s <= nope;\n" + repeat("end generate;\n", n) + "end architecture;\n", line_count(head) + 1,
          line_count(head) + 1};
}

Nested nested_loops(int n) {
  const std::string head = "entity t is\nend entity;\narchitecture a of t is\nbegin\n  process\n  begin\n" +
                           repeat("for i in 0 to 1 loop\n", n);
  return {head + "next when nope;\n" + repeat("end loop;\n", n) + "  wait;\n  end process;\nend architecture;\n",
          line_count(head) + 1, line_count(head) + 1};
}

// The findings of the analysis of `text`, as "line code: message", unused declarations
// left out.
std::string findings_of(const std::string& text, bool& parsed) {
  Project project = testing::std_project();
  const std::filesystem::path path = "nested.vhd";
  project.replace_source(path, text, "work");
  parsed = project.find_source(path)->parse_errors.empty();
  std::string out;
  for (const Diagnostic& d : project.analyse()) {
    if (d.range.file != path || d.code == Code::Unused) continue;
    out += std::to_string(d.range.start.line + 1) + " " + std::string(code_name(d.code)) + ": " + d.message + "\n";
    for (const RelatedItem& r : d.related) out += "  " + std::to_string(r.range.start.line + 1) + " " + r.message + "\n";
  }
  return out;
}

struct NestingCase {
  const char* name;
  std::function<Nested(int)> make;
  std::string finding;
  std::string related;  // at the innermost line, if the finding has a related item
};

TEST(AnalysisNesting, NestingAsDeepAsTheParserFollowsIsAnalysedOnASmallStack) {
  const NestingCase cases[] = {
      {"procedures", nested_procedures, "Unresolved: No declaration of 'nope'"},
      {"if statements", nested_ifs, "MissingInSensitivityList: The signal 'd' is not read in the sensitivity list",
       "signal 'd' first read here"},
      {"blocks", nested_blocks, "Unresolved: No declaration of 'nope'"},
      {"for-generate statements", nested_generates, "Unresolved: No declaration of 'nope'"},
      {"loops", nested_loops, "Unresolved: No declaration of 'nope'"},
  };
  const int limit = static_cast<int>(treelex::Parser::max_nesting_depth);
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The deepest nesting that the parser takes whole.
    int low = 1;
    int high = limit;
    while (low < high) {
      const int mid = (low + high + 1) / 2;
      bool parsed = false;
      Project project;
      project.replace_source("probe.vhd", c.make(mid).text, "work");
      parsed = project.find_source("probe.vhd")->parse_errors.empty();
      if (parsed) {
        low = mid;
      } else {
        high = mid - 1;
      }
    }
    ASSERT_GE(low, limit / 4);
    const Nested nested = c.make(low);
    std::string findings;
    bool parsed = false;
    ASSERT_TRUE(dulko::testing::run_on_small_stack([&] { findings = findings_of(nested.text, parsed); }));
    EXPECT_TRUE(parsed);
    std::string expected = std::to_string(nested.finding_line) + " " + c.finding + "\n";
    if (!c.related.empty()) expected += "  " + std::to_string(nested.innermost_line) + " " + c.related + "\n";
    EXPECT_EQ(findings, expected);
  }
}

}  // namespace
}  // namespace semantic
