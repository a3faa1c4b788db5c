// The expression grammar: a precedence-climbing parser over unary operators, primaries
// and binary operators, shared by every production that reads an expression.
#pragma once

#include "parser/parser.hpp"

#include <cstdint>
#include <optional>

namespace treelex {

/// A completed expression node and its kind.
struct Expression {
  CompletedMarker marker;
  NodeKind kind;
};

/// One expression at the current token; binary operators are absorbed while their
/// binding power is above `min_binding_power` (0 for a whole expression). None when
/// neither a primary nor an operator was found.
std::optional<Expression> parse_expression(Parser& p, std::uint8_t min_binding_power = 0);

/// The binding power of a token as a binary operator; 0 for every other token.
std::uint8_t binary_operator_precedence(TokenKind kind);

/// Turns the completed `Name` of a primary into a `QualifiedExpression` when a `Tick`
/// follows, otherwise into a `NameExpression`.
Expression wrap_name_as_expression(Parser& p, CompletedMarker name);

/// The binary-operator loop after a left operand (which may be missing): left-nested
/// `BinaryExpression`s while the current operator binds tighter than `min_binding_power`.
std::optional<Expression> parse_binary_operators(Parser& p, std::optional<Expression> lhs,
                                                 std::uint8_t min_binding_power);

}  // namespace treelex
