// Finding positions, the two result orders and the small message routines.
#include "analysis/design/lint_finding.hpp"

#include <gtest/gtest.h>

#include "syntax/subtree.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

// Covers how a byte offset becomes a line and column, where a node's anchor lies, how the two sort
// orders treat ties, and how messages are put together. Offsets go through make_lint_finding on a
// built Document, while the sort tests need no source: at fills in findings by hand and messages
// reads back their order.
TEST(LintFindingTest, ColumnsCountTabsAndCharacters) {
  struct Row {
    const char* text;
    // Byte offset into the text, counted from 0, whereas line and column count from 1.
    std::uint64_t anchor;
    std::uint64_t line, column;
  };
  // A tab moves to the next stop, and stops are four columns apart. In the third row the spaces
  // fill columns 1 to 4, the tab starts at 5, and x lands on 9. After "ab" the tab starts at
  // column 3 and x lands on 5.
  const Row rows[] = {
      {"\tx", 1, 1, 5},          // one tab
      {"ab\tx", 3, 1, 5},        // two letters and a tab
      {"    \tx", 5, 1, 9},      // four spaces and a tab
      {"  \tx", 3, 1, 5},        // two spaces and a tab
      {"\xc3\xa9x", 2, 1, 2},    // a two-byte character counts once
      {"a\nb\n  c", 6, 3, 3},    // lines start after each line feed
      {"abc", 99, 1, 4},         // beyond the end counts as the end
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const Document doc = build_document(row.text);
    const LintFinding f = make_lint_finding(doc, "f.vhd", "lint_770", row.anchor, "m");
    EXPECT_EQ(f.line, row.line);
    EXPECT_EQ(f.column, row.column);
    EXPECT_EQ(f.file, "f.vhd");
    EXPECT_EQ(f.rule, "lint_770");
    EXPECT_TRUE(f.related.empty());
  }
  // Not valid UTF-8: columns count bytes.
  const Document latin = build_document("\xe9\xe9x");
  // Two bytes stand in front of offset 2, so the column is 3.
  EXPECT_EQ(make_lint_finding(latin, "f", "lint_770", 2, "m").column, 3u);
}

TEST(LintFindingTest, NodeAnchorSkipsCommentsInFront) {
  const Document doc = build_document("architecture a of e is begin\n  -- note\n\n  y <= x;\nend;\n");
  const auto assignments = descendants_of_kind(doc.root, NodeKind::ConcurrentSimpleSignalAssignment);
  ASSERT_EQ(assignments.size(), 1u);
  const auto anchor = node_anchor(assignments[0]);
  ASSERT_TRUE(anchor.has_value());
  const LintFinding f = make_lint_finding(doc, "f", "lint_740", *anchor, "m");
  EXPECT_EQ(f.line, 4u);
  EXPECT_EQ(f.column, 3u);
  // A none node has no token to point at, so callers must handle an empty result.
  EXPECT_FALSE(node_anchor(treelex::SyntaxNode()).has_value());
}

// Sets just the fields that the sort tests look at. The file name keeps its default, so it cannot
// influence the order.
LintFinding at(std::uint64_t line, std::uint64_t column, std::string_view rule, std::string message) {
  LintFinding f;
  f.line = line;
  f.column = column;
  f.rule = rule;
  f.message = std::move(message);
  return f;
}

// The message letters follow the input order, so the result shows directly how equal positions
// were treated.
std::vector<std::string> messages(const LintFindings& fs) {
  std::vector<std::string> out;
  for (const auto& f : fs) out.push_back(f.message);
  return out;
}

TEST(LintFindingTest, PositionOrderIsStable) {
  LintFindings fs{at(2, 1, "lint_602", "a"), at(1, 9, "lint_601", "b"), at(2, 1, "lint_601", "c"),
                  at(1, 10, "lint_601", "d"), at(1, 9, "lint_601", "e")};
  sort_findings_by_position(fs);
  // Column 9 comes before 10, so columns compare as numbers. Findings a and c share 2:1 and keep
  // their input order although a has the greater rule name, and b and e do the same at 1:9.
  EXPECT_EQ(messages(fs), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
}

TEST(LintFindingTest, PositionAndRuleOrderComparesRuleBytes) {
  LintFindings fs{at(2, 1, "lint_602", "a"), at(2, 1, "lint_601", "b"), at(2, 1, "lint_60", "c"),
                  at(2, 1, "lint_601", "d"), at(1, 1, "lint_790", "e")};
  sort_findings_by_position_and_rule(fs);
  // At the same position "lint_60" sorts before "lint_601" because it is a prefix of it. Findings
  // b and d agree in position and rule and stay in input order.
  EXPECT_EQ(messages(fs), (std::vector<std::string>{"e", "c", "b", "d", "a"}));
}

TEST(LintFindingTest, MessageWithNameList) {
  const std::vector<std::string> three{"a", "b", "c"};
  EXPECT_EQ(message_with_name_list("x", three), "x a, b, c");
  const std::vector<std::string> one{"n"};
  EXPECT_EQ(message_with_name_list("text", one), "text n");
}

TEST(LintFindingTest, Lint751FindingAtFirstTokenOrFileStart) {
  const Document doc = build_document("\n\n  entity e is end;\n");
  LintFindings fs;
  const auto entities = descendants_of_kind(doc.root, NodeKind::EntityDeclaration);
  ASSERT_EQ(entities.size(), 1u);
  push_lint_751_finding(doc, fs, "p.vhd", entities[0], "first");
  // Without a node there is no anchor, and the finding falls back to 1:1 instead of being dropped.
  push_lint_751_finding(doc, fs, "p.vhd", treelex::SyntaxNode(), "none");
  ASSERT_EQ(fs.size(), 2u);
  EXPECT_EQ(fs[0].rule, "lint_751");
  EXPECT_EQ(fs[0].file, "p.vhd");
  EXPECT_EQ(fs[0].message, "first");
  EXPECT_EQ(fs[0].line, 3u);
  EXPECT_EQ(fs[0].column, 3u);
  EXPECT_EQ(fs[1].line, 1u);
  EXPECT_EQ(fs[1].column, 1u);
}

}  // namespace
}  // namespace dulko
