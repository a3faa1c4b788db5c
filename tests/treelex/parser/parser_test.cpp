// The parser core: markers and the kinds of the open nodes, token operations with recovery,
// lookahead scans, and the invariant stops.
#include "parser/parser.hpp"

#include "parser/util.hpp"
#include "tokens/tokenizer.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace treelex {
namespace {

using NK = NodeKind;
using TK = TokenKind;
using testing::describe;
using testing::parser_for;
using Lines = std::vector<std::string>;

// Runs the parser core over short texts and compares what it leaves behind: the built events as
// lines of text, the current token and the number of tokens consumed. Opening a node puts its kind
// on a stack, and the expect operations read that stack to decide between skipping a token and
// stopping in front of it. Markers tie later calls to the node they were made for, so a kind can
// be supplied late or a finished node wrapped in a new parent. The last test breaks these marker
// rules on purpose and checks that the program stops with a fixed message.
struct ExpectRow {
  const char* name;
  const char* text;
  std::vector<NK> open;       // nodes opened before the operation
  std::vector<TK> expected;   // one kind: expect_token, several: expect_one_of
  Lines events;               // what was built after the opened nodes' starts
  TK current;                 // the current kind afterwards
};

// A match is consumed by expect_token but left in place by expect_one_of. Otherwise a stop point
// gives one Expected error, and other tokens are skipped, each recorded and followed by its own
// Unexpected error. Once something was skipped, no Expected error is added: "x y entity" gives two
// token and error pairs, then halts at `entity`, a stop point of the outer DesignUnit. An expected
// kind reached by skipping also stays current, so the caller has to take it.
TEST(ParserExpect, RecoveryTable) {
  const ExpectRow rows[] = {
      {"match is consumed", "is", {NK::DesignFile}, {TK::Is}, {"Token(Keyword(Is))"}, TK::Eof},
      {"end is a stop point of ConstantDeclaration", "end", {NK::DesignFile, NK::ConstantDeclaration},
       {TK::SemiColon}, {"Error(Expected(Token([SemiColon])))"}, TK::End},
      {"skip to the expected kind, which stays current", "x is", {NK::DesignFile}, {TK::Is},
       {"Token(Identifier)", "Error(Unexpected(Token(Identifier)))"}, TK::Is},
      {"unknown is skipped without an error of its own, only its diagnostic's", "$ is", {NK::DesignFile},
       {TK::Is}, {"Token(Unknown)", "Error(Unexpected(Token(Unknown)))"}, TK::Is},
      {"end of text: expected, eof never skipped", "", {NK::DesignFile}, {TK::Is},
       {"Error(Expected(Token([Keyword(Is)])))"}, TK::Eof},
      {"skip everything up to eof", "x ; y", {NK::DesignFile}, {TK::Is},
       {"Token(Identifier)", "Error(Unexpected(Token(Identifier)))", "Token(SemiColon)",
        "Error(Unexpected(Token(SemiColon)))", "Token(Identifier)",
        "Error(Unexpected(Token(Identifier)))"},
       TK::Eof},
      {"skip up to a stop point of an outer node", "x y entity", {NK::DesignFile, NK::DesignUnit},
       {TK::Is}, {"Token(Identifier)", "Error(Unexpected(Token(Identifier)))", "Token(Identifier)",
                  "Error(Unexpected(Token(Identifier)))"}, TK::Entity},
      {"follow of the expected kind is a stop point", ", b", {NK::IdentifierList}, {TK::Identifier},
       {"Error(Expected(Token([Identifier])))"}, TK::Comma},
      {"one of: found, not consumed", "of", {NK::DesignFile}, {TK::Is, TK::Of}, {}, TK::Of},
      {"one of: stop point lists all kinds in order", "end", {NK::ConstantDeclaration},
       {TK::SemiColon, TK::Colon}, {"Error(Expected(Token([SemiColon, Colon])))"}, TK::End},
      {"one of: skip then stop at a listed kind", "x of", {NK::DesignFile}, {TK::Is, TK::Of},
       {"Token(Identifier)", "Error(Unexpected(Token(Identifier)))"}, TK::Of},
  };
  for (const ExpectRow& r : rows) {
    SCOPED_TRACE(r.name);
    Parser p = parser_for(r.text);
    // Must come before the expect call, which takes its stop points from the nodes open at that
    // moment.
    for (NK k : r.open) p.start_node(k);
    if (r.expected.size() == 1) {
      p.expect_token(r.expected[0]);
    } else {
      p.expect_one_of(r.expected);
    }
    Lines got = describe(p);
    // Each opened node added one start event at the front. Dropping that many leaves just what the
    // expect call built.
    got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(r.open.size()));
    EXPECT_EQ(got, r.events);
    EXPECT_EQ(p.current(), r.current);
    EXPECT_FALSE(p.queue_empty());  // `Eof` stays queued
  }
}

