// The 8-bit kind of every token and the names, canonical texts and display forms by
// which kinds are shown. Values 0 to 115 are the keyword kinds, one per `Keyword`.
#pragma once

#include "tokens/keywords.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace treelex {

/// The kind of a token. Keyword kinds carry the keyword's value; tables elsewhere store
/// kinds by number, so the values are fixed.
enum class TokenKind : std::uint8_t {
  // Keyword kinds, value equal to the `Keyword` value.
  Abs, Access, After, Alias, All, And, Architecture, Array, Assert, Assume,
  Attribute, Begin, Block, Body, Buffer, Bus, Case, Component, Configuration, Constant,
  Context, Cover, Default, Disconnect, Downto, Else, Elsif, End, Entity, Exit,
  Fairness, File, For, Force, Function, Generate, Generic, Group, Guarded, If,
  Impure, In, Inertial, Inout, Is, Label, Library, Linkage, Literal, Loop,
  Map, Mod, Nand, New, Next, Nor, Not, Null, Of, On,
  Open, Or, Others, Out, Package, Parameter, Port, Postponed, Procedure, Process,
  Property, Protected, Private, Pure, Range, Record, Register, Reject, Release, Rem,
  Report, Restrict, Return, Rol, Ror, Select, Sequence, Severity, Signal, Shared,
  Sla, Sll, Sra, Srl, Strong, Subtype, Then, To, Transport, Type,
  Unaffected, Units, Until, Use, Variable, View, Vpkg, Vmode, Vprop, Vunit,
  Wait, When, While, With, Xnor, Xor,
  // Operators and punctuation.
  Plus = 116, Minus, EQ, NE, LT, LTE, GT, GTE,
  QueEQ, QueNE, QueLT, QueLTE, QueGT, QueGTE, Que, QueQue,
  Times, Pow, Div, Tick, LeftPar, RightPar, LeftSquare, RightSquare,
  SemiColon, Colon, Bar, Dot, BOX, LtLt, GtGt, Circ,
  CommAt, Concat, Comma, ColonEq, RightArrow,
  // Kinds without a canonical text (except `Eof`, whose text is empty).
  Identifier = 153, AbstractLiteral, StringLiteral, BitStringLiteral, CharacterLiteral,
  ToolDirective, Unknown, Eof,
};

/// Number of token kinds (0 to 160).
inline constexpr std::size_t token_kind_count = 161;

static_assert(static_cast<int>(TokenKind::Xor) == static_cast<int>(Keyword::Xor));
static_assert(static_cast<int>(TokenKind::RightArrow) == 152);
static_assert(static_cast<int>(TokenKind::Eof) == 160);

/// Whether `kind` is a keyword kind (value below 116).
constexpr bool is_keyword(TokenKind kind) { return static_cast<std::uint8_t>(kind) < keyword_count; }

/// The keyword kind of `keyword`.
constexpr TokenKind keyword_kind(Keyword keyword) { return static_cast<TokenKind>(keyword); }

/// The keyword of a keyword kind; none for the other kinds.
constexpr std::optional<Keyword> token_keyword(TokenKind kind) {
  if (!is_keyword(kind)) return std::nullopt;
  return static_cast<Keyword>(kind);
}

/// The kind's name: "Keyword(End)" for keyword kinds, otherwise "SemiColon", "Eof" ...
std::string_view token_kind_name(TokenKind kind);

/// The canonical text: the spelling for keyword kinds, the operator text for 116 to 152,
/// the empty text for `Eof`, none for 153 to 159.
std::optional<std::string_view> token_kind_text(TokenKind kind);

/// The display form used in messages: the canonical text in single quotes when it is not
/// empty ("';'", "'abs'"), otherwise the name ("Identifier", "Eof").
std::string_view format_token_kind(TokenKind kind);

}  // namespace treelex
