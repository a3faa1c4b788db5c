/*
 * Holds the version as a string literal, so callers must not free it.
 */
#include "version.hpp"

namespace treelex {

const char* library_version() { return "0.14.6"; }

}  // namespace treelex
