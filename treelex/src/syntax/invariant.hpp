// Stopping the program on a broken internal invariant of the syntax tree or parser.
// Input problems never come here; they become parse errors.
#pragma once

#include <string_view>

namespace treelex {

/// Writes the message to standard error and stops the program. Only for states that a
/// correct program never reaches.
[[noreturn]] void fail_invariant(std::string_view message);

}  // namespace treelex
