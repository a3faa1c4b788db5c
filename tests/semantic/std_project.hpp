// Projects over the built-in standard libraries, read from the source tree, for the tests
// of the analysis.
#pragma once

#include "semantic/facility.hpp"
#include "../test_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

namespace semantic::testing {

inline std::filesystem::path std_library_dir() {
  return std::filesystem::path(DULKO_SOURCE_DIR) / "tools" / "gen" / "std_libraries";
}

/// Adds every VHDL file of the built-in libraries: ".vhd" to std, ".vhdl" to ieee.
inline void add_std_libraries(Project& project) {
  std::ifstream manifest(std_library_dir() / "manifest.txt");
  std::string line;
  while (std::getline(manifest, line)) {
    if (line.empty() || line.front() == '#') continue;
    const std::filesystem::path path = std_library_dir() / line;
    const std::string extension = path.extension().string();
    if (extension != ".vhd" && extension != ".vhdl") continue;
    project.replace_source(path, dulko::testing::read_file(path),
                           extension == ".vhd" ? "std" : "ieee");
  }
}

/// A project that holds the standard libraries as sources of its own.
inline Project unshared_std_project() {
  Project project;
  add_std_libraries(project);
  return project;
}

/// The standard libraries analysed once for every test of the process.
inline std::shared_ptr<const Prelude> std_prelude() {
  static const std::shared_ptr<const Prelude> prelude = make_prelude(unshared_std_project());
  return prelude;
}

/// A project over the standard libraries alone; tests add their own sources to it.
inline Project std_project() { return Project(std_prelude()); }

/// The findings of one source analysed over the standard libraries, one
/// "line:col Code: message" line each.
inline std::string snippet_findings(const char* vhdl) {
  Project project = std_project();
  const std::filesystem::path path = "snippet.vhd";
  project.replace_source(path, vhdl, "work");
  std::string out;
  for (const Diagnostic& d : project.analyse()) {
    if (d.range.file != path) continue;
    out += std::to_string(d.range.start.line + 1) + ":" + std::to_string(d.range.start.character + 1) + " " +
           std::string(code_name(d.code)) + ": " + d.message + "\n";
  }
  return out;
}

/// A snippet and the findings it must give.
struct SnippetCase {
  const char* name;
  const char* vhdl;
  const char* findings;  // "line:col Code: message" lines
};

inline void expect_snippet_cases(std::span<const SnippetCase> cases) {
  for (const SnippetCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(snippet_findings(c.vhdl), c.findings);
  }
}

}  // namespace semantic::testing
