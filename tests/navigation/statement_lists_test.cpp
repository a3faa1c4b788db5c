// The tree iteration steps: children in order, assigned values, subprogram statements and
// the statement lists of if branches.
#include "navigation/token_texts.hpp"
#include "navigation/statement_lists.hpp"
#include "format/layout_queries.hpp"

#include <gtest/gtest.h>

#include "document/document.hpp"
#include "document/node_index.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;

TEST(TreeAdapters, FormattedChildrenComeInChildOrder) {
  const Document doc = build_document("entity e is end;\n");
  const treelex::SyntaxNode unit = treelex::first_child(doc.root);
  // This counter is the state passed by reference to both callbacks. The root has two children, a
  // design unit and the end-of-file token, so it must end at 2: one call for each child.
  int calls = 0;
  const auto pieces = collect_formatted_children(
      doc.root, calls, [](int& n, const treelex::SyntaxToken& t) { ++n; return "token " + std::string(t.text()); },
      [](int& n, const treelex::SyntaxNode& c) { ++n; return "node " + std::string(treelex::node_kind_name(c.kind())); });
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], "node " + std::string(treelex::node_kind_name(unit.kind())));
  EXPECT_EQ(pieces[1], "token ");  // the end-of-file token
  EXPECT_EQ(calls, 2);
}

// Runs the cursor until it has no more to give and returns the texts in order. The tokens come
// from the whole document, so the result can reach past the statement at the offset.
std::vector<std::string> assigned(const Document& doc, std::uint64_t offset) {
  std::vector<treelex::SyntaxToken> tokens;
  subtree_tokens(doc.root, tokens);
  AssignedValueCursor cursor{tokens, offset};
  std::vector<std::string> out;
  while (auto t = next_assigned_value_text(cursor)) out.push_back(*t);
  return out;
}

TEST(TreeAdapters, AssignedValueTexts) {
  const Document doc = build_document("architecture a of e is begin\n  State <= IDLE when X else Busy;\nend;\n");
  const auto target = std::string(doc.text).find("State");
  // The offset is that of the target name. The texts begin with the first arrow after it and run
  // on through the semicolon to the end of the file, whose token has an empty text. The cursor
  // does not stop at the end of the assignment, so a caller has to watch for the semicolon itself.
  EXPECT_EQ(assigned(doc, target),
            (std::vector<std::string>{"<=", "idle", "when", "x", "else", "busy", ";", "end", ";", ""}));
  // After the arrow there is no other arrow: nothing.
  const auto arrow = std::string(doc.text).find("<=");
  EXPECT_TRUE(assigned(doc, arrow).empty());
}

TEST(TreeAdapters, LoweredTextsReplaceInvalidBytes) {
  // The first literal holds a valid two-byte letter, the second a lone \xE9. Only ASCII letters
  // are lowered, so the capital \xC3\x89 stays, while the invalid byte becomes the three bytes of
  // U+FFFD.
  const Document doc = build_document("\"AB\xC3\x89\" \"\xE9x\";\n");
  ASSERT_GE(doc.tokens.size(), 2u);
  EXPECT_EQ(token_text_lower(doc.tokens[0]), "\"ab\xC3\x89\"");
  EXPECT_EQ(token_text_lower(doc.tokens[1]), "\"\xEF\xBF\xBDx\"");
}

TEST(TreeAdapters, SubprogramStatementsAndIfBranches) {
  const Document doc = build_document(
      "package body p is\n"
      "  procedure q is\n"
      "  begin\n"
      "    if a then x := 1; elsif b then x := 2; y := 3; elsif c then null; else x := 4; end if;\n"
      "    return;\n"
      "  end procedure;\n"
      "end package body;\n");
  const NodeKindIndex index(doc.root);
  const auto bodies = index.nodes(NodeKind::SubprogramBody);
  ASSERT_EQ(bodies.size(), 1u);
  const auto statements = subprogram_statements(bodies[0]);
  ASSERT_EQ(statements.size(), 2u);
  EXPECT_EQ(statements[0].kind(), NodeKind::IfStatement);
  // The branch lists: a stand-in list for the first and else branches, and a count of the
  // statement nodes below each elsif branch.
  auto count_below = [](const treelex::SyntaxNode& branch) {
    std::vector<treelex::SyntaxNode> out;
    auto it = treelex::children_with_tokens(branch);
    for (auto c = treelex::children_with_tokens_next(it); !c.is_none(); c = treelex::children_with_tokens_next(it)) {
      if (c.is_node() && c.as_node().kind() == NodeKind::SequenceOfStatements) {
        auto inner = treelex::children_with_tokens(c.as_node());
        for (auto s = treelex::children_with_tokens_next(inner); !s.is_none(); s = treelex::children_with_tokens_next(inner)) {
          if (s.is_node()) out.push_back(s.as_node());
        }
      }
    }
    return out;
  };
  const auto lists = if_branch_statement_lists(statements[0], {statements[1]}, {}, count_below);
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(lists[0].size(), 1u);
  EXPECT_EQ(lists[1].size(), 2u);
  EXPECT_EQ(lists[2].size(), 1u);
  EXPECT_EQ(lists[3].size(), 0u);
}

}  // namespace
}  // namespace dulko
