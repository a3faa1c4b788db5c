// The analysis library's findings through `dulko lint`: a design split over two libraries
// with a library map against the same design in one file, and what a run without a map
// keeps and says.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/lint_catalogue.hpp"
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

const fs::path libraries_dir = fs::path(DULKO_FIXTURES) / "lint_layer" / "libraries";

// lint_005 is off by default; the design has one of each kind the test follows.
constexpr const char* rules_on = "rule:\n  lint_005: {disable: false}\n";


// Walks the tree recursively and rewrites each regular file under the same path relative to the
// source root. A file at split/lib_a/pkg.vhd therefore lands at lib_a/pkg.vhd, which is the
// spelling the tests pass as input and expect in the findings.
void copy_tree(const fs::path& from, const TempDir& dir) {
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    if (entry.is_regular_file()) dir.write(fs::relative(entry.path(), from).string(), read_whole(entry.path()));
  }
}

// Points the cache directory into the test's own temporary directory, so a run cannot pick up
// cached results from the user's cache or from another test.
std::vector<std::string> env_for(const TempDir& dir) { return {"XDG_CACHE_HOME=" + (dir.path() / "cache").string()}; }

// Proves that splitting a design over libraries changes nothing but the places of its findings.
// The first run checks exact places, and the second run, on the single file, is compared by rule
// id and message.
TEST(AnalysisFindingsCli, TwoLibrariesWithAMapGiveTheFindingsOfOneFile) {
  TempDir split;
  // The copied tree brings its own libmap.toml along, so this test writes no map itself.
  copy_tree(libraries_dir / "split", split);
  split.write("dulko.yaml", rules_on);
  const CliResult result = run_dulko({"lint", "--sarif", "out.sarif", "lib_a/pkg.vhd", "lib_b/top.vhd"},
                                     {.cwd = split.path(), .env = env_for(split)});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  // The entries stand in the order of file, line and column, which the comparison below depends
  // on. The related place of lint_101 is part of its message text, not a separate finding.
  const std::vector<Finding> expected = {
      {"lib_a/pkg.vhd", 4, 12, "lint_101", "Duplicate declaration of 'width' (Previously defined here at line 3)"},
      {"lib_b/top.vhd", 2, 9, "lint_005", "Library clause not necessary for current working library"},
      {"lib_b/top.vhd", 12, 8, "lint_100", "No declaration of 'nosuch'"},
  };
  EXPECT_EQ(sarif_findings(split.path() / "out.sarif"), expected);
  // With a map in place neither warning may appear. The standard error text is attached to the
  // check, so a failure shows what the program said.
  EXPECT_EQ(result.err.find("no libmap.toml found"), std::string::npos) << result.err;
  // Every lint rule has the analysis it needs.
  EXPECT_EQ(result.err.find("need semantic analysis"), std::string::npos) << result.err;

  TempDir one;
  copy_tree(libraries_dir / "one_file", one);
  one.write("dulko.yaml", rules_on);
  run_dulko({"lint", "--sarif", "out.sarif", "design.vhd"}, {.cwd = one.path(), .env = env_for(one)});
  // File, line and column differ between the two layouts, so the pairs keep just elements 3 and 4,
  // rule id and message. A multiset is used because a plain set would hide a finding reported
  // twice.
  std::multiset<std::pair<std::string, std::string>> split_set;
  for (const auto& f : expected) split_set.emplace(std::get<3>(f), std::get<4>(f));
  std::multiset<std::pair<std::string, std::string>> one_set;
  for (const auto& f : sarif_findings(one.path() / "out.sarif")) one_set.emplace(std::get<3>(f), std::get<4>(f));
  EXPECT_EQ(one_set, split_set);
}

