// The tree builder: forward parents, empty nodes, error ranges, token diagnostics, the
// message texts, the depth guard and the invariant stops.
#include "parser/builder.hpp"

#include "test_support.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace treelex {
namespace {

using NK = NodeKind;
using TK = TokenKind;
using testing::describe;
using testing::parser_for;
using testing::rebuild_text;
using Lines = std::vector<std::string>;

// The tree as "Kind[child child]" with tokens by text ("<eof>" for the end).
std::string shape(const SyntaxNode& node) {
  // Children are printed in source order by recursion, so a design file with one name reads
  // "DesignFile[Name[a] <eof>]". The recursion goes as deep as the tree, so this is for small
  // trees.
  std::string out(node_kind_name(node.kind()));
  out += "[";
  ChildrenWithTokens it = children_with_tokens(node);
  bool first = true;
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it)) {
    if (!first) out += " ";
    first = false;
    if (e.is_node()) {
      out += shape(e.as_node());
    } else {
      const SyntaxToken t = e.as_token();
      out += t.kind() == TK::Eof ? std::string("<eof>") : std::string(t.text());
    }
  }
  return out + "]";
}

// Opens DesignFile, runs `body`, takes everything up to and including `Eof`, builds.
ParseResult build(std::string_view text, const std::function<void(Parser&)>& body) {
  // The body must close every node it opens, because the end_node after the loop has to close the
  // DesignFile. Tokens the body leaves alone become direct children of the root.
  Parser p = parser_for(text);
  p.start_node(NK::DesignFile);
  body(p);
  while (!p.queue_empty()) p.bump_token();
  p.end_node();
  // Building consumes the parser, so anything a test wants to know about its events must be asked
  // before this point.
  return build_tree(std::move(p));
}

TEST(BuildTree, PrecedeMakesTheCompletedNodeTheFirstChild) {
  // a + b + c, left-nested: each operator wraps what came before.
  Parser p = parser_for("a + b + c");
  p.start_node(NK::DesignFile);
  Marker m = p.start_node(NK::NameExpression);
  p.bump_token();
  CompletedMarker lhs = p.end_node(m);
  for (int i = 0; i < 2; ++i) {
    // The new node is opened in front of the completed one, although that one's events are already
    // recorded. The first pass wraps a and goes on to take + b, and the second wraps that whole
    // node and takes + c.
    const Marker bin = lhs.precede(p, NK::BinaryExpression);
    p.bump_token();
    p.start_node_and_bump(NK::NameExpression);
    // The node just closed becomes the left operand of the next pass, which makes the nesting lean
    // left.
    lhs = p.end_node(bin);
  }
  p.bump_token();
  p.end_node();
  // The events are read before the parser is moved away. The outer BinaryExpression was opened
  // last, yet it is listed before the inner one because it is the parent.
  EXPECT_EQ(describe(p),
            (Lines{"Start(DesignFile)", "Start(BinaryExpression)", "Start(BinaryExpression)",
                   "Start(NameExpression)", "Token(Identifier)", "Finish", "Token(Plus)", "Start(NameExpression)",
                   "Token(Identifier)", "Finish", "Finish", "Token(Plus)", "Start(NameExpression)",
                   "Token(Identifier)", "Finish", "Finish", "Token(Eof)", "Finish"}));
  const ParseResult r = build_tree(std::move(p));
  EXPECT_EQ(shape(r.root),
            "DesignFile[BinaryExpression[BinaryExpression[NameExpression[a] + NameExpression[b]] + "
            "NameExpression[c]] <eof>]");
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(rebuild_text(r.root), "a + b + c");
}

TEST(BuildTree, StartUnknownCompletedOrResolved) {
  const ParseResult r = build("x y", [](Parser& p) {
    // A node may be opened before its kind is known. The kind then comes either with
    // complete_node, which closes the node too, or with resolve, which leaves it open for more
    // tokens and a later end_node.
    const Marker a = p.start_unknown();
    p.bump_token();
    p.complete_node(a, NK::NameDesignatorPrefix);
    const Marker b = p.start_unknown();
    p.resolve(b, NK::ProcedureCallStatement);
    p.bump_token();
    p.end_node();
  });
  EXPECT_EQ(shape(r.root), "DesignFile[NameDesignatorPrefix[x] ProcedureCallStatement[y] <eof>]");
}