TEST(ParserTokens, EatAndBump) {
  // This queue holds no token at all, not even an end marker. The parser still reports Eof as
  // current, but there is nothing to eat, so bumping has no effect and the consumed count stays at
  // 0.
  Parser empty(TokenQueue(), VhdlRevision::Vhdl2008);
  EXPECT_EQ(empty.current(), TK::Eof);
  EXPECT_FALSE(empty.eat_token(TK::Eof));
  empty.bump_token();
  empty.expect_token(TK::SemiColon);
  EXPECT_EQ(describe(empty), (Lines{"Error(Expected(Token([SemiColon])))"}));
  EXPECT_EQ(empty.consumed(), 0u);

  Parser p = parser_for("a : b");
  // A failed eat leaves no trace: no event, no error and no token taken.
  EXPECT_FALSE(p.eat_token(TK::Colon));
  EXPECT_TRUE(describe(p).empty());
  p.bump_two_tokens();
  EXPECT_EQ(p.consumed(), 2u);
  // The current token is `b`, so the second alternative matches and the count goes from 2 to 3.
  // The next call finds Eof, which is neither kind, and changes nothing.
  p.eat_one_of(TK::Comma, TK::Identifier);
  EXPECT_EQ(p.consumed(), 3u);
  p.eat_one_of(TK::Comma, TK::SemiColon);
  EXPECT_EQ(p.consumed(), 3u);
  // Eof is a real queued token here and can be eaten once. After that the parser goes on reporting
  // it as current, but a second eat fails.
  EXPECT_TRUE(p.eat_token(TK::Eof));
  EXPECT_TRUE(p.queue_empty());
  EXPECT_EQ(p.current(), TK::Eof);
  EXPECT_FALSE(p.eat_token(TK::Eof));

  // A label alone before the end of the text: the second bump would take `Eof`.
  Parser q = parser_for("a");
  q.bump_two_tokens();
  EXPECT_EQ(q.consumed(), 1u);
  EXPECT_EQ(q.current(), TK::Eof);
  // Looking far past the last token gives Eof, so callers need no length check before they peek.
  EXPECT_EQ(q.nth(5), TK::Eof);

  Parser r = parser_for("x");
  r.start_node_and_bump(NK::NameDesignatorPrefix);
  EXPECT_EQ(describe(r), (Lines{"Start(NameDesignatorPrefix)", "Token(Identifier)", "Finish"}));
  // The call opens the node, takes one token and closes the node again, so no kind is left on the
  // stack.
  EXPECT_TRUE(r.kinds().empty());
}

