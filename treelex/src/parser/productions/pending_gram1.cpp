// Minimal forms of the productions declared in pending_gram1.hpp, enough for the
// declaration grammar and its tests until the full ones are available.
#include "parser/productions/pending_gram1.hpp"

#include "parser/productions/declarations.hpp"
#include "parser/productions/expressions.hpp"
#include "parser/productions/names.hpp"
#include "parser/util.hpp"

// Weak, so that the full definitions replace these at link time as soon as they exist.
#define PENDING_GRAM1 __attribute__((weak))

namespace treelex {

using TK = TokenKind;
using NK = NodeKind;

// Builds syntax tree nodes by recursive descent: a function opens a node on the shared `Parser`,
// consumes the tokens of its production and closes the node again. `end_node()` names no node and
// closes the innermost open one, so starts and ends must pair up on each path through a function.
// Packages pass their contents to `parse_declaration`, with a node kind and a choice list that fit
// a declaration or a body. Being weak, a definition here yields to an ordinary one, as
// `parse_sequence_of_statements` does to the one in sequential.cpp.
PENDING_GRAM1 void parse_use_clause(Parser& p) {
  p.start_node(NK::UseClause);
  p.expect_token(TK::Use);
  parse_name_list_node(p, NK::NameList);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

PENDING_GRAM1 void parse_package_declaration(Parser& p) {
  p.start_node(NK::PackageDeclaration);
  p.start_node(NK::PackagePreamble);
  p.expect_token(TK::Package);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.end_node();
  // The preamble node is closed before this call and the epilogue opens after it, so the three
  // parts become siblings under `PackageDeclaration`.
  parse_declaration(p, NK::PackageDeclarativePart, ChoiceList::PackageDeclarativeItems);
  p.start_node(NK::PackageEpilogue);
  p.expect_token(TK::End);
  p.eat_token(TK::Package);
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();
  p.end_node();
}

PENDING_GRAM1 void parse_package_body(Parser& p) {
  p.start_node(NK::PackageBody);
  p.start_node(NK::PackageBodyPreamble);
  p.expect_token(TK::Package);
  p.expect_token(TK::Body);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.end_node();
  parse_declaration(p, NK::PackageBodyDeclarativePart, ChoiceList::BodyDeclarativeItems);
  p.start_node(NK::PackageBodyEpilogue);
  p.expect_token(TK::End);
  // The closing words are optional as a pair: `end p;` skips this node, while `end package` makes
  // `body` required.
  if (p.current() == TK::Package) {
    p.start_node(NK::EndPackageBody);
    p.bump_token();
    p.expect_token(TK::Body);
    p.end_node();
  }
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();
  p.end_node();
}

PENDING_GRAM1 void parse_package_instantiation(Parser& p) {
  p.start_node(NK::PackageInstantiationDeclaration);
  p.start_node(NK::PackageInstantiationPreamble);
  p.expect_token(TK::Package);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.expect_token(TK::New);
  parse_name_node(p);
  p.end_node();
  if (p.current() == TK::Generic) parse_map_aspect(p, NK::GenericMapAspect, TK::Generic);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// Each part is optional, so with none of `use`, `generic` or `port` present the node is empty and
// no token is consumed. A closing semicolon is left to the caller.
PENDING_GRAM1 void parse_binding_indication(Parser& p) {
  p.start_node(NK::BindingIndication);
  if (p.current() == TK::Use) {
    p.start_node(NK::BindingUseClause);
    p.bump_token();
    if (p.current() == TK::Entity || p.current() == TK::Configuration) {
      // The kind is chosen before the bump, because afterwards `current()` is the token behind
      // `entity` or `configuration`.
      p.start_node(p.current() == TK::Entity ? NK::EntityEntityAspect : NK::EntityConfigurationAspect);
      p.bump_token();
      parse_name_node(p);
      p.end_node();
    } else if (p.current() == TK::Open) {
      p.start_node_and_bump(NK::EntityOpenAspect);
    }
    p.end_node();
  }
  if (p.current() == TK::Generic) parse_map_aspect(p, NK::GenericMapAspect, TK::Generic);
  if (p.current() == TK::Port) parse_map_aspect(p, NK::PortMapAspect, TK::Port);
  p.end_node();
}

PENDING_GRAM1 void parse_verification_unit_binding_indication(Parser& p) {
  p.start_node(NK::VerificationUnitBindingIndication);
  p.expect_token(TK::Use);
  p.expect_token(TK::Vunit);
  parse_name_list_node(p, NK::VerificationUnitList);
  p.end_node();
}

PENDING_GRAM1 void parse_component_configuration_epilogue(Parser& p) {
  p.start_node(NK::ComponentConfigurationEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::For);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// Only the statements the subprogram tests use: return and null statements.
PENDING_GRAM1 void parse_sequence_of_statements(Parser& p, NodeKind kind) {
  p.start_node(kind);
  // Ends at the first token that is neither `return` nor `null`. A label therefore ends the
  // sequence too.
  for (;;) {
    if (p.current() == TK::Return) {
      p.start_node(NK::ReturnStatement);
      p.bump_token();
      if (p.current() != TK::SemiColon) parse_expression(p, 0);
      p.expect_token(TK::SemiColon);
      p.end_node();
    } else if (p.current() == TK::Null) {
      p.start_node(NK::NullStatement);
      p.bump_token();
      p.expect_token(TK::SemiColon);
      p.end_node();
    } else {
      break;
    }
  }
  p.end_node();
}

}  // namespace treelex

namespace treelex {

// The statement part helper of the parser core runs this; no statement is read yet.
PENDING_GRAM1 void parse_concurrent_statement(Parser& p, std::span<const NodeKind> allowed) {
  (void)p;
  (void)allowed;
}

}  // namespace treelex