TEST(BuildTree, EmptyNodes) {
  struct Row {
    const char* name;
    const char* text;
    // The body runs inside an open DesignFile. Each row gives the tree and the errors expected
    // once the remaining tokens have been added to that root.
    std::function<void(Parser&)> body;
    const char* tree;
    Lines errors;
  } rows[] = {
      {"required empty node: its errors become one expected node", "",
       [](Parser& p) {
         // Both tokens are missing, but the node took nothing, so the reader is told once that the
         // declaration is missing and not which two tokens it would begin with.
         p.start_node(NK::ConstantDeclaration);
         p.expect_token(TK::Constant);
         p.expect_token(TK::Identifier);
         p.end_node();
       },
       "DesignFile[<eof>]", {"expected ConstantDeclaration@0..0"}},
      {"required empty node at the current offset", "a ",
       [](Parser& p) {
         // The token a ends at 1, so that is where the error sits, before the trailing space. Of
         // the two nested empty nodes, only the outer one is reported.
         p.bump_token();
         p.start_node(NK::SubtypeIndication);
         p.start_node(NK::Name);
         p.expect_token(TK::Identifier);
         p.end_node();
         p.end_node();
       },
       "DesignFile[a <eof>]", {"expected SubtypeIndication@1..1"}},
      {"nullable empty node keeps its errors", "",
       [](Parser& p) {
         // This kind may be empty, so an empty one is no error in itself, and the missing 'use'
         // stays as the message.
         p.start_node(NK::BindingIndication);
         p.expect_token(TK::Use);
         p.end_node();
       },
       "DesignFile[<eof>]", {"expected 'use'@0..0"}},
      {"empty node without errors just disappears", "a",
       [](Parser& p) {
         // The kind is the same as in the first row, but no error was pushed inside the node, so
         // none is made up for it.
         p.start_node(NK::ConstantDeclaration);
         p.end_node();
         p.bump_token();
       },
       "DesignFile[a <eof>]", {}},
      {"errors before the node stay", "",
       [](Parser& p) {
         // This error was pushed before the node began, so it is not folded into the node's own
         // error.
         p.expect_token(TK::Is);
         p.start_node(NK::ConstantDeclaration);
         p.expect_token(TK::Constant);
         p.end_node();
       },
       "DesignFile[<eof>]", {"expected 'is'@0..0", "expected ConstantDeclaration@0..0"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const ParseResult got = build(r.text, r.body);
    EXPECT_EQ(shape(got.root), r.tree);
    EXPECT_EQ(describe(got.errors), r.errors);
    // Whatever happens to empty nodes, the tree still gives back the whole source text.
    EXPECT_EQ(rebuild_text(got.root), r.text);
  }
}

TEST(BuildTree, ErrorRanges) {
  // Ranges are byte offsets and leave leading trivia out. In the first row, spaces, a comment and
  // a line feed fill offsets 0 to 9, so foo is reported at 9..12. Only the unterminated comment is
  // reported at a trivia item, because the fault lies in the trivia itself.
  struct Row {
    const char* name;
    const char* text;
    std::function<void(Parser&)> body;
    Lines errors;
  } rows[] = {
      {"skipped identifier: its text only", "  -- c\n  foo is",
       [](Parser& p) { p.expect_token(TK::Is); }, {"unexpected Identifier@9..12"}},
      {"unterminated block comment: the trivia item", "a  /* open",
       [](Parser& p) { p.bump_token(); }, {"unterminated block comment@3..10"}},
      {"stray byte", "a $ b", [](Parser& p) { p.bump_token(); }, {"unexpected Unknown@2..3"}},
      {"unterminated string literal", "a \"xy", [](Parser& p) { p.bump_token(); },
       {"unterminated string literal@2..5"}},
      {"expected at the end of the last token", "a  -- c\n",
       [](Parser& p) {
         // A missing token is reported where the last token ended, here at 1, and not after the
         // comment, where the next token would be.
         p.bump_token();
         p.expect_token(TK::SemiColon);
       },
       {"expected ';'@1..1"}},
      {"unexpected node comes after the errors inside it, range without leading trivia",
       " x ( y",
       [](Parser& p) {
         // With x at 1 and the bracket at 3, the missing ')' is reported at 4 and y stays outside
         // the node, so the Name covers 1..4.
         p.start_node(NK::Name);
         p.bump_token();
         p.bump_token();
         p.expect_token(TK::RightPar);
         p.end_node();
         // The error comes after end_node because an unexpected node takes its range from the node
         // completed just before it.
         p.push_error(ParseErrorKind::unexpected_node(NK::Name));
       },
       {"expected ')'@4..4", "unexpected Name@1..4"}},
      {"grammar error of its own", "a", [](Parser& p) {
         // No token has been taken yet, so the error has an empty range at the start of the text.
         p.push_error(ParseErrorKind::expected_nodes({NK::DesignUnit}));
       },
       {"expected DesignUnit@0..0"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const ParseResult got = build(r.text, r.body);
    EXPECT_EQ(describe(got.errors), r.errors);
    EXPECT_EQ(rebuild_text(got.root), r.text);
  }
}

TEST(ParseErrorText, MessagesAndDebugForms) {
  // The message quotes punctuation and keywords as they are written and names other kinds, with
  // "or" before the last. The debug form gives the kinds by name and wraps keywords, so 'is'
  // becomes Keyword(Is).
  struct Row {
    ParseErrorKind kind;
    const char* message;
    const char* debug;
  } rows[] = {
      {ParseErrorKind::expected_tokens({TK::SemiColon}), "expected ';'", "Expected(Token([SemiColon]))"},
      {ParseErrorKind::expected_tokens({TK::Identifier, TK::StringLiteral}),
       "expected Identifier or StringLiteral", "Expected(Token([Identifier, StringLiteral]))"},
      {ParseErrorKind::expected_tokens({TK::SemiColon, TK::Is, TK::Identifier}),
       "expected ';', 'is' or Identifier", "Expected(Token([SemiColon, Keyword(Is), Identifier]))"},
      {ParseErrorKind::expected_tokens({TK::Eof, TK::LTE, TK::Xor, TK::BOX}),
       "expected Eof, '<=', 'xor' or '<>'", "Expected(Token([Eof, LTE, Keyword(Xor), BOX]))"},
      {ParseErrorKind::expected_nodes({NK::DesignUnit}), "expected DesignUnit", "Expected(Node([DesignUnit]))"},
      {ParseErrorKind::expected_nodes({NK::Name, NK::Aggregate}), "expected Name or Aggregate",
       "Expected(Node([Name, Aggregate]))"},
      {ParseErrorKind::unexpected_token(TK::End), "unexpected 'end'", "Unexpected(Token(Keyword(End)))"},
      {ParseErrorKind::unexpected_token(TK::Unknown), "unexpected Unknown", "Unexpected(Token(Unknown))"},
      {ParseErrorKind::unexpected_node(NK::SignalDeclaration), "unexpected SignalDeclaration",
       "Unexpected(Node(SignalDeclaration))"},
      {ParseErrorKind::unterminated(UnterminatedKind::StringLiteral), "unterminated string literal",
       "Unterminated(StringLiteral)"},
      {ParseErrorKind::unterminated(UnterminatedKind::BasedLiteral), "unterminated based literal",
       "Unterminated(BasedLiteral)"},
      {ParseErrorKind::unterminated(UnterminatedKind::ExtendedIdentifier),
       "unterminated extended identifier", "Unterminated(ExtendedIdentifier)"},
      {ParseErrorKind::unterminated(UnterminatedKind::BlockComment), "unterminated block comment",
       "Unterminated(BlockComment)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    EXPECT_EQ(format_parse_error(r.kind), r.message);
    EXPECT_EQ(parse_error_debug(r.kind), r.debug);
    // The sink variant appends, so the ">" must survive in front of the message.
    std::string sink = ">";
    format_parse_error(r.kind, sink);
    EXPECT_EQ(sink, std::string(">") + r.message);
  }
}

TEST(TokenDiagnosticError, RangesByLocation) {
  // The first token may be Eof itself, which carries the trivia before it and any diagnostic about
  // them.
  auto first_token = [](std::string_view text) {
    Tokenizer tokenizer(text, VhdlRevision::Vhdl2008);
    LexedToken token;
    EXPECT_TRUE(tokenizer.next_token_into(token));
    return token;
  };
  const LexedToken eof = first_token(" \t/* x");
  ASSERT_EQ(eof.diagnostic.location, DiagnosticLocation::Trivia);
  // The span only views the token's trivia, so the token has to outlive it and is kept in a local.
  const std::span<const Trivia> eof_trivia(eof.leading_trivia.begin(), eof.leading_trivia.size());
  // The last argument is the offset where the leading trivia begin, and the one before it is the
  // length of the token's text, 0 for Eof. One space and one tab come before the comment of four
  // bytes, so its range is 102..106.
  const ParseError e = token_diagnostic_error(eof.diagnostic, eof_trivia, 0, 100);
  EXPECT_EQ(e.start, 102u);
  EXPECT_EQ(e.end, 106u);
  EXPECT_EQ(format_parse_error(e.kind), "unterminated block comment");

  const LexedToken s = first_token("  \"abc");
  const std::span<const Trivia> s_trivia(s.leading_trivia.begin(), s.leading_trivia.size());
  // Here the fault is in the token's own text. Two spaces after offset 10 put its start at 12, and
  // its four bytes end at 16.
  const ParseError f = token_diagnostic_error(s.diagnostic, s_trivia, s.text_view().size(), 10);
  EXPECT_EQ(f.start, 12u);
  EXPECT_EQ(f.end, 16u);
}

// A production that nests one node per opening bracket, as expressions do.
void parse_nested(Parser& p) {
  // Each call takes one bracket and calls itself while another follows, and the closing brackets
  // are taken on the way back. Nodes are thus open as deep as the brackets nest.
  p.start_node(NK::ParenthesizedExpression);
  p.expect_token(TK::LeftPar);
  if (p.at(TK::LeftPar)) {
    parse_nested(p);
  } else {
    p.expect_token(TK::Identifier);
  }
  p.expect_token(TK::RightPar);
  p.end_node();
}

TEST(BuildTree, DeepNestingIsCutOffWithOneError) {
  const int depth = 50000;
  const std::string text = std::string(depth, '(') + "x" + std::string(depth, ')') + "\n";
  const ParseResult r = build(text, parse_nested);
  // The calls still open at the cut-off go on to expect their closing brackets, yet that must add
  // no further errors.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].kind.variant(), ParseErrorVariant::NestingTooDeep);
  EXPECT_EQ(format_parse_error(r.errors[0].kind), "nesting too deep; the rest of the file is not parsed");
  // The root and the first bracket begin at one token and make one level, so the
  // bracket at position 1000 opens level 1001 and starts the skipped rest.
  EXPECT_EQ(r.errors[0].start, std::uint64_t{Parser::max_nesting_depth});
  // The skipped rest is not lost: it stays in the tree, so the text can be rebuilt in full.
  EXPECT_EQ(rebuild_text(r.root), text);

  // Nesting within the limit parses without errors.
  const std::string ok = std::string(500, '(') + "x" + std::string(500, ')');
  const ParseResult fine = build(ok, parse_nested);
  EXPECT_TRUE(fine.errors.empty());
  EXPECT_EQ(rebuild_text(fine.root), ok);
}

// Ends the node `open`, wraps it in a design file closed by the text's last token, and
// builds the tree, which must come out without errors.
ParseResult wrap_in_design_file(Parser p, Marker open) {
  // The node must be closed before it can be wrapped. Just one token is bumped after that, so the
  // caller must have taken every token but Eof.
  p.precede(p.end_node(open), NK::DesignFile);
  p.bump_token();
  p.end_node();
  ParseResult r = build_tree(std::move(p));
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.root.kind(), NK::DesignFile);
  return r;
}

TEST(BuildTree, PrecedeWrapsLargeNodes) {
  // Two precedes, each over a node of many children.
  constexpr std::size_t n = 200000;
  std::string text;
  // The text holds 400000 tokens before Eof, half for the inner node and half for the one wrapped
  // around it.
  for (std::size_t i = 0; i < n * 2; ++i) text += "a ";
  Parser p = parser_for(text);
  const auto one_token_nodes = [&p] {
    for (std::size_t i = 0; i < n; ++i) p.start_node_and_bump(NK::NameDesignatorPrefix);
  };
  const Marker inner = p.start_node(NK::Name);
  one_token_nodes();
  // The Name with its n children becomes the first child of a SelectedName, which then takes n
  // more nodes. That is why it has n + 1 children below.
  const Marker middle = p.precede(p.end_node(inner), NK::SelectedName);
  one_token_nodes();
  const ParseResult r = wrap_in_design_file(std::move(p), middle);
  // The two children are the SelectedName and the Eof token that the helper added.
  ASSERT_EQ(r.root.green().child_count(), 2u);
  const SyntaxNode top = first_child(r.root);
  EXPECT_EQ(top.kind(), NK::SelectedName);
  EXPECT_EQ(top.green().child_count(), n + 1);
  const SyntaxNode bottom = first_child(top);
  EXPECT_EQ(bottom.kind(), NK::Name);
  EXPECT_EQ(bottom.green().child_count(), n);
  EXPECT_EQ(rebuild_text(r.root), text);
}

// More nodes than the parser reserves room for at first: the arrays grow, and every node
// keeps its kind, its children and its place, the wrap at the end included.
TEST(BuildTree, ManyNodesBeyondTheFirstGuessKeepTheirShape) {
  // Two nodes per token, more than the room reserved for the nodes of a design file.
  constexpr std::size_t n = 300000;
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "a ";
  Parser p = parser_for(text);
  const Marker inner = p.start_node(NK::SelectedName);
  for (std::size_t i = 0; i < n; ++i) {
    // The kinds alternate in a pattern of three, so a node that ended up in another's place or
    // with another's kind can be noticed.
    p.start_node(i % 3 == 0 ? NK::Name : NK::Formal);
    p.start_node_and_bump(NK::NameDesignatorPrefix);
    p.end_node();
  }
  const ParseResult r = wrap_in_design_file(std::move(p), inner);
  ASSERT_EQ(r.root.green().child_count(), 2u);
  const SyntaxNode top = first_child(r.root);
  EXPECT_EQ(top.kind(), NK::SelectedName);
  ASSERT_EQ(top.green().child_count(), n);
  std::size_t index = 0;
  // Bad children are counted and checked once at the end, so a broken tree gives one failure
  // instead of up to 300000.
  std::size_t wrong = 0;
  ChildrenWithTokens it = children_with_tokens(top);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it), ++index) {
    const NodeKind want = index % 3 == 0 ? NK::Name : NK::Formal;
    // Every "a " is two bytes long, so child 5 must start at 10. The test for a node comes first
    // because as_node is meant for nodes only.
    if (!e.is_node() || e.as_node().kind() != want || e.as_node().green().child_count() != 1 ||
        first_child(e.as_node()).kind() != NK::NameDesignatorPrefix || node_text_range(e.as_node()).start != 2 * index) {
      ++wrong;
    }
  }
  EXPECT_EQ(index, n);
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(rebuild_text(r.root), text);
}

TEST(BuildTree, TokensKeepTheirTriviaAndRangesFromAWrappedQueue) {
  // A queue whose ring has wrapped: two fillers are dropped from the front, so the last
  // tokens sit in the first slots of the block.
  const std::string text = "-- c1\n  a /* c2 */ \t b\r\n";
  TokenQueue lexed = parser_from_text(text);
  // The text lexes to a, b and Eof, so the ring has three slots. The two fillers move its front to
  // the third slot, where a then goes, while b and Eof wrap round to the first two.
  TokenQueue queue(lexed.size());
  LexedToken filler;
  filler.text = intern("filler");
  queue.push_back(filler);
  queue.push_back(filler);
  queue.drop_front();
  queue.drop_front();
  while (!lexed.empty()) queue.push_back(lexed.pop_front());
  // The capacity must still be 3. A ring that had grown would have room for the tokens without
  // wrapping, and the test would miss its case.
  ASSERT_EQ(queue.capacity(), 3u);
  Parser p(std::move(queue), VhdlRevision::Vhdl2008);
  p.start_node(NK::DesignFile);
  while (!p.queue_empty()) p.bump_token();
  p.end_node();
  const ParseResult r = build_tree(std::move(p));
  EXPECT_EQ(rebuild_text(r.root), text);
  const SyntaxToken b = prev_token(last_token(r.root));
  // Before b come a space, the comment, a space, a tab and a space. Each run of one kind is an
  // item of its own.
  ASSERT_EQ(b.trivia().size(), 5u);
  EXPECT_EQ(b.trivia()[1].text(), "/* c2 */");
  EXPECT_EQ(b.trivia()[3].kind(), TriviaKind::Tabs);
  // The five trivia items fill offsets 9 to 21, so b itself is at 21..22.
  EXPECT_EQ(token_text_range(b), (TextRange{21, 22}));
  const SyntaxToken a = prev_token(b);
  ASSERT_EQ(a.trivia().size(), 3u);
  EXPECT_EQ(a.trivia()[0].text(), "-- c1");
  EXPECT_EQ(token_text_range(a), (TextRange{8, 9}));
  EXPECT_EQ(last_token(r.root).trivia().size(), 1u);
  // The token's offset counts from its leading trivia: the line end starts at 22, while the text
  // of Eof would start at 24.
  EXPECT_EQ(last_token(r.root).offset(), 22u);
  EXPECT_EQ(last_token(r.root).trivia()[0].kind(), TriviaKind::CrLfs);
}

TEST(BuildTree, UnconsumedTokensAreDiscarded) {
  // Only the first token is consumed; the rest, comments included, go with the parser.
  Parser p = parser_for("x -- one\n y /* two */ z");
  p.start_node(NK::DesignFile);
  p.bump_token();
  p.end_node();
  const ParseResult r = build_tree(std::move(p));
  EXPECT_EQ(shape(r.root), "DesignFile[x]");
  EXPECT_EQ(rebuild_text(r.root), "x");
  // The space and the comment after x are leading trivia of y, so they go with y and the tree is
  // one byte long.
  EXPECT_EQ(r.root.full_len(), 1u);
}

TEST(BuildTreeDeathTest, BrokenEventListsStopWithFixedMessages) {
  // In this style the child process runs the test binary again from the start instead of going on
  // from a fork, which is the sturdier way when other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    const char* name;
    std::function<void(Parser&)> body;
    // The message is matched as a regular expression, so parentheses in it are escaped.
    const char* message;
  } rows[] = {
      {"finish without start", [](Parser& p) { p.end_node(); }, "end_node without start_node"},
      {"unknown kind never set",
       [](Parser& p) {
         // Neither resolve nor complete_node follows, and a plain end_node does not supply a kind.
         p.start_unknown();
         p.bump_token();
         p.end_node();
       },
       "start_unknown without resolve"},
      {"two roots",
       [](Parser& p) {
         // The text "a" gives two tokens, a and Eof, so each of the two nodes has one to take, and
         // neither is inside the other.
         p.start_node_and_bump(NK::Name);
         p.start_node_and_bump(NK::Name);
       },
       "expected exactly one root node"},
      {"token root", [](Parser& p) { p.bump_token(); }, "the root must be a node, not a token"},
      {"unexpected token without a token",
       [](Parser& p) {
         // The error is pushed right after the node opens, so there is no token before it whose
         // range it could take.
         p.start_node(NK::Name);
         p.push_error(ParseErrorKind::unexpected_token(TK::Is));
         p.bump_token();
         p.end_node();
       },
       "Unexpected\\(Token\\(Keyword\\(Is\\)\\)\\) does not follow a token"},
      {"unexpected node after a token",
       [](Parser& p) {
         p.start_node(NK::Name);
         p.bump_token();
         // The last thing before this error is a token and the Name is still open, so there is no
         // completed node to point at.
         p.push_error(ParseErrorKind::unexpected_node(NK::Name));
         p.end_node();
       },
       "Unexpected\\(Node\\(Name\\)\\) does not follow a node"},
      {"unterminated event",
       [](Parser& p) {
         p.start_node(NK::Name);
         p.bump_token();
         // Errors of this kind come from a token's own diagnostic when the token is added to the
         // tree, so one pushed as an event of its own is refused.
         p.push_error(ParseErrorKind::unterminated(UnterminatedKind::StringLiteral));
         p.end_node();
       },
       "handled by push\\(Token\\)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The parser is made, driven and built inside the statement, so the row passes whether the
    // stop comes while events are recorded or while the tree is built.
    EXPECT_DEATH(
        {
          Parser p = parser_for("a");
          r.body(p);
          build_tree(std::move(p));
        },
        r.message);
  }
}

}  // namespace
}  // namespace treelex
