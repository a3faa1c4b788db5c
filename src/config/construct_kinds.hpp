// The syntax node kinds of a rule id's construct part ("entity" of "entity_004"): where a
// formatter-applied rule without a selector of its own takes effect.
#pragma once

#include <span>
#include <string_view>

#include "parser/node_kind.hpp"

namespace dulko {

/// The node kinds of the construct part of `name` (the text before its last "_", or the
/// whole name when it has none), compared exactly; empty for an unknown construct. The
/// list lives as long as the process; nothing is allocated.
std::span<const treelex::NodeKind> construct_kind_by_name(std::string_view name);

}  // namespace dulko
