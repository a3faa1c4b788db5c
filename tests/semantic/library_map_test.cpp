// Library-map texts: every key, every fault message and its order, variables, wildcards,
// exclusions and merging, each run in a fresh temporary directory.
#include "semantic/facility.hpp"
#include "semantic/path_patterns.hpp"
#include "std_project.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <fstream>
#include <random>
#include <tuple>

namespace semantic {
namespace {

namespace fs = std::filesystem;

// One row of the fault table: a map text that read_library_map must refuse and the message it must
// give. The name serves the trace and plays no part in the check.
struct MapFaultCase {
  const char* name;
  const char* text;
  const char* message;  // exact, or a prefix when it ends in "..."
  // The directory that relative patterns are joined to. It matters where the fault lies in the
  // joined path: the row "joined path not text" passes the byte 0xff, which is not valid UTF-8.
  const char* base = ".";
};

// The environment is prepared before the table runs because the variable rows depend on it.
// DULKO_TEST_UNSET is removed in case the caller's environment has it, and the Latin-1 value ends
// in the byte 0xe9, which is not valid UTF-8 there. These settings hold for the whole process and
// outlast the test.
TEST(LibraryMapText, EachFaultGivesItsMessage) {
  ::unsetenv("DULKO_TEST_UNSET");
  ::setenv("DULKO_TEST_SET", "/srv", 1);
  ::setenv("DULKO_TEST_LATIN1", "caf\xe9", 1);
  // Percent signs pair up from left to right. '%DULKO_TEST_SET%/%x.vhd' has three, so the last one
  // opens a name that nothing closes, while 'a%%b.vhd' has a closed pair with an empty name
  // between. The Work and work rows show that the library is refused in either case and that the
  // message repeats the name as written.
  const MapFaultCase cases[] = {
      {"not toml", "[libraries\n", "TOML parse error at line 1..."},
      {"standard not a string", "standard = 2008\n[libraries]\n", "standard must be a string"},
      {"standard unknown", "standard = '2002'\n[libraries]\n", "Unsupported standard '2002'"},
      {"no libraries", "standard = '93'\n", "missing field libraries"},
      {"libraries not a table", "libraries = 3\n", "libraries must be a table"},
      {"work library", "[libraries]\nWork.files = ['a.vhd']\n",
       "The 'Work' library is not a valid library.\nHint: To use a library that contains all "
       "files, use a common name for all libraries, i.e., 'defaultlib'"},
      {"library not a table", "[libraries]\nlib = 1\n", "missing field files for library lib"},
      {"library without files", "[libraries]\nlib.exclude = []\n",
       "missing field files for library lib"},
      {"files not an array", "[libraries]\nlib.files = 'a.vhd'\n",
       "files for library lib is not array"},
      {"files entry not a string", "[libraries]\nlib.files = ['a.vhd', 7]\n", "not a string 7"},
      {"open variable", "[libraries]\nlib.files = ['%SRC/a.vhd']\n", "Unterminated variable"},
      {"unset variable", "[libraries]\nlib.files = ['%DULKO_TEST_UNSET%/a.vhd']\n",
       "Variable 'DULKO_TEST_UNSET' not found"},
      {"odd number of percent signs", "[libraries]\nlib.files = ['%DULKO_TEST_SET%/%x.vhd']\n",
       "Unterminated variable"},
      {"empty variable name", "[libraries]\nlib.files = ['a%%b.vhd']\n", "Variable '' not found"},
      {"variable not valid Unicode", "[libraries]\nlib.files = ['%DULKO_TEST_LATIN1%/a.vhd']\n",
       "Variable 'DULKO_TEST_LATIN1' not found"},
      {"exclude with an unset variable",
       "[libraries]\nlib.files = []\nlib.exclude = ['%DULKO_TEST_UNSET%']\n",
       "Variable 'DULKO_TEST_UNSET' not found"},
      {"joined path not text", "[libraries]\nlib.files = ['a.vhd']\n",
       "Could not convert \xff/a.vhd to string", "\xff"},
      {"exclude not an array", "[libraries]\nlib.files = []\nlib.exclude = 'x'\n",
       "excludes for library lib is not array"},
      {"exclude entry not a string", "[libraries]\nlib.files = []\nlib.exclude = [true]\n",
       "not a string true"},
      {"third party not a boolean", "[libraries]\nlib.files = []\nlib.is_third_party = 'yes'\n",
       "Expected is_third_party to be boolean for library lib"},
      {"lint not a table", "lint = 1\n[libraries]\n", "lint must be a table"},
      {"lint unknown code", "[libraries]\n[lint]\nno_such_code = true\n",
       "'no_such_code' is not a valid error code"},
      {"lint value not a word", "[libraries]\n[lint]\nunused = 3\n",
       "severity must be a string or boolean"},
      {"lint unknown severity", "[libraries]\n[lint]\nunused = 'loud'\n",
       "'loud' is not a valid severity level"},
      {"case not a string", "preferred_case = 1\n[libraries]\n", "preferred_case must be a string"},
      {"case unknown", "preferred_case = 'camel'\n[libraries]\n", "Case 'camel' not valid"},
      // Faults are reported in key order: libraries in byte order of their names first.
      {"first library in byte order", "[libraries]\nb.files = 1\na.files = 2\n",
       "files for library a is not array"},
      {"libraries before lint", "preferred_case = 1\n[libraries]\nwork.files = []\n",
       "The 'work' library is not a valid library...."},
  };
  for (const MapFaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome<LibraryMap> map = read_library_map(c.text, c.base);
    // A non-fatal check, so one failing row does not keep the later rows from running.
    EXPECT_FALSE(map);
    std::string expected = c.message;
    if (expected.ends_with("...")) {
      // Exactly three dots are the marker. "The 'work' library is not a valid library...." ends in
      // four, so the prefix that is compared still ends in the full stop of the sentence.
      expected.resize(expected.size() - 3);
      // An error shorter than the prefix is compared whole and fails the check; substr from
      // position 0 cannot throw.
      EXPECT_EQ(map.error.substr(0, expected.size()), expected) << map.error;
    } else {
      EXPECT_EQ(map.error, expected);
    }
  }
}

TEST(LibraryMapText, ReadsEveryKey) {
  ::setenv("DULKO_TEST_SRC", "/srv/src", 1);
  Outcome<LibraryMap> map = read_library_map(
      "standard = '1993'\npreferred_case = 'upper_snake'\n[libraries]\n"
      "lib_b.files = ['rtl\\*.vhd', '%DULKO_TEST_SRC%/x.vhd']\nlib_b.exclude = ['rtl/tb_*.vhd']\n"
      "lib_a.files = ['/abs/a.vhd']\nlib_a.is_third_party = true\n"
      "[lint]\nunused = false\nmissing_in_sensitivity_list = 'error'\nsyntax_error = true\n",
      "base");
  ASSERT_TRUE(map) << map.error;
  EXPECT_EQ(map.value->standard, VhdlStandard::Vhdl1993);
  EXPECT_EQ(map.value->preferred_case, "upper_snake");
  ASSERT_EQ(map.value->libraries.size(), 2u);
  // Libraries come back in the byte order of their names, so lib_a is first although the text
  // gives lib_b first.
  const MapLibrary& a = map.value->libraries[0];
  const MapLibrary& b = map.value->libraries[1];
  EXPECT_EQ(a.name, "lib_a");
  EXPECT_EQ(a.files, std::vector<std::string>{"/abs/a.vhd"});
  EXPECT_TRUE(a.is_third_party);
  // The variable's value makes the second pattern absolute, and it is not joined to the base:
  // '%DULKO_TEST_SRC%/x.vhd' becomes /srv/src/x.vhd, without "base/" in front.
  EXPECT_EQ(b.files, (std::vector<std::string>{"base/rtl/*.vhd", "/srv/src/x.vhd"}));
  // Exclusions are joined to the base just as files are, so both sides can be compared as full
  // paths.
  EXPECT_EQ(b.exclude, std::vector<std::string>{"base/rtl/tb_*.vhd"});
  EXPECT_FALSE(b.is_third_party);
  ASSERT_EQ(map.value->lint.size(), 3u);
  // The lint settings are sorted by key too: missing_in_sensitivity_list, syntax_error, unused.
  // Index 2 below is therefore the code that the text names first and switches off.
  EXPECT_EQ(map.value->lint[0].code, "missing_in_sensitivity_list");
  EXPECT_EQ(map.value->lint[0].severity, Severity::Error);
  EXPECT_FALSE(map.value->lint[2].enabled);
}

TEST(LibraryMapText, EveryAcceptedValue) {
  // Each standard has a two-digit and a four-digit spelling, and both must give the same value.
  const std::pair<const char*, VhdlStandard> standards[] = {
      {"93", VhdlStandard::Vhdl1993}, {"1993", VhdlStandard::Vhdl1993},
      {"08", VhdlStandard::Vhdl2008}, {"2008", VhdlStandard::Vhdl2008},
      {"19", VhdlStandard::Vhdl2019}, {"2019", VhdlStandard::Vhdl2019}};
  for (const auto& [word, standard] : standards) {
    SCOPED_TRACE(word);
    Outcome<LibraryMap> map = read_library_map("standard = '" + std::string(word) + "'\n[libraries]\n", ".");
    ASSERT_TRUE(map) << map.error;
    EXPECT_EQ(map.value->standard, standard);
  }
  for (const char* word : {"lower", "snake", "upper", "upper_snake", "pascal", "upper_camel"}) {
    SCOPED_TRACE(word);
    Outcome<LibraryMap> map = read_library_map("preferred_case = '" + std::string(word) + "'\n[libraries]\n", ".");
    ASSERT_TRUE(map) << map.error;
    EXPECT_EQ(map.value->preferred_case, word);
  }
  // The six settings cover each form a lint value can take. A severity word switches the code on
  // and sets its severity, true switches it on without a severity, and false switches it off, also
  // without one.
  Outcome<LibraryMap> map = read_library_map(
      "[libraries]\n[lint]\nunused = 'hint'\nduplicate = 'info'\nunresolved = 'warning'\n"
      "type_mismatch = 'error'\ninternal = true\nrelated = false\n",
      ".");
  ASSERT_TRUE(map) << map.error;
  // Flattened to tuples, the settings can be checked by one comparison that covers their order,
  // the flag and the severity together.
  std::vector<std::tuple<std::string, bool, std::optional<Severity>>> lint;
  for (const CodeSetting& setting : map.value->lint) lint.emplace_back(setting.code, setting.enabled, setting.severity);
  // The table comes back in the byte order of its keys.
  EXPECT_EQ(lint, (std::vector<std::tuple<std::string, bool, std::optional<Severity>>>{
                      {"duplicate", true, Severity::Info},
                      {"internal", true, std::nullopt},
                      {"related", false, std::nullopt},
                      {"type_mismatch", true, Severity::Error},
                      {"unresolved", true, Severity::Warning},
                      {"unused", true, Severity::Hint}}));
  // Unknown top-level keys are ignored.
  EXPECT_TRUE(read_library_map("[libraries]\n[tool]\nname = 'x'\n", "."));
}

// A map without the key leaves the standard empty instead of filling in a default, so a caller can
// tell "not given" from a chosen standard. An empty libraries table is accepted.
TEST(LibraryMapText, StandardIsAbsentUnlessGiven) {
  Outcome<LibraryMap> map = read_library_map("[libraries]\n", ".");
  ASSERT_TRUE(map);
  EXPECT_FALSE(map.value->standard.has_value());
  EXPECT_TRUE(map.value->libraries.empty());
}

TEST(PathPatterns, ComponentMatching) {
  struct Case {
    const char* pattern;
    const char* name;
    // There are three outcomes: true, false, and no value for a pattern that is itself malformed,
    // such as "[ab" with its set left open. In "[]]" the first closing bracket follows the opening
    // one directly and so counts as a member of the set.
    std::optional<bool> match;
  } cases[] = {
      {"*.vhd", "a.vhd", true},   {"*.vhd", "a.VHD", false},  {"?.vhd", "ab.vhd", false},
      {"a?c", "abc", true},       {"[ab]x", "bx", true},      {"[a-c]x", "dx", false},
      {"[!a]x", "bx", true},      {"[]]", "]", true},         {"[ab", "a", std::nullopt},
      {"*b*", "abc", true},       {"tb_*", "tb_top.vhd", true}, {"é?", "éa", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
    EXPECT_EQ(match_component(c.pattern, c.name), c.match);
  }
}

// Gives each test its own directory tree with six small files at several depths. The expected
// lists and the bounds in the tests below count on exactly these files and directories, so adding
// one here changes their results.
class LibraryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps runs that share the temporary directory from using the same tree.
    root_ = fs::temp_directory_path() / ("dulko_libmap_" + std::to_string(std::random_device()()));
    fs::create_directories(root_);
    for (const char* file : {"rtl/a.vhd", "rtl/b.vhd", "rtl/tb_a.vhd", "rtl/sub/c.vhd",
                             "rtl/sub/deep/d.vhd", "other/e.vhd"}) {
      // An output stream does not create missing directories, so the parent must exist before the
      // file is opened.
      fs::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << "entity e is end;\n";
    }
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code is used so that a failed removal does not throw out of the
    // teardown.
    fs::remove_all(root_, ec);
  }
  // Reads the map with root_ as its base and lists the files of its first library, relative to
  // root_ and with forward slashes, so the expected values do not depend on the temporary
  // directory. The text must define at least one library, or at(0) throws.
  std::vector<std::string> files_of(const char* text) {
    Outcome<LibraryMap> map = read_library_map(text, root_);
    // ASSERT_TRUE returns without a value and cannot be used in a function that returns one; hence
    // this check and the early return below.
    EXPECT_TRUE(map) << map.error;
    std::vector<std::string> out;
    if (!map) return out;
    for (const fs::path& path : list_library_files(map.value->libraries.at(0), discard_messages)) {
      out.push_back(path.lexically_relative(root_).generic_string());
    }
    return out;
  }
  fs::path root_;
};

TEST_F(LibraryFiles, WildcardsExclusionsAndMissingFiles) {
  EXPECT_EQ(files_of("[libraries]\nl.files = ['rtl/*.vhd']\nl.exclude = ['rtl/tb_*.vhd']\n"),
            (std::vector<std::string>{"rtl/a.vhd", "rtl/b.vhd"}));
  // "**" also stands for no directory at all, which is why rtl/a.vhd is found. The files of a
  // directory come before those of its subdirectories: sorting whole paths would put rtl/sub/c.vhd
  // ahead of rtl/tb_a.vhd.
  EXPECT_EQ(files_of("[libraries]\nl.files = ['rtl/**/*.vhd']\n"),
            (std::vector<std::string>{"rtl/a.vhd", "rtl/b.vhd", "rtl/tb_a.vhd", "rtl/sub/c.vhd",
                                      "rtl/sub/deep/d.vhd"}));
  // A missing file adds nothing, and a file named twice is listed once.
  EXPECT_EQ(files_of("[libraries]\nl.files = ['missing.vhd', 'other/e.vhd', 'other/e.vhd']\n"),
            std::vector<std::string>{"other/e.vhd"});
  // The set in the first pattern is never closed. Such a pattern is passed over, and the one after
  // it still contributes.
  EXPECT_EQ(files_of("[libraries]\nl.files = ['rtl/[ab.vhd', 'rtl/?.vhd']\n"),
            (std::vector<std::string>{"rtl/a.vhd", "rtl/b.vhd"}));
}

TEST_F(LibraryFiles, PatternRules) {
  const struct {
    const char* files;
    std::vector<std::string> expected;
  } cases[] = {
      // A wildcard may stand in a directory component; "**" may stand first.
      {"['r*/?.vhd']", {"rtl/a.vhd", "rtl/b.vhd"}},
      {"['**/d.vhd', '**/e.vhd']", {"rtl/sub/deep/d.vhd", "other/e.vhd"}},
      {"['rtl/**/[c-d].vhd']", {"rtl/sub/c.vhd", "rtl/sub/deep/d.vhd"}},
      // Backslashes separate components too; matching is case-sensitive.
      {"['rtl\\sub\\*.vhd', 'RTL/*.vhd', 'rtl/*.VHD']", {"rtl/sub/c.vhd"}},
      // A directory named on its own is no file, nor is "**" at the end.
      {"['rtl', 'rtl/sub/**']", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files);
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid throughout the call.
    EXPECT_EQ(files_of(("[libraries]\nl.files = " + std::string(c.files) + "\n").c_str()), c.expected);
  }
  // An absolute pattern is not joined to the map's directory.
  const std::string absolute = (root_ / "other/*.vhd").generic_string();
  EXPECT_EQ(files_of(("[libraries]\nl.files = ['" + absolute + "']\n").c_str()),
            std::vector<std::string>{"other/e.vhd"});
}

// A listing past its bound stops and gives nothing, whichever step grows too large: the
// directories of a "**" or the matches of a component.
TEST_F(LibraryFiles, ListingsStopPastTheirBound) {
  const std::string base = root_.generic_string();
  // The bound is inclusive: six matches pass with 6, and three pass with 3 but not with 2. With 4,
  // the five directories under "**" are already too many. A stopped listing is empty, not cut
  // short.
  const struct {
    std::string pattern;
    std::size_t most;
    bool stopped;
    std::size_t found;
  } cases[] = {
      {base + "/**/*.vhd", 100, false, 6},
      {base + "/**/*.vhd", 6, false, 6},
      // root_, rtl, rtl/sub, rtl/sub/deep and other are five directories.
      {base + "/**/*.vhd", 4, true, 0},
      {base + "/rtl/*.vhd", 2, true, 0},
      {base + "/rtl/*.vhd", 3, false, 3},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a stop in one row cannot carry over to the next.
    bool stopped = false;
    const std::optional<std::vector<std::string>> found = expand_wildcard(c.pattern, c.most, &stopped);
    // A stop is told through the flag and not through the optional, which still holds a list,
    // though an empty one.
    ASSERT_TRUE(found.has_value()) << c.pattern;
    EXPECT_EQ(stopped, c.stopped) << c.pattern << " " << c.most;
    EXPECT_EQ(found->size(), c.found) << c.pattern << " " << c.most;
  }
}

// Sources given in memory come before the files of the patterns and are not read from disk.
TEST_F(LibraryFiles, InMemorySourcesComeFirst) {
  Outcome<LibraryMap> map = read_library_map("[libraries]\nl.files = ['other/*.vhd']\n", root_);
  ASSERT_TRUE(map) << map.error;
  // The text has static storage, so a view of it stays valid for as long as the project may use
  // it.
  static constexpr std::string_view text = "package in_memory is end;\n";
  // The directory "nowhere" is not in the tree. If the unit in_memory turns up, its text can have
  // come from nowhere but this entry.
  map.value->libraries[0].sources.push_back({root_ / "nowhere" / "m.vhd", text});
  const Project project = create_project(*map.value, discard_messages);
  std::vector<std::string> units;
  for (const DesignUnit& unit : project.design_units("l")) units.push_back(unit.name);
  EXPECT_EQ(units, (std::vector<std::string>{"in_memory", "e"}));
  const Source* source = project.find_source(root_ / "nowhere" / "m.vhd");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->text, text);
}