// Inputs named through another spelling of the same path still get their findings, under
// the later input's path as given; a file named twice gets them once.
TEST(AnalysisFindingsCli, FindingsCarryThePathAsGivenOnce) {
  TempDir split;
  copy_tree(libraries_dir / "split", split);
  // An empty configuration leaves the rules at their defaults, so lint_005 stays off here and
  // lint_101 has to be on by default.
  split.write("dulko.yaml", "{}\n");
  // Both arguments lead to the same file, one through a parent step and one through a leading dot,
  // so comparing the spellings as text would take them for two files.
  const CliResult result = run_dulko({"lint", "--sarif", "out.sarif", "lib_a/../lib_a/pkg.vhd", "./lib_a/pkg.vhd"},
                                     {.cwd = split.path(), .env = env_for(split)});
  // The search for the rule id starts at the heading of the second input. A finding printed under
  // the first heading alone would not satisfy it.
  const std::size_t later = result.out.find("File:  ./lib_a/pkg.vhd");
  ASSERT_NE(later, std::string::npos) << result.out;
  EXPECT_NE(result.out.find("lint_101", later), std::string::npos) << result.out;
  // SARIF writes the location as a normalised URI.
  const std::vector<Finding> expected = {
      {"lib_a/pkg.vhd", 4, 12, "lint_101", "Duplicate declaration of 'width' (Previously defined here at line 3)"},
  };
  // Both spellings normalise to lib_a/pkg.vhd, so a finding reported once per input would show up
  // here as two equal entries.
  EXPECT_EQ(sarif_findings(split.path() / "out.sarif"), expected);
}

// Uses the same design and rules as the two-library test but without the map. The run then
// succeeds with an empty SARIF list, and the user learns from a warning that something was left
// out.
TEST(AnalysisFindingsCli, WithoutAMapTheFindingsAreHeldBack) {
  TempDir split;
  copy_tree(libraries_dir / "split", split);
  // The map arrives with the copied tree and has to be deleted before the run. Without this step
  // the test would repeat the case with a map.
  fs::remove(split.path() / "libmap.toml");
  split.write("dulko.yaml", rules_on);
  const CliResult result = run_dulko({"lint", "--sarif", "out.sarif", "lib_a/pkg.vhd", "lib_b/top.vhd"},
                                     {.cwd = split.path(), .env = env_for(split)});
  // Held-back findings do not count towards the exit code: the same inputs give 1 with the map and
  // 0 here.
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(sarif_findings(split.path() / "out.sarif").empty());
  // The number of rules is counted from the catalogue, so adding a rule there does not break the
  // expected text. The 3 findings are fixed by the design and equal the three reported when the
  // map is present.
  std::size_t need_map = 0;
  for (const LintCatalogueRow& row : lint_rules()) need_map += row.needs_library_map ? 1 : 0;
  EXPECT_NE(result.err.find("WARNING: no libmap.toml found, so " + std::to_string(need_map) + " of " +
                            std::to_string(lint_rules().size()) +
                            " lint rules did not run, and 3 finding(s) of "
                            "theirs were held back. They need to know which library each file is in"),
            std::string::npos)
      << result.err;
}

