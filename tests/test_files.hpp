// File helpers that tests of several subsystems read their fixtures with.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dulko::testing {

/// The whole file as bytes; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

/// Every VHDL file of the test fixtures and the bundled examples.
inline std::vector<std::filesystem::path> repository_vhdl_files() {
  std::vector<std::filesystem::path> out;
  for (const std::filesystem::path& root :
       {std::filesystem::path(DULKO_FIXTURES), std::filesystem::path(DULKO_SOURCE_DIR) / "examples"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::filesystem::path& path = entry.path();
      if (entry.is_regular_file() && (path.extension() == ".vhd" || path.extension() == ".vhdl")) {
        out.push_back(path);
      }
    }
  }
  return out;
}

}  // namespace dulko::testing
