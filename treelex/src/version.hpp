// The library's version, shared by the tools that print it.
#pragma once

namespace treelex {

/// Version of the syntax-tree library; it moves with the program's version.
const char* library_version();

}  // namespace treelex