// The sensitivity-list rules need no library map; with one they give the same.
TEST(AnalysisFindingsCli, SensitivityListFindingsWithAndWithoutAMap) {
  const fs::path fixtures = fs::path(DULKO_FIXTURES) / "semantic";
  const struct {
    const char* file;
    std::vector<Finding> expected;
  } cases[] = {
      {"disallowed_in_sensitivity_list.vhd",
       {{"disallowed_in_sensitivity_list.vhd", 14, 22, "lint_003",
         "Constant 'c' is not a signal and cannot be in a sensitivity list"},
        {"disallowed_in_sensitivity_list.vhd", 14, 28, "lint_003",
         "Generic 'g' is not a signal and cannot be in a sensitivity list"},
        {"disallowed_in_sensitivity_list.vhd", 19, 17, "lint_003", "Type 't' cannot be in a sensitivity list"}}},
      {"missing_in_sensitivity_list.vhd",
       {{"missing_in_sensitivity_list.vhd", 13, 17, "lint_001",
         "Signals 'b', 'c' are not read in the sensitivity list (signal 'b' first read here at line 15, signal 'c' "
         "first read here at line 16)"},
        {"missing_in_sensitivity_list.vhd", 47, 17, "lint_001",
         "The signal 'c' is not read in the sensitivity list (signal 'c' first read here at line 49)"}}},
      {"superfluous_in_sensitivity_list.vhd",
       {{"superfluous_in_sensitivity_list.vhd", 21, 25, "lint_002", "Signal is never read in the process"},
        {"superfluous_in_sensitivity_list.vhd", 38, 17, "lint_001",
         "The signal 'r' is not read in the sensitivity list (signal 'r' first read here at line 40)"},
        {"superfluous_in_sensitivity_list.vhd", 38, 17, "lint_002", "Signal is never read in the process"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Both passes are held to the same list, so a finding that appears or vanishes with the map
    // fails one of them.
    for (const bool with_map : {false, true}) {
      // The directory is created inside the loop, so the map and cache of one pass cannot reach
      // the next.
      TempDir dir;
      dir.write(c.file, read_whole(fixtures / c.file));
      // These two rules are switched on by hand. The findings of lint_003 are expected without an
      // entry, so that rule has to be on by default.
      dir.write("dulko.yaml", "rule:\n  lint_001: {disable: false}\n  lint_002: {disable: false}\n");
      // The single quotes make the file name a TOML literal string, and the map places the file in
      // a library called lib.
      if (with_map) dir.write("libmap.toml", std::string("[libraries]\nlib.files = ['") + c.file + "']\n");
      const CliResult result =
          run_dulko({"lint", "--sarif", "out.sarif", c.file}, {.cwd = dir.path(), .env = env_for(dir)});
      EXPECT_EQ(result.exit_code, 1) << result.err;
      EXPECT_EQ(sarif_findings(dir.path() / "out.sarif"), c.expected) << "with map: " << with_map;
    }
  }
}

// Findings that rest on resolved references and on signatures, each fixture through a run
// with a library map; lint_004 is off by default.
TEST(AnalysisFindingsCli, ReferenceAndSignatureFindingsWithAMap) {
  const fs::path fixtures = fs::path(DULKO_FIXTURES) / "semantic";
  // The cases cover declarations without a use, signatures that are missing or out of place, an
  // operator symbol that is not valid, and names of the wrong kind where a type is needed.
  const struct {
    const char* file;
    std::vector<Finding> expected;
  } cases[] = {
      {"unused.vhd",
       {{"unused.vhd", 9, 10, "lint_004", "Unused declaration of signal 'spare'"},
        {"unused.vhd", 19, 14, "lint_004", "Unused declaration of variable 'scratch'"},
        {"unused.vhd", 27, 12, "lint_004", "Unused declaration of function 'twice'"},
        {"unused.vhd", 33, 14, "lint_004", "Unused declaration of constant 'limit'"}}},
      {"illegal_signature.vhd",
       {{"illegal_signature.vhd", 5, 22, "lint_305",
         "signal 's' should only have a signature for subprograms and enum literals"}}},
      {"signature_required.vhd",
       {{"signature_required.vhd", 7, 20, "lint_306", "Signature required for alias of subprogram and enum literals"},
        {"signature_required.vhd", 8, 23, "lint_306", "Signature required for alias of subprogram and enum literals"}}},
      {"unexpected_signature.vhd",
       {{"unexpected_signature.vhd", 5, 30, "lint_308", "Did not expect signature for 'image attribute"}}},
      {"invalid_operator_symbol.vhd", {{"invalid_operator_symbol.vhd", 3, 12, "lint_309", "Invalid operator symbol"}}},
      {"mismatched_kinds_type_mark.vhd",
       {{"mismatched_kinds_type_mark.vhd", 9, 14, "lint_210", "Expected type, got constant 'width'"},
        {"mismatched_kinds_type_mark.vhd", 10, 14, "lint_210", "Expected type, got function 'f'"},
        {"mismatched_kinds_type_mark.vhd", 11, 14, "lint_210", "Expected type, got enum literal 'low'"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    dir.write(c.file, read_whole(fixtures / c.file));
    // The same configuration is written for every case, so lint_004 is active for the signature
    // and kind fixtures as well. Their exact lists therefore also require that they contain no
    // declaration reported as unused.
    dir.write("dulko.yaml", "rule:\n  lint_004: {disable: false}\n");
    dir.write("libmap.toml", std::string("[libraries]\nlib.files = ['") + c.file + "']\n");
    const CliResult result = run_dulko({"lint", "--sarif", "out.sarif", c.file}, {.cwd = dir.path(), .env = env_for(dir)});
    EXPECT_EQ(result.exit_code, 1) << result.err;
    // The list is compared as a whole, so a fixture may not give findings of some other active
    // rule either.
    EXPECT_EQ(sarif_findings(dir.path() / "out.sarif"), c.expected);
  }
}

// lint_760 once per self-calling subprogram at its body's name: not for mutual recursion,
// another overload or a call of an outer subprogram; nothing for a file that is no input.
TEST(AnalysisFindingsCli, SelfCallingSubprograms) {
  TempDir dir;
  dir.write("recursion.vhd", read_whole(fs::path(DULKO_FIXTURES) / "lint_layer" / "recursion.vhd"));
  // A second design unit without subprograms serves as the input of the last run, where no finding
  // may appear.
  dir.write("other.vhd", "entity other is\nend entity;\n");
  // Both files are in the map although each run names just one of them as input, which separates
  // being known to the library from being reported on.
  dir.write("libmap.toml", "[libraries]\nlib.files = ['recursion.vhd', 'other.vhd']\n");
  dir.write("dulko.yaml", "rule:\n  lint_760: {disable: false}\n");
  const CliResult result =
      run_dulko({"lint", "--sarif", "out.sarif", "recursion.vhd"}, {.cwd = dir.path(), .env = env_for(dir)});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  // The text starts with the closing quote of the name, so "Subprogram 'fact" plus this tail reads
  // "Subprogram 'fact' calls itself." and the two expected messages differ in the name alone.
  const std::string tail =
      "' calls itself. Recursion is legal VHDL and simulates, but no synthesis tool accepts it: the hardware for a "
      "call is inlined, and a call that reaches itself has no bottom to inline from.";
  // Each expected place is in the subprogram's body. Two entries mean that the other subprograms
  // in the fixture, including those that call each other, must stay unreported.
  const std::vector<Finding> expected = {
      {"recursion.vhd", 8, 12, "lint_760", "Subprogram 'fact" + tail},
      {"recursion.vhd", 39, 15, "lint_760", "Subprogram 'inner" + tail},
  };
  EXPECT_EQ(sarif_findings(dir.path() / "out.sarif"), expected);

  // This run writes to another SARIF file, so the check below cannot read the findings left by the
  // first run. The map still names recursion.vhd, yet its findings must not appear, because it is
  // not an input.
  run_dulko({"lint", "--sarif", "other.sarif", "other.vhd"}, {.cwd = dir.path(), .env = env_for(dir)});
  EXPECT_TRUE(sarif_findings(dir.path() / "other.sarif").empty());
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// Returns, loop statements and associations, one fixture per code, linted together with a
// library map: each gives its own findings at the places the library reports, related
// places folded into the message.
TEST(AnalysisFindingsCli, ReturnLoopAndAssociationFindings) {
  const fs::path fixtures = fs::path(DULKO_FIXTURES) / "semantic";
  const char* files[] = {"void_return.vhd",
                         "non_void_return.vhd",
                         "illegal_return.vhd",
                         "exit_outside_loop.vhd",
                         "next_outside_loop.vhd",
                         "invalid_loop_label.vhd",
                         "named_before_positional.vhd",
                         "too_many_arguments.vhd",
                         "unassociated.vhd",
                         "already_associated.vhd",
                         "invalid_formal.vhd",
                         "interface_mode_mismatch.vhd",
                         "mismatched_subprogram_instantiation.vhd"};
  // All fixtures share one directory and one library, so a unit added to one of them is seen
  // together with the others. The test writes no dulko.yaml, which means the expected codes have
  // to be on by default.
  TempDir dir;
  std::vector<std::string> args = {"lint", "--sarif", "out.sarif"};
  // One list drives both the copying and the command line, so a new fixture needs a name in the
  // array and its findings below.
  for (const char* file : files) {
    dir.write(file, read_whole(fixtures / file));
    args.emplace_back(file);
  }
  // The pattern puts every copied file into the same library without naming them one by one.
  dir.write("libmap.toml", "[libraries]\nlib.files = ['*.vhd']\n");
  const CliResult result = run_dulko(args, {.cwd = dir.path(), .env = env_for(dir)});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  // The entries are grouped by rule for reading, not in the order of the comparison, which is why
  // the vector is not const.
  std::vector<Finding> expected = {
      {"void_return.vhd", 20, 7, "lint_310", "Functions cannot return without a value"},
      {"non_void_return.vhd", 15, 7, "lint_311", "Procedures cannot return a value"},
      {"illegal_return.vhd", 17, 7, "lint_312", "Cannot return from a process"},
      {"exit_outside_loop.vhd", 18, 7, "lint_500", "Exit can only be used inside a loop"},
      {"next_outside_loop.vhd", 15, 7, "lint_501", "Next can only be used inside a loop"},
      {"invalid_loop_label.vhd", 17, 12, "lint_502", "Cannot be used outside of loop 'inner'"},
      {"invalid_loop_label.vhd", 21, 12, "lint_502", "Cannot be used outside of loop 'outer'"},
      {"named_before_positional.vhd", 23, 40, "lint_303", "Named arguments are not allowed before positional arguments"},
      {"named_before_positional.vhd", 26, 48, "lint_303", "Named arguments are not allowed before positional arguments"},
      {"too_many_arguments.vhd", 34, 35, "lint_302", "Unexpected extra argument"},
      {"too_many_arguments.vhd", 35, 37, "lint_302", "Unexpected extra argument"},
      {"too_many_arguments.vhd", 37, 45, "lint_302", "Unexpected extra argument"},
      {"too_many_arguments.vhd", 38, 46, "lint_302", "Unexpected extra argument"},
      {"too_many_arguments.vhd", 39, 13, "lint_302", "Unexpected extra argument"},
      {"unassociated.vhd", 31, 28, "lint_400", "No association of parameter 'x' (Defined here at line 21)"},
      {"unassociated.vhd", 34, 20, "lint_400", "No association of port 'a' (Defined here at line 5)"},
      {"unassociated.vhd", 35, 18, "lint_400", "No association of generic 'width' (Defined here at line 18)"},
      {"unassociated.vhd", 39, 5, "lint_400", "No association of parameter 'v' (Defined here at line 25)"},
      {"already_associated.vhd", 22, 36, "lint_401", "parameter 'x' has already been associated"},
      {"already_associated.vhd", 24, 46, "lint_401", "port 'a' has already been associated"},
      {"already_associated.vhd", 26, 54, "lint_401", "port 'v' has already been associated"},
      {"invalid_formal.vhd", 26, 35, "lint_402", "Invalid formal"},
      {"invalid_formal.vhd", 28, 46, "lint_402", "Invalid formal"},
      {"interface_mode_mismatch.vhd", 34, 54, "lint_404", "Name must denote a signal name"},
      {"interface_mode_mismatch.vhd", 35, 52, "lint_404", "Expression must be a name denoting a signal"},
      {"interface_mode_mismatch.vhd", 42, 11, "lint_404", "Name must denote a signal name"},
      {"interface_mode_mismatch.vhd", 43, 11, "lint_404", "Expression must be a name denoting a signal"},
      {"interface_mode_mismatch.vhd", 44, 10, "lint_404", "Name must denote a variable name"},
      {"interface_mode_mismatch.vhd", 45, 10, "lint_404",
       "Expression must be a name denoting a variable or shared variable"},
      {"interface_mode_mismatch.vhd", 46, 11, "lint_404", "Name must denote a file name"},
      {"interface_mode_mismatch.vhd", 47, 11, "lint_404", "Expression must be a name denoting a file"},
      {"mismatched_subprogram_instantiation.vhd", 16, 28, "lint_313", "Instantiating procedure as function"},
      {"mismatched_subprogram_instantiation.vhd", 17, 30, "lint_313", "Instantiating function as procedure"},
  };
  // Sorting goes by file name first, then line and column, the order in which the findings are
  // read back. The entries of already_associated.vhd move to the front and that of void_return.vhd
  // to the end. Without this step the comparison would fail on order alone.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sarif_findings(dir.path() / "out.sarif"), expected);
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// Codes that no real design gave, each from its fixture through a command-line run under a
// library map: the smallest design that gives the code reaches the user.
TEST(AnalysisFindingsCli, RareCodesReachTheCommandLine) {
  const fs::path fixtures = fs::path(DULKO_FIXTURES) / "semantic";
  const struct {
    const char* file;
    std::vector<Finding> expected;
  } cases[] = {
      {"declared_before.vhd",
       {{"declared_before.vhd", 2, 14, "lint_102", "architecture 'rtl' declared before entity 'late_entity'"}}},
      {"illegal_deferred_constant.vhd",
       {{"illegal_deferred_constant.vhd", 4, 12, "lint_106",
         "Full declaration of deferred constant is only allowed in a package body"}}},
      {"circular_dependency.vhd",
       {{"circular_dependency.vhd", 2, 10, "lint_109", "Found circular dependency"},
        {"circular_dependency.vhd", 7, 10, "lint_109", "Found circular dependency"}}},
      {"non_scalar_in_range.vhd",
       {{"non_scalar_in_range.vhd", 11, 19, "lint_206", "Non-scalar signal 'v' of type 'bit_vector' cannot be used in a range"},
        {"non_scalar_in_range.vhd", 13, 14, "lint_206", "Non-scalar expression cannot be used in a range"}}},
      {"mismatched_object_class.vhd",
       {{"mismatched_object_class.vhd", 28, 11, "lint_211", "class constant does not match signal"},
        {"mismatched_object_class.vhd", 29, 11, "lint_211", "class variable does not match signal"},
        {"mismatched_object_class.vhd", 30, 10, "lint_211", "class signal does not match variable"},
        {"mismatched_object_class.vhd", 32, 12, "lint_211", "class constant does not match variable"}}},
      {"invalid_call.vhd",
       {{"invalid_call.vhd", 26, 5, "lint_301", "Invalid procedure call"},
        {"invalid_call.vhd", 27, 5, "lint_301", "uninstantiated subprogram procedure 'generic_tick' cannot be called"}}},
      {"signature_mismatch.vhd",
       {{"signature_mismatch.vhd", 8, 35, "lint_304", "Signature does not match the the signature of function 'twice'"},
        {"signature_mismatch.vhd", 10, 34, "lint_304",
         "Signature does not match the the signature of procedure 'bump'"}}},
      {"ambiguous_instantiation.vhd",
       {{"ambiguous_instantiation.vhd", 7, 29, "lint_314", "Ambiguous instantiation of 'step'"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A fresh directory per case keeps the units of one fixture out of the library of the next.
    TempDir dir;
    dir.write(c.file, read_whole(fixtures / c.file));
    // The map names just this case's file, and no configuration is written, so the codes must
    // reach the user with the default settings.
    dir.write("libmap.toml", std::string("[libraries]\nlib.files = ['") + c.file + "']\n");
    const CliResult result = run_dulko({"lint", "--sarif", "out.sarif", c.file}, {.cwd = dir.path(), .env = env_for(dir)});
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_EQ(sarif_findings(dir.path() / "out.sarif"), c.expected);
  }

  // A configuration in another library than its entity, the map naming both libraries.
  TempDir two;
  // This case needs two files in different libraries, which the single-file loop above cannot
  // express.
  const fs::path config = fixtures / "config_not_in_same_library";
  two.write("entity.vhd", read_whole(config / "entity.vhd"));
  two.write("configuration.vhd", read_whole(config / "configuration.vhd"));
  // The entity goes into library other and the configuration into lib. With both in one library
  // the condition for lint_110 would be gone.
  two.write("libmap.toml", "[libraries]\nother.files = ['entity.vhd']\nlib.files = ['configuration.vhd']\n");
  // The configuration is named before the entity it refers to, so the result may not depend on the
  // entity coming first on the command line.
  const CliResult result = run_dulko({"lint", "--sarif", "out.sarif", "configuration.vhd", "entity.vhd"},
                                     {.cwd = two.path(), .env = env_for(two)});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  // Two configurations find their entity in the wrong library and give lint_110. The third names
  // an entity that does not exist in lib, which is an unresolved name and so gives lint_100
  // instead. The file entity.vhd is an input too but must give nothing.
  const std::vector<Finding> expected = {
      {"configuration.vhd", 4, 26, "lint_110",
       "Configuration must be within the same library 'other' as the corresponding entity"},
      {"configuration.vhd", 12, 30, "lint_110",
       "Configuration must be within the same library 'other' as the corresponding entity"},
      {"configuration.vhd", 17, 27, "lint_100", "No primary unit 'no_entity' within library 'lib'"},
  };
  EXPECT_EQ(sarif_findings(two.path() / "out.sarif"), expected);
}

}  // namespace
}  // namespace dulko
