// Wrong kinds, object classes, formal conversions and extra arguments through `dulko lint`
// with a library map: each diagnostic reaches the user under its lint id, at its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "sarif_findings.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::Finding;
using testing::read_whole;
using testing::run_dulko;
using testing::sarif_findings;
using testing::TempDir;

// Lints four fixtures in one run and checks that wrong kinds, object classes, formal conversions
// and surplus arguments come out under their rule ids at exact places. The files are copied into a
// temporary directory, where a pattern in the library map puts them all into one library, and the
// SARIF output is read back and compared in full. No configuration is written, so the default
// settings must report these rules.
TEST(AnalysisKindsCli, FindingsOfWrongKindsClassesAndArguments) {
  const fs::path fixtures = fs::path(DULKO_FIXTURES) / "semantic";
  const char* files[] = {"mismatched_object_class.vhd", "invalid_formal_conversion.vhd", "mismatched_kinds_calls.vhd",
                         "too_many_arguments_forms.vhd"};
  TempDir dir;
  std::vector<std::string> args = {"lint", "--sarif", "out.sarif"};
  // Copying a file and adding it to the command line happen together, so a fixture cannot be in
  // the library without being an input.
  for (const char* file : files) {
    dir.write(file, read_whole(fixtures / file));
    args.emplace_back(file);
  }
  dir.write("libmap.toml", "[libraries]\nlib.files = ['*.vhd']\n");
  const CliResult result =
      run_dulko(args, {.cwd = dir.path(), .env = {"XDG_CACHE_HOME=" + (dir.path() / "cache").string()}});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  // The list is not sorted later, so a new entry has to go in its place by file name, line and
  // column. One rule can carry several messages: lint_302 covers extra arguments in calls, a
  // surplus positional element of a record and attributes that take no argument.
  const std::vector<Finding> expected = {
      {"invalid_formal_conversion.vhd", 31, 39, "lint_403", "Invalid formal conversion"},
      {"invalid_formal_conversion.vhd", 33, 42, "lint_403", "Invalid formal conversion"},
      {"invalid_formal_conversion.vhd", 34, 47, "lint_403", "Invalid formal conversion"},
      {"mismatched_kinds_calls.vhd", 26, 5, "lint_210", "signal 's' is not a procedure"},
      {"mismatched_kinds_calls.vhd", 27, 10, "lint_210", "Procedure calls are not valid in names and expressions"},
      {"mismatched_kinds_calls.vhd", 28, 10, "lint_210", "type 'integer' cannot be used in an expression"},
      {"mismatched_kinds_calls.vhd", 29, 10, "lint_210", "component 'buf' cannot be used in an expression"},
      {"mismatched_kinds_calls.vhd", 30, 10, "lint_210", "label 'main' cannot be used in an expression"},
      {"mismatched_kinds_calls.vhd", 36, 3, "lint_210", "signal 'n' is not a procedure"},
      {"mismatched_object_class.vhd", 28, 11, "lint_211", "class constant does not match signal"},
      {"mismatched_object_class.vhd", 29, 11, "lint_211", "class variable does not match signal"},
      {"mismatched_object_class.vhd", 30, 10, "lint_211", "class signal does not match variable"},
      {"mismatched_object_class.vhd", 32, 12, "lint_211", "class constant does not match variable"},
      {"too_many_arguments_forms.vhd", 18, 55, "lint_302", "Unexpected extra argument"},
      {"too_many_arguments_forms.vhd", 20, 57, "lint_302", "Unexpected extra argument"},
      {"too_many_arguments_forms.vhd", 25, 35, "lint_302", "Unexpected positional association for record 'pair'"},
      {"too_many_arguments_forms.vhd", 29, 17, "lint_302", "'event attribute does not take an argument"},
      {"too_many_arguments_forms.vhd", 30, 22, "lint_302", "'high attribute does not take an argument"},
  };
  EXPECT_EQ(sarif_findings(dir.path() / "out.sarif"), expected);
}

}  // namespace
}  // namespace dulko
