// Navigation, positions and release of the syntax tree, including sharing across threads
// and keeping a tree alive through a deep token handle.
#include "syntax/node.hpp"

#include "../parser/test_support.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace treelex {
namespace {

using NK = NodeKind;
using TK = TokenKind;
using testing::parse_brackets;
using testing::rebuild_text;

// The n-th child (tokens counted) of a node.
SyntaxElement child(const SyntaxNode& node, int n) {
  ChildrenWithTokens it = children_with_tokens(node);
  SyntaxElement e = children_with_tokens_next(it);
  for (int i = 0; i < n; ++i) e = children_with_tokens_next(it);
  return e;
}

std::string text_at(std::string_view text, TextRange r) {
  return std::string(text.substr(r.start, r.end - r.start));
}

// DesignFile[DesignUnit[NDP[a] PE[( NDP[b] NDP[c] )] NDP[d] ;] Eof]
constexpr std::string_view sample = "a (b c) -- note\n  d;\n\n";

TEST(SyntaxTree, TokensRebuildTheInput) {
  const char* texts[] = {"", "a", "a (b c) -- note\n  d;\n\n", "\r\n\t/* c */ x ((y)) \xA0z",
                         "( ( ( ", ") ) a", "a /* open"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const ParseResult r = parse_brackets(text);
    EXPECT_EQ(rebuild_text(r.root), text);
    EXPECT_EQ(r.root.full_len(), std::string_view(text).size());
    EXPECT_EQ(r.root.offset(), 0u);
    EXPECT_EQ(r.root.index(), 0u);
    EXPECT_TRUE(r.root.parent().is_none());
    EXPECT_EQ(r.root.kind(), NK::DesignFile);
  }
}

TEST(SyntaxTree, EndOfFileTokenCarriesTrailingTrivia) {
  const ParseResult r = parse_brackets(sample);
  const SyntaxToken eof = last_token(r.root);
  EXPECT_EQ(eof.kind(), TK::Eof);
  EXPECT_EQ(eof.text(), "");
  EXPECT_EQ(token_text_range(eof), (TextRange{sample.size(), sample.size()}));
  ASSERT_EQ(eof.trivia().size(), 1u);
  EXPECT_EQ(eof.trivia()[0].kind(), TriviaKind::LineFeeds);
  EXPECT_EQ(eof.trivia()[0].count(), 2u);
  EXPECT_EQ(eof.parent(), r.root);
}

TEST(SyntaxTree, OffsetsIndicesAndRanges) {
  const ParseResult r = parse_brackets(sample);
  const SyntaxNode unit = first_child(r.root);
  EXPECT_EQ(unit.kind(), NK::DesignUnit);
  // Children are contiguous: each starts where the previous one ends.
  ChildrenWithTokens it = children_with_tokens(unit);
  std::uint64_t offset = unit.offset();
  std::uint64_t index = 0;
  int count = 0;
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it)) {
    EXPECT_EQ(e.offset(), offset);
    EXPECT_EQ(e.index(), index);
    offset += e.is_node() ? e.as_node().full_len() : e.as_token().full_len();
    ++index;
    ++count;
  }
  EXPECT_EQ(count, 4);
  EXPECT_EQ(offset, unit.offset() + unit.full_len());
  EXPECT_TRUE(children_with_tokens_next(it).is_none());

  // `d` carries the comment and line break before it: inside its full text, outside
  // its text range.
  const SyntaxNode d = child(unit, 2).as_node();
  EXPECT_EQ(d.kind(), NK::NameDesignatorPrefix);
  EXPECT_EQ(d.offset(), 7u);
  EXPECT_EQ(text_at(sample, node_text_range(d)), "d");
  EXPECT_EQ(node_text_range(d), (TextRange{18, 19}));
  const SyntaxToken dt = node_first_token(d);
  EXPECT_EQ(token_text_start(dt), 18u);
  EXPECT_EQ(dt.trivia_len(), 11u);
  EXPECT_EQ(dt.trivia().size(), 4u);  // space, comment, line feed, spaces
  EXPECT_EQ(dt.trivia()[1].text(), "-- note");

  const SyntaxNode pe = child(unit, 1).as_node();
  EXPECT_EQ(pe.kind(), NK::ParenthesizedExpression);
  EXPECT_EQ(text_at(sample, node_text_range(pe)), "(b c)");
  EXPECT_EQ(pe.parent(), unit);
  EXPECT_EQ(pe.index(), 1u);
  EXPECT_EQ(node_text_range(unit), (TextRange{0, 19 + 1}));
}

