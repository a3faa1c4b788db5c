// Productions of the design-unit, configuration and sequential-statement grammar that
// the declaration grammar calls, declared here until their own headers are available.
#pragma once

#include "parser/parser.hpp"

namespace treelex {

void parse_use_clause(Parser& p);
void parse_package_declaration(Parser& p);
void parse_package_body(Parser& p);
void parse_package_instantiation(Parser& p);
void parse_binding_indication(Parser& p);
void parse_verification_unit_binding_indication(Parser& p);
void parse_component_configuration_epilogue(Parser& p);
void parse_sequence_of_statements(Parser& p, NodeKind kind);

}  // namespace treelex
