// Design file, design units, context clauses, the unit dispatch and the package
// productions. Entities, architectures, contexts and configurations are parsed inline by
// the unit dispatch; the three package forms have entry points because declarative
// parts nest them.
#include "parser/productions/design.hpp"
#include "parser/parse.hpp"

#include "parser/productions/concurrent.hpp"
#include "parser/productions/configurations.hpp"
#include "parser/productions/declarations.hpp"
#include "parser/productions/names.hpp"
#include "parser/productions/subprograms.hpp"
#include "parser/util.hpp"
#include "syntax/invariant.hpp"

#include <array>
#include <atomic>
#include <cstdint>

namespace treelex {

namespace {

using NK = NodeKind;
using TK = TokenKind;

// `end`, an optional repeat of the unit keyword, an optional name and the semicolon.
void parse_unit_epilogue(Parser& p, NK kind, TK keyword) {
  // Any identifier is taken after `end`; it is not compared here with the name given in the
  // preamble. The keyword and the name are each optional, so `end;`, `end entity;` and `end entity
  // e;` all fit.
  p.start_node(kind);
  p.expect_token(TK::End);
  p.eat_token(keyword);
  p.eat_token(TK::Identifier);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// The `begin` between a declarative part and a statement part, expected.
void parse_declaration_statement_separator(Parser& p) {
  p.start_node(NK::DeclarationStatementSeparator);
  p.expect_token(TK::Begin);
  p.end_node();
}

void parse_library_clause(Parser& p) {
  p.start_node(NK::LibraryClause);
  p.expect_token(TK::Library);
  parse_identifier_list(p, NK::LogicalNameList, TK::Comma);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// Callers must have ruled out a context declaration first, since both forms begin with `context`;
// `parse_context_clause` does so by looking two tokens ahead.
void parse_context_reference(Parser& p) {
  p.start_node(NK::ContextReference);
  p.expect_token(TK::Context);
  parse_name_list_node(p, NK::NameList);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_entity_declaration(Parser& p) {
  p.start_node(NK::EntityDeclaration);

  p.start_node(NK::EntityDeclarationPreamble);
  p.expect_token(TK::Entity);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.end_node();

  // The header node is opened even when neither clause follows, so it can be empty. The order is
  // fixed: once the port check has run, a later `generic` is no longer taken into the header.
  p.start_node(NK::EntityHeader);
  if (p.current() == TK::Generic) parse_interface_clause(p, NK::GenericClause, TK::Generic);
  if (p.current() == TK::Port) parse_interface_clause(p, NK::PortClause, TK::Port);
  p.end_node();

  parse_declaration(p, NK::EntityDeclarativePart,
                    choice_layout(ChoiceList::EntityDeclarativeItems).choices);

  // Statements are optional in an entity, so `begin` is tested here, whereas an architecture
  // expects it.
  if (p.current() == TK::Begin) {
    p.start_node(NK::EntityStatements);
    // `start_node_and_bump` also completes the separator node, so the single `end_node` below
    // closes `EntityStatements`.
    p.start_node_and_bump(NK::DeclarationStatementSeparator);
    parse_statement_part(p, NK::EntityStatementPart, choice_layout(ChoiceList::EntityStatements));
    p.end_node();
  }

  parse_unit_epilogue(p, NK::EntityDeclarationEpilogue, TK::Entity);
  p.end_node();
}

void parse_architecture_body(Parser& p) {
  p.start_node(NK::ArchitectureBody);

  p.start_node(NK::ArchitecturePreamble);
  p.expect_token(TK::Architecture);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Of);
  parse_name_node(p);
  p.expect_token(TK::Is);
  p.end_node();

  // The declarative part runs up to `begin`, which is required even when there is nothing to
  // declare or no statement follows.
  parse_declaration(p, NK::ArchitectureDeclarativePart,
                    choice_layout(ChoiceList::BlockDeclarativeItems).choices);
  parse_declaration_statement_separator(p);
  parse_statement_part(p, NK::ArchitectureStatementPart,
                       choice_layout(ChoiceList::ConcurrentStatements));
  parse_unit_epilogue(p, NK::ArchitectureEpilogue, TK::Architecture);
  p.end_node();
}

void parse_context_declaration(Parser& p) {
  p.start_node(NK::ContextDeclaration);
  p.start_node(NK::ContextDeclarationPreamble);
  p.expect_token(TK::Context);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.end_node();
  // The body of a context declaration has the same items as the clause before a design unit, so
  // the same production reads both. It stops at the first token that starts none of them, normally
  // the `end` of the epilogue.
  parse_context_clause(p);
  parse_unit_epilogue(p, NK::ContextDeclarationEpilogue, TK::Context);
  p.end_node();
}

// Only three item kinds can stand here, so no allowed-kind check is made; every pass
// consumes at least its keyword.
void parse_configuration_declarative_part(Parser& p) {
  p.start_node(NK::ConfigurationDeclarativePart);
  while (!p.queue_empty()) {
    const TK t = p.current();
    if (t == TK::Attribute) {
      parse_attribute_specification(p);
    } else if (t == TK::Group) {
      parse_group_declaration(p);
    } else if (t == TK::Use && p.nth(1) != TK::Vunit) {
      // `use vunit` is excluded by the test above because it begins a verification unit binding,
      // which the caller reads in its own loop after this part.
      parse_use_clause_declaration(p);
    } else {
      break;
    }
  }
  p.end_node();
}

void parse_configuration_declaration(Parser& p) {
  p.start_node(NK::ConfigurationDeclaration);

  p.start_node(NK::ConfigurationDeclarationPreamble);
  p.expect_token(TK::Configuration);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Of);
  parse_name_node(p);
  p.expect_token(TK::Is);
  p.end_node();

  // The order matters: declarative items come first, then the bindings, then one block
  // configuration. After the first `use vunit`, a plain `use` or an attribute specification is no
  // longer read as a declarative item.
  parse_configuration_declarative_part(p);
  while (p.current() == TK::Use && p.nth(1) == TK::Vunit) parse_verification_unit_binding(p);

  p.start_node(NK::BlockConfiguration);
  parse_block_configuration(p);
  p.end_node();

  parse_unit_epilogue(p, NK::ConfigurationDeclarationEpilogue, TK::Configuration);
  p.end_node();
}

// Unlike the bare `GenericMapAspect` of an instantiation, this node also holds the closing
// semicolon. If `generic` is not followed by `map`, the aspect is skipped and only the semicolon
// is expected.
void parse_generic_map(Parser& p) {
  p.start_node(NK::GenericMap);
  if (p.current() == TK::Generic && p.nth(1) == TK::Map) {
    parse_map_aspect(p, NK::GenericMapAspect, TK::Generic);
  }
  p.expect_token(TK::SemiColon);
  p.end_node();
}

// These are the choices reported when no unit keyword is found; keep them in step with the cases
// of the switch in `parse_design_unit`.
constexpr std::array<TK, 5> unit_starters{TK::Architecture, TK::Package, TK::Entity,
                                          TK::Configuration, TK::Context};

// The context clause is read before the unit is known, so the clause and its unit share one
// `DesignUnit` node. When no unit keyword follows, the node is still closed, with the clause it
// has and an error.
void parse_design_unit(Parser& p) {
  p.start_node(NK::DesignUnit);
  parse_context_clause(p);
  switch (p.current()) {
    case TK::Entity:
      parse_entity_declaration(p);
      break;
    case TK::Architecture:
      parse_architecture_body(p);
      break;
    case TK::Configuration:
      parse_configuration_declaration(p);
      break;
    case TK::Context:
      parse_context_declaration(p);
      break;
    case TK::Package:
      // All three package forms start with the same keyword, so lookahead decides. In `package p
      // is new`, `p` is at offset 1, `is` at 2 and `new` at 3; `package body` already shows at
      // offset 1. Each branch opens its own wrapper node, and the shared `end_node` after them
      // closes it.
      if (p.nth(1) == TK::Body) {
        p.start_node(NK::SecondaryUnitPackageBody);
        parse_package_body(p);
      } else if (p.nth(3) == TK::New) {
        p.start_node(NK::PackageInstantiationDeclarationPrimaryUnit);
        parse_package_instantiation(p);
      } else {
        p.start_node(NK::PrimaryUnitPackageDeclaration);
        parse_package_declaration(p);
      }
      p.end_node();
      break;
    default:
      p.expect_one_of(unit_starters);
      break;
  }
  p.end_node();
}

// Shared by all threads of the process. Relaxed ordering is enough because the value is only a
// count and no other data is published through it.
std::atomic<std::uint64_t> design_file_parses{0};

}  // namespace

std::uint64_t design_file_parse_count() { return design_file_parses.load(std::memory_order_relaxed); }

void parse_design_file(Parser& p) {
  design_file_parses.fetch_add(1, std::memory_order_relaxed);
  p.start_node(NK::DesignFile);
  // A text without any unit still gives a `DesignFile` node that holds the end-of-file token, plus
  // one error naming the missing design unit.
  if (p.queue_empty() || p.current() == TK::Eof) {
    p.push_error(ParseErrorKind::expected_nodes({NK::DesignUnit}));
    p.bump_token();
    p.end_node();
    return;
  }
  while (!p.queue_empty() && p.current() != TK::Eof) {
    // Guards against an endless loop: a pass that consumes nothing ends it. Tokens left over after
    // that are treated below as a broken invariant, not as a syntax error.
    const auto before = p.consumed();
    parse_design_unit(p);
    if (p.consumed() == before) break;
  }
  if (p.queue_empty()) {
    p.end_node();
    return;
  }
  if (p.current() != TK::Eof) fail_invariant("No EoF token in design file");
  p.bump_token();
  p.end_node();
}

void parse_context_clause(Parser& p) {
  p.start_node(NK::ContextClause);
  while (!p.queue_empty()) {
    const TK t = p.current();
    if (t == TK::Use) {
      // This wrapper marks the clause as a context item; `parse_use_clause` opens only the inner
      // `UseClause` node.
      p.start_node(NK::UseClauseContextItem);
      parse_use_clause(p);
      p.end_node();
    } else if (t == TK::Library) {
      parse_library_clause(p);
    } else if (t == TK::Context && p.nth(2) != TK::Is) {
      // The token at offset 2 separates the two forms: in `context c is` it is `is`, so the clause
      // ends and the declaration is left to the unit dispatch; in `context lib.c;` it is the dot,
      // so a reference is read.
      parse_context_reference(p);
    } else {
      break;
    }
  }
  p.end_node();
}

void parse_use_clause(Parser& p) {
  p.start_node(NK::UseClause);
  p.expect_token(TK::Use);
  parse_name_list_node(p, NK::NameList);
  p.expect_token(TK::SemiColon);
  p.end_node();
}

void parse_package_declaration(Parser& p) {
  p.start_node(NK::PackageDeclaration);

  p.start_node(NK::PackagePreamble);
  p.expect_token(TK::Package);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.end_node();

  // The package header is opened only if `generic` is present. The first `generic` is read as the
  // clause, and a second one directly after it as the generic map.
  if (p.current() == TK::Generic) {
    p.start_node(NK::PackageHeader);
    parse_interface_clause(p, NK::GenericClause, TK::Generic);
    if (p.current() == TK::Generic) parse_generic_map(p);
    p.end_node();
  }

  parse_declaration(p, NK::PackageDeclarativePart,
                    choice_layout(ChoiceList::PackageDeclarativeItems).choices);
  parse_unit_epilogue(p, NK::PackageEpilogue, TK::Package);
  p.end_node();
}

void parse_package_body(Parser& p) {
  p.start_node(NK::PackageBody);

  p.start_node(NK::PackageBodyPreamble);
  p.expect_token(TK::Package);
  p.expect_token(TK::Body);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.end_node();

  parse_declaration(p, NK::PackageBodyDeclarativePart,
                    choice_layout(ChoiceList::BodyDeclarativeItems).choices);

  // `parse_unit_epilogue` does not fit here because the optional repeat is two words. Once
  // `package` is seen after `end`, `body` is expected too, and both go into one `EndPackageBody`
  // node; `end p;` gets no such node.
  p.start_node(NK::PackageBodyEpilogue);
  p.expect_token(TK::End);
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

void parse_package_instantiation(Parser& p) {
  p.start_node(NK::PackageInstantiationDeclaration);

  p.start_node(NK::PackageInstantiationPreamble);
  p.expect_token(TK::Package);
  p.expect_token(TK::Identifier);
  p.expect_token(TK::Is);
  p.expect_token(TK::New);
  parse_name_node(p);
  p.end_node();

  // The generic map is optional: `package q is new lib.p;` goes straight from the name to the
  // semicolon.
  if (p.current() == TK::Generic && p.nth(1) == TK::Map) {
    parse_map_aspect(p, NK::GenericMapAspect, TK::Generic);
  }
  p.expect_token(TK::SemiColon);
  p.end_node();
}

}  // namespace treelex
