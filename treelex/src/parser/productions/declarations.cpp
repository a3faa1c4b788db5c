// Declarative parts: the item loop, its dispatch on the first tokens of an item, the
// allowed-kind check, and the productions of declarations and specifications.
#include "parser/productions/declarations.hpp"

#include "parser/error.hpp"
#include "parser/productions/configurations.hpp"
#include "parser/productions/design.hpp"
#include "parser/productions/expressions.hpp"
#include "parser/productions/names.hpp"
#include "parser/productions/subprograms.hpp"
#include "parser/productions/types.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace treelex {

using TK = TokenKind;
using NK = NodeKind;

namespace {

// Has to list the same tokens as the item cases of `parse_item`, whose default branch reports it.
// `begin` and `end` are absent because they end the part. A size larger than the list would
// silently add zero-valued tokens.
constexpr std::array<TK, 19> item_starts{
    TK::Type,    TK::Subtype,  TK::Component, TK::Impure, TK::Pure,      TK::Function, TK::Procedure,
    TK::Package, TK::For,      TK::File,      TK::Shared, TK::Variable,  TK::Constant, TK::Signal,
    TK::Attribute, TK::Use,    TK::Alias,     TK::Group,  TK::Disconnect};

constexpr std::array<TK, 19> entity_classes{
    TK::Entity,   TK::Architecture, TK::Configuration, TK::Procedure, TK::Function,
    TK::Package,  TK::Type,         TK::Subtype,       TK::Constant,  TK::Signal,
    TK::Variable, TK::Component,    TK::Label,         TK::Literal,   TK::Units,
    TK::Group,    TK::File,         TK::Property,      TK::Sequence};

constexpr std::array<TK, 3> alias_designators{TK::Identifier, TK::StringLiteral, TK::CharacterLiteral};
constexpr std::array<TK, 3> entity_tags{TK::Identifier, TK::CharacterLiteral, TK::StringLiteral};
// `all`, `others` and the three `entity_tags`, since a designator list may begin with any of those
// tags.
constexpr std::array<TK, 5> entity_name_lists{TK::All, TK::Others, TK::Identifier, TK::StringLiteral,
                                              TK::CharacterLiteral};
constexpr std::array<TK, 3> list_choices{TK::All, TK::Others, TK::Identifier};

// Takes at most one token, the first match. On false nothing has been consumed, so the caller can
// still report the whole set as expected.
bool eat_any(Parser& p, std::span<const TK> kinds) {
  for (TK k : kinds) {
    if (p.eat_token(k)) return true;
  }
  return false;
}

// The caller must already have seen `:=`, because the first token is taken without a check.
void parse_initial_value(Parser& p) {
  p.start_node(NK::InitialValue);
  p.bump_token();  // :=
  parse_expression(p, 0);
  p.end_node();
}

NK parse_alias_declaration(Parser& p) {
  p.start_node(NK::AliasDeclaration);
  p.expect_token(TK::Alias);
  if (!eat_any(p, alias_designators)) p.expect_one_of(alias_designators);
  if (p.current() == TK::Colon) {
    p.start_node(NK::AliasSubtype);
    p.bump_token();
    parse_subtype_indication(p);
    p.end_node();
  }
  p.expect_token(TK::Is);
  parse_name_node(p);
  // The signature belongs to the alias, not to the name, and singles out one overload, as in
  // `alias f is work.pkg.f [integer return bit];`.
  if (p.current() == TK::LeftSquare) parse_signature(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::AliasDeclaration;
}

NK parse_attribute_declaration(Parser& p) {
  p.start_node(NK::AttributeDeclaration);
  p.expect_token(TK::Attribute);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Colon);
  parse_name_node(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::AttributeDeclaration;
}

// Covers the text between `of` and `is`. A bad start is reported, after which the colon and the
// entity class are still parsed, so the node keeps its shape.
void parse_entity_specification(Parser& p) {
  p.start_node(NK::EntitySpecification);
  switch (p.current()) {
    case TK::All:
      p.start_node_and_bump(NK::EntityNameListAll);
      break;
    case TK::Others:
      p.start_node_and_bump(NK::EntityNameListOthers);
      break;
    case TK::Identifier:
    case TK::StringLiteral:
    case TK::CharacterLiteral:
      p.start_node(NK::EntityDesignatorList);
      do {
        p.start_node(NK::EntityDesignator);
        if (!eat_any(p, entity_tags)) p.expect_one_of(entity_tags);
        if (p.current() == TK::LeftSquare) parse_signature(p);
        // A comma demands another designator, so in `a, : signal` the second round finds the colon
        // and reports the missing tag.
        p.end_node();
      } while (p.eat_token(TK::Comma));
      p.end_node();
      break;
    default:
      p.expect_one_of(entity_name_lists);
      break;
  }
  p.expect_token(TK::Colon);
  parse_entity_class(p);
  p.end_node();
}

// The revision test compares the enumerators as numbers, so `VhdlRevision` has to stay in
// chronological order. The name after `end` is optional and is not compared with the declared one.
NK parse_component_declaration(Parser& p) {
  p.start_node(NK::ComponentDeclaration);
  p.start_node(NK::ComponentDeclarationPreamble);
  p.expect_token(TK::Component);
  p.expect_token(TK::Identifier);
  p.eat_token(TK::Is);
  p.end_node();
  if (p.current() == TK::Generic) parse_interface_clause(p, NK::GenericClause, TK::Generic);
  if (p.current() == TK::Port) parse_interface_clause(p, NK::PortClause, TK::Port);
  p.start_node(NK::ComponentDeclarationEpilogue);
  p.expect_token(TK::End);
  // VHDL-2019 made the keyword after `end` optional.
  if (static_cast<std::uint8_t>(p.revision()) <= static_cast<std::uint8_t>(VhdlRevision::Vhdl2008)) {
    p.expect_token(TK::Component);
  } else {
    p.eat_token(TK::Component);
  }
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();
  p.end_node();
  return NK::ComponentDeclaration;
}

NK parse_file_declaration(Parser& p) {
  p.start_node(NK::FileDeclaration);
  p.expect_token(TK::File);
  parse_identifier_list(p, NK::IdentifierList, TK::Comma);
  p.expect_token(TK::Colon);
  parse_subtype_indication(p);
  // `file f : t;` has no open information. In `file f : t open read_mode is "a.txt";` the
  // `FileOpenKind` holds `open` and its expression, while `is` and the file name sit directly
  // under `FileOpenInformation`. Once `open` is present, `is` is required.
  if (p.current() == TK::Open || p.current() == TK::Is) {
    p.start_node(NK::FileOpenInformation);
    if (p.current() == TK::Open) {
      p.start_node(NK::FileOpenKind);
      p.bump_token();
      parse_expression(p, 0);
      p.end_node();
    }
    p.expect_token(TK::Is);
    parse_expression(p, 0);
    p.end_node();
  }
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::FileDeclaration;
}

NK parse_subtype_declaration(Parser& p) {
  p.start_node(NK::SubtypeDeclaration);
  p.expect_token(TK::Subtype);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  parse_subtype_indication(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::SubtypeDeclaration;
}

NK parse_group_template_declaration(Parser& p) {
  p.start_node(NK::GroupTemplateDeclaration);
  p.expect_token(TK::Group);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.expect_token(TK::LeftPar);
  p.start_node(NK::EntityClassEntryList);
  do {
    p.start_node(NK::EntityClassEntry);
    parse_entity_class(p);
    // The box is optional on each entry: `(signal, label <>)` gives two entries, the second one
    // with a box.
    p.eat_token(TK::BOX);
    p.end_node();
  } while (p.eat_token(TK::Comma));
  p.end_node();
  p.expect_token(TK::RightPar);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::GroupTemplateDeclaration;
}

NK parse_disconnection_specification(Parser& p) {
  p.start_node(NK::DisconnectionSpecification);
  p.expect_token(TK::Disconnect);
  p.start_node(NK::GuardedSignalSpecification);
  switch (p.current()) {
    case TK::All:
      p.start_node_and_bump(NK::SignalListAll);
      break;
    case TK::Others:
      p.start_node_and_bump(NK::SignalListOthers);
      break;
    case TK::Identifier:
      parse_name_list_node(p, NK::SignalListList);
      break;
    default:
      p.expect_one_of(list_choices);
      break;
  }
  p.expect_token(TK::Colon);
  parse_name_node(p);
  // Closed before `after`, so that the delay expression becomes a child of the
  // `DisconnectionSpecification` and not of the signal specification.
  p.end_node();
  p.expect_token(TK::After);
  parse_expression(p, 0);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::DisconnectionSpecification;
}

// Builds the same nodes as the preamble in `parse_component_configuration`, but a token that
// starts no instantiation list is reported here against `list_choices` instead of being handed to
// the identifier list.
void parse_component_configuration_preamble(Parser& p) {
  p.start_node(NK::ComponentConfigurationPreamble);
  p.expect_token(TK::For);
  p.start_node(NK::ComponentSpecification);
  switch (p.current()) {
    case TK::All:
      p.start_node_and_bump(NK::InstantiationListAll);
      break;
    case TK::Others:
      p.start_node_and_bump(NK::InstantiationListOthers);
      break;
    case TK::Identifier:
      p.start_node(NK::InstantiationListList);
      p.expect_token(TK::Identifier);
      while (p.current() == TK::Comma) {
        p.bump_token();
        p.expect_token(TK::Identifier);
      }
      p.end_node();
      break;
    default:
      p.expect_one_of(list_choices);
      break;
  }
  p.expect_token(TK::Colon);
  parse_name_node(p);
  p.end_node();
  p.end_node();
}

// `use` alone is not enough, since a configuration specification may be followed by an ordinary
// use clause, which is the next item of the part.
bool at_verification_unit_binding(Parser& p) {
  return p.current() == TK::Use && p.nth(1) == TK::Vunit;
}

// The node starts without a kind because simple and compound forms look alike up to the semicolon
// of the binding; a following `use vunit` makes it compound. Both branches resolve the marker
// before the node is closed.
NK parse_configuration_specification(Parser& p) {
  const Marker m = p.start_unknown();
  parse_component_configuration_preamble(p);
  parse_binding_indication(p);
  p.expect_token(TK::SemiColon);
  NK kind = NK::SimpleConfigurationSpecification;
  if (at_verification_unit_binding(p)) {
    kind = NK::CompoundConfigurationSpecification;
    p.resolve(m, kind);
    while (at_verification_unit_binding(p)) {
      p.start_node(NK::VerificationUnitBinding);
      parse_verification_unit_binding_indication(p);
      p.expect_token(TK::SemiColon);
      p.end_node();
    }
    // The compound form requires `end for;`. The simple form below may omit it, and there an `end`
    // is read as the start of `end for;` and not as the end of the enclosing part.
    parse_component_configuration_epilogue(p);
  } else {
    p.resolve(m, kind);
    if (p.current() == TK::End) parse_component_configuration_epilogue(p);
  }
  p.end_node();
  return kind;
}

// Gives productions that return nothing a kind to report, which the allowed-kind check in
// `parse_declaration` needs.
NK parse_wrapped(Parser& p, NK wrapper, void (*inner)(Parser&)) {
  p.start_node(wrapper);
  inner(p);
  p.end_node();
  return wrapper;
}

// One item of a declarative part, chosen by its first tokens; none when the part ends
// here or no item starts here (then the error has been recorded).
struct Dispatch {
  // Separate from an empty `kind`, because the loop stops at the end of a part but may go on after
  // an item that failed.
  bool part_ends = false;
  std::optional<NK> kind;
};

Dispatch parse_item(Parser& p) {
  switch (p.current()) {
    // The closing token is left unread for whoever parses the enclosing construct.
    case TK::Begin:
    case TK::End:
    case TK::Eof:
      return {true, std::nullopt};
    case TK::Alias:
      return {false, parse_alias_declaration(p)};
    case TK::Attribute:
      // Counting from `attribute` as 0, token 2 is `of` in `attribute a of s : signal is 1;` and a
      // colon in `attribute a : t;`. Groups are told apart in the same way below, by `is`.
      if (p.nth(2) == TK::Of) return {false, parse_attribute_specification(p)};
      return {false, parse_attribute_declaration(p)};
    case TK::Component:
      return {false, parse_component_declaration(p)};
    case TK::Constant:
      return {false, parse_object_declaration(p, 0)};
    case TK::Signal:
      return {false, parse_object_declaration(p, 1)};
    case TK::Shared:
    case TK::Variable:
      return {false, parse_object_declaration(p, 2)};
    case TK::Disconnect:
      return {false, parse_disconnection_specification(p)};
    case TK::File:
      return {false, parse_file_declaration(p)};
    case TK::For:
      return {false, parse_configuration_specification(p)};
    case TK::Function:
    case TK::Procedure:
    case TK::Pure:
    case TK::Impure:
      return {false, parse_subprogram(p)};
    case TK::Group:
      if (p.nth(2) == TK::Is) return {false, parse_group_template_declaration(p)};
      return {false, parse_group_declaration(p)};
    case TK::Package:
      if (p.nth(1) == TK::Body) {
        return {false, parse_wrapped(p, NK::PackageBodyDeclaration, parse_package_body)};
      }
      // In `package p is new` the tokens count from 0, so `new` is number 3.
      if (p.nth(3) == TK::New) {
        return {false, parse_wrapped(p, NK::PackageInstantiationDeclarationItem,
                                     parse_package_instantiation)};
      }
      return {false, parse_wrapped(p, NK::PackageDeclarationItem, parse_package_declaration)};
    case TK::Subtype:
      return {false, parse_subtype_declaration(p)};
    case TK::Type:
      return {false, parse_type_definition(p)};
    case TK::Use:
      return {false, parse_use_clause_declaration(p)};
    default:
      p.expect_one_of(item_starts);
      return {false, std::nullopt};
  }
}

}  // namespace

// Each round parses one item and then checks its kind. The loop ends at a closing token or when an
// item has consumed nothing.
void parse_declaration(Parser& p, NodeKind part, std::span<const NodeKind> allowed) {
  scan::Scope scope;
  p.start_node(part);
  std::uint64_t seen = p.consumed();
  for (bool first = true;; first = false) {
    if (!first) {
      // Without this stop, a token that starts no item could be reported forever. If the count was
      // 40 before the failed item and is still 40, the part ends here; if recovery took a token,
      // the count is 41 and the loop goes on.
      if (p.consumed() == seen) break;
      seen = p.consumed();
    }
    const Dispatch d = parse_item(p);
    if (d.part_ends) break;
    // The check follows the parse, so a misplaced item is read to its end and the next one starts
    // at the right token. A failed item has no kind and gets no second error.
    if (d.kind && std::find(allowed.begin(), allowed.end(), *d.kind) == allowed.end()) {
      p.push_error(ParseErrorKind::unexpected_node(*d.kind));
    }
  }
  p.end_node();
}

void parse_declaration(Parser& p, NodeKind part, ChoiceList allowed) {
  parse_declaration(p, part, choice_layout(allowed).choices);
}

// `object_class` indexes both tables without a range check, so it must be 0, 1 or 2.
NodeKind parse_object_declaration(Parser& p, int object_class) {
  static constexpr std::array<NK, 3> kinds{NK::ConstantDeclaration, NK::SignalDeclaration,
                                           NK::VariableDeclaration};
  static constexpr std::array<TK, 3> keywords{TK::Constant, TK::Signal, TK::Variable};
  const NK kind = kinds[static_cast<std::size_t>(object_class)];
  p.start_node(kind);
  // `parse_item` sends a leading `shared` here as class 2, so `shared signal s` is reported at
  // `signal`, where `variable` is expected.
  if (object_class == 2) p.eat_token(TK::Shared);
  p.expect_token(keywords[static_cast<std::size_t>(object_class)]);
  parse_identifier_list(p, NK::IdentifierList, TK::Comma);
  p.expect_token(TK::Colon);
  parse_subtype_indication(p);
  // Taken after any of the three classes, as is the initial value; neither is checked against the
  // class here.
  p.eat_one_of(TK::Register, TK::Bus);
  if (p.current() == TK::ColonEq) parse_initial_value(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return kind;
}

NodeKind parse_attribute_specification(Parser& p) {
  p.start_node(NK::AttributeSpecification);
  p.expect_token(TK::Attribute);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Of);
  // For `attribute keep of s1, s2 : signal is true;` this reads `s1, s2 : signal`, leaving the
  // value as a child of the outer node.
  parse_entity_specification(p);
  p.expect_token(TK::Is);
  parse_expression(p, 0);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::AttributeSpecification;
}

NodeKind parse_use_clause_declaration(Parser& p) {
  return parse_wrapped(p, NK::UseClauseDeclaration, parse_use_clause);
}

NodeKind parse_group_declaration(Parser& p) {
  p.start_node(NK::GroupDeclaration);
  p.expect_token(TK::Group);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Colon);
  // The constituents are not read separately: in `group g : t (a, b);` the name production has to
  // take `t (a, b)` whole.
  parse_name_node(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::GroupDeclaration;
}

void parse_parameter_specification(Parser& p) {
  p.start_node(NK::ParameterSpecification);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::In);
  // A range has no production of its own here, so `0 to 7` goes through the expression parser in
  // one piece.
  parse_expression(p, 0);
  p.end_node();
}

void parse_signature(Parser& p) {
  p.start_node(NK::Signature);
  p.expect_token(TK::LeftSquare);
  // Absent parts get no node: `[]` is an empty `Signature`, `[return bit]` has just a
  // `ReturnType`, and `[integer, bit return boolean]` has both children.
  if (p.current() != TK::Return && p.current() != TK::RightSquare) {
    p.start_node(NK::TypeMarkList);
    parse_name_list(p);
    p.end_node();
  }
  if (p.current() == TK::Return) {
    p.start_node(NK::ReturnType);
    p.bump_token();
    parse_name_node(p);
    p.end_node();
  }
  p.expect_token(TK::RightSquare);
  p.end_node();
}

// Opens no node, so the keyword lands directly in the caller's `EntitySpecification` or
// `EntityClassEntry`. One table serves the test and the error, which keeps them in agreement.
void parse_entity_class(Parser& p) {
  if (std::find(entity_classes.begin(), entity_classes.end(), p.current()) != entity_classes.end()) {
    p.bump_token();
  } else {
    p.expect_one_of(entity_classes);
  }
}

}  // namespace treelex
