// The parser's depth guard under the real grammar: no nesting, however deep, may exhaust
// the stack, even on a thread with a small stack such as Windows gives by default.
#include "parser/error.hpp"
#include "parser/parse.hpp"
#include "parser/productions/fragment.hpp"
#include "parser/util.hpp"
#include "test_support.hpp"
#include "../../build_facts.hpp"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <string>

namespace treelex {
namespace {

using testing::rebuild_text;

// Runs `body` on a new thread with a stack of `bytes`.
void run_with_stack(std::size_t bytes, const std::function<void()>& body) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // The size has to be in the attributes before pthread_create reads them, since a running
  // thread's stack cannot be resized.
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  // A lambda without captures converts to the plain function pointer pthread_create takes, so the
  // callable itself travels through the void pointer argument.
  auto trampoline = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  // Only the address of `body` is handed over, with its const cast away to fit void* and put back
  // in the trampoline. If creation fails, ASSERT_EQ returns from this helper alone: the caller
  // goes on with its result variables still at their starting values.
  ASSERT_EQ(pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&body)), 0);
  // Joining keeps `body` and the locals it captured by reference alive while the thread runs, and
  // makes its writes visible to the caller's checks afterwards.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// A Windows thread's default stack; sanitizer builds need roughly four times the room
// for the same frames.
const std::size_t small_stack = std::size_t{dulko::testing::program_sanitized() ? 4u : 1u} << 20;

// Each comparison yields a bool that adds 0 or 1, so other kinds of error leave the count alone.
std::size_t count_too_deep(const ParseResult& r) {
  std::size_t n = 0;
  for (const ParseError& e : r.errors) n += e.kind.variant() == ParseErrorVariant::NestingTooDeep;
  return n;
}

