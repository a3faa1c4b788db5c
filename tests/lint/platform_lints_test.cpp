// The analysis library's diagnostics as lint findings: messages with related items, what is
// kept without a library map, in-memory buffers, inputs the project does not hold, order.
#include "lint/platform_lints.hpp"

#include "config/config.hpp"
#include "lint/analysis_seam.hpp"
#include "lint/std_library_files.hpp"
#include "parser/parse.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <random>
#include <thread>

namespace dulko {
namespace {

namespace fs = std::filesystem;

TEST(PlatformLints, RelatedItemsAreFoldedIntoTheMessage) {
  const semantic::RelatedItem first{{"a.vhd", {11, 0}, {11, 3}}, "signal 'a' first read here"};
  const semantic::RelatedItem second{{"other.vhd", {0, 4}, {0, 5}}, "signal 'b' first read here"};
  const struct {
    std::vector<semantic::RelatedItem> related;
    const char* message;
  } cases[] = {
      {{}, "Signals 'a', 'b' are not read in the sensitivity list"},
      {{first}, "Signals 'a', 'b' are not read in the sensitivity list (signal 'a' first read here at line 12)"},
      {{first, second},
       "Signals 'a', 'b' are not read in the sensitivity list (signal 'a' first read here at line 12, signal 'b' "
       "first read here at line 1 of other.vhd)"},
  };
  for (const auto& c : cases) {
    semantic::Diagnostic diagnostic;
    diagnostic.message = "Signals 'a', 'b' are not read in the sensitivity list";
    // An item in the diagnostic's own file is given by line alone, while one in another file also
    // gets that file's name. With no items the message stays as it is, without parentheses.
    diagnostic.range.file = "a.vhd";
    diagnostic.related = c.related;
    EXPECT_EQ(fold_related_items(diagnostic), c.message);
  }
}

TEST(PlatformLints, AnItemInAnotherFileIsNamedAsTheCallerWritesIt) {
  semantic::Diagnostic diagnostic;
  diagnostic.message = "Duplicate declaration of 'c'";
  diagnostic.range.file = "/work/src/b.vhd";
  diagnostic.related = {{{"/work/src/a.vhd", {8, 2}, {8, 3}}, "Previously defined here"},
                        {{"/work/src/b.vhd", {2, 2}, {2, 3}}, "Also here"}};
  const auto as_given = [](const fs::path& file) { return "src/" + file.filename().string(); };
  EXPECT_EQ(fold_related_items(diagnostic, as_given),
            "Duplicate declaration of 'c' (Previously defined here at line 9 of src/a.vhd, Also here at line 3)");
}

TEST(PlatformLints, WithoutAMapOnlyTheSensitivityRulesAreKept) {
  PlatformLints lints;
  for (const char* rule : {"lint_001", "lint_100", "lint_002", "lint_003", "lint_004"}) {
    // The rule id doubles as the message, and each finding has the same place, so only the rule
    // can decide what is kept.
    lints.findings.push_back(LintFinding{"a.vhd", rule, {}, rule, 1, 1});
  }
  std::vector<std::string_view> kept;
  for (const LintFinding& f : keep_platform_lints(lints)) kept.push_back(f.rule);
  EXPECT_EQ(kept, (std::vector<std::string_view>{"lint_001", "lint_002", "lint_003"}));
  // The flag alone changes the outcome: the same five findings are all kept once a map was used,
  // lint_100 and lint_004 included.
  lints.library_map_used = true;
  EXPECT_EQ(keep_platform_lints(lints).size(), 5u);
}

// Sources and inputs are matched through these texts, so they must agree with path
// comparison on every spelling: doubled, leading and trailing separators, dot elements.
TEST(PlatformLints, PathIdentitiesAgreeWithPathComparison) {
  const std::vector<std::string> parts = {"", "/", "//", "a", "b", ".", "..", "a/", "/a", "a//b", "./a", "a/b/", "d0/c.vhd"};
  std::vector<std::string> texts = parts;
  for (const std::string& x : parts) {
    // The 13 parts and their 169 joined pairs give 182 texts. The loops walk parts and append to
    // texts, so growing the vector does not disturb them.
    for (const std::string& y : parts) texts.push_back(x + y);
  }
  std::size_t equal_pairs = 0;
  for (const std::string& x : texts) {
    for (const std::string& y : texts) {
      const bool equal = fs::path(x).compare(fs::path(y)) == 0;
      // Counts pairs that differ as text but compare equal, such as a/b and a//b. By contrast ./a
      // and a are different paths here, since the comparison goes element by element and does not
      // resolve dots.
      equal_pairs += equal && x != y ? 1 : 0;
      // Both directions count: a shared identity for different paths would confuse two files, and
      // different identities for one path would miss a match.
      ASSERT_EQ(path_identity(x) == path_identity(y), equal) << "'" << x << "' and '" << y << "'";
    }
  }
  // The table holds spellings that differ as text and still name the same path.
  EXPECT_GT(equal_pairs, 0u);
}

TEST(PlatformLints, SortedByFileLineColumnAndRule) {
  // Each sort key gets to decide once: w precedes z by line although its column is larger, and z
  // precedes y by rule id alone.
  LintFindings findings = {
      {"b.vhd", "x", {}, "lint_001", 1, 1}, {"a.vhd", "y", {}, "lint_101", 2, 1}, {"a.vhd", "z", {}, "lint_100", 2, 1},
      {"a.vhd", "w", {}, "lint_100", 1, 9}, {"a/b.vhd", "v", {}, "lint_100", 1, 1},
  };
  sort_platform_findings(findings);
  std::vector<std::string> order;
  for (const LintFinding& f : findings) order.push_back(f.message);
  // By component "a/b.vhd" comes before "a.vhd"; as bytes it would come after.
  EXPECT_EQ(order, (std::vector<std::string>{"v", "w", "z", "y", "x"}));
}

// Runs each test in a fresh directory that is also the current one, so relative paths and the
// library map's patterns resolve there, with the cache directory inside it too. The current
// directory and the environment belong to the whole process, so two of these tests must not run at
// once in one process.
class PlatformLintsInTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random part keeps test processes that run side by side out of each other's directories.
    root_ = fs::temp_directory_path() / ("dulko_platform_" + std::to_string(std::random_device()()));
    fs::create_directories(root_);
    old_cwd_ = fs::current_path();
    fs::current_path(root_);
    // The value is copied before setenv replaces it, as the pointer from getenv may not survive
    // that call.
    if (const char* value = std::getenv("XDG_CACHE_HOME")) saved_ = value;
    ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
  }
  void TearDown() override {
    // The test leaves the directory before it is removed, and later tests find the working
    // directory they started with.
    fs::current_path(old_cwd_);
    if (saved_) {
      ::setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CACHE_HOME");
    }
    std::error_code ec;
    // With an error code a failed removal does not throw out of the teardown.
    fs::remove_all(root_, ec);
  }
  static void write(const fs::path& path, std::string_view text) {
    // A bare file name has an empty parent path and so no directory to make.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path root_;
  fs::path old_cwd_;
  // Empty when the variable was not set at all, so that the teardown unsets it again instead of
  // leaving an empty value.
  std::optional<std::string> saved_;
};

// The findings of one in-memory buffer on a fresh project, or the set-up's error text.
std::variant<LintFindings, std::string> lint_buffer_on_platform(const fs::path& path, std::string text,
                                                                const std::optional<fs::path>& library_map) {
  std::vector<AnalysisInput> inputs{AnalysisInput{path, std::move(text)}};
  AnalysisProjectOutcome setup = setup_analysis_project(inputs, library_map);
  // No project means that the set-up failed, and its error text becomes the result.
  if (!setup.project) return std::move(setup.error);
  // The findings pass through the same filter that holds most rules back when there is no library
  // map.
  return keep_platform_lints(run_platform_lints(*setup.project, inputs));
}

constexpr std::string_view duplicate_text = "package p is\n  constant c : bit := '0';\n  constant c : bit := '1';\nend package;\n";

TEST_F(PlatformLintsInTempDir, BufferIsAnalysedInPlaceOfItsFile) {
  write("libmap.toml", "[libraries]\nlib.files = ['src/*.vhd']\n");
  write("src/p.vhd", "package p is\nend package;\n");
  // On disk the file is clean; the buffer's text is what counts.
  auto found = lint_buffer_on_platform("src/p.vhd", std::string(duplicate_text), fs::path("libmap.toml"));
  ASSERT_TRUE(std::holds_alternative<LintFindings>(found));
  const LintFindings expected = {
      {"src/p.vhd", "Duplicate declaration of 'c' (Previously defined here at line 2)", {}, "lint_101", 3, 12}};
  EXPECT_EQ(std::get<LintFindings>(found), expected);
  // A buffer of a file the map does not name is added to the project.
  found = lint_buffer_on_platform("elsewhere.vhd", std::string(duplicate_text), fs::path("libmap.toml"));
  ASSERT_TRUE(std::holds_alternative<LintFindings>(found));
  ASSERT_EQ(std::get<LintFindings>(found).size(), 1u);
  // The finding carries the path as the caller gave it.
  EXPECT_EQ(std::get<LintFindings>(found)[0].file, "elsewhere.vhd");
  // Without a map the finding is held back.
  found = lint_buffer_on_platform("src/p.vhd", std::string(duplicate_text), std::nullopt);
  ASSERT_TRUE(std::holds_alternative<LintFindings>(found));
  // lint_101 is not one of the sensitivity rules that are kept without a map.
  EXPECT_TRUE(std::get<LintFindings>(found).empty());
  // A map that cannot be read is the error.
  write("bad.toml", "standard = 2008\n");
  found = lint_buffer_on_platform("src/p.vhd", std::string(duplicate_text), fs::path("bad.toml"));
  ASSERT_TRUE(std::holds_alternative<std::string>(found));
  EXPECT_EQ(std::get<std::string>(found), "standard must be a string");
}

// The self-call scan is left out when the configuration disables lint_760, as it does by default.
TEST_F(PlatformLintsInTempDir, SelfCallsAreLookedForWhileASectionEnablesTheirRule) {
  write("libmap.toml", "[libraries]\nlib.files = ['src/*.vhd']\n");
  write("src/r.vhd",
        "package r is\n  function f(n : natural) return natural;\nend package;\n"
        "package body r is\n  function f(n : natural) return natural is\n  begin\n"
        "    if n = 0 then return 0; end if;\n    return f(n - 1);\n  end function;\nend package body;\n");
  // Just the path is set, so the source is read from the file written above.
  std::vector<AnalysisInput> inputs(1);
  inputs[0].path = "src/r.vhd";
  // Counts the lint_760 findings under one configuration; a null pointer means that there is none.
  const auto self_calls = [&](const Config* config) {
    auto found = collect_analysis_findings(inputs, config);
    EXPECT_TRUE(std::holds_alternative<AnalysisFindings>(found));
    std::size_t count = 0;
    // The expectation above does not stop the lambda, so the variant is asked again rather than
    // read with std::get, which would throw.
    if (auto* findings = std::get_if<AnalysisFindings>(&found)) {
      for (const LintFinding& finding : findings->findings) count += finding.rule == "lint_760" ? 1 : 0;
    }
    return count;
  };
  // Unlike a bare rule block, this text is a whole configuration with the rules under the key
  // rule. Without that key the defaults stay.
  const auto config_of = [](std::string_view yaml) {
    Config config;
    const ConfigParseResult parsed = parse_config_text(yaml);
    EXPECT_TRUE(parsed.ok());
    if (const ConfigValue* rule = parsed.value.find("rule")) EXPECT_FALSE(read_rule_block(config, *rule).has_value());
    return config;
  };
  // With no configuration at all nothing disables the rule, so the scan runs, whereas a default
  // configuration turns it off.
  EXPECT_EQ(self_calls(nullptr), 1u);
  const Config defaults;
  EXPECT_EQ(self_calls(&defaults), 0u);
  const Config on = config_of("rule: {lint_760: {disable: false}}\n");
  EXPECT_EQ(self_calls(&on), 1u);
}

// Without a library map the standard libraries are read only for the units the inputs
// name, also when the self-call scan runs; the findings of the input are still there.
TEST_F(PlatformLintsInTempDir, WithoutAMapOnlyTheNamedStandardUnitsAreParsed) {
  write("d.vhd",
        "library ieee;\nuse ieee.std_logic_1164.all;\nentity d is\n  port (a, b : in std_logic; y : out std_logic);\n"
        "end entity;\narchitecture rtl of d is\n  function f(n : natural) return natural is\n  begin\n"
        "    if n = 0 then return 0; end if;\n    return f(n - 1);\n  end function;\nbegin\n"
        "  process (a)\n  begin\n    y <= a and b;\n  end process;\nend architecture;\n");
  std::vector<AnalysisInput> inputs(1);
  inputs[0].path = "d.vhd";
  // The counter may already hold parses of earlier tests, so only the difference over the call is
  // judged.
  const std::uint64_t before = treelex::design_file_parse_count();
  auto found = collect_analysis_findings(inputs, nullptr);
  const std::uint64_t parses = treelex::design_file_parse_count() - before;
  ASSERT_TRUE(std::holds_alternative<AnalysisFindings>(found));
  std::vector<std::string> rules;
  for (const LintFinding& finding : std::get<AnalysisFindings>(found).findings) {
    EXPECT_EQ(finding.file, "d.vhd");
    rules.emplace_back(finding.rule);
  }
  // The function that calls itself stands above the process that reads b without listing it, so
  // lint_760 comes before lint_001 in line order.
  EXPECT_EQ(rules, (std::vector<std::string>{"lint_760", "lint_001"}));
  // The input, std.standard, ieee.std_logic_1164 and the few texts whose unit names
  // cannot be told without parsing them; far from every standard file.
  std::size_t standard_files = 0;
  // This count serves only the failure message, to set the number of parses against the size of
  // the whole set.
  for (const StdLibraryFile& file : std_library_files()) {
    const std::string_view path = file.path;
    standard_files += path.ends_with(".vhd") || path.ends_with(".vhdl") ? 1 : 0;
  }
  // The lower bound keeps the test from passing on a counter that does not move.
  EXPECT_GE(parses, 3u);
  EXPECT_LE(parses, 4u) << "of " << standard_files;
}

TEST_F(PlatformLintsInTempDir, RelatedItemsKeptApartForAnEditor) {
  write("libmap.toml", "[libraries]\nlib.files = ['src/*.vhd']\n");
  write("src/p.vhd", "package p is\nend package;\n");
  write("src/q.vhd", "package q is\n  constant c : bit := '0';\n  constant c : bit := '1';\nend package;\n");
  const std::vector<AnalysisInput> inputs = {{"src/p.vhd", std::string(duplicate_text)}};
  // Each form gets a project of its own, so the second run does not depend on the first.
  for (const RelatedItems related : {RelatedItems::InMessage, RelatedItems::Apart}) {
    AnalysisProjectOutcome setup = setup_analysis_project(inputs, fs::path("libmap.toml"));
    ASSERT_TRUE(setup.project) << setup.error;
    // Only the input's findings: the same duplicate in another file of the map is not its.
    const LintFindings found = run_platform_lints(*setup.project, inputs, related).findings;
    const LintFindings expected =
        related == RelatedItems::InMessage
            ? LintFindings{{"src/p.vhd", "Duplicate declaration of 'c' (Previously defined here at line 2)", {},
                            "lint_101", 3, 12}}
            : LintFindings{{"src/p.vhd",
                            "Duplicate declaration of 'c'",
                            {LintRelated{"src/p.vhd", "Previously defined here", 2, 12}},
                            "lint_101",
                            3,
                            12}};
    // The fields are compared one at a time first, so a failure names the field that differs. The
    // comparison of the whole lists at the end covers the rest, such as the file.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, expected[0].message);
    EXPECT_EQ(found[0].line, expected[0].line);
    EXPECT_EQ(found[0].column, expected[0].column);
    EXPECT_EQ(found[0].rule, expected[0].rule);
    ASSERT_EQ(found[0].related.size(), expected[0].related.size());
    for (std::size_t i = 0; i < found[0].related.size(); ++i) {
      EXPECT_EQ(found[0].related[i].file, expected[0].related[i].file);
      EXPECT_EQ(found[0].related[i].message, expected[0].related[i].message);
      EXPECT_EQ(found[0].related[i].line, expected[0].related[i].line);
      EXPECT_EQ(found[0].related[i].column, expected[0].related[i].column);
    }
    EXPECT_EQ(found, expected);
  }
}

TEST_F(PlatformLintsInTempDir, FilesTheProjectDoesNotHoldAreListed) {
  write("libmap.toml", "[libraries]\nlib.files = ['src/*.vhd']\n");
  write("src/p.vhd", std::string(duplicate_text));
  write("stray.vhd", std::string(duplicate_text));
  // With another thread running the paths are worked out on threads of their own: the
  // same inputs are listed either way.
  for (const bool other_thread : {false, true}) {
    std::promise<void> done;
    std::thread other;
    // The second thread only waits on the future, which keeps it alive for the whole run below.
    if (other_thread) other = std::thread([future = done.get_future()] { future.wait(); });
    auto run = run_project_platform_lints({{"stray.vhd", std::nullopt}, {"./src/p.vhd", std::nullopt}});
    // The promise is fulfilled before the join, which would otherwise wait forever. Both come
    // before the assertions, since returning from the test with an unjoined thread would terminate
    // the process.
    done.set_value();
    if (other.joinable()) other.join();
    ASSERT_TRUE(std::holds_alternative<PlatformLints>(run));
    const PlatformLints& lints = std::get<PlatformLints>(run);
    EXPECT_TRUE(lints.library_map_used);
    // The stray file holds the same duplicate, yet it is listed here and adds no finding.
    EXPECT_EQ(lints.unanalysed_inputs, (std::vector<std::string>{"stray.vhd"}));
    ASSERT_EQ(lints.findings.size(), 1u);
    EXPECT_EQ(lints.findings[0].file, "./src/p.vhd");
  }
}

}  // namespace
}  // namespace dulko
