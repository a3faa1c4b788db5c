// Benchmark inputs made from the repository's own VHDL files, so that every benchmark
// measures the same kind of text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench_sources {

/// The `.vhd` files directly in `dir` (relative to the source tree), sorted by name, each
/// read whole.
inline std::vector<std::string> vhdl_files(const char* dir) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DULKO_SOURCE_DIR) / dir)) {
    if (entry.path().extension() == ".vhd") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> texts;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    texts.push_back(std::move(bytes).str());
  }
  return texts;
}

/// Those files joined, each followed by a line feed.
inline std::string joined(const char* dir) {
  std::string out;
  for (const std::string& text : vhdl_files(dir)) {
    out += text;
    out += '\n';
  }
  return out;
}

/// `unit` repeated until the text holds at least `bytes` bytes.
inline std::string repeated(const std::string& unit, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + unit.size());
  while (!unit.empty() && out.size() < bytes) out += unit;
  return out;
}

}  // namespace bench_sources
