// The names of a process's sensitivity list against what the process reads: a name that
// denotes no signal, a listed signal the process never names, and, in a combinational
// process whose reads are all plain to see, a signal it reads but does not list.
// Internal to the library.
#pragma once

#include "semantic/checks/check_host.hpp"

#include <cstdint>

namespace semantic::detail {

// `region`: where the list's names are looked up; `inner`: the process's own region.
void check_sensitivity(CheckHost& host, const SyntaxNode& process, std::uint32_t region, std::uint32_t inner);

}  // namespace semantic::detail