TEST(SyntaxTree, SiblingsAndChildren) {
  const ParseResult r = parse_brackets(sample);
  const SyntaxNode unit = first_child(r.root);
  const SyntaxNode pe = child(unit, 1).as_node();
  const SyntaxNode b = first_child(pe);  // skips the `(` token
  ASSERT_FALSE(b.is_none());
  EXPECT_EQ(node_first_token(b).text(), "b");
  const SyntaxNode c = next_sibling(b);
  EXPECT_EQ(node_first_token(c).text(), "c");
  EXPECT_TRUE(next_sibling(c).is_none());  // only `)` follows
  EXPECT_EQ(next_sibling(pe).kind(), NK::NameDesignatorPrefix);
  EXPECT_TRUE(next_sibling(r.root).is_none());
  EXPECT_TRUE(next_sibling(unit).is_none());  // the end-of-file token follows

  EXPECT_TRUE(node_prev_sibling_or_token(first_child(unit)).is_none());
  EXPECT_TRUE(node_prev_sibling_or_token(r.root).is_none());
  const SyntaxElement before_b = node_prev_sibling_or_token(b);
  ASSERT_TRUE(before_b.is_token());
  EXPECT_EQ(before_b.as_token().kind(), TK::LeftPar);
  EXPECT_TRUE(token_prev_sibling_or_token(before_b.as_token()).is_none());
  const SyntaxToken semi = child(unit, 3).as_token();
  EXPECT_EQ(semi.kind(), TK::SemiColon);
  EXPECT_EQ(token_prev_sibling_or_token(semi).as_node().kind(), NK::NameDesignatorPrefix);

  EXPECT_TRUE(first_child(b).is_none());  // a node of one token
  const SyntaxElement first = first_child_or_token(pe);
  EXPECT_TRUE(first.is_token());
  EXPECT_EQ(first_token(first), first.as_token());
  EXPECT_EQ(element_last_token(first), first.as_token());
  EXPECT_EQ(element_last_token(SyntaxElement(pe)).kind(), TK::RightPar);
  EXPECT_EQ(first_token(SyntaxElement(unit)).text(), "a");
  EXPECT_TRUE(first_token(SyntaxElement()).is_none());

  // The last remaining child, after some were taken, and none once all are.
  ChildrenWithTokens it = children_with_tokens(pe);
  children_with_tokens_next(it);
  const SyntaxElement last = last_child_or_token(std::move(it));
  EXPECT_EQ(last.as_token().kind(), TK::RightPar);
  EXPECT_EQ(last.index(), 3u);
  EXPECT_EQ(last.offset(), 6u);
  ChildrenWithTokens done = children_with_tokens(b);
  children_with_tokens_next(done);
  EXPECT_TRUE(last_child_or_token(std::move(done)).is_none());

  // Two navigations to one place give equal handles.
  EXPECT_EQ(first_child(pe), b);
  EXPECT_FALSE(first_child(pe) == c);
}

TEST(SyntaxTree, PrevTokenClimbsAsFarAsNeeded) {
  const std::string_view text = "a ((b) c)";
  const ParseResult r = parse_brackets(text);
  const SyntaxToken a = node_first_token(r.root);
  EXPECT_EQ(a.text(), "a");
  EXPECT_TRUE(prev_token(a).is_none());
  // `b` is the first token of NDP[b], first child after `(` of the inner PE.
  const SyntaxNode outer = child(first_child(r.root), 1).as_node();
  const SyntaxNode inner = first_child(outer);
  const SyntaxToken b = node_first_token(first_child(inner));
  EXPECT_EQ(b.text(), "b");
  EXPECT_EQ(prev_token(b).kind(), TK::LeftPar);
  EXPECT_EQ(prev_token(b).offset(), 3u);
  // The first `(` of the inner PE: its previous token is the outer `(`.
  const SyntaxToken inner_open = node_first_token(inner);
  EXPECT_EQ(token_text_start(prev_token(inner_open)), 2u);
  // The outer `(` is the first token of PE; the previous one is `a` in NDP[a].
  EXPECT_EQ(prev_token(node_first_token(outer)), a);
  // Walking back from the end visits every token once.
  int count = 0;
  for (SyntaxToken t = last_token(r.root); t; t = prev_token(t)) ++count;
  EXPECT_EQ(count, 8);
}