// Once every token is taken the parser still sees `Eof`, whether the table has room past
// its last token (read from a text) or was filled exactly (from a queue), and a parser that
// was moved sees it too; asking for `Eof` then neither takes nor skips anything.
TEST(ParserTokens, EofPastTheLastToken) {
  // Fills the queue by hand until the tokenizer has nothing more to give. The end marker is among
  // the tokens, as the count of 3 for "a b" below shows.
  const auto queued = [](std::string_view text) {
    TokenQueue queue;
    Tokenizer tokenizer(text, VhdlRevision::Vhdl2008);
    while (auto token = tokenizer.next_token()) queue.push_back(std::move(*token));
    return Parser(std::move(queue), VhdlRevision::Vhdl2008);
  };
  // Holds functions instead of parsers, so each case builds its own parser inside the loop and
  // shares no state with the others.
  const std::vector<std::pair<const char*, std::function<Parser()>>> cases = {
      {"from a text", [] { return parser_for("a b"); }},
      {"from a queue", [&] { return queued("a b"); }},
      {"moved", [] {
         Parser first = parser_for("a b");
         Parser second = std::move(first);
         return second;
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    Parser p = make();
    EXPECT_TRUE(p.eat_token(TK::Identifier));
    EXPECT_TRUE(p.eat_token(TK::Identifier));
    EXPECT_EQ(p.current(), TK::Eof);
    EXPECT_FALSE(p.eat_token(TK::Identifier));
    // Eof is still queued at this point, so it is consumed like any other match, as the third
    // token and without an error.
    p.expect_token(TK::Eof);
    EXPECT_TRUE(p.queue_empty());
    EXPECT_EQ(p.consumed(), 3u);
    EXPECT_TRUE(p.errors().empty());
    EXPECT_EQ(p.current(), TK::Eof);
    EXPECT_FALSE(p.eat_token(TK::Eof));
    // Now there is nothing left to take. The call adds an Expected error and leaves the count at
    // 3.
    p.expect_token(TK::Eof);
    EXPECT_EQ(p.consumed(), 3u);
    EXPECT_EQ(describe(p), (Lines{"Token(Identifier)", "Token(Identifier)", "Token(Eof)",
                                  "Error(Expected(Token([Eof])))"}));
  }
}

TEST(ParserLookahead, Scans) {
  struct Row {
    const char* name;
    const char* text;
    int bumped;  // tokens consumed first, so positions are absolute
    std::function<Lookahead(const Parser&)> scan;
    bool found;
    TK kind;
    LookaheadEnd reason;
    std::uint64_t position;
  };
  auto either = [](TK a, TK b) { return [a, b](const Parser& p) { return p.lookahead_either(a, b); }; };
  auto for_ = [](TK k, std::uint64_t from, std::uint64_t limit) {
    return [=](const Parser& p) { return p.lookahead_for(k, from, limit); };
  };
  // Positions count from the start of the text. In "a ( b , c ) =>" the comma at 3 lies inside
  // brackets and is passed over, so the arrow at 6 is found. A wanted kind is checked before a
  // bracket closes the scan, so "a )" finds the bracket at 1 when asked for it, while "a ) =>"
  // ends as Closed at 2, one past the bracket. The limit is inclusive: with limit 2, "a b , c"
  // would still find its comma at 2, but the one at 3 in "a b c , d" is too far.
  const Row rows[] = {
      {"arrow after brackets, inner comma ignored", "a ( b , c ) =>", 0,
       either(TK::RightArrow, TK::Comma), true, TK::RightArrow, LookaheadEnd::EndOfFile, 6},
      {"comma at depth 0", "a , b", 0, either(TK::RightArrow, TK::Comma), true, TK::Comma,
       LookaheadEnd::EndOfFile, 1},
      {"closing bracket ends the scan", "a ) =>", 0, either(TK::RightArrow, TK::Comma), false,
       TK::Eof, LookaheadEnd::Closed, 2},
      {"end of text", "a b", 0, either(TK::RightArrow, TK::Comma), false, TK::Eof,
       LookaheadEnd::EndOfFile, 2},
      {"a closing bracket can be found", "a )", 0, either(TK::RightPar, TK::Comma), true,
       TK::RightPar, LookaheadEnd::EndOfFile, 1},
      {"positions are absolute", "x y a , b", 2, either(TK::RightArrow, TK::Comma), true, TK::Comma,
       LookaheadEnd::EndOfFile, 3},
      {"square brackets count", "[ a , b ] , c", 0, either(TK::Comma, TK::Comma), true, TK::Comma,
       LookaheadEnd::EndOfFile, 5},
      {"for: found within the limit", "a b , c", 0, for_(TK::Comma, 1, 5), true, TK::Comma,
       LookaheadEnd::EndOfFile, 2},
      {"for: limit passed", "a b c , d", 0, for_(TK::Comma, 1, 2), false, TK::Eof,
       LookaheadEnd::LimitPassed, 3},
      {"for: first position already beyond", "a , b", 0, for_(TK::Comma, 5, 2), false, TK::Eof,
       LookaheadEnd::LimitPassed, 5},
      {"for: end of text", "a b", 1, for_(TK::Comma, 0, 100), false, TK::Eof,
       LookaheadEnd::EndOfFile, 2},
      {"for: closed", "a ( b ) ) ,", 0, for_(TK::Comma, 1, 100), false, TK::Eof,
       LookaheadEnd::Closed, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Parser p = parser_for(r.text);
    for (int i = 0; i < r.bumped; ++i) p.bump_token();
    // Taken after the bumps, so that a difference at the end can come only from the scan.
    const Lines before = describe(p);
    const std::uint64_t consumed = p.consumed();
    const Lookahead got = r.scan(p);
    EXPECT_EQ(got.found, r.found);
    // The kind has a meaning only for a hit and the reason only for a miss. The other value in
    // each row is filler and is not compared.
    if (r.found) {
      EXPECT_EQ(got.kind, r.kind);
    } else {
      EXPECT_EQ(got.reason, r.reason);
    }
    EXPECT_EQ(got.position, r.position);
    EXPECT_EQ(p.consumed(), consumed);  // nothing consumed
    EXPECT_EQ(describe(p), before);
  }
}

TEST(ParserMarkers, KindsStackFollowsNodeOperations) {
  Parser p = parser_for("a b c");
  const Marker outer = p.start_node(NK::DesignFile);
  EXPECT_EQ(outer.depth(), 0u);
  // A node opened without a kind is on the stack of open nodes but absent from kinds(), so it adds
  // nothing to recovery until it is resolved.
  const Marker unknown = p.start_unknown();
  EXPECT_EQ(std::vector<NK>(p.kinds().begin(), p.kinds().end()), (std::vector<NK>{NK::DesignFile}));
  p.bump_token();
  // From here on the kind counts as the innermost one, although a token was already taken inside
  // the node.
  p.resolve(unknown, NK::ProcedureCallStatement);
  EXPECT_EQ(p.kinds().back(), NK::ProcedureCallStatement);
  p.end_node();
  const Marker late = p.start_unknown();
  p.bump_token();
  // Supplies the missing kind and closes the node in one step. The result remembers where the node
  // began, which is what precede needs later.
  const CompletedMarker done = p.complete_node(late, NK::NameDesignatorPrefix);
  EXPECT_EQ(done.position(), late.child_start());
  EXPECT_EQ(p.open_nodes().size(), 1u);
  EXPECT_EQ(p.kinds().size(), 1u);
  // Opens a new parent around a node that is already finished. In the events below, Start(Name)
  // therefore stands before Start(NameDesignatorPrefix), although it was opened after it.
  const Marker wrap = done.precede(p, NK::Name);
  EXPECT_EQ(p.kinds().back(), NK::Name);
  // The new node begins where the wrapped one stands.
  EXPECT_EQ(wrap.depth(), 1u);
  EXPECT_EQ(wrap.child_start(), done.position());
  p.bump_token();
  // Closes Name, then the next call closes DesignFile. Without a marker, end_node closes the
  // innermost open node.
  p.end_node();
  p.end_node();
  EXPECT_TRUE(p.kinds().empty());
  EXPECT_EQ(describe(p),
            (Lines{"Start(DesignFile)", "Start(ProcedureCallStatement)", "Token(Identifier)", "Finish",
                   "Start(Name)", "Start(NameDesignatorPrefix)", "Token(Identifier)", "Finish",
                   "Token(Identifier)", "Finish", "Finish"}));
}

// Tokens consumed one after another, with node boundaries and errors between them, each
// become a child of their own.
TEST(ParserTree, ConsecutiveTokensAreChildrenOfTheirOwn) {
  Parser p = parser_for("a b c d e f is");
  p.start_node(NK::DesignFile);
  p.bump_token();
  // Takes `b` and `c`, which must still become two separate children.
  p.bump_two_tokens();
  p.start_node(NK::Name);
  p.bump_token();
  p.end_node();
  p.expect_token(TK::Is);  // skips e and f, each with its error, and leaves `is` current
  EXPECT_TRUE(p.eat_token(TK::Is));
  p.end_node();
  EXPECT_EQ(describe(p),
            (Lines{"Start(DesignFile)", "Token(Identifier)", "Token(Identifier)", "Token(Identifier)", "Start(Name)",
                   "Token(Identifier)", "Finish", "Token(Identifier)", "Error(Unexpected(Token(Identifier)))",
                   "Token(Identifier)", "Error(Unexpected(Token(Identifier)))", "Token(Keyword(Is))", "Finish"}));
  // Moves the parser into the builder, so its events have to be read before this line.
  ParseResult result = build_tree(std::move(p));
  ASSERT_EQ(result.errors.size(), 2u);
  // The error range is that of the skipped token in the text: `e` covers 8 to 9 and `f` covers 10
  // to 11, with the end exclusive.
  EXPECT_EQ(result.errors[0].start, 8u);
  EXPECT_EQ(result.errors[0].end, 9u);
  EXPECT_EQ(result.errors[1].start, 10u);
  EXPECT_EQ(result.errors[1].end, 11u);
  std::vector<std::string> children;
  ChildrenWithTokens it = children_with_tokens(result.root);
  for (SyntaxElement e = children_with_tokens_next(it); !e.is_none(); e = children_with_tokens_next(it)) {
    children.push_back(e.is_node() ? std::string(node_kind_name(e.as_node().kind()))
                                   : std::string(e.as_token().text()));
  }
  // `d` is missing from the list because it sits inside Name, and only direct children are
  // collected.
  EXPECT_EQ(children, (std::vector<std::string>{"a", "b", "c", "Name", "e", "f", "is"}));
}

TEST(ParserHelpers, IdentifierList) {
  Parser p = parser_for("a , b . c");
  // After `b` the next token is a dot, not the separator asked for, so the list ends there and
  // leaves the dot unread without an error.
  parse_identifier_list(p, NK::IdentifierList, TK::Comma);
  EXPECT_EQ(describe(p),
            (Lines{"Start(IdentifierList)", "Token(Identifier)", "Token(Comma)", "Token(Identifier)",
                   "Finish"}));
  Parser q = parser_for("a . . c");
  parse_identifier_list(q, NK::PackagePath, TK::Dot);
  // The separator is a stop point after a separator, so the missing identifier is
  // reported without skipping.
  EXPECT_EQ(describe(q),
            (Lines{"Start(PackagePath)", "Token(Identifier)", "Token(Dot)",
                   "Error(Expected(Token([Identifier])))", "Token(Dot)", "Token(Identifier)",
                   "Finish"}));
}

using ParserDeathTest = ::testing::Test;

TEST(ParserDeathTest, BrokenInvariantsStopWithFixedMessages) {
  // In this style the child process starts the test program afresh instead of going on from a
  // fork, which is more dependable when threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    const char* name;
    std::function<void()> run;
    // Matched as a regular expression, which is why dots and brackets in the messages are escaped.
    const char* message;
  } rows[] = {
      {"precede twice",
       [] {
         Parser p = parser_for("a");
         const Marker m = p.start_node(NK::NameDesignatorPrefix);
         p.bump_token();
         const CompletedMarker c = p.end_node(m);
         p.precede(c, NK::Name);
         // The first call recorded the new parent in the finished node, and that place can be
         // filled only once.
         p.precede(c, NK::Name);
       },
       "assertion failed: forward_parent\\.replace\\(distance\\)\\.is_none\\(\\)"},
      {"precede twice, the first node finished",
       [] {
         Parser p = parser_for("a");
         const Marker m = p.start_node(NK::NameDesignatorPrefix);
         p.bump_token();
         const CompletedMarker c = p.end_node(m);
         // Closing the wrapping node does not free the place again, so the second precede stops
         // just as in the row above.
         p.end_node(p.precede(c, NK::Name));
         p.precede(c, NK::Name);
       },
       "assertion failed: forward_parent\\.replace\\(distance\\)\\.is_none\\(\\)"},
      {"precede itself",
       [] {
         // The marker of the node that precede is about to open: its place and id are
         // the next ones.
         Parser p = parser_for("a");
         p.precede(CompletedMarker::of_node(0, 0), NK::Name);
       },
       "a node cannot precede itself"},
      {"resolve twice",
       [] {
         Parser p = parser_for("a");
         const Marker m = p.start_unknown();
         p.resolve(m, NK::Name);
         // A kind can be set once, even if the second call names the same one.
         p.resolve(m, NK::Name);
       },
       "assertion failed: kind\\.replace\\(node\\)\\.is_none\\(\\)"},
      {"complete a started kind",
       [] {
         Parser p = parser_for("a");
         // start_node has already set the kind, so completing this node hits the same check as
         // resolving twice. complete_node is for nodes from start_unknown; end_node closes the
         // others.
         p.complete_node(p.start_node(NK::Name), NK::Name);
       },
       "assertion failed: kind\\.replace\\(node\\)\\.is_none\\(\\)"},
      {"marker of a finished node",
       [] {
         // A later node opened at the same depth is not the marker's.
         Parser p = parser_for("a b");
         const Marker m = p.start_unknown();
         p.bump_token();
         p.complete_node(m, NK::Name);
         // Takes the same depth that `m` had. Depth alone would not tell the two nodes apart, so
         // the marker must also be checked against the identity of the open node.
         p.start_unknown();
         p.resolve(m, NK::Name);
       },
       "internal error: entered unreachable code"},
      {"marker beyond the open nodes",
       [] {
         Parser p = parser_for("a");
         // No node is open, so the place this marker names does not exist on the stack.
         p.resolve(Marker(7, 0), NK::Name);
       },
       "index out of bounds"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The call runs inside the macro and so in the child process. The abort ends only that child,
    // and the loop can go on to the next row.
    EXPECT_DEATH(r.run(), r.message);
  }
}

}  // namespace
}  // namespace treelex