TEST(LibraryFilesMessages, WhatContributesNothingGoesToTheSink) {
  // The '?' of an extended-length prefix is no wildcard; a '*' after it is.
  Outcome<LibraryMap> map = read_library_map(
      "[libraries]\nl.files = ['\\\\?\\nowhere\\a.vhd', '\\\\?\\nowhere\\*.vhd', 'x/[a.vhd', '.']\n", "/");
  ASSERT_TRUE(map) << map.error;
  std::vector<std::string> messages;
  // Each of the four patterns yields no file and one message, in the order of the patterns. The
  // first two become //?/nowhere/..., which is already absolute, while 'x/[a.vhd' and '.' are
  // joined to the base "/".
  EXPECT_TRUE(list_library_files(map.value->libraries[0], [&](std::string_view m) { messages.emplace_back(m); }).empty());
  EXPECT_EQ(messages, (std::vector<std::string>{"file //?/nowhere/a.vhd does not exist",
                                                "pattern //?/nowhere/*.vhd matches no file",
                                                "invalid pattern /x/[a.vhd",
                                                "/. is a directory, not a file"}));
}

// A file in two libraries is analysed once for each; each finding of it is reported
// once, while the same finding at the same place of another file stays its own.
TEST_F(LibraryFiles, FindingsOfAFileInTwoLibrariesAreReportedOnce) {
  const char* body = " is end;\narchitecture rtl of ";
  // Writes an entity with an architecture whose fourth line is "  assert missing_name;". The nine
  // characters before the name put the finding at 4:10. The entity names differ so that both files
  // can stand in one library, but have equal length so that positions agree.
  const auto write = [&](const char* file, const char* entity) {
    std::ofstream(root_ / file) << "entity " << entity << body << entity
                                << " is\nbegin\n  assert missing_name;\nend;\n";
  };
  write("other/u.vhd", "u1");
  write("other/w.vhd", "w1");
  // Analyses a project built from the map text and returns its findings as text, grouped by file
  // name. The directory is dropped from the key, so files within one map must differ in name.
  const auto findings = [&](const char* map_text) {
    Outcome<LibraryMap> map = read_library_map(map_text, root_);
    EXPECT_TRUE(map) << map.error;
    std::map<std::string, std::vector<std::string>> by_file;
    if (!map) return by_file;
    Project project = create_project(*map.value, discard_messages);
    // Every VHDL design unit implicitly uses the package STANDARD of library STD, so the standard
    // libraries are added before the analysis runs.
    testing::add_std_libraries(project);
    for (const Diagnostic& d : project.analyse()) {
      // Positions count from zero; one is added to give the usual line and column numbers.
      by_file[d.range.file.filename().string()].push_back(std::to_string(d.range.start.line + 1) + ":" +
                                                          std::to_string(d.range.start.character + 1) + " " +
                                                          std::string(code_name(d.code)) + ": " + d.message);
    }
    return by_file;
  };
  // The first map is the baseline. The second differs from it just in naming u.vhd in lib_y as
  // well, so any extra finding would come from that second library.
  const auto once = findings("[libraries]\nlib_x.files = ['other/u.vhd', 'other/w.vhd']\n");
  const auto twice = findings("[libraries]\nlib_x.files = ['other/u.vhd', 'other/w.vhd']\nlib_y.files = ['other/u.vhd']\n");
  // Fatal, because the at("u.vhd") calls below would throw if the file had no finding.
  ASSERT_TRUE(once.contains("u.vhd"));
  EXPECT_TRUE(std::find(once.at("u.vhd").begin(), once.at("u.vhd").end(),
                        "4:10 Unresolved: No declaration of 'missing_name'") != once.at("u.vhd").end())
      << ::testing::PrintToString(once.at("u.vhd"));
  EXPECT_EQ(twice.at("u.vhd"), once.at("u.vhd"));
  EXPECT_EQ(once.at("w.vhd"), once.at("u.vhd"));
  EXPECT_EQ(twice.at("w.vhd"), once.at("w.vhd"));
}

