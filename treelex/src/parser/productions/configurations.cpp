// Block configurations nest to any depth: their items are component configurations and
// further block configurations, and a component configuration may end with a block
// configuration of its own.
#include "parser/productions/configurations.hpp"

#include "parser/productions/design.hpp"
#include "parser/productions/names.hpp"
#include "parser/util.hpp"

#include <array>

namespace treelex {

namespace {

using NK = NodeKind;
using TK = TokenKind;

// Reported as the expected tokens when the token after `for` starts neither a component
// configuration nor a nested block. It has to match the second-token tests in
// `parse_block_configuration`.
constexpr std::array<TK, 3> instantiation_list_starters{TK::All, TK::Others, TK::Identifier};

// Two tokens are needed, because `use` by itself also opens an ordinary binding indication.
bool at_vunit_binding(Parser& p) {
  return p.current() == TK::Use && p.nth(1) == TK::Vunit;
}

void parse_component_specification(Parser& p) {
  p.start_node(NK::ComponentSpecification);
  if (p.current() == TK::All) {
    p.start_node_and_bump(NK::InstantiationListAll);
  } else if (p.current() == TK::Others) {
    p.start_node_and_bump(NK::InstantiationListOthers);
  } else {
    parse_identifier_list(p, NK::InstantiationListList, TK::Comma);
  }
  p.expect_token(TK::Colon);
  parse_name_node(p);
  p.end_node();
}

}  // namespace

// Mutually recursive with `parse_component_configuration`, one call per nesting level. The caller
// opens the node but must leave `for` unread, since the preamble takes it.
void parse_block_configuration(Parser& p) {
  p.start_node(NK::BlockConfigurationPreamble);
  p.expect_token(TK::For);
  parse_name_node(p);
  p.end_node();

  while (p.current() == TK::Use) parse_use_clause(p);

  while (p.current() == TK::For) {
    const TK second = p.nth(1);
    const TK third = p.nth(2);
    // The third token tells the two forms apart: `for u1 : c` and `for u1, u2 : c` configure
    // components, while an identifier followed by anything but a colon or comma names a nested
    // block, as in `for gen(3)`.
    if (second == TK::All || second == TK::Others ||
        (second == TK::Identifier && (third == TK::Colon || third == TK::Comma))) {
      parse_component_configuration(p);
    } else if (second == TK::Identifier) {
      p.start_node(NK::BlockConfigurationItem);
      p.start_node(NK::BlockConfiguration);
      parse_block_configuration(p);
      p.end_node();
      p.end_node();
    } else {
      // Taking `for` before reporting moves the loop past it; otherwise the same `for` would lead
      // straight back here.
      p.bump_token();
      p.expect_one_of(instantiation_list_starters);
    }
  }

  p.start_node(NK::BlockConfigurationEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::For);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_component_configuration(Parser& p) {
  p.start_node(NK::ComponentConfiguration);

  p.start_node(NK::ComponentConfigurationPreamble);
  p.expect_token(TK::For);
  parse_component_specification(p);
  p.end_node();

  const TK t = p.current();
  // A lone semicolon still makes a `Binding`, holding an empty indication. `use vunit` is kept out
  // because the loop below reads it, and with `end` or `for` here no `Binding` is opened.
  if ((t == TK::Generic || t == TK::Use || t == TK::Port || t == TK::SemiColon) &&
      p.nth(1) != TK::Vunit) {
    p.start_node(NK::Binding);
    parse_binding_indication(p);
    p.expect_token(TK::SemiColon);
    p.end_node();
  }
  while (at_vunit_binding(p)) parse_verification_unit_binding(p);
  // In `for u1 : c for rtl end for; end for;` the first `end for;` closes the block and the second
  // is left for this component's epilogue.
  if (p.current() == TK::For) {
    p.start_node(NK::BlockConfiguration);
    parse_block_configuration(p);
    p.end_node();
  }
  parse_component_configuration_epilogue(p);
  p.end_node();
}

void parse_component_configuration_epilogue(Parser& p) {
  p.start_node(NK::ComponentConfigurationEpilogue);
  p.expect_token(TK::End);
  p.expect_token(TK::For);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_binding_indication(Parser& p) {
  p.start_node(NK::BindingIndication);
  if (p.current() == TK::Use) {
    p.start_node(NK::BindingUseClause);
    p.bump_token();
    switch (p.current()) {
      case TK::Entity:
        p.start_node(NK::EntityEntityAspect);
        p.bump_token();
        parse_name_node(p);
        p.end_node();
        break;
      case TK::Configuration:
        p.start_node(NK::EntityConfigurationAspect);
        p.bump_token();
        parse_name_node(p);
        p.end_node();
        break;
      case TK::Open:
        p.start_node_and_bump(NK::EntityOpenAspect);
        break;
      default:
        // `use` alone binds nothing and is accepted as it stands.
        break;
    }
    p.end_node();
  }
  // The order is fixed: a generic map after the port map is not taken here and meets the semicolon
  // that the caller expects.
  if (p.current() == TK::Generic) parse_map_aspect(p, NK::GenericMapAspect, TK::Generic);
  if (p.current() == TK::Port) parse_map_aspect(p, NK::PortMapAspect, TK::Port);
  p.end_node();
}

void parse_verification_unit_binding_indication(Parser& p) {
  p.start_node(NK::VerificationUnitBindingIndication);
  p.expect_token(TK::Use);
  p.expect_token(TK::Vunit);
  parse_name_list_node(p, NK::VerificationUnitList);
  p.end_node();
}

void parse_verification_unit_binding(Parser& p) {
  p.start_node(NK::VerificationUnitBinding);
  parse_verification_unit_binding_indication(p);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

}  // namespace treelex
