// The standard VHDL library sources built into the program, written to the cache
// directory for the analysis library to read.
#pragma once

#include <span>
#include <string_view>

namespace dulko {

/// One built-in file: its path below the cache directory and its content.
struct StdLibraryFile {
  std::string_view path;
  std::string_view content;
};

/// The built-in files in the order they are written.
std::span<const StdLibraryFile> std_library_files();

}  // namespace dulko