TEST_F(LibraryFiles, ProjectHoldsEveryLibraryAndItsUnits) {
  std::ofstream(root_ / "other/e.vhd")
      << "entity top is end;\narchitecture rtl of top is begin end;\n"
         "package p is end;\npackage body P is end;\nconfiguration c of work.top is for rtl "
         "end for; end;\n";
  Outcome<LibraryMap> map = read_library_map(
      "[libraries]\nlib_x.files = ['other/*.vhd']\nlib_y.files = ['rtl/a.vhd', 'other/e.vhd']\n",
      root_);
  ASSERT_TRUE(map);
  Project project = create_project(*map.value, discard_messages);
  EXPECT_EQ(project.libraries(), (std::vector<std::string>{"lib_x", "lib_y"}));
  // The file is named by both libraries but is one source, which lists its libraries in map order.
  const Source* shared = project.find_source(root_ / "other/e.vhd");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->libraries, (std::vector<std::string>{"lib_x", "lib_y"}));
  std::vector<DesignUnit> units = project.design_units("lib_x");
  ASSERT_EQ(units.size(), 5u);
  EXPECT_EQ(units[1].kind, UnitKind::Architecture);
  EXPECT_EQ(units[1].name, "rtl");
  // The primary is the unit that a secondary unit or a configuration belongs to; here both the
  // architecture and the configuration refer to the entity top.
  EXPECT_EQ(units[1].primary, "top");
  EXPECT_EQ(units[3].kind, UnitKind::PackageBody);
  // The text spells the body's name as P. The unit carries it in lower case, which matches the
  // package p.
  EXPECT_EQ(units[3].name, "p");
  EXPECT_EQ(units[4].primary, "top");
  EXPECT_EQ(units[4].position.line, 4u);
  EXPECT_TRUE(project.analyse().empty());

  // The new text ends before the entity is closed. A fresh analyse() must report that, although
  // the file on disk and the earlier, empty result are unchanged.
  project.replace_source(root_ / "other/e.vhd", "entity broken is\n", "lib_x");
  std::vector<Diagnostic> diagnostics = project.analyse();
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_EQ(diagnostics[0].code, Code::SyntaxError);
  // Neither the path nor the library is known to the project yet. Replacing such a source adds
  // both, and the new library goes to the end of the list.
  project.replace_source("/nowhere/new.vhd", "package q is end;\n", "lib_z");
  EXPECT_EQ(project.design_units("lib_z").size(), 1u);
  EXPECT_EQ(project.libraries().back(), "lib_z");
}

