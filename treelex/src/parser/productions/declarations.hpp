// Declarative parts and their items: the item loop with its dispatch and allowed-kind
// check, object, alias, attribute, component, file, subtype and group declarations, and
// attribute, configuration and disconnection specifications.
#pragma once

#include "parser/layout_lists.hpp"
#include "parser/parser.hpp"

#include <span>

namespace treelex {

/// A declarative part of kind `part`: items until the part ends. An item whose kind is
/// not in `allowed` is kept and marked with an `Unexpected` error.
void parse_declaration(Parser& p, NodeKind part, std::span<const NodeKind> allowed);

/// The same, with the allowed kinds taken from one of the declarative-item lists.
void parse_declaration(Parser& p, NodeKind part, ChoiceList allowed);

/// A constant (class 0), signal (1) or variable (2) declaration; returns its kind.
NodeKind parse_object_declaration(Parser& p, int object_class);

/// An `AttributeSpecification` starting at `attribute`.
NodeKind parse_attribute_specification(Parser& p);

/// A `UseClauseDeclaration` starting at `use`.
NodeKind parse_use_clause_declaration(Parser& p);

/// A `GroupDeclaration` starting at `group`.
NodeKind parse_group_declaration(Parser& p);

/// The `ParameterSpecification` of a for loop or a for-generate statement.
void parse_parameter_specification(Parser& p);

/// One `Signature`.
void parse_signature(Parser& p);

/// One entity-class keyword, or the error that expects one.
void parse_entity_class(Parser& p);

}  // namespace treelex
