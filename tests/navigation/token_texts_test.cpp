// The shared tree queries of the design rules.
#include "syntax/subtree.hpp"
#include "navigation/token_texts.hpp"
#include "navigation/statement_lists.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/document.hpp"
#include "syntax/tree_view.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;

// Comparing kind names instead of nodes makes a failed check print which kinds were found.
std::vector<std::string> kinds_of(const std::vector<SyntaxNode>& nodes) {
  std::vector<std::string> out;
  for (const auto& n : nodes) out.emplace_back(treelex::node_kind_name(n.kind()));
  return out;
}

TEST(SyntaxQueriesTest, CompactTextDropsTriviaAndLowers) {
  const Document doc = build_document(
      "architecture a of e is begin\nprocess (clk) begin\n  if Rising_Edge (Clk) -- edge\n   then null; end if;\n"
      "end process;\nend;\n");
  const auto preambles = descendants_of_kind(doc.root, NodeKind::IfStatementPreamble);
  ASSERT_EQ(preambles.size(), 1u);
  // The tokens are joined without a separator, so if and rising_edge run together, and the comment
  // between them and then is gone. The preamble ends at then, which keeps the null statement out.
  EXPECT_EQ(compact_text_lower(preambles[0]), "ifrising_edge(clk)then");
}

// The search that reads token by token answers what a search in the whole compact text
// does: matches across tokens, after trivia, past a long stretch and in non-ASCII text.
TEST(SyntaxQueriesTest, CompactTextSearchAgreesWithTheWholeText) {
  std::string long_process = "architecture a of e is begin\nprocess (x) begin\n";
  // The filler holds none of the edge needles, so in the text that ends with falling_edge(x) the
  // match comes only after 200 statements, and in the other long text those needles are never
  // found.
  for (int i = 0; i < 200; ++i) long_process += "  y" + std::to_string(i) + " <= x and z;\n";
  // A needle in a comment is trivia and must not match, but inside a string literal it is part of
  // a token and does. The two names in `ris ing_edge(x)` join to rising_edge(x) and match across
  // the token border. The search knows no word boundary, so my_falling_edge(x) matches too.
  const std::vector<std::string> texts = {
      "architecture a of e is begin\nprocess (clk) begin\n  if Rising_Edge (Clk) then null; end if;\nend process;\nend;\n",
      "architecture a of e is begin\nprocess (clk) begin\n  if clk'EVENT and clk = '1' then null; end if;\nend process;\nend;\n",
      "architecture a of e is begin\nprocess (x) begin\n  y <= x; -- rising_edge(clk)\nend process;\nend;\n",
      "architecture a of e is begin\nprocess (x) begin\n  y <= \"rising_edge(\";\nend process;\nend;\n",
      "architecture a of e is begin\nprocess (x) begin\n  y <= ris ing_edge(x);\nend process;\nend;\n",
      "architecture a of e is begin\nprocess (x) begin\n  y <= \"\xc3\x84\xff\" & my_falling_edge(x);\nend process;\nend;\n",
      long_process + "  w <= falling_edge(x);\nend process;\nend;\n",
      long_process + "end process;\nend;\n",
      "entity e is end; library OSVVM; use osvvm.x.all;\n",
      "",
  };
  // An empty needle is found in any text, even an empty one, because find returns position 0. An
  // empty set has nothing to find: expected starts as false and stays so.
  const std::vector<std::vector<std::string_view>> needle_sets = {
      {"rising_edge(", "falling_edge(", "'event"}, {"osvvm", "vunit_lib"}, {"ing_edge(x)"}, {"a"}, {""}, {}};
  for (const std::string& text : texts) {
    const Document doc = build_document(text);
    // The whole compact text is the reference here, so the expected answers are computed and need
    // no table when a text or needle is added.
    const std::string whole = compact_text_lower(doc.root);
    for (const auto& needles : needle_sets) {
      bool expected = false;
      for (const std::string_view needle : needles) expected = expected || whole.find(needle) != std::string::npos;
      EXPECT_EQ(compact_text_lower_contains(doc.root, needles), expected)
          << text.substr(0, 80) << " / " << (needles.empty() ? "(none)" : std::string(needles.front()));
    }
  }
}

// The texts read from a node's run of token ids are those of a walk over its tokens, for
// every node of every fixture.
TEST(SyntaxQueriesTest, CompactTextIsTheWalkOverTheNodesTokens) {
  static constexpr std::string_view needles[] = {"rising_edge(", "'event", "<="};
  for (const auto& path : testing::repository_vhdl_files()) {
    const Document document = build_document(testing::read_file(path));
    const treelex::TreeView view(document.root);
    // Without a tree there are no node ids to go through, so the file is passed over.
    if (view.is_none()) continue;
    for (std::uint32_t id = 0; id < view.node_count(); ++id) {
      const SyntaxNode node = view.node(id);
      std::string walked;
      // The callback returns true for each token, so that the walk covers the node's whole
      // subtree.
      treelex::visit_subtree_tokens(node, [&](const treelex::SyntaxToken& token) {
        walked += token_text_lower(token);
        return true;
      });
      // An assertion stops at the first node that differs, and the message gives its file and id.
      // The ids run through the whole tree, from nodes of a single token to the root.
      ASSERT_EQ(compact_text_lower(node), walked) << path << " node " << id;
      const bool found = std::any_of(std::begin(needles), std::end(needles),
                                     [&](std::string_view n) { return walked.find(n) != std::string::npos; });
      ASSERT_EQ(compact_text_lower_contains(node, needles), found) << path << " node " << id;
    }
  }
  // A default-made node has no tree behind it and must read as empty text.
  EXPECT_EQ(compact_text_lower(SyntaxNode()), "");
}