TEST(SyntaxTree, GreenRecords) {
  const ParseResult r = parse_brackets(sample);
  const GreenNode root = r.root.green();
  EXPECT_EQ(root.kind(), NK::DesignFile);
  EXPECT_EQ(root.text_len(), sample.size());
  ASSERT_EQ(root.child_count(), 2u);
  EXPECT_TRUE(root.child(0).is_node());
  const GreenToken eof = root.child(1).as_token();
  EXPECT_EQ(eof.kind(), TK::Eof);
  EXPECT_EQ(eof.full_len(), 2u);
  EXPECT_EQ(root.child(0).full_len() + root.child(1).full_len(), root.text_len());
  const SyntaxToken a = node_first_token(r.root);
  EXPECT_EQ(a.green().text(), "a");
  EXPECT_EQ(a.green().symbol(), a.symbol());
  EXPECT_TRUE(a.green().trivia().empty());
}

TEST(SyntaxTree, ReleaseLeavesHandlesNone) {
  ParseResult r = parse_brackets(sample);
  SyntaxToken t = node_first_token(r.root);
  SyntaxElement e = SyntaxElement(first_child(r.root));
  GreenNode g = r.root.green();
  GreenToken gt = t.green();
  GreenElement ge = g.child(0);
  release_syntax_node(r.root);
  release_syntax_element(e);
  release_green_node(g);
  release_green_token(gt);
  release_green_element(ge);
  EXPECT_TRUE(r.root.is_none() && e.is_none() && g.is_none() && gt.is_none());
  EXPECT_EQ(t.text(), "a");  // still held
  release_syntax_token(t);
  EXPECT_TRUE(t.is_none());
}

TEST(SyntaxTree, DeepTokenKeepsTheTreeAliveAfterTheRootIsReleased) {
  SyntaxToken deep;
  std::string text = std::string(200, '(') + "leaf" + std::string(200, ')');
  {
    ParseResult r = parse_brackets(text);
    SyntaxNode n = first_child(r.root);
    while (SyntaxNode next = first_child(n)) n = next;
    deep = node_first_token(n);
    release_syntax_node(r.root);
  }
  EXPECT_EQ(deep.text(), "leaf");
  EXPECT_EQ(token_text_range(deep), (TextRange{200, 204}));
  int depth = 0;
  SyntaxNode up = deep.parent();
  for (; up; up = up.parent()) ++depth;
  EXPECT_EQ(depth, 203);  // NDP, 200 brackets, DesignUnit, DesignFile
  EXPECT_EQ(prev_token(deep).kind(), TK::LeftPar);
}

