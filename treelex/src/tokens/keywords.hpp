// The reserved words of VHDL and the language revision that decides which of them are
// keywords. Kept apart from the token kinds so that revision gating has one home.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace treelex {

/// A VHDL language revision; a reserved word is a keyword only from the revision in
/// which it became reserved.
enum class VhdlRevision : std::uint8_t {
  Vhdl1987 = 0,
  Vhdl1993 = 1,
  Vhdl2000 = 2,
  Vhdl2002 = 3,
  Vhdl2008 = 4,
  Vhdl2019 = 5,
};

/// The 116 reserved words. The order is fixed: tables elsewhere store kinds by number.
enum class Keyword : std::uint8_t {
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
};

/// Number of keywords.
inline constexpr std::size_t keyword_count = 116;

/// The keyword whose spelling equals `text` without regard to case; none for the empty
/// text and for anything else. Revisions are not consulted.
std::optional<Keyword> keyword_from_text(std::string_view text);

/// The revision from which `keyword` is reserved.
VhdlRevision keyword_first_revision(Keyword keyword);

/// The keyword's name: its spelling with the first letter in upper case ("Abs").
std::string_view keyword_name(Keyword keyword);

/// The keyword's spelling in lower case ("abs").
std::string_view keyword_spelling(Keyword keyword);

/// Whether `keyword` is reserved in `revision`.
inline bool keyword_reserved_in(Keyword keyword, VhdlRevision revision) {
  return static_cast<std::uint8_t>(keyword_first_revision(keyword)) <=
         static_cast<std::uint8_t>(revision);
}

}  // namespace treelex
