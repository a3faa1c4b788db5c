// Stopping the program on a broken internal invariant.
#include "syntax/invariant.hpp"

#include <cstdio>
#include <cstdlib>

namespace treelex {

void fail_invariant(std::string_view message) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace treelex
