// The token list read in place from a tree: it must be the tokens a walk of the tree meets,
// in order, for parsed trees and same-shape ones, read alike with and without handles, and
// stepping through it must not count a handle per token.
#include "syntax/token_list.hpp"

#include "parser/parse.hpp"
#include "syntax/children.hpp"
#include "syntax/same_shape_tree.hpp"
#include "tokens/token_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace treelex {
namespace {

// Every token below `node` in document order, reached through the parent links.
std::vector<SyntaxToken> walked_tokens(const SyntaxNode& node) {
  std::vector<SyntaxToken> out;
  const SyntaxToken first = node_first_token(node);
  for (SyntaxToken t = last_token(node); t; t = prev_token(t)) {
    out.push_back(t);
    if (t == first) break;
  }
  return {out.rbegin(), out.rend()};
}

std::uint64_t refs_of(const SyntaxNode& node) { return detail::ChildAccess::tree(node).get()->refs.load(); }

// The list against the walk: the same handles, and the reads by index match theirs.
void expect_walk(const TokenList& list, const SyntaxNode& node) {
  const std::vector<SyntaxToken> walked = walked_tokens(node);
  ASSERT_EQ(list.size(), walked.size());
  std::size_t i = 0;
  for (const SyntaxToken& t : list) {
    ASSERT_LT(i, walked.size());
    EXPECT_TRUE(t == walked[i]) << i;
    EXPECT_TRUE(list[i] == walked[i]) << i;
    EXPECT_EQ(list.index_of(walked[i]), i);
    EXPECT_EQ(list.kind(i), t.kind());
    EXPECT_EQ(list.symbol(i), t.symbol());
    EXPECT_EQ(list.text(i), t.text());
    EXPECT_EQ(list.offset(i), t.offset());
    EXPECT_EQ(list.text_start(i), token_text_start(t));
    EXPECT_EQ(list.text_end(i), token_text_range(t).end);
    EXPECT_EQ(list.trivia(i).size(), t.trivia().size());
    EXPECT_EQ(list.parent_kind(i), t.parent().kind());
    ++i;
  }
  EXPECT_EQ(i, walked.size());
}

TEST(TokenList, IsTheTreeWalkInDocumentOrder) {
  const char* const texts[] = {
      "",
      "entity e is port (a : in bit); end; -- last",
      "library ieee;\r\nuse ieee.std_logic_1164.all;\n/* b */ architecture a of e is begin x <= f(a, b); end;\n",
      // Syntax errors: the recovered tree still holds every token once.
      "entity e is port (a : in bit;; ) end entity architecture",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const ParseResult parsed = parse_source(text);
    const TokenList list = TokenList::whole_tree(parsed.root);
    expect_walk(list, parsed.root);
    EXPECT_EQ(list.back().kind(), TokenKind::Eof);
    EXPECT_EQ(list.size(), token_table_from_text(text).records.size());
  }
}

TEST(TokenList, OfASameShapeTreeIsItsWalkToo) {
  const std::string original = "entity e is\n  port (a : in bit); -- c\nend;\n";
  const std::string relaid = "ENTITY e IS PORT(a:IN bit);\n-- c\nEND;";
  const ParseResult shape = parse_source(original);
  TokenTable table = token_table_from_text(relaid);
  const SyntaxNode built = same_shape_tree(shape.root, table);
  ASSERT_FALSE(built.is_none());
  const TokenList list = TokenList::whole_tree(built);
  expect_walk(list, built);
  EXPECT_EQ(list.text(0), "ENTITY");
  EXPECT_EQ(list.back().kind(), TokenKind::Eof);
  EXPECT_EQ(list.text_end(list.size() - 1), relaid.size());
}

TEST(TokenList, SlicesHoldANodesTokens) {
  const ParseResult parsed = parse_source("entity e is port (a : in bit; b : out bit); end;");
  const TokenList all = TokenList::whole_tree(parsed.root);
  std::vector<SyntaxNode> interfaces;
  std::vector<SyntaxNode> stack{parsed.root};
  while (!stack.empty()) {
    SyntaxNode n = std::move(stack.back());
    stack.pop_back();
    if (n.kind() == NodeKind::InterfaceObjectDeclaration) interfaces.push_back(n);
    for (SyntaxNode child : child_nodes(n)) stack.push_back(std::move(child));
  }
  ASSERT_EQ(interfaces.size(), 2u);
  for (const SyntaxNode& node : interfaces) {
    const TokenList own = TokenList::of_node(node);
    expect_walk(own, node);
    const TokenList inside = all.within(node);
    expect_walk(inside, node);
    EXPECT_EQ(all.index_of(inside.front()), all.index_of(node_first_token(node)));
    // A slice finds only its own entries.
    EXPECT_FALSE(own.index_of(all.front()).has_value());
    // Narrowed again, from its second entry on.
    const TokenList rest = own.sub(1, own.size() - 1);
    ASSERT_EQ(rest.size(), own.size() - 1);
    for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_TRUE(rest[i] == own[i + 1]);
    // A slice does not reach a node outside it.
    EXPECT_TRUE(rest.within(node).empty());
  }
  // Nodes of another tree and lists without a tree have no slice.
  const ParseResult other = parse_source("entity e is port (a : in bit; b : out bit); end;");
  EXPECT_TRUE(all.within(other.root).empty());
  EXPECT_FALSE(all.index_of(TokenList::whole_tree(other.root)[0]).has_value());
  EXPECT_TRUE(TokenList().within(parsed.root).empty());
  EXPECT_TRUE(TokenList::whole_tree(SyntaxNode()).empty());
  EXPECT_TRUE(TokenList::of_node(SyntaxNode()).empty());
}

TEST(TokenList, FindsTheFirstTokenAtATextStart) {
  const std::string text = "a  bb\n  c";
  const ParseResult parsed = parse_source(text);
  const TokenList list = TokenList::whole_tree(parsed.root);
  for (std::uint64_t at = 0; at <= text.size() + 1; ++at) {
    SCOPED_TRACE(at);
    std::optional<std::size_t> expected;
    std::size_t first_not_before = list.size();
    for (std::size_t i = list.size(); i-- > 0;) {
      if (list.text_start(i) >= at) first_not_before = i;
      if (list.text_start(i) == at) expected = i;
    }
    EXPECT_EQ(list.lower_bound(at), first_not_before);
    EXPECT_EQ(list.index_at(at), expected);
  }
  // The end-of-file token starts at the end of the text.
  EXPECT_EQ(list.index_at(text.size()), list.size() - 1);
  EXPECT_FALSE(TokenList().index_at(0).has_value());
}

// The run's trivia as one array must be the entries' own trivia laid end to end, each
// item owned by the entry whose trivia hold it, also where entries have no trivia at all.
void expect_trivia_owners(const TokenList& list) {
  const std::span<const Trivia> all = list.all_trivia();
  std::size_t item = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (const Trivia& own : list.trivia(i)) {
      ASSERT_LT(item, all.size());
      EXPECT_EQ(&all[item], &own) << i;
      EXPECT_EQ(list.trivia_owner(item), i) << item;
      ++item;
    }
  }
  EXPECT_EQ(item, all.size());
}