TEST(SyntaxQueriesTest, TokenTextLowerKeepsNonAscii) {
  // An extended identifier keeps its non-ASCII letters as they are.
  const Document doc = build_document("entity ABC_Def is end;\nentity \\AB\xc3\x89\\ is end;\n");
  std::vector<std::string> names;
  // Keywords are tokens of other kinds and drop out here. An extended identifier has the same kind
  // as a plain one and keeps its backslashes in its text; only its ASCII letters are lowered.
  for (const auto& token : doc.tokens) {
    if (token.kind() == treelex::TokenKind::Identifier) names.push_back(token_text_lower(token));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"abc_def", "\\ab\xc3\x89\\"}));
}

TEST(SyntaxQueriesTest, DescendantsArePreOrderAndExcludeTheNode) {
  const Document doc = build_document(
      "architecture a of e is begin\n"
      "outer : block begin inner : block begin deep : block begin end block; end block; end block;\n"
      "other : block begin end block;\n"
      "p : process begin wait; end process;\n"
      "end;\n");
  // Pre-order puts a block ahead of the blocks inside it: outer, inner and deep come first, and
  // other follows once the subtree of outer is finished. The label is the first token of each
  // block, so it serves to tell them apart.
  const auto blocks = descendants_of_kind(doc.root, NodeKind::BlockStatement);
  ASSERT_EQ(blocks.size(), 4u);
  std::vector<std::string> labels;
  for (const auto& b : blocks) labels.push_back(token_text_lower(treelex::node_first_token(b)));
  EXPECT_EQ(labels, (std::vector<std::string>{"outer", "inner", "deep", "other"}));
  // From outer the search finds inner and deep but not outer itself. A caller that wants the
  // starting node as well has to add it.
  EXPECT_EQ(descendants_of_kind(blocks[0], NodeKind::BlockStatement).size(), 2u);
  const auto processes = descendants_of_kind(doc.root, NodeKind::ProcessStatement);
  ASSERT_EQ(processes.size(), 1u);
  EXPECT_TRUE(descendants_of_kind(processes[0], NodeKind::ProcessStatement).empty());
}

TEST(SyntaxQueriesTest, BranchStatements) {
  const Document doc = build_document(
      "architecture a of e is begin\nprocess begin\n"
      "if c then x := 1; y := 2; elsif d then z := 3; else end if;\n"
      "if c then else x := 1; end if;\n"
      "case s is when 0 => x := 1; when others => end case;\nwait;\nend process;\nend;\n");
  const auto ifs = descendants_of_kind(doc.root, NodeKind::IfStatement);
  ASSERT_EQ(ifs.size(), 2u);
  // Only the statements under then are returned; z := 3 belongs to the elsif branch and is not
  // among them.
  EXPECT_EQ(kinds_of(branch_statements(ifs[0])),
            (std::vector<std::string>{"SimpleVariableAssignment", "SimpleVariableAssignment"}));
  // The branches come in source order: then, elsif, else. An else without statements still has its
  // own empty entry, so positions in the list match the branches.
  const auto branches = if_statement_branches(ifs[0]);
  ASSERT_EQ(branches.size(), 3u);
  EXPECT_EQ(branches[1].size(), 1u);
  EXPECT_TRUE(branches[2].empty());  // an else without statements
  // Without then-statements the if statement's own children stand in.
  EXPECT_EQ(kinds_of(branch_statements(ifs[1])),
            (std::vector<std::string>{"IfStatementPreamble", "IfStatementElse", "IfStatementEpilogue"}));
  const auto alternatives = descendants_of_kind(doc.root, NodeKind::CaseStatementAlternative);
  ASSERT_EQ(alternatives.size(), 2u);
  EXPECT_EQ(kinds_of(branch_statements(alternatives[0])), (std::vector<std::string>{"SimpleVariableAssignment"}));
  // This alternative has no statements either, and its preamble stands in. A non-empty result is
  // therefore no proof of statements; callers have to look at the kinds.
  EXPECT_EQ(kinds_of(branch_statements(alternatives[1])),
            (std::vector<std::string>{"CaseStatementAlternativePreamble"}));
}

TEST(SyntaxQueriesTest, SubprogramStatementsAndInterfaceNames) {
  const Document doc = build_document(
      "package body p is\nfunction f(constant a, B : integer; signal s : bit) return integer is\n"
      "begin x := 1; return a; end function;\nend package body;\n");
  const auto bodies = descendants_of_kind(doc.root, NodeKind::SubprogramBody);
  ASSERT_EQ(bodies.size(), 1u);
  // Only the statements between begin and end are returned, in source order; the parameters and
  // the return type are not part of them.
  EXPECT_EQ(kinds_of(subprogram_statements(bodies[0])),
            (std::vector<std::string>{"SimpleVariableAssignment", "ReturnStatement"}));
  const std::vector<SyntaxNode> roots{bodies[0]};
  // The function takes a list of starting nodes, so the single body is wrapped in one. Names come
  // in source order and in lower case, so B is given as b.
  EXPECT_EQ(interface_object_names(roots), (std::vector<std::string>{"a", "b", "signal", "s"}));
}

}  // namespace
}  // namespace dulko
