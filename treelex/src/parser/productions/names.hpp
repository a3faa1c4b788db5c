// Names, aggregates, choices, range constraints, name lists and map aspects, together
// with the bracket-aware forward scans that several productions use to decide between
// alternatives before consuming anything.
#pragma once

#include "parser/error_recovery.hpp"
#include "parser/parser.hpp"
#include "parser/util.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace treelex {

/// The contents of a `Name` (prefix, tails, optional range constraint); the caller opens
/// and finishes the `Name` node around it.
void parse_name(Parser& p);

/// A whole `Name` node; returns its completed marker.
CompletedMarker parse_name_node(Parser& p);

/// A `Name`, then another after each eaten `Comma`; opens no node of its own.
void parse_name_list(Parser& p);

/// A `PartialPathname` of an external name.
void parse_partial_pathname(Parser& p);

/// A `RangeConstraint`: `range` and the range expression.
void parse_range_constraint(Parser& p);

/// A `ParenthesizedExpressionOrAggregate`; returns its completed marker.
CompletedMarker parse_parenthesized_expression_or_aggregate(Parser& p);

/// An `Aggregate` (the form used inside assignment targets).
void parse_aggregate(Parser& p);

/// An `ElementAssociationList`.
void parse_element_association_list(Parser& p);

/// A `Choices` list.
void parse_choices(Parser& p);

/// A `GenericMapAspect` (keyword `generic`) or `PortMapAspect` (keyword `port`).
void parse_map_aspect(Parser& p, NodeKind kind, TokenKind keyword);

/// Whether `text`, a string literal with its delimiters, spells an operator of the
/// language in any letter case ("+", "and", "?=").
bool is_operator_symbol(std::string_view text);

/// Whether the token `n` places ahead is an operator symbol that a `LeftPar` or `Dot`
/// follows: a function called by its operator name ("abs"(x)) or the prefix of an
/// expanded name ("+".d), so the start of a name where an expression or statement is read.
bool at_operator_symbol_name(const Parser& p, std::uint64_t n = 0);

/// Whether a token kind can start a name: `LtLt`, `Identifier`, `StringLiteral` or
/// `CharacterLiteral`.
constexpr bool is_name_start(TokenKind kind) {
  return kind == TokenKind::LtLt || kind == TokenKind::Identifier ||
         kind == TokenKind::StringLiteral || kind == TokenKind::CharacterLiteral;
}

/// Forward scans that never consume. They count `LeftPar`/`LeftSquare` as opening and
/// `RightPar`/`RightSquare` as closing, and remember where long bracket pairs close
/// while a production that scans is running, so that nested constructs do not scan the
/// same tokens again and deep or long input stays linear.
namespace scan {

/// Keeps the remembered bracket pairs alive while any production that scans runs; the
/// outermost scope forgets them when it ends. Cheap to create.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

/// Offset from the current token of the first token at bracket depth zero whose kind is
/// in `targets`, scanning from `from`; none when a closing bracket at depth zero that is
/// no target, or `Eof`, comes first.
std::optional<std::size_t> find_at_depth_zero(Parser& p, std::size_t from, const TokenSet& targets);

/// Offset of the bracket that closes the opening bracket at offset `open`, counting both
/// kinds of bracket; none when the text ends first.
std::optional<std::size_t> matching_close(Parser& p, std::size_t open);

/// Offset of the `RightSquare` that closes the `LeftSquare` at offset `open`, counting
/// square brackets only; none when the text ends first.
std::optional<std::size_t> matching_square(Parser& p, std::size_t open);

}  // namespace scan

}  // namespace treelex
