// The expression grammar. Chains of one precedence level are built by a loop that wraps
// the operand so far with `precede`, so long chains need no recursion; only operands of
// higher binding power and bracketed primaries recurse, through the parser's depth guard.
#include "parser/productions/expressions.hpp"

#include "parser/productions/names.hpp"

#include <array>

namespace treelex {

using TK = TokenKind;
using NK = NodeKind;

namespace {

// Used only for the error when no primary is found; it must list the same tokens as the cases of
// `parse_primary`.
constexpr std::array<TK, 9> primary_starts{
    TK::Identifier,    TK::LtLt, TK::BitStringLiteral, TK::CharacterLiteral, TK::StringLiteral,
    TK::Null,          TK::AbstractLiteral, TK::LeftPar, TK::New};

// The binding power of the operand of a unary operator; 0 when the token is none.
std::uint8_t unary_operand_power(TK kind) {
  // These values are compared with those in `binary_operator_precedence`. A sign's 6 lies between
  // adding (5) and multiplying (7), so `-a * b` is `-(a * b)` but `-a + b` is `(-a) + b`. With 8,
  // `abs a ** b` is `(abs a) ** b`, as `**` does not exceed 8.
  switch (kind) {
    case TK::Plus:
    case TK::Minus:
      return 6;
    case TK::QueQue:
      return 1;
    case TK::Abs:
    case TK::Not:
    case TK::And:
    case TK::Or:
    case TK::Nand:
    case TK::Nor:
    case TK::Xor:
    case TK::Xnor:
      return 8;
    default:
      return 0;
  }
}

std::optional<Expression> parse_primary(Parser& p) {
  switch (p.current()) {
    case TK::LeftPar:
      return Expression{parse_parenthesized_expression_or_aggregate(p),
                        NK::ParenthesizedExpressionOrAggregate};
    case TK::Identifier:
    case TK::LtLt:
      return wrap_name_as_expression(p, parse_name_node(p));
    case TK::AbstractLiteral: {
      // The node kind depends on what follows the number, so the marker starts out unknown. `10`
      // becomes a `LiteralExpression`; in `10 ns` the identifier makes it a `PhysicalLiteral`,
      // which `precede` then wraps in a `PhysicalLiteralExpression`.
      const Marker m = p.start_unknown();
      p.bump_token();
      if (p.current() != TK::Identifier) {
        return Expression{p.complete_node(m, NK::LiteralExpression), NK::LiteralExpression};
      }
      p.resolve(m, NK::PhysicalLiteral);
      parse_name_node(p);
      const Marker e = p.precede(p.end_node(m), NK::PhysicalLiteralExpression);
      return Expression{p.end_node(e), NK::PhysicalLiteralExpression};
    }
    case TK::StringLiteral:
      // A string such as `"+"` is a name only if `(` or a dot follows, as in `"+"(a, b)`;
      // otherwise it falls through to the literals.
      if (at_operator_symbol_name(p)) return wrap_name_as_expression(p, parse_name_node(p));
      [[fallthrough]];
    case TK::BitStringLiteral:
    case TK::CharacterLiteral:
    case TK::Null: {
      const Marker m = p.start_node(NK::LiteralExpression);
      p.bump_token();
      return Expression{p.end_node(m), NK::LiteralExpression};
    }
    case TK::New: {
      const Marker m = p.start_node(NK::Allocator);
      p.expect_token(TK::New);
      parse_expression(p, 0);
      return Expression{p.end_node(m), NK::Allocator};
    }
    default:
      p.expect_one_of(primary_starts);
      return std::nullopt;
  }
}

}  // namespace

// No binary operator has the value 6, which is left to the unary signs.
std::uint8_t binary_operator_precedence(TokenKind kind) {
  switch (kind) {
    case TK::To:
    case TK::Downto:
      return 1;
    case TK::And:
    case TK::Or:
    case TK::Nand:
    case TK::Nor:
    case TK::Xor:
    case TK::Xnor:
      return 2;
    case TK::EQ:
    case TK::NE:
    case TK::LT:
    case TK::LTE:
    case TK::GT:
    case TK::GTE:
    case TK::QueEQ:
    case TK::QueNE:
    case TK::QueLT:
    case TK::QueLTE:
    case TK::QueGT:
    case TK::QueGTE:
      return 3;
    case TK::Sll:
    case TK::Srl:
    case TK::Sla:
    case TK::Sra:
    case TK::Rol:
    case TK::Ror:
      return 4;
    case TK::Plus:
    case TK::Minus:
    case TK::Concat:
      return 5;
    case TK::Times:
    case TK::Div:
    case TK::Mod:
    case TK::Rem:
      return 7;
    case TK::Pow:
      return 8;
    default:
      return 0;
  }
}

Expression wrap_name_as_expression(Parser& p, CompletedMarker name) {
  // `parse_name` already takes a tick that is followed by an identifier or keyword as an
  // attribute. A tick still standing here therefore belongs to a form like `T'(x)`.
  if (p.current() == TK::Tick) {
    const Marker q = p.precede(name, NK::QualifiedExpression);
    p.bump_token();
    parse_parenthesized_expression_or_aggregate(p);
    return Expression{p.end_node(q), NK::QualifiedExpression};
  }
  const Marker e = p.precede(name, NK::NameExpression);
  return Expression{p.end_node(e), NK::NameExpression};
}

std::optional<Expression> parse_binary_operators(Parser& p, std::optional<Expression> lhs,
                                                 std::uint8_t min_binding_power) {
  for (;;) {
    const std::uint8_t bp = binary_operator_precedence(p.current());
    // Stopping on equal power makes chains left-associative. In `a - b - c` the right operand is
    // parsed with 5 and returns `b` at the second minus, so the loop wraps `a - b` before it reads
    // `c`. Tokens that are no operator give 0 and end the loop for every minimum.
    if (bp <= min_binding_power) return lhs;
    // Without a left operand the node simply begins at the operator, so the rest of the expression
    // is still parsed.
    const Marker m = lhs ? p.precede(lhs->marker, NK::BinaryExpression)
                         : p.start_node(NK::BinaryExpression);
    p.bump_token();
    parse_expression(p, bp);
    lhs = Expression{p.end_node(m), NK::BinaryExpression};
  }
}

std::optional<Expression> parse_expression(Parser& p, std::uint8_t min_binding_power) {
  // Scopes nest, and the bracket pairs remembered by scans are forgotten only when the outermost
  // one on this thread ends, so nested expressions can reuse them.
  scan::Scope scope;

  std::optional<Expression> lhs;
  if (const std::uint8_t operand = unary_operand_power(p.current()); operand != 0) {
    const Marker m = p.start_node(NK::UnaryExpression);
    p.bump_token();
    parse_expression(p, operand);
    lhs = Expression{p.end_node(m), NK::UnaryExpression};
  } else {
    lhs = parse_primary(p);
  }
  return parse_binary_operators(p, lhs, min_binding_power);
}

}  // namespace treelex
