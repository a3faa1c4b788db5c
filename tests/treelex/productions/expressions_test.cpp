// Expression grammar: binding powers, left nesting, unary operators, primaries, the
// missing-primary error, and input nested or chained far beyond ordinary code.
#include "production_test_util.hpp"

#include "parser/productions/expressions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace treelex::testing {
namespace {

// What a row expects when no operand can start at the current token. The offset is appended by the
// row, as with `missing + "@3"`.
constexpr std::string_view missing_primary =
    "expected Identifier, '<<', BitStringLiteral, CharacterLiteral, StringLiteral, 'null', "
    "AbstractLiteral, '(' or 'new'";

// `n` must not be negative, since the cast would turn it into a huge size for `reserve`; zero
// gives an empty string.
std::string repeat(std::string_view s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Operators of equal power group to the left, `**` and `=` included. In `a + b * c - d` the right
// operand of `+` takes only tighter operators, so it becomes `b * c`; the `-` ends it and takes
// the whole sum as its left side. `to` and `downto` are binary operators as well and bind loosest,
// so `a + 1 to b - 1` splits at `to`.
TEST(Expressions, OperatorsNestByBindingPower) {
  expect_shapes("expression", {
    {"a + b * c - d",
     "BinaryExpression(BinaryExpression(NameExpression(a), +, BinaryExpression(NameExpression(b), *, "
     "NameExpression(c))), -, NameExpression(d))"},
    {"a - b - c",
     "BinaryExpression(BinaryExpression(NameExpression(a), -, NameExpression(b)), -, NameExpression(c))"},
    {"2 ** 3 ** 2",
     "BinaryExpression(BinaryExpression(LiteralExpression(2), **, LiteralExpression(3)), **, "
     "LiteralExpression(2))"},
    {"a and b or c",
     "BinaryExpression(BinaryExpression(NameExpression(a), and, NameExpression(b)), or, NameExpression(c))"},
    {"a = b = c",
     "BinaryExpression(BinaryExpression(NameExpression(a), =, NameExpression(b)), =, NameExpression(c))"},
    {"a sll 2 + 1",
     "BinaryExpression(NameExpression(a), sll, BinaryExpression(LiteralExpression(2), +, LiteralExpression(1)))"},
    {"a ?= b and c",
     "BinaryExpression(BinaryExpression(NameExpression(a), ?=, NameExpression(b)), and, NameExpression(c))"},
    {"7 downto 0",
     "BinaryExpression(LiteralExpression(7), downto, LiteralExpression(0))"},
    {"a + 1 to b - 1",
     "BinaryExpression(BinaryExpression(NameExpression(a), +, LiteralExpression(1)), to, "
     "BinaryExpression(NameExpression(b), -, LiteralExpression(1)))"},
  });
}

TEST(Expressions, UnaryOperandsAbsorbOnlyTighterOperators) {
  expect_shapes("expression", {
    {"-a * b", "UnaryExpression(-, BinaryExpression(NameExpression(a), *, NameExpression(b)))"},
    {"-a + b", "BinaryExpression(UnaryExpression(-, NameExpression(a)), +, NameExpression(b))"},
    {"not a and b",
     "BinaryExpression(UnaryExpression(not, NameExpression(a)), and, NameExpression(b))"},
    {"?? a and b", "UnaryExpression(??, BinaryExpression(NameExpression(a), and, NameExpression(b)))"},
    {"?? a to b", "BinaryExpression(UnaryExpression(??, NameExpression(a)), to, NameExpression(b))"},
    {"abs a ** 2", "BinaryExpression(UnaryExpression(abs, NameExpression(a)), **, LiteralExpression(2))"},
    {"a * -b", "BinaryExpression(NameExpression(a), *, UnaryExpression(-, NameExpression(b)))"},
    {"and v", "UnaryExpression(and, NameExpression(v))"},
  });
}

// The token after a primary often decides its node. A number followed by a name is a physical
// literal, and the unit is a full name, so `10 x.y(1)` takes the selection and the parentheses
// too. After a name, `'(` starts a qualified expression while `'length` is an attribute. `(a)`
// gets the same node kind as the aggregate `(a, b)`.
TEST(Expressions, Primaries) {
  expect_shapes("expression", {
    {"x(7 downto 0)",
     "NameExpression(Name(NameDesignatorPrefix(x), ParenthesizedName((, AssociationList(AssociationElement("
     "ActualPart(ActualPartExpression(BinaryExpression(LiteralExpression(7), downto, "
     "LiteralExpression(0)))))), ))))"},
    {"std_logic'('1')",
     "QualifiedExpression(Name(std_logic), ', ParenthesizedExpressionOrAggregate((, "
     "ElementAssociationList('1'), )))"},
    {"x'length", "NameExpression(Name(NameDesignatorPrefix(x), AttributeName(', length)))"},
    {"10 ns", "PhysicalLiteralExpression(PhysicalLiteral(10, Name(ns)))"},
    {"10 x.y(1)",
     "PhysicalLiteralExpression(PhysicalLiteral(10, Name(NameDesignatorPrefix(x), SelectedName(., y), "
     "ParenthesizedName((, AssociationList(1), )))))"},
    {"10", "LiteralExpression(10)"},
    {"new integer'(5)",
     "Allocator(new, QualifiedExpression(Name(integer), ', ParenthesizedExpressionOrAggregate((, "
     "ElementAssociationList(5), ))))"},
    {"(a, b)",
     "ParenthesizedExpressionOrAggregate((, ElementAssociationList(ElementAssociation(a), ,, "
     "ElementAssociation(b)), ))"},
    {"(a)", "ParenthesizedExpressionOrAggregate((, ElementAssociationList(a), ))"},
    {"x\"0F\" & '1' & null",
     "BinaryExpression(BinaryExpression(LiteralExpression(x\"0F\"), &, LiteralExpression('1')), &, "
     "LiteralExpression(null))"},
    {"<<signal .top.s : bit>>(0)",
     "NameExpression(Name(ExternalSignalName(<<, signal, AbsolutePathname(., PartialPathname("
     "PathnameElement(top), ., PathnameElement(s))), :, SubtypeIndication(bit), >>), "
     "ParenthesizedName((, AssociationList(0), ))))"},
  });
}

TEST(Expressions, WhatEndsAnExpressionIsLeftToTheCaller) {
  expect_shapes("expression", {
    // The fragment's container skips what the production left.
    {"a b", "NameExpression(a) b", {"unexpected Identifier@2"}},
    {"a;", "NameExpression(a) ;", {"unexpected ';'@1"}},
    // A string that spells no operator stays a literal even before a parenthesis.
    {"\"abc\"(1)", "LiteralExpression(\"abc\") ( 1 )",
     {"unexpected '('@5", "unexpected AbstractLiteral@6", "unexpected ')'@7"}},
  });
}

// An operator symbol before a parenthesis or a dot is the prefix of a name; anywhere else,
// and any other string, stays a literal.
TEST(Expressions, OperatorSymbolsBeforeParenthesesOrDotsAreNames) {
  // The whole content of the string must spell an operator, in either case: `"MOD"` counts, while
  // `"+ "` with a blank and `"andx"` do not. Once the string is a prefix, further parentheses,
  // selections and attributes extend the same name.
  expect_shapes("expression", {
    {"\"abs\"(b)",
     "NameExpression(Name(NameDesignatorPrefix(\"abs\"), ParenthesizedName((, AssociationList(b), ))))"},
    {"\"MOD\"(a, b)",
     "NameExpression(Name(NameDesignatorPrefix(\"MOD\"), ParenthesizedName((, AssociationList("
     "AssociationElement(a), ,, AssociationElement(b)), ))))"},
    {"\"not\"(x)(7)",
     "NameExpression(Name(NameDesignatorPrefix(\"not\"), ParenthesizedName((, AssociationList(x), )), "
     "ParenthesizedName((, AssociationList(7), ))))"},
    {"\"+\"(l, r)'length = 0",
     "BinaryExpression(NameExpression(Name(NameDesignatorPrefix(\"+\"), ParenthesizedName((, AssociationList("
     "AssociationElement(l), ,, AssociationElement(r)), )), AttributeName(', length))), "
     "=, LiteralExpression(0))"},
    {"\"+\".d'length",
     "NameExpression(Name(NameDesignatorPrefix(\"+\"), SelectedName(., d), AttributeName(', length)))"},
    {"\"?/=\"(a, b) & \"+\"",
     "BinaryExpression(NameExpression(Name(NameDesignatorPrefix(\"?/=\"), ParenthesizedName((, AssociationList("
     "AssociationElement(a), ,, AssociationElement(b)), )))), &, "
     "LiteralExpression(\"+\"))"},
    {"\"and\" & \"or\"", "BinaryExpression(LiteralExpression(\"and\"), &, LiteralExpression(\"or\"))"},
    {"\"+ \"(1)", "LiteralExpression(\"+ \") ( 1 )",
     {"unexpected '('@4", "unexpected AbstractLiteral@5", "unexpected ')'@6"}},
    {"\"andx\".d", "LiteralExpression(\"andx\") . d",
     {"unexpected '.'@6", "unexpected Identifier@7"}},
  });
}

// A missing operand adds no placeholder node, so the binary expression just has one child fewer.
// The error is at the end of the last consumed token: 3 after `a +`, 1 after the opening bracket,
// and 0 for empty input.
TEST(Expressions, MissingPrimaries) {
  const std::string missing = std::string(missing_primary);
  expect_shapes("expression", {
    {"a +", "BinaryExpression(NameExpression(a), +)", {missing + "@3"}},
    // Inside brackets the operator is a stop point: the binary expression has no lhs.
    {"(* b)",
     "ParenthesizedExpressionOrAggregate((, ElementAssociationList(ElementAssociation(BinaryExpression(*, "
     "NameExpression(b)))), ))",
     {missing + "@1"}},
    {"", "", {missing + "@0"}},
  });
}

// A higher number binds tighter, and 0 means that the token is no binary operator, which ends the
// expression. `Not` is 0 because it only works as a prefix.
TEST(Expressions, BindingPowerTable) {
  EXPECT_EQ(binary_operator_precedence(TokenKind::To), 1);
  EXPECT_EQ(binary_operator_precedence(TokenKind::Xnor), 2);
  EXPECT_EQ(binary_operator_precedence(TokenKind::QueGTE), 3);
  EXPECT_EQ(binary_operator_precedence(TokenKind::Ror), 4);
  EXPECT_EQ(binary_operator_precedence(TokenKind::Concat), 5);
  EXPECT_EQ(binary_operator_precedence(TokenKind::Rem), 7);
  EXPECT_EQ(binary_operator_precedence(TokenKind::Pow), 8);
  EXPECT_EQ(binary_operator_precedence(TokenKind::Not), 0);
  EXPECT_EQ(binary_operator_precedence(TokenKind::RightArrow), 0);
  EXPECT_EQ(binary_operator_precedence(TokenKind::Eof), 0);
}

// Depth of the chain of first children below `node` that have `kind`.
std::size_t left_depth(SyntaxNode node, NodeKind kind) {
  std::size_t depth = 0;
  // A loop and not a recursion, because the chains measured here are 100000 nodes deep. It ends at
  // the first node of another kind or when there is no child node.
  while (node && node.kind() == kind) {
    ++depth;
    node = first_child(node);
  }
  return depth;
}

// With `n` operators the tree holds `n` binary nodes, and finding all of them along the first
// children proves left nesting; a tree nested to the right would give a depth of 1. No error may
// appear, so a long chain must not count towards the nesting limit.
TEST(Expressions, LongChainsAreLeftNestedWithoutLimit) {
  constexpr int n = 100000;
  for (std::string_view op : {" & ", " and ", " ** "}) {
    SCOPED_TRACE(std::string(op));
    const std::string text = "a" + repeat(std::string(op) + "a", n);
    const Parsed p = parse("expression", text);
    EXPECT_TRUE(p.result.errors.empty());
    const SyntaxNode top = first_child(p.result.root);
    EXPECT_EQ(left_depth(top, NodeKind::BinaryExpression), static_cast<std::size_t>(n));
  }
}

TEST(Expressions, DeepNestingGivesAnErrorNotACrash) {
  constexpr int n = 100000;
  // Each text nests through a different construct. `a * -a * -a` belongs here and not with the
  // chains, because each sign takes in the following `*`, giving `a * -(a * -a)`, one level deeper
  // per repeat. The second text never closes its brackets, and the depth error still has to come
  // first.
  const std::vector<std::string> texts = {
      repeat("(", n) + "a" + repeat(")", n),
      repeat("(", n),
      repeat("not ", n) + "a",
      repeat("- ", n) + "a",
      "a" + repeat(" * -a", n),
      repeat("f(", n) + "a" + repeat(")", n),
      repeat("(x => ", n) + "a" + repeat(")", n),
      repeat("new ", n) + "a",
      repeat("a'(", n) + "b" + repeat(")", n),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 12));
    const Parsed p = parse("expression", text);
    // This has to be an `ASSERT`, since the next line calls `front()`. Only the first error is
    // compared, so others may follow it.
    ASSERT_FALSE(p.result.errors.empty());
    EXPECT_EQ(p.result.errors.front().kind.variant(), ParseErrorVariant::NestingTooDeep);
  }
}

// The other side of the limit: 150 nested brackets have to parse without an error, so the limit
// cannot be lowered to the point where such input fails.
TEST(Expressions, ModerateNestingParsesCleanly) {
  const std::string text = repeat("(", 150) + "a" + repeat(")", 150);
  const Parsed p = parse("expression", text);
  EXPECT_TRUE(p.result.errors.empty());
}

}  // namespace
}  // namespace treelex::testing
