// The tree of a relaid text built from the nodes of the original: it must be the tree the
// parser gives for that text, record for record, and no tree at all when the tokens differ.
#include "syntax/same_shape_tree.hpp"

#include "parser/parse.hpp"
#include "syntax/children.hpp"
#include "syntax/tree_view.hpp"
#include "tokens/token_table.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace treelex {
namespace {

std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(DULKO_FIXTURES) + "/syntax/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The tokens of `text` written again: keywords in upper case, each comment on a line of its
// own, and the white space between tokens varied (none where the original had none).
std::string relaid(std::string_view text) {
  const ParseResult parsed = parse_source(text);
  const TreeView view(parsed.root);
  std::string out;
  for (std::uint32_t t = 0; t < view.token_count(); ++t) {
    const SyntaxToken token = view.token(t);
    bool spaced = false;
    for (const Trivia& item : token.trivia()) {
      if (is_comment(item.kind())) {
        out += "\n";
        out += item.text();
        out += "\n";
      }
      spaced = true;
    }
    if (spaced) out += t % 3 == 0 ? "\n    " : t % 3 == 1 ? "   " : " ";
    out += is_keyword(token.kind()) ? upper(token.text()) : std::string(token.text());
  }
  return out;
}

void expect_same_token(const SyntaxToken& a, const SyntaxToken& b) {
  EXPECT_EQ(a.kind(), b.kind());
  EXPECT_EQ(a.symbol(), b.symbol());
  EXPECT_EQ(a.offset(), b.offset());
  EXPECT_EQ(a.full_len(), b.full_len());
  EXPECT_EQ(a.index(), b.index());
  ASSERT_EQ(a.trivia().size(), b.trivia().size());
  for (std::size_t i = 0; i < a.trivia().size(); ++i) {
    EXPECT_EQ(a.trivia()[i].kind(), b.trivia()[i].kind());
    EXPECT_EQ(a.trivia()[i].text(), b.trivia()[i].text());
  }
}

// Kinds, positions, lengths, places among siblings and children, all the way down.
void expect_same_tree(const SyntaxNode& a, const SyntaxNode& b) {
  ASSERT_EQ(a.kind(), b.kind());
  EXPECT_EQ(a.offset(), b.offset()) << node_kind_name(a.kind());
  EXPECT_EQ(a.full_len(), b.full_len()) << node_kind_name(a.kind());
  EXPECT_EQ(a.index(), b.index());
  EXPECT_EQ(a.parent().is_none(), b.parent().is_none());
  std::vector<SyntaxElement> ca, cb;
  for (const SyntaxElement& e : children(a)) ca.push_back(e);
  for (const SyntaxElement& e : children(b)) cb.push_back(e);
  ASSERT_EQ(ca.size(), cb.size()) << node_kind_name(a.kind());
  for (std::size_t i = 0; i < ca.size(); ++i) {
    ASSERT_EQ(ca[i].tag(), cb[i].tag());
    if (ca[i].is_token()) {
      expect_same_token(ca[i].as_token(), cb[i].as_token());
      EXPECT_EQ(ca[i].as_token().parent(), a);
      EXPECT_EQ(cb[i].as_token().parent(), b);
    } else {
      expect_same_tree(ca[i].as_node(), cb[i].as_node());
    }
  }
}

TEST(SameShapeTree, IsTheParseOfTheRelaidText) {
  const std::vector<std::string> originals = {
      read_fixture("same_shape.vhd"),
      "entity e is end;",
      // CR LF line ends, a trailing comment at the end of the text and no final line feed.
      "entity e is\r\n  port (a : in bit);\r\nend entity; -- last",
  };
  for (const std::string& original : originals) {
    SCOPED_TRACE(original.substr(0, 40));
    const std::string text = relaid(original);
    const ParseResult shape = parse_source(original);
    const ParseResult expected = parse_source(text);
    ASSERT_TRUE(shape.errors.empty());
    ASSERT_TRUE(expected.errors.empty());
    TokenTable table = token_table_from_text(text);
    const SyntaxNode built = same_shape_tree(shape.root, table);
    ASSERT_FALSE(built.is_none());
    expect_same_tree(built, expected.root);
    // The shape's own tree is left as it was.
    expect_same_tree(shape.root, parse_source(original).root);
    // Taken out of a tree held nowhere else, the shape gives the same tree.
    TreeShape taken = take_tree_shape(parse_source(original).root);
    ASSERT_TRUE(taken);
    TokenTable again = token_table_from_text(text);
    const SyntaxNode from_taken = same_shape_tree(taken, again);
    ASSERT_FALSE(from_taken.is_none());
    expect_same_tree(from_taken, expected.root);
    EXPECT_FALSE(taken);
  }
}

const detail::NodeArena* arena_of(const SyntaxNode& root) { return detail::ChildAccess::tree(root).get()->node_arena(); }

// The tree built from a shape reads the shape's nodes where they are; whichever of the
// two goes first, the other still reads them whole, and either one's shape can be taken.
TEST(SameShapeTree, TreesOfOneShapeShareTheirNodes) {
  const std::string original = read_fixture("same_shape.vhd");
  const std::string text = relaid(original);
  for (const bool keep_built : {true, false}) {
    SCOPED_TRACE(keep_built ? "the built tree stays" : "the shape's tree stays");
    ParseResult shape = parse_source(original);
    TokenTable table = token_table_from_text(text);
    SyntaxNode built = same_shape_tree(shape.root, table);
    ASSERT_FALSE(built.is_none());
    EXPECT_EQ(arena_of(built), arena_of(shape.root));
    SyntaxNode& kept = keep_built ? built : shape.root;
    SyntaxNode& other = keep_built ? shape.root : built;
    const std::string& kept_text = keep_built ? text : original;
    const std::string& other_text = keep_built ? original : text;
    // The shape taken from `tree` gives the tree of `tree_text` again.
    const auto expect_shape_rebuilds = [](SyntaxNode&& tree, const std::string& tree_text) {
      TreeShape taken = take_tree_shape(std::move(tree));
      ASSERT_TRUE(taken);
      TokenTable again = token_table_from_text(tree_text);
      const SyntaxNode back = same_shape_tree(taken, again);
      ASSERT_FALSE(back.is_none());
      expect_same_tree(back, parse_source(tree_text).root);
    };
    // The other tree's nodes are still read by the kept one: the shape gets a copy.
    expect_shape_rebuilds(std::move(other), other_text);
    expect_same_tree(kept, parse_source(kept_text).root);
    // Alone with its nodes now, the kept tree gives them up to its shape.
    expect_shape_rebuilds(std::move(kept), kept_text);
  }
}

TEST(SameShapeTree, IsTakenOnlyFromTheLastHandleOfARoot) {
  const std::string text = "entity e is port (a : in bit); end;";
  {
    ParseResult parsed = parse_source(text);
    const SyntaxNode other = parsed.root;
    // Another handle still reads the tree: it stays whole.
    EXPECT_FALSE(tree_shape_takeable(parsed.root));
    EXPECT_FALSE(take_tree_shape(std::move(parsed.root)));
    EXPECT_EQ(other.kind(), NodeKind::DesignFile);
    EXPECT_EQ(TreeView(other).token_count(), token_table_from_text(text).records.size());
  }
  {
    ParseResult parsed = parse_source(text);
    EXPECT_TRUE(tree_shape_takeable(parsed.root));
    EXPECT_FALSE(take_tree_shape(first_child(parsed.root)));
    EXPECT_FALSE(take_tree_shape(SyntaxNode()));
  }
  // A table of other tokens gives no tree and leaves the shape as it was, its tokens
  // still read; a used shape gives no tree.
  const TokenTable original = token_table_from_text(text);
  TreeShape shape = take_tree_shape(parse_source(text).root);
  ASSERT_TRUE(shape);
  TokenTable other = token_table_from_text("entity e is port (a : in bit); end e;");
  const std::size_t records = other.records.size();
  EXPECT_TRUE(same_shape_tree(shape, other).is_none());
  EXPECT_EQ(other.records.size(), records);
  ASSERT_TRUE(shape);
  ASSERT_EQ(shape.token_count(), original.records.size());
  for (std::size_t t = 0; t < shape.token_count(); ++t) {
    EXPECT_EQ(shape.token_kind(t), original.kind(t));
    EXPECT_EQ(shape.token_symbol(t), original.records[t].symbol);
  }
  TokenTable same = token_table_from_text(text);
  EXPECT_FALSE(same_shape_tree(shape, same).is_none());
  EXPECT_FALSE(shape);
  TokenTable again = token_table_from_text(text);
  EXPECT_TRUE(same_shape_tree(shape, again).is_none());
}

TEST(SameShapeTree, GivesNoTreeWhenTheTokensDiffer) {
  const std::string original = "entity e is port (a : in bit); end;";
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"another name", "entity f is port (a : in bit); end;"},
      {"a name in another case", "entity E is port (a : in bit); end;"},
      {"another keyword", "entity e is port (a : out bit); end;"},
      {"a token more", "entity e is port (a : in bit); end e;"},
      {"a token less", "entity e is port (a : in bit) end;"},
      {"the same text split", "entity e is port (a : in b it); end;"},
      {"an unterminated comment", "entity e is port (a : in bit); end; /* open"},
  };
  // Every field of every record as a fresh table of the text has it: the comparison
  // must leave nothing behind in a table it refuses, which is parsed next.
  const auto expect_untouched = [](const TokenTable& table, const char* text) {
    const TokenTable fresh = token_table_from_text(text);
    ASSERT_EQ(table.records.size(), fresh.records.size());
    for (std::size_t t = 0; t < fresh.records.size(); ++t) {
      SCOPED_TRACE(t);
      EXPECT_EQ(table.records[t].offset_low, fresh.records[t].offset_low);
      EXPECT_EQ(table.records[t].symbol, fresh.records[t].symbol);
      EXPECT_EQ(table.records[t].parent, fresh.records[t].parent);
      EXPECT_EQ(table.records[t].trivia_begin, fresh.records[t].trivia_begin);
      EXPECT_EQ(table.kind(t), fresh.kind(t));
    }
  };
  const ParseResult shape = parse_source(original);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TokenTable table = token_table_from_text(c.text);
    EXPECT_TRUE(same_shape_tree(shape.root, table).is_none());
    expect_untouched(table, c.text);

    TreeShape taken = take_tree_shape(parse_source(original).root);
    ASSERT_TRUE(taken);
    TokenTable again = token_table_from_text(c.text);
    EXPECT_TRUE(same_shape_tree(taken, again).is_none());
    expect_untouched(again, c.text);
    EXPECT_TRUE(taken);
  }
}