TEST(DepthGuard, DeeplyNestedInputParsesOnASmallStack) {
  struct Row {
    const char* name;
    const char* production;
    std::string text;
  };
  const int depth = 20000;
  const Row rows[] = {
      {"parentheses", "expression", std::string(depth, '(') + "x" + std::string(depth, ')')},
      {"unary operators", "expression", [&] {
         // The space matters: two adjacent minus signs would start a VHDL comment and swallow the
         // rest of the text.
         std::string s;
         for (int i = 0; i < depth; ++i) s += "- ";
         return s + "x";
       }()},
      {"nested calls", "name", [&] {
         std::string s;
         for (int i = 0; i < depth; ++i) s += "f(";
         return s + "x" + std::string(depth, ')');
       }()},
      {"aggregates", "expression", [&] {
         std::string s;
         for (int i = 0; i < depth; ++i) s += "(a => ";
         return s + "x" + std::string(depth, ')');
       }()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The starting values fail both checks below, so a body that never ran or got no result cannot
    // pass.
    std::size_t too_deep = 0;
    bool lossless = false;
    // The result is a local of the lambda, so parsing, rebuilding the text and destroying the tree
    // all happen on the small stack.
    run_with_stack(small_stack, [&] {
      const std::optional<ParseResult> result = parse_fragment(r.production, r.text);
      if (!result) return;
      too_deep = count_too_deep(*result);
      lossless = rebuild_text(result->root) == r.text;
    });
    // Exactly one report is expected: the guard must fire, but not again for each of the thousands
    // of levels beyond the limit.
    EXPECT_EQ(too_deep, 1u);
    EXPECT_TRUE(lossless);
  }
}

TEST(DepthGuard, DeeplyNestedStatementsParseOnASmallStack) {
  const int depth = 5000;
  auto repeat = [](const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
  };
  const std::string texts[] = {
      "architecture a of e is begin process begin " + repeat("if c then ", depth) + "null;" +
          repeat(" end if;", depth) + " end process; end;",
      "architecture a of e is begin " + repeat("b: block begin ", depth) + repeat(" end block;", depth) +
          " end;",
      "architecture a of e is begin " + repeat("g: for i in 0 to 1 generate ", depth) +
          repeat(" end generate;", depth) + " end;",
      "architecture a of e is begin process begin " + repeat("loop ", depth) + "null;" +
          repeat(" end loop;", depth) + " end process; end;",
      "architecture a of e is begin process begin " + repeat("case x is when others => ", depth) +
          "null;" + repeat(" end case;", depth) + " end process; end;",
  };
  for (const std::string& text : texts) {
    // The first 60 characters are enough to tell the rows apart; the `if` row alone repeats a
    // ten-character piece 5000 times.
    SCOPED_TRACE(text.substr(0, 60));
    std::size_t too_deep = 0;
    bool lossless = false;
    run_with_stack(small_stack, [&] {
      const ParseResult r = parse_source(text);
      too_deep = count_too_deep(r);
      lossless = rebuild_text(r.root) == text;
    });
    EXPECT_EQ(too_deep, 1u);
    EXPECT_TRUE(lossless);
  }
}

// Operator chains are left-nested through `precede`, so the tree gets deep while the
// parser never has more than a few nodes open; building, navigating and releasing such a
// tree must not recurse either.
TEST(DepthGuard, LongChainsGiveDeepTreesWithoutRecursion) {
  const int terms = 200000;
  std::string text = "a";
  for (int i = 1; i < terms; ++i) text += " & a";
  // `too_deep` starts at 1 and `depth` at 0, both failing values, in case the body does not run.
  std::size_t too_deep = 1, depth = 0;
  TextRange range;
  std::string first, before_first;
  run_with_stack(small_stack, [&] {
    ParseResult r = parse_fragment("expression", text).value();
    too_deep = count_too_deep(r);
    range = node_text_range(r.root);
    first = std::string(node_first_token(r.root).text());
    // The leaf is taken before the root is released; the climb and the step back then start from
    // the leaf alone, with `r.root` no longer used.
    SyntaxToken leaf = node_first_token(r.root);
    release_syntax_node(r.root);
    // Counts the leaf's ancestors with a loop, ending at the empty parent above the root.
    for (SyntaxNode up = leaf.parent(); up; up = up.parent()) ++depth;
    before_first = prev_token(leaf).is_none() ? "none" : "some";
  });
  EXPECT_EQ(too_deep, 0u);
  EXPECT_EQ(range, (TextRange{0, text.size()}));
  EXPECT_EQ(first, "a");
  EXPECT_EQ(before_first, "none");
  // The first operand sits deepest: `a & a & a` groups as `(a & a) & a`, so each of the 199999
  // operators puts one more node above it, and at least one further node must enclose it.
  EXPECT_GE(depth, static_cast<std::size_t>(terms));
}

// The limit counts levels of nesting, not the nodes the grammar opens for each: generated
// tables nest a few hundred brackets, each of which opens several nodes.
TEST(DepthGuard, HundredsOfNestedBracketsParseCleanly) {
  // Read with the 20000 levels that must trip the guard above, this pins the limit for brackets
  // from both sides.
  const int depth = 900;
  auto repeat = [](const std::string& piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
  };
  struct Row {
    const char* name;
    const char* production;
    std::string text;
  };
  const Row rows[] = {
      {"parentheses", "expression", repeat("(", depth) + "x" + repeat(")", depth)},
      {"aggregates", "expression", repeat("(a => ", depth) + "x" + repeat(")", depth)},
      {"nested calls", "name", repeat("f(", depth) + "x" + repeat(")", depth)},
      {"sums in brackets", "expression", repeat("(1 + ", depth) + "x" + repeat(")", depth)},
      {"if statements", "",
       "architecture a of e is begin process begin " + repeat("if (c) then ", depth) + "null;" +
           repeat(" end if;", depth) + " end process; end;"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::size_t errors = 1;
    bool lossless = false;
    run_with_stack(small_stack, [&] {
      // An empty production name selects a whole-file parse. That branch is wrapped in an optional
      // so both arms of the conditional have the same type.
      const std::optional<ParseResult> result = *r.production == '\0'
                                                    ? std::optional<ParseResult>(parse_source(r.text))
                                                    : parse_fragment(r.production, r.text);
      if (!result) return;
      errors = result->errors.size();
      lossless = rebuild_text(result->root) == r.text;
    });
    EXPECT_EQ(errors, 0u);
    EXPECT_TRUE(lossless);
  }
}

TEST(DepthGuard, OrdinaryNestingIsUntouched) {
  const std::string text = std::string(40, '(') + "a + b" + std::string(40, ')');
  const std::optional<ParseResult> r = parse_fragment("expression", text);
  // Stops the test here when there is no result, because the lines below dereference it.
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->errors.empty());
  EXPECT_EQ(rebuild_text(r->root), text);
}

TEST(ParserHelpersDeathTest, StatementPartNeedsAChoiceLayout) {
  // The threadsafe style runs the death test in a freshly executed process instead of continuing
  // straight from a fork, which suits a binary whose other tests start threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Parser p = testing::parser_for("end");
        parse_statement_part(p, NodeKind::ArchitectureStatementPart, layout_of(NodeKind::Name));
      },
      "Not a layout choice");
}

TEST(ParserHelpers, NameListNodeWrapsTheNames) {
  Parser p = testing::parser_for("a, b.c ;");
  parse_name_list_node(p, NodeKind::SensitivityList);
  const std::vector<std::string> events = testing::describe(p);
  // `front()` and `back()` are undefined on an empty vector, so this check has to end the test
  // first.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "Start(SensitivityList)");
  EXPECT_EQ(events.back(), "Finish");
  EXPECT_EQ(p.current(), TokenKind::SemiColon);
  // The five tokens are `a`, `,`, `b`, `.` and `c`; the list stops at the semicolon and leaves it
  // for the caller.
  EXPECT_EQ(p.consumed(), 5u);
}

}  // namespace
}  // namespace treelex
