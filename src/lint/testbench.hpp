// Test-bench classification: whether one parsed file is a test bench, and the first
// of six fixed reasons that says so. The lint run picks the file's rule section by it.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lint/file_libraries.hpp"

namespace dulko {

class Document;

/// What the classification reads besides the file: the configuration's test-bench path
/// patterns and library names, and the library map's table of files.
struct TestbenchSettings {
  std::span<const std::string> testbench_files;
  std::span<const std::string> testbench_libraries;
  const FileLibraries* libraries = nullptr;
};

/// The reason texts, in the order of the tests that give them.
inline constexpr std::string_view testbench_listed_by_pattern = "listed in `dulko: testbench_files`";
inline constexpr std::string_view testbench_listed_by_library = "in a library listed in `dulko: testbench_libraries`";
inline constexpr std::string_view testbench_marked = "marked with `-- dulko: testbench`";
inline constexpr std::string_view testbench_verification_library = "uses a verification library";
inline constexpr std::string_view testbench_portless_entity = "declares an entity with no ports";
inline constexpr std::string_view testbench_named = "named like a testbench";

/// Why the file at `path` (as the run has it) is a test bench, or none when it is not.
std::optional<std::string_view> classify_testbench(const Document& document, const std::filesystem::path& path,
                                                   const TestbenchSettings& settings);

}  // namespace dulko
