// File helpers that tests of several subsystems read their fixtures with.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build_facts.hpp"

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

/// A scratch folder `name` under the build tree's `area`, emptied on creation.
inline std::filesystem::path scratch_folder(const std::string& area, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(DULKO_BINARY_DIR) / area / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

/// Writes `text` to `path`, making its folders.
inline void write_text_file(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace dulko::testing
