// Type declarations and definitions, subtype indications with resolution indications,
// and association lists with their choice of actual part.
#include "parser/productions/types.hpp"

#include "parser/productions/declarations.hpp"
#include "parser/productions/expressions.hpp"
#include "parser/productions/names.hpp"

#include <array>

namespace treelex {

using TK = TokenKind;
using NK = NodeKind;

namespace {

// Holds the same seven kinds as the cases of the switch in `parse_type_definition`, whose default
// case passes it to `expect_one_of`. A new kind of definition needs an entry in both, or the error
// leaves it out.
constexpr std::array<TK, 7> definition_starts{TK::Range, TK::Access,  TK::Protected, TK::File,
                                              TK::Array, TK::Record, TK::LeftPar};
constexpr std::array<TK, 2> enumeration_literals{TK::Identifier, TK::CharacterLiteral};

void parse_enumeration_type_definition(Parser& p) {
  p.start_node(NK::EnumerationTypeDefinition);
  p.expect_token(TK::LeftPar);
  p.start_node(NK::EnumerationList);
  do {
    // `expect_one_of` leaves a matching token in place, so the two `eat_token` calls do the
    // consuming and it runs only when neither literal is there, to report and skip.
    if (!p.eat_token(TK::Identifier) && !p.eat_token(TK::CharacterLiteral)) {
      p.expect_one_of(enumeration_literals);
    }
  } while (p.eat_token(TK::Comma));
  p.end_node();
  p.expect_token(TK::RightPar);
  p.end_node();
}

// A function-local static: the set is built on the first call and shared by later ones.
const TokenSet& box_target() {
  static const TokenSet set = [] {
    TokenSet s;
    s.insert(TK::BOX);
    return s;
  }();
  return set;
}

// Both array forms start alike, so the node is opened without a kind before `array` is consumed
// and named once a lookahead has searched the index part for `<>`.
void parse_array_type_definition(Parser& p) {
  const Marker m = p.start_unknown();
  p.bump_token();  // array
  // Offset 0 is the `(`, so the scan starts at 1 to have the index list itself at depth zero. In
  // `array (natural range <>) of bit` the box is found at offset 3; from offset 0 it would lie at
  // depth one and be missed.
  if (scan::find_at_depth_zero(p, 1, box_target())) {
    p.resolve(m, NK::UnboundedArrayDefinition);
    p.expect_token(TK::LeftPar);
    p.start_node(NK::IndexSubtypeDefinitionList);
    do {
      p.start_node(NK::IndexSubtypeDefinition);
      parse_name_node(p);
      p.expect_token(TK::Range);
      p.expect_token(TK::BOX);
      p.end_node();
    } while (p.eat_token(TK::Comma));
    p.end_node();
    p.expect_token(TK::RightPar);
  } else {
    p.resolve(m, NK::ConstrainedArrayDefinition);
    // Here the brackets belong to `IndexConstraint`, while in the unbounded form they are direct
    // children of the definition node.
    p.start_node(NK::IndexConstraint);
    p.expect_token(TK::LeftPar);
    p.start_node(NK::ExpressionList);
    do {
      parse_expression(p, 0);
    } while (p.eat_token(TK::Comma));
    p.end_node();
    p.expect_token(TK::RightPar);
    p.end_node();
  }
  p.expect_token(TK::Of);
  parse_subtype_indication(p);
  p.end_node();
}

void parse_protected_type(Parser& p) {
  // Declaration and body both start with `protected`, so the token after it decides, before
  // anything is consumed.
  if (p.nth(1) == TK::Body) {
    p.start_node(NK::ProtectedTypeBody);
    p.start_node(NK::ProtectedTypeBodyPreamble);
    p.bump_token();
    p.expect_token(TK::Body);
    p.end_node();
    parse_declaration(p, NK::ProtectedTypeBodyDeclarativePart, ChoiceList::BodyDeclarativeItems);
    p.start_node(NK::ProtectedTypeBodyEpilogue);
    p.expect_token(TK::End);
    p.expect_token(TK::Protected);
    p.expect_token(TK::Body);
    // The closing name is optional and is not compared with the declared one.
    p.eat_token(TK::Identifier);
    p.end_node();
    p.end_node();
    return;
  }
  p.start_node(NK::ProtectedTypeDeclaration);
  p.start_node_and_bump(NK::ProtectedPreamble);
  parse_declaration(p, NK::ProtectedTypeDeclarativePart, ChoiceList::ProtectedTypeDeclarativeItems);
  p.start_node(NK::ProtectedTypeDeclarationEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::Protected);
  p.eat_token(TK::Identifier);
  p.end_node();
  p.end_node();
}

// Whether the type is numeric or physical shows only after the range. `range 0 to 255` ends as a
// `NumericTypeDefinition`; with `units` behind the range, the same open node becomes a
// `PhysicalTypeDefinition`.
void parse_range_type_definition(Parser& p) {
  const Marker m = p.start_unknown();
  parse_range_constraint(p);
  if (p.current() != TK::Units) {
    // `complete_node` names and closes the node in one step, whereas `resolve` below only names it
    // and leaves it open for the units, so that path needs its own `end_node`.
    p.complete_node(m, NK::NumericTypeDefinition);
    return;
  }
  p.resolve(m, NK::PhysicalTypeDefinition);
  p.start_node(NK::UnitDeclarations);
  p.bump_token();  // units
  p.start_node(NK::PrimaryUnitDeclaration);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();
  // Each pass consumes the identifier it was entered on, so the loop always advances; it stops at
  // the first other token, normally `end`.
  while (p.current() == TK::Identifier) {
    p.start_node(NK::SecondaryUnitDeclaration);
    p.bump_token();
    p.expect_token(TK::EQ);
    p.start_node(NK::PhysicalLiteral);
    // The number may be absent, leaving a literal of just the unit name. In `ps = 1000 fs;` it is
    // 1000 and the name is `fs`.
    p.eat_token(TK::AbstractLiteral);
    parse_name_node(p);
    p.end_node();
    p.expect_token(TK::SemiColon);
    p.end_node();
  }
  p.end_node();
  p.start_node(NK::PhysicalTypeDefinitionEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::Units);
  p.eat_token(TK::Identifier);
  p.end_node();
  p.end_node();
}

void parse_record_type_definition(Parser& p) {
  p.start_node(NK::RecordTypeDefinition);
  p.start_node_and_bump(NK::RecordTypeDefinitionPreamble);
  p.start_node(NK::RecordElementDeclarations);
  // The first element is parsed without a test, so a record with no elements is reported as an
  // error instead of giving an empty list.
  parse_element_declaration(p);
  while (p.current() == TK::Identifier) parse_element_declaration(p);
  p.end_node();
  p.start_node(NK::RecordTypeDefinitionEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::Record);
  p.eat_token(TK::Identifier);
  p.end_node();
  p.end_node();
}

void parse_parenthesized_element_resolution(Parser& p);

// The inner choice of a parenthesized element resolution: a record resolution when an
// identifier is followed by another resolution, else one resolution indication.
void parse_element_resolution(Parser& p) {
  p.start_node(NK::ElementResolutionResolutionIndication);
  const TK next = p.nth(1);
  // `(a resolved, b resolved)` has a name after its first identifier and becomes a record
  // resolution with two elements; `(resolved)` has `)` there and is a single resolution
  // indication.
  if (p.current() == TK::Identifier && (next == TK::LeftPar || is_name_start(next))) {
    p.start_node(NK::RecordResolutionElementResolution);
    p.start_node(NK::RecordResolution);
    do {
      p.start_node(NK::RecordElementResolution);
      p.expect_token(TK::Identifier);
      parse_resolution_indication(p);
      p.end_node();
    } while (p.eat_token(TK::Comma));
    p.end_node();
    p.end_node();
  } else {
    parse_resolution_indication(p);
  }
  p.end_node();
}

// Recurses through `parse_element_resolution` and `parse_resolution_indication`, so `((resolved))`
// gives one such node for each bracket level.
void parse_parenthesized_element_resolution(Parser& p) {
  p.start_node(NK::ParenthesizedElementResolution);
  p.expect_token(TK::LeftPar);
  parse_element_resolution(p);
  p.expect_token(TK::RightPar);
  p.end_node();
}

// The tokens that settle whether an association element has a formal: the arrow ends a formal,
// while a comma or closing bracket met first means there is only an actual.
const TokenSet& association_end_targets() {
  static const TokenSet set = [] {
    TokenSet s;
    s.insert(TK::RightArrow);
    s.insert(TK::Comma);
    s.insert(TK::RightPar);
    return s;
  }();
  return set;
}

// The actual of an association element, inside the open `ActualPart`.
void parse_actual(Parser& p) {
  const TK t = p.current();
  if (t == TK::Open) {
    p.start_node_and_bump(NK::ActualPartOpen);
    return;
  }
  if (t == TK::LeftPar) {
    // A bracket can open a resolution indication or an expression, and the token after its partner
    // tells which. In `(resolved) word` a name follows the `)`, so it is a subtype indication; in
    // `(a + b) * c` an operator follows and the expression code at the end takes over.
    const auto close = scan::matching_close(p, 0);
    if (close && p.nth(*close) == TK::RightPar && is_name_start(p.nth(*close + 1))) {
      p.start_node(NK::ActualPartSubtypeIndication);
      p.start_node(NK::SubtypeIndication);
      parse_resolved_type_mark(p);
      p.end_node();
      p.end_node();
      return;
    }
  } else if (t == TK::Identifier || t == TK::LtLt) {
    // A character or string literal goes the expression way below, so that it has the
    // same shape as in any other expression.
    const CompletedMarker name = parse_name_node(p);
    // Two names in a row cannot be an expression, so the first one is a resolution function and
    // the second the type mark.
    if (is_name_start(p.current())) {
      // The nodes are put around the name already parsed, from the inside out. The resolution must
      // be closed before the indication is opened around it, so that the second name becomes its
      // sibling under `SubtypeIndication`.
      const Marker resolution = p.precede(name, NK::NameResolutionIndication);
      const Marker indication = p.precede(p.end_node(resolution), NK::SubtypeIndication);
      parse_name_node(p);
      p.precede(p.end_node(indication), NK::ActualPartSubtypeIndication);
      p.end_node();
      return;
    }
    // The name is already consumed, so it is turned into the left operand and parsing goes on from
    // the operators, as in `a + 1`. A lone name also ends here, even if it denotes a type.
    const auto e = parse_binary_operators(p, wrap_name_as_expression(p, name), 0);
    p.precede(e->marker, NK::ActualPartExpression);
    p.end_node();
    return;
  }
  p.start_node(NK::ActualPartExpression);
  parse_expression(p, 0);
  p.end_node();
}

}  // namespace

NodeKind parse_type_definition(Parser& p) {
  scan::Scope scope;
  const Marker m = p.start_unknown();
  p.expect_token(TK::Type);
  p.expect_token(TK::Identifier);
  // A semicolon straight after the name means an incomplete type; it is consumed first so that it
  // lies inside the node that `complete_node` closes.
  if (p.eat_token(TK::SemiColon)) {
    p.complete_node(m, NK::IncompleteTypeDeclaration);
    return NK::IncompleteTypeDeclaration;
  }
  p.resolve(m, NK::FullTypeDeclaration);
  p.expect_token(TK::Is);
  switch (p.current()) {
    case TK::LeftPar:
      parse_enumeration_type_definition(p);
      break;
    case TK::Access:
      p.start_node(NK::AccessTypeDefinition);
      p.bump_token();
      parse_subtype_indication(p);
      p.end_node();
      break;
    case TK::Array:
      parse_array_type_definition(p);
      break;
    case TK::File:
      p.start_node(NK::FileTypeDefinition);
      p.bump_token();
      p.expect_token(TK::Of);
      parse_name_node(p);
      p.end_node();
      break;
    // Covers the protected type body too, so for both the caller gets `FullTypeDeclaration` and
    // has to look at the child node to tell them apart.
    case TK::Protected:
      parse_protected_type(p);
      break;
    case TK::Range:
      parse_range_type_definition(p);
      break;
    case TK::Record:
      parse_record_type_definition(p);
      break;
    default:
      p.expect_one_of(definition_starts);
      break;
  }
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::FullTypeDeclaration;
}

void parse_element_declaration(Parser& p) {
  p.start_node(NK::ElementDeclaration);
  parse_identifier_list(p, NK::IdentifierList, TK::Comma);
  p.expect_token(TK::Colon);
  parse_subtype_indication(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_subtype_indication(Parser& p) {
  p.start_node(NK::SubtypeIndication);
  parse_resolved_type_mark(p);
  p.end_node();
}

// A lone name such as `bit` is the type mark and gets no wrapper. In `resolved bit` the second
// name shows that the first was a resolution, which is then wrapped afterwards.
void parse_resolved_type_mark(Parser& p) {
  if (p.current() == TK::LeftPar) {
    parse_parenthesized_element_resolution(p);
    parse_name_node(p);
    return;
  }
  const CompletedMarker first = parse_name_node(p);
  if (is_name_start(p.current())) {
    p.precede(first, NK::NameResolutionIndication);
    // Closes the resolution before the type mark is parsed; otherwise the type mark would become
    // its child.
    p.end_node();
    parse_name_node(p);
  }
}

// No type mark follows here, so a name is taken as a resolution at once, without the check for a
// second name that `parse_resolved_type_mark` makes.
void parse_resolution_indication(Parser& p) {
  if (p.current() == TK::LeftPar) {
    parse_parenthesized_element_resolution(p);
    return;
  }
  p.start_node(NK::NameResolutionIndication);
  parse_name_node(p);
  p.end_node();
}

void parse_association_list(Parser& p) {
  scan::Scope scope;
  p.start_node(NK::AssociationList);
  // At least one element is parsed, so a caller that allows an empty list must test for it before
  // the call.
  do {
    // Only the first target outside nested brackets counts. `a => f(b => 1)` stops at the first
    // arrow and has a formal; `f(b => 1), c` skips the bracketed arrow, stops at the comma and has
    // none.
    const auto end = scan::find_at_depth_zero(p, 0, association_end_targets());
    p.start_node(NK::AssociationElement);
    if (end && p.nth(*end) == TK::RightArrow) {
      p.start_node(NK::Formal);
      parse_name_node(p);
      p.expect_token(TK::RightArrow);
      p.end_node();
    }
    p.start_node(NK::ActualPart);
    p.eat_token(TK::Inertial);
    parse_actual(p);
    p.end_node();
    p.end_node();
  } while (p.eat_token(TK::Comma));
  p.end_node();
}

}  // namespace treelex
