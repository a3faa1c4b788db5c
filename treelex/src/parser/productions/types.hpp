// Type declarations with every kind of type definition, record elements, subtype
// indications with their resolution indications, and association lists.
#pragma once

#include "parser/parser.hpp"

namespace treelex {

/// A whole type declaration starting at `type`; returns `FullTypeDeclaration` or
/// `IncompleteTypeDeclaration`.
NodeKind parse_type_definition(Parser& p);

/// One `ElementDeclaration` of a record.
void parse_element_declaration(Parser& p);

/// One `SubtypeIndication`.
void parse_subtype_indication(Parser& p);

/// The children of a subtype indication (optional resolution indication, type mark)
/// inside a `SubtypeIndication` node opened by the caller.
void parse_resolved_type_mark(Parser& p);

/// One resolution indication: a `ParenthesizedElementResolution` at `LeftPar`, otherwise
/// a `NameResolutionIndication`.
void parse_resolution_indication(Parser& p);

/// One `AssociationList`; the caller consumes the brackets around it.
void parse_association_list(Parser& p);

}  // namespace treelex