TEST(SameShapeTree, NeedsTheRootOfTheShape) {
  const ParseResult shape = parse_source("entity e is end;");
  const SyntaxNode unit = first_child(shape.root);
  ASSERT_FALSE(unit.is_none());
  TokenTable table = token_table_from_text("entity e is end;");
  EXPECT_TRUE(same_shape_tree(unit, table).is_none());
  EXPECT_TRUE(same_shape_tree(SyntaxNode(), table).is_none());
  EXPECT_FALSE(same_shape_tree(shape.root, table).is_none());
}

// The index of the token whose leading trivia begin at `offset`.
std::uint32_t token_at(const SyntaxNode& root, std::uint64_t offset) {
  const TreeView view(root);
  for (std::uint32_t t = 0; t < view.token_count(); ++t) {
    if (view.token_offset(t) == offset) return t;
  }
  ADD_FAILURE() << "no token at " << offset;
  return 0;
}

TEST(RespaceTokenGaps, GivesTheParseOfTheRespacedText) {
  // Gaps widened, narrowed and left, before line comments and before code, on LF and
  // CR LF lines and at the last token.
  const std::string original =
      "entity e is\n  port (a : in bit;  -- first\n        b : out bit -- second\r\n  );   -- third\nend;  -- last";
  struct Gap {
    const char* after;
    std::uint64_t spaces;
  };
  const std::vector<Gap> gaps = {{"bit;", 5}, {"out bit", 1}, {");", 1}, {"end;", 7}};
  std::string text;
  std::vector<GapRespacing> edits;
  ParseResult parsed = parse_source(original);
  ASSERT_TRUE(parsed.errors.empty());
  std::uint64_t copied = 0;
  for (const Gap& g : gaps) {
    const std::uint64_t code_end = original.find(g.after) + std::string_view(g.after).size();
    const std::uint64_t comment = original.find_first_not_of(' ', code_end);
    text += original.substr(copied, code_end - copied);
    text += std::string(g.spaces, ' ');
    copied = comment;
    edits.push_back({token_at(parsed.root, code_end), comment - code_end, g.spaces});
  }
  text += original.substr(copied);
  ASSERT_TRUE(respace_token_gaps(parsed.root, edits));
  const ParseResult expected = parse_source(text);
  ASSERT_TRUE(expected.errors.empty());
  expect_same_tree(parsed.root, expected.root);
  EXPECT_EQ(parsed.root.full_len(), text.size());
}

