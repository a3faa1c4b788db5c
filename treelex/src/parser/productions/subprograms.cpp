// Subprogram items of declarative parts and the interface lists shared by generic
// clauses, port clauses, parameter lists and subprogram generic clauses.
#include "parser/productions/subprograms.hpp"

#include "parser/productions/declarations.hpp"
#include "parser/productions/expressions.hpp"
#include "parser/productions/names.hpp"
#include "parser/productions/sequential.hpp"
#include "parser/productions/types.hpp"

#include <array>

namespace treelex {

using TK = TokenKind;
using NK = NodeKind;

namespace {

// Reads subprogram declarations, bodies and instantiations, and the interface lists that describe
// parameters, generics and ports. `parse_subprogram` looks ahead for an instantiation, otherwise
// parses the specification and lets the token behind it decide between declaration and body, then
// returns the kind it built. Parameter lists, generic headers and interface clauses meet in
// `parse_interface_list`. That list can recurse, because an interface subprogram may carry a
// parameter list of its own.
constexpr std::array<TK, 2> designators{TK::Identifier, TK::StringLiteral};
constexpr std::array<TK, 2> subprogram_kinds{TK::Function, TK::Procedure};
constexpr std::array<TK, 11> interface_starts{
    TK::Signal, TK::Constant, TK::Variable, TK::Identifier, TK::File,   TK::Type,
    TK::Function, TK::Procedure, TK::Impure, TK::Pure, TK::Package};

void parse_designator(Parser& p) {
  if (!p.eat_token(TK::Identifier) && !p.eat_token(TK::StringLiteral)) p.expect_one_of(designators);
}

void parse_optional_parameter_list(Parser& p) {
  // The `parameter` keyword alone is enough to open the node; the parenthesis after it is then
  // required.
  if (p.current() != TK::LeftPar && p.current() != TK::Parameter) return;
  p.start_node(NK::ParameterList);
  parse_parenthesized_interface_list(p);
  p.end_node();
}

// Needs two tokens, because `generic` also starts a generic clause; `generic map` is the aspect
// and `generic (` is not.
bool at_generic_map(Parser& p) { return p.current() == TK::Generic && p.nth(1) == TK::Map; }

// Callers check for `generic` first, hence the unchecked bump. No semicolon separates this clause
// from a following `generic map`.
void parse_subprogram_header(Parser& p) {
  p.start_node(NK::SubprogramHeader);
  p.start_node(NK::SubprogramHeaderGenericClause);
  p.bump_token();  // generic
  p.expect_token(TK::LeftPar);
  parse_interface_list(p);
  p.expect_token(TK::RightPar);
  p.end_node();
  if (at_generic_map(p)) parse_map_aspect(p, NK::GenericMapAspect, TK::Generic);
  p.end_node();
}

// The returned marker lets `parse_subprogram` wrap the finished specification once it knows that a
// body follows.
CompletedMarker parse_subprogram_specification(Parser& p) {
  if (p.current() == TK::Procedure) {
    const Marker m = p.start_node(NK::ProcedureSpecification);
    p.bump_token();
    parse_designator(p);
    if (p.current() == TK::Generic) parse_subprogram_header(p);
    parse_optional_parameter_list(p);
    return p.end_node(m);
  }
  const Marker m = p.start_node(NK::FunctionSpecification);
  p.eat_one_of(TK::Pure, TK::Impure);
  p.expect_token(TK::Function);
  parse_designator(p);
  if (p.current() == TK::Generic) parse_subprogram_header(p);
  parse_optional_parameter_list(p);
  p.expect_token(TK::Return);
  parse_name_node(p);
  return p.end_node(m);
}

NK parse_subprogram_instantiation(Parser& p) {
  p.start_node(NK::SubprogramInstantiationDeclaration);
  p.start_node(NK::SubprogramInstantiationDeclarationPreamble);
  if (!p.eat_token(TK::Function) && !p.eat_token(TK::Procedure)) p.expect_one_of(subprogram_kinds);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.expect_token(TK::New);
  parse_name_node(p);
  // A signature such as `[integer return bit]` picks one of several overloaded subprograms; it
  // stays inside the preamble.
  if (p.current() == TK::LeftSquare) parse_signature(p);
  p.end_node();
  if (at_generic_map(p)) parse_map_aspect(p, NK::GenericMapAspect, TK::Generic);
  p.expect_token(TK::SemiColon);
  p.end_node();
  return NK::SubprogramInstantiationDeclaration;
}

void parse_interface_object_declaration(Parser& p) {
  p.start_node(NK::InterfaceObjectDeclaration);
  switch (p.current()) {
    case TK::Constant:
    case TK::Signal:
    case TK::Variable:
      p.bump_token();
      break;
    default:
      break;
  }
  // One declaration can introduce several names: `a, b : in bit` gives one node with two
  // identifiers. Commas stay within a declaration, and semicolons separate declarations.
  parse_identifier_list(p, NK::IdentifierList, TK::Comma);
  p.expect_token(TK::Colon);
  // The mode is optional, so in `a : bit` the subtype follows the colon at once.
  switch (p.current()) {
    case TK::In:
    case TK::Out:
    case TK::Inout:
    case TK::Buffer:
    case TK::Linkage:
      p.bump_token();
      break;
    default:
      break;
  }
  parse_subtype_indication(p);
  p.eat_token(TK::Bus);
  if (p.current() == TK::ColonEq) {
    p.start_node(NK::InitialValue);
    p.bump_token();
    parse_expression(p, 0);
    p.end_node();
  }
  p.end_node();
}

void parse_interface_subprogram_declaration(Parser& p) {
  p.start_node(NK::InterfaceSubprogramDeclaration);
  if (p.current() == TK::Procedure) {
    p.start_node(NK::InterfaceProcedureSpecification);
    p.bump_token();
    parse_designator(p);
    parse_optional_parameter_list(p);
    p.end_node();
  } else {
    p.start_node(NK::InterfaceFunctionSpecification);
    p.eat_one_of(TK::Pure, TK::Impure);
    p.expect_token(TK::Function);
    parse_designator(p);
    parse_optional_parameter_list(p);
    p.expect_token(TK::Return);
    parse_name_node(p);
    p.end_node();
  }
  // The default is optional: `is <>` gives the box form, and any other token after `is` is read as
  // a subprogram name.
  if (p.current() == TK::Is) {
    p.start_node(NK::SubprogramDefault);
    p.bump_token();
    if (p.current() == TK::BOX) {
      p.start_node_and_bump(NK::InterfaceSubprogramDefaultBox);
    } else {
      p.start_node(NK::InterfaceSubprogramDefaultName);
      parse_name_node(p);
      p.end_node();
    }
    p.end_node();
  }
  p.end_node();
}

void parse_interface_package_declaration(Parser& p) {
  p.start_node(NK::InterfacePackageDeclaration);
  p.start_node(NK::InterfacePackageDeclarationPreamble);
  p.bump_token();  // package
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.end_node();
  // `new` falls outside the preamble here, whereas the subprogram instantiation keeps it inside.
  p.expect_token(TK::New);
  parse_name_node(p);
  p.start_node(NK::InterfacePackageGenericMapAspect);
  p.expect_token(TK::Generic);
  p.expect_token(TK::Map);
  p.expect_token(TK::LeftPar);
  // The parentheses hold exactly one form: `default`, `<>`, or an association list for anything
  // else.
  switch (p.current()) {
    case TK::Default:
      p.start_node_and_bump(NK::InterfacePackageGenericMapAspectDefault);
      break;
    case TK::BOX:
      p.start_node_and_bump(NK::InterfacePackageGenericMapAspectBox);
      break;
    default:
      p.start_node(NK::InterfacePackageGenericMapAspectAssociations);
      parse_association_list(p);
      p.end_node();
      break;
  }
  p.expect_token(TK::RightPar);
  p.end_node();
  p.end_node();
}

}  // namespace

NodeKind parse_subprogram(Parser& p) {
  // In `function f is new g` the tokens at 0 to 3 are `function`, `f`, `is` and `new`, so offset 3
  // singles out an instantiation before any node is opened.
  if (p.nth(3) == TK::New) return parse_subprogram_instantiation(p);
  const Marker outer = p.start_unknown();
  const CompletedMarker header = parse_subprogram_specification(p);
  // A semicolon directly after the specification means there is no body, and `complete_node` both
  // names and closes the outer node.
  if (p.eat_token(TK::SemiColon)) {
    p.complete_node(outer, NK::SubprogramDeclaration);
    return NK::SubprogramDeclaration;
  }
  p.resolve(outer, NK::SubprogramBody);
  // Wraps the parsed specification so that the preamble covers it together with `is`. The next
  // `end_node` closes this preamble, not the body, which stays open until the end of the function.
  p.precede(header, NK::SubprogramBodyPreamble);
  p.expect_token(TK::Is);
  p.end_node();
  parse_declaration(p, NK::SubprogramDeclarativePart, ChoiceList::BodyDeclarativeItems);
  p.start_node(NK::DeclarationStatementSeparator);
  p.expect_token(TK::Begin);
  p.end_node();
  parse_sequence_of_statements(p, NK::SubprogramStatementPart);
  p.start_node(NK::SubprogramBodyEpilogue);
  p.expect_token(TK::End);
  // Both the keyword and the designator after `end` are optional, and the designator may be an
  // operator string, as in `end function "+";`.
  p.eat_one_of(TK::Procedure, TK::Function);
  p.eat_one_of(TK::Identifier, TK::StringLiteral);
  p.expect_token(TK::SemiColon);
  p.end_node();
  p.end_node();
  return NK::SubprogramBody;
}

void parse_interface_list(Parser& p) {
  // Held for the whole list, so bracket pairs remembered by scans in one declaration stay
  // available to the later ones.
  scan::Scope scope;
  p.start_node(NK::InterfaceList);
  do {
    switch (p.current()) {
      case TK::Constant:
      case TK::Signal:
      case TK::Variable:
      case TK::Identifier:
        parse_interface_object_declaration(p);
        break;
      case TK::File:
        p.start_node(NK::InterfaceFileDeclaration);
        p.bump_token();
        parse_identifier_list(p, NK::IdentifierList, TK::Comma);
        p.expect_token(TK::Colon);
        parse_subtype_indication(p);
        p.end_node();
        break;
      case TK::Type:
        p.start_node(NK::InterfaceIncompleteTypeDeclaration);
        p.bump_token();
        p.expect_token(TK::Identifier);
        p.end_node();
        break;
      case TK::Function:
      case TK::Procedure:
      case TK::Pure:
      case TK::Impure:
        parse_interface_subprogram_declaration(p);
        break;
      case TK::Package:
        parse_interface_package_declaration(p);
        break;
      default:
        // Also reached for `()` and after a trailing semicolon, because a turn runs before any
        // closing parenthesis is looked for.
        p.expect_one_of(interface_starts);
        break;
    }
  } while (p.eat_token(TK::SemiColon));
  p.end_node();
}

void parse_parenthesized_interface_list(Parser& p) {
  // Eaten before the node opens, so the keyword belongs to the enclosing node and not to the
  // parenthesized list.
  p.eat_token(TK::Parameter);
  p.start_node(NK::ParenthesizedInterfaceList);
  p.expect_token(TK::LeftPar);
  parse_interface_list(p);
  p.expect_token(TK::RightPar);
  p.end_node();
}

// Unlike the generic clause in a subprogram header, this form consumes a closing semicolon, as in
// `port (a : in bit);`.
void parse_interface_clause(Parser& p, NodeKind clause, TokenKind keyword) {
  p.start_node(clause);
  p.expect_token(keyword);
  p.expect_token(TK::LeftPar);
  parse_interface_list(p);
  p.expect_token(TK::RightPar);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

}  // namespace treelex