TEST(SyntaxTree, TakingOverAHandleGivesWhatACopyGives) {
  const ParseResult r = parse_brackets(sample);
  const SyntaxNode unit = first_child(r.root);
  const SyntaxNode pe = child(unit, 1).as_node();

  SyntaxElement node_element = child(unit, 1);
  // Asking a node for its token takes nothing.
  EXPECT_TRUE(std::move(node_element).as_token().is_none());
  ASSERT_TRUE(node_element.is_node());
  const SyntaxNode taken = std::move(node_element).as_node();
  EXPECT_EQ(taken, pe);
  EXPECT_TRUE(node_element.is_none());

  SyntaxElement token_element = child(unit, 3);
  EXPECT_TRUE(std::move(token_element).as_node().is_none());
  const SyntaxToken semi = std::move(token_element).as_token();
  EXPECT_EQ(semi.kind(), TK::SemiColon);
  EXPECT_TRUE(token_element.is_none());

  // Climbing by taking over reaches the same ancestors as climbing by copies.
  SyntaxToken c = node_first_token(next_sibling(first_child(pe)));
  ASSERT_EQ(c.text(), "c");
  std::vector<SyntaxNode> copied;
  for (SyntaxNode up = c.parent(); up; up = up.parent()) copied.push_back(up);
  std::vector<SyntaxNode> climbed;
  for (SyntaxNode up = SyntaxToken(c).parent(); up; up = std::move(up).parent()) climbed.push_back(up);
  EXPECT_EQ(climbed, copied);
  ASSERT_EQ(copied.size(), 4u);  // NDP, PE, DesignUnit, DesignFile
  EXPECT_EQ(copied[1], pe);

  SyntaxToken walker = c;
  const SyntaxToken before = prev_token(c);
  walker = prev_token(std::move(walker));
  EXPECT_EQ(walker, before);
  EXPECT_EQ(walker.text(), "b");
  SyntaxToken first = node_first_token(r.root);
  EXPECT_TRUE(prev_token(std::move(first)).is_none());

  SyntaxNode pe_copy = pe;
  EXPECT_EQ(first_child(std::move(pe_copy)), first_child(pe));
  SyntaxNode b = first_child(pe);
  EXPECT_TRUE(first_child(std::move(b)).is_none());

  // Kinds asked of an element without taking a handle.
  const SyntaxElement pe_element = child(unit, 1);
  EXPECT_TRUE(pe_element.is_node(NK::ParenthesizedExpression));
  EXPECT_FALSE(pe_element.is_node(NK::NameDesignatorPrefix));
  EXPECT_FALSE(pe_element.is_token(TK::LeftPar));
  const SyntaxElement semi_element = child(unit, 3);
  EXPECT_TRUE(semi_element.is_token(TK::SemiColon));
  EXPECT_FALSE(semi_element.is_token(TK::Identifier));
  EXPECT_FALSE(semi_element.is_node(NK::ParenthesizedExpression));
  EXPECT_FALSE(SyntaxElement().is_node(NK::DesignFile));
  EXPECT_FALSE(SyntaxElement().is_token(TK::Eof));

  // An iterator that takes over its node counts indices from 0 like any other.
  ChildrenWithTokens it = children_with_tokens(SyntaxNode(pe));
  std::uint64_t expected_index = 0;
  EXPECT_EQ(it.next_index(), 0u);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it)) {
    EXPECT_EQ(e.index(), expected_index++);
    EXPECT_EQ(it.next_index(), expected_index);
  }
  EXPECT_EQ(expected_index, 4u);
  EXPECT_EQ(it.parent(), pe);
}

TEST(SyntaxTree, NextChildNodeStepsOverTokens) {
  const ParseResult r = parse_brackets(sample);
  const SyntaxNode unit = first_child(r.root);
  const SyntaxNode pe = child(unit, 1).as_node();
  // DesignUnit[NDP[a] PE[...] NDP[d] ;]: the three nodes, then none past the `;`.
  ChildrenWithTokens it = children_with_tokens(unit);
  std::vector<std::uint64_t> indices;
  for (SyntaxNode n = children_next_node(it); n; n = children_next_node(it)) indices.push_back(n.index());
  EXPECT_EQ(indices, (std::vector<std::uint64_t>{0, 1, 2}));
  EXPECT_EQ(it.next_index(), 4u);
  EXPECT_TRUE(children_with_tokens_next(it).is_none());

  // Mixed with the element steps: PE[( NDP[b] NDP[c] )].
  ChildrenWithTokens mixed = children_with_tokens(pe);
  EXPECT_TRUE(children_with_tokens_next(mixed).is_token(TK::LeftPar));
  const SyntaxNode b = children_next_node(mixed);
  EXPECT_EQ(node_first_token(b).text(), "b");
  EXPECT_EQ(b, first_child(pe));
  EXPECT_EQ(node_first_token(children_next_node(mixed)).text(), "c");
  EXPECT_TRUE(children_next_node(mixed).is_none());  // only `)` was left
  EXPECT_TRUE(children_with_tokens_next(mixed).is_none());

  ChildrenWithTokens none = children_with_tokens(SyntaxNode());
  EXPECT_TRUE(children_next_node(none).is_none());
}

TEST(SyntaxTree, TakenHandlesKeepTheTreeAlive) {
  SyntaxNode up;
  {
    ParseResult r = parse_brackets("a ((b) c)");
    SyntaxToken b = node_first_token(first_child(first_child(child(first_child(r.root), 1).as_node())));
    ASSERT_EQ(b.text(), "b");
    up = std::move(b).parent();
  }
  EXPECT_EQ(node_first_token(up).text(), "b");
  while (SyntaxNode next = up.parent()) up = std::move(next);
  EXPECT_EQ(rebuild_text(up), "a ((b) c)");
}

