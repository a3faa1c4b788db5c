// The architecture that a configuration's outermost block configuration names, and the
// labels its component configurations name in that architecture. They read the collected
// units and regions and report through `CheckHost`. Internal to the library.
#pragma once

#include "semantic/checks/check_host.hpp"
#include "semantic/collect/collector.hpp"

#include <cstdint>

namespace semantic::detail {

// `region`: the configuration's, which extends its entity's once that resolved.
void check_block_architecture(CheckHost& host, const Collector& collected, const SyntaxNode& block,
                              std::uint32_t region);

}  // namespace semantic::detail