TEST(TokenList, AllTriviaAreTheEntriesTriviaInOrder) {
  const char* const texts[] = {
      "",
      "-- only a comment\n",
      "entity e is port(a:in bit);end;",
      "  entity e is -- c1\n  -- c2\n\n  port (a : in bit);/* b */end;\r\n-- last",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const ParseResult parsed = parse_source(text);
    const TokenList list = TokenList::whole_tree(parsed.root);
    expect_trivia_owners(list);
    // Every slice reads only its own entries' trivia.
    for (std::size_t from = 0; from < list.size(); ++from) {
      for (std::size_t count = 1; from + count <= list.size(); count += 3) {
        SCOPED_TRACE(from);
        expect_trivia_owners(list.sub(from, count));
      }
    }
  }
  EXPECT_TRUE(TokenList().all_trivia().empty());
}

TEST(TokenList, SteppingThroughCountsNoHandlePerToken) {
  const ParseResult parsed = parse_source("entity e is port (a : in bit); end;");
  const std::uint64_t alone = refs_of(parsed.root);
  TokenList list = TokenList::whole_tree(parsed.root);
  EXPECT_EQ(refs_of(parsed.root), alone + 1);
  std::size_t seen = 0;
  for (const SyntaxToken& t : list) {
    // The list's reference and the one handle the iteration moves along.
    EXPECT_EQ(refs_of(parsed.root), alone + 2);
    seen += t.kind() == TokenKind::Identifier;
  }
  EXPECT_EQ(seen, 3u);  // e, a, bit
  EXPECT_EQ(refs_of(parsed.root), alone + 1);
  list.clear();
  EXPECT_EQ(refs_of(parsed.root), alone);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.begin() == list.end());
}

}  // namespace
}  // namespace treelex