// Walks every node below `node` with one iterator per level, returns the token count
// and adds the tokens' full lengths to `bytes`.
int walk(const SyntaxNode& node, std::uint64_t& bytes) {
  int tokens = 0;
  ChildrenWithTokens it = children_with_tokens(node);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it)) {
    if (e.is_token()) {
      ++tokens;
      bytes += e.as_token().full_len();
      SyntaxElement copy = e;
      release_syntax_element(copy);
    } else {
      tokens += walk(e.as_node(), bytes);
      EXPECT_EQ(node_text_range(e.as_node()).end, e.offset() + e.as_node().full_len());
    }
  }
  return tokens;
}

TEST(SyntaxTree, EightThreadsWalkAndReleaseOneTree) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "x (y (z -- c\n w)) ; ";
  ParseResult r = parse_brackets(text);
  std::uint64_t expected_bytes = 0;
  const int expected_tokens = walk(r.root, expected_bytes);
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  std::vector<SyntaxNode> handles(8, r.root);
  release_syntax_node(r.root);  // only the threads' copies keep the tree now
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      SyntaxNode mine = std::move(handles[t]);
      for (int round = 0; round < 5; ++round) {
        std::uint64_t bytes = 0;
        if (walk(mine, bytes) != expected_tokens || bytes != expected_bytes) ++mismatches;
        if (rebuild_text(mine) != text) ++mismatches;
      }
      release_syntax_node(mine);
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(expected_bytes, text.size());
}

// A child's place among its siblings is searched for, not stored: every element of a
// tree with long sibling lists (nested brackets of many items) must still report its
// position, and the sibling steps must agree with the children in order.
TEST(SyntaxTree, EveryElementKnowsItsPlaceAmongManySiblings) {
  std::string text = "head (";
  for (int i = 0; i < 700; ++i) text += (i % 50 == 0) ? "(x y (z)) " : "w ";
  text += ") tail;";
  const ParseResult r = parse_brackets(text);
  int elements = 0;
  std::vector<SyntaxNode> work{r.root};
  while (!work.empty()) {
    const SyntaxNode node = work.back();
    work.pop_back();
    ChildrenWithTokens it = children_with_tokens(node);
    std::uint64_t position = 0;
    SyntaxElement before;
    SyntaxNode previous_node;
    for (SyntaxElement e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it)) {
      ++elements;
      EXPECT_EQ(e.index(), position);
      if (e.is_node()) {
        const SyntaxNode n = e.as_node();
        EXPECT_EQ(n.index(), position);
        EXPECT_TRUE(node_prev_sibling_or_token(n) == before);
        if (previous_node) EXPECT_TRUE(next_sibling(previous_node) == n);
        previous_node = n;
        work.push_back(n);
      } else {
        EXPECT_EQ(e.as_token().index(), position);
        EXPECT_TRUE(token_prev_sibling_or_token(e.as_token()) == before);
      }
      before = e;
      ++position;
    }
    if (previous_node) EXPECT_TRUE(next_sibling(previous_node).is_none());
  }
  EXPECT_GT(elements, 1400);
}

TEST(SyntaxTreeDeathTest, AnEmptyNodeBreaksTheInvariant) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Only a hand-made arena can hold a node without children; the builder drops them.
  auto* data = new detail::TreeData;
  detail::PodArray<detail::NodeRecord> records;
  records.push_back({0, 0, detail::no_parent, 0});
  detail::PodArray<NodeKind> kinds;
  kinds.push_back(NK::DesignFile);
  data->hold_nodes(std::move(records), std::move(kinds), {});
  const SyntaxNode empty(detail::TreeRef(data), 0);
  EXPECT_TRUE(first_child(empty).is_none());
  EXPECT_DEATH(first_child_or_token(empty), "invariant: a SyntaxNode is never empty");
  EXPECT_DEATH(last_token(empty), "invariant: a SyntaxNode is never empty");
  EXPECT_DEATH(element_last_token(SyntaxElement(empty)), "invariant: a SyntaxNode is never empty");
  EXPECT_DEATH(node_first_token(empty), "invariant: a SyntaxNode is never empty");
}

}  // namespace
}  // namespace treelex