TEST(LibraryMapMerge, SecondMapReplacesLibrariesOfTheSameName) {
  Outcome<LibraryMap> first = read_library_map(
      "[libraries]\nieee.files = ['/std/ieee/*.vhd']\nieee.is_third_party = true\n"
      "std.files = ['/std/std/*.vhd']\n",
      ".");
  Outcome<LibraryMap> second = read_library_map(
      "standard = '93'\n[libraries]\nieee.files = ['mine/*.vhd']\nIEEE2.files = []\n", "/p");
  ASSERT_TRUE(first && second);
  // The second map wins where both name a library, and the entry is replaced whole: ieee gets the
  // files of /p and loses the third-party mark. It keeps its place from the first map, and
  // libraries new in the second follow. IEEE2 is therefore last, although it sorts before ieee in
  // byte order.
  LibraryMap merged = merge_library_maps(*first.value, *second.value, discard_messages);
  EXPECT_EQ(merged.standard, VhdlStandard::Vhdl1993);
  ASSERT_EQ(merged.libraries.size(), 3u);
  EXPECT_EQ(merged.libraries[0].name, "ieee");
  EXPECT_EQ(merged.libraries[0].files, std::vector<std::string>{"/p/mine/*.vhd"});
  EXPECT_FALSE(merged.libraries[0].is_third_party);
  EXPECT_EQ(merged.libraries[1].name, "std");
  EXPECT_EQ(merged.libraries[2].name, "IEEE2");
}

TEST(Codes, SnakeCaseNamesOfEveryCode) {
  EXPECT_EQ(code_from_snake_case("missing_in_sensitivity_list"), Code::MissingInSensitivityList);
  EXPECT_EQ(code_from_snake_case("syntax_error"), Code::SyntaxError);
  EXPECT_EQ(code_from_snake_case("related"), Code::Related);
  // The lookup takes the snake_case spelling and refuses the CamelCase one, which is what
  // code_name gives back.
  EXPECT_FALSE(code_from_snake_case("MissingInSensitivityList"));
  EXPECT_EQ(code_name(Code::InvalidLoopLabel), "InvalidLoopLabel");
}

}  // namespace
}  // namespace semantic
