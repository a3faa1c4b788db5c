// Block and component configurations and binding indications, shared by configuration
// declarations and configuration specifications.
#pragma once

#include "parser/parser.hpp"

namespace treelex {

/// The children of a `BlockConfiguration` that the caller has opened.
void parse_block_configuration(Parser& p);

/// One `ComponentConfiguration`, node included.
void parse_component_configuration(Parser& p);

/// `ComponentConfigurationEpilogue`: `end` `for` `;`.
void parse_component_configuration_epilogue(Parser& p);

/// A `BindingIndication` node, opened even when every part of it is absent.
void parse_binding_indication(Parser& p);

/// `VerificationUnitBindingIndication`: `use` `vunit` and a list of names.
void parse_verification_unit_binding_indication(Parser& p);

/// A `VerificationUnitBinding`: the indication and its semicolon.
void parse_verification_unit_binding(Parser& p);

}  // namespace treelex