TEST(RespaceTokenGaps, RefusesAndChangesNothing) {
  const std::string text = "entity e is port (a : in bit); -- c\n end;";
  const std::uint64_t gap = text.find(';') + 1;
  // Token 0 stands for the token after the gap; the one at ')' has no trivia.
  const std::uint32_t kAfterGap = 0;
  const std::uint32_t kAfterBit = 1;
  const struct {
    const char* what;
    std::vector<GapRespacing> edits;
  } cases[] = {
      {"a gap that is no run of spaces", {{kAfterBit, 1, 2}}},
      {"a run of another length", {{kAfterGap, 2, 3}}},
      {"no spaces at all", {{kAfterGap, 1, 0}}},
      {"tokens out of order", {{kAfterGap, 1, 2}, {kAfterGap, 1, 2}}},
      {"a token past the end", {{1000, 1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ParseResult parsed = parse_source(text);
    std::vector<GapRespacing> edits = c.edits;
    for (GapRespacing& e : edits) {
      if (e.token == kAfterGap) e.token = token_at(parsed.root, gap);
      if (e.token == kAfterBit) e.token = token_at(parsed.root, text.find(')'));
    }
    EXPECT_FALSE(respace_token_gaps(parsed.root, edits));
    expect_same_tree(parsed.root, parse_source(text).root);
  }
  // Another handle still reads the tree, or the node is no root: it stays as it is.
  ParseResult parsed = parse_source(text);
  const std::vector<GapRespacing> edits = {{token_at(parsed.root, gap), 1, 4}};
  {
    const SyntaxNode other = parsed.root;
    EXPECT_FALSE(respace_token_gaps(parsed.root, edits));
  }
  SyntaxNode unit = first_child(parsed.root);
  EXPECT_FALSE(respace_token_gaps(unit, edits));
  unit = SyntaxNode();
  expect_same_tree(parsed.root, parse_source(text).root);
  EXPECT_TRUE(respace_token_gaps(parsed.root, edits));
  expect_same_tree(parsed.root, parse_source("entity e is port (a : in bit);    -- c\n end;").root);
}

}  // namespace
}  // namespace treelex
