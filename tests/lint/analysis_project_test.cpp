// The library-map search, the files a map names, and the analysis project's set-up with
// its cache directory, each in a fresh temporary directory that is also the current one.
#include "lint/analysis_project.hpp"
#include "lint/library_map.hpp"
#include "lint/std_library_files.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <random>

namespace dulko {
namespace {

namespace fs = std::filesystem;

class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("dulko_analysis_" + std::to_string(std::random_device()()));
    fs::create_directories(root_);
    old_cwd_ = fs::current_path();
    fs::current_path(root_);
    for (const char* name : {"XDG_CACHE_HOME", "HOME"}) {
      if (const char* value = std::getenv(name)) saved_env_.emplace_back(name, value);
    }
    ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    ::unsetenv("XDG_CACHE_HOME");
    for (const auto& [name, value] : saved_env_) ::setenv(name.c_str(), value.c_str(), 1);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static void write(const fs::path& path, std::string_view text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path cache_dir() const { return root_ / "cache" / "dulko" / "vhdl_libraries-0.14.6"; }

  fs::path root_;
  fs::path old_cwd_;
  std::vector<std::pair<std::string, std::string>> saved_env_;
};

TEST_F(InTempDir, FindLibraryMapClimbsToTheFirstRegularFile) {
  fs::create_directories("proj/src/rtl/libmap.toml");  // a directory is skipped
  write("proj/libmap.toml", "[libraries]\n");
  EXPECT_EQ(find_library_map("proj/src/rtl"), fs::path("proj/libmap.toml"));
  EXPECT_EQ(find_library_map(root_ / "proj/src/rtl"), root_ / "proj/libmap.toml");
  EXPECT_EQ(find_library_map("elsewhere"), std::nullopt);
  write("libmap.toml", "[libraries]\n");
  EXPECT_EQ(find_library_map(""), fs::path("libmap.toml"));
  EXPECT_EQ(find_library_map("elsewhere"), fs::path("libmap.toml"));
}

TEST_F(InTempDir, ReadLibraryMapFilesListsEachFileWithItsLibraries) {
  EXPECT_TRUE(read_library_map_files().empty());
  write("rtl/a.vhd", "");
  write("rtl/tb_a.vhd", "");
  write("libmap.toml",
        "[libraries]\nLib_A.files = ['rtl/*.vhd']\nLib_A.exclude = ['rtl/tb_*.vhd']\n"
        "lib_b.files = ['rtl/a.vhd', 'missing.vhd']\n");
  FileLibraries files = read_library_map_files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files.begin()->first, fs::canonical("rtl/a.vhd"));
  EXPECT_EQ(files.begin()->second, (std::vector<std::string>{"lib_a", "lib_b"}));
  write("libmap.toml", "[libraries]\nwork.files = ['rtl/*.vhd']\n");
  EXPECT_TRUE(read_library_map_files().empty());
  write("libmap.toml", "[libraries]\nl.files = ['rtl/\xff.vhd']\n");
  EXPECT_TRUE(read_library_map_files().empty());
}

TEST(AnalysisProjectText, MapTextsQuotePathsExactly) {
  EXPECT_EQ(toml_path_string("C:/Users/u/a.vhd"), "'C:/Users/u/a.vhd'");
  EXPECT_EQ(toml_path_string("C:/Users/a'b/x\\\"y"), "\"C:/Users/a'b/x\\\\\\\"y\"");
  EXPECT_EQ(standard_map_text("/c/d"),
            "[libraries]\nstd.files = ['/c/d/std/*.vhd']\nstd.is_third_party = true\n"
            "ieee.files = ['/c/d/ieee2008/*.vhdl', '/c/d/synopsys/*.vhdl', "
            "'/c/d/vital2000/*.vhdl']\nieee.is_third_party = true\n");
  EXPECT_EQ(default_map_text({{"a.vhd", std::nullopt}, {"rtl\\b.vhd", std::nullopt}}),
            "[libraries]\ndefaultlib.files = ['a.vhd', 'rtl/b.vhd']\n");
  EXPECT_EQ(default_map_text({}), "[libraries]\ndefaultlib.files = []\n");
}

TEST(AnalysisProjectText, QuotedStandardMapStaysReadable) {
  semantic::Outcome<semantic::LibraryMap> map =
      semantic::read_library_map(standard_map_text("/home/a'b/.cache/x"), ".");
  ASSERT_TRUE(map) << map.error;
  EXPECT_EQ(map.value->libraries[1].files[0], "/home/a'b/.cache/x/std/*.vhd");
}

TEST_F(InTempDir, CacheDirectoryFollowsTheEnvironment) {
  EXPECT_EQ(analysis_cache_directory(), cache_dir());
  ::unsetenv("XDG_CACHE_HOME");
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(analysis_cache_directory(), fs::path("/home/u/.cache/dulko/vhdl_libraries-0.14.6"));
  ::unsetenv("HOME");
  EXPECT_EQ(analysis_cache_directory(),
            fs::temp_directory_path() / "dulko" / "vhdl_libraries-0.14.6");
}

TEST_F(InTempDir, WarmCacheWritesNothingAndAMissingFileIsWrittenAgain) {
  ASSERT_FALSE(write_std_library_files(cache_dir()).has_value());
  for (const StdLibraryFile& file : std_library_files()) {
    std::ifstream in(cache_dir() / file.path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, file.content) << file.path;
  }
  // Age every file, so that a rewrite would show in its modification time.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const StdLibraryFile& file : std_library_files()) fs::last_write_time(cache_dir() / file.path, old);
  fs::remove(cache_dir() / "std/standard.vhd");
  write(cache_dir() / "std/textio.vhd", "edited");
  fs::last_write_time(cache_dir() / "std/textio.vhd", old);
  ASSERT_FALSE(write_std_library_files(cache_dir()).has_value());
  for (const StdLibraryFile& file : std_library_files()) {
    const bool rewritten = fs::last_write_time(cache_dir() / file.path) != old;
    EXPECT_EQ(rewritten, file.path == "std/standard.vhd") << file.path;
  }
  std::ifstream in(cache_dir() / "std/textio.vhd");
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "edited");
  for (const auto& entry : fs::recursive_directory_iterator(cache_dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(InTempDir, SecondSetUpWritesNoFileAndTheProjectHoldsEveryBuiltInPackage) {
  AnalysisProjectOutcome first = setup_analysis_project({}, std::nullopt);
  ASSERT_TRUE(first.project.has_value()) << first.error;
  std::set<std::string> units;
  for (const std::string& library : {"std", "ieee"}) {
    for (const semantic::DesignUnit& unit : first.project->project.design_units(library)) {
      units.insert(library + "." + unit.name);
    }
  }
  for (const char* unit : {"std.standard", "std.env", "ieee.fixed_float_types", "ieee.fixed_generic_pkg",
                           "ieee.fixed_pkg", "ieee.float_pkg", "ieee.std_logic_arith", "ieee.vital_timing",
                           "ieee.vital_primitives", "ieee.vital_memory"}) {
    EXPECT_EQ(units.count(unit), 1u) << unit;
  }
  // Age everything, then set up again: no file may be written, created or removed.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  std::map<fs::path, fs::file_time_type> before;
  for (const auto& entry : fs::recursive_directory_iterator(root_ / "cache")) {
    fs::last_write_time(entry.path(), old);
    before.emplace(entry.path(), old);
  }
  // The files, dulko/, its version folder and the four library folders.
  ASSERT_EQ(before.size(), std_library_files().size() + 6);
  AnalysisProjectOutcome second = setup_analysis_project({}, std::nullopt);
  ASSERT_TRUE(second.project.has_value()) << second.error;
  std::map<fs::path, fs::file_time_type> after;
  for (const auto& entry : fs::recursive_directory_iterator(root_ / "cache")) {
    after.emplace(entry.path(), fs::last_write_time(entry.path()));
  }
  EXPECT_EQ(after, before);
}

// The cache's own libmap.toml, read in its directory, names every built-in source once.
TEST_F(InTempDir, CachedLibraryMapNamesEveryBuiltInSource) {
  ASSERT_FALSE(write_std_library_files(cache_dir()).has_value());
  std::ifstream in(cache_dir() / "libmap.toml", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const semantic::Outcome<semantic::LibraryMap> map = semantic::read_library_map(text, cache_dir());
  ASSERT_TRUE(map) << map.error;
  std::set<std::string> listed;
  for (const semantic::MapLibrary& library : map.value->libraries) {
    EXPECT_TRUE(library.is_third_party) << library.name;
    for (const fs::path& file : semantic::list_library_files(library, semantic::discard_messages)) {
      const std::string relative = file.lexically_relative(cache_dir()).generic_string();
      EXPECT_EQ(relative.starts_with("std/"), library.name == "std") << relative;
      EXPECT_TRUE(listed.insert(relative).second) << relative;
    }
  }
  std::set<std::string> sources;
  for (const StdLibraryFile& file : std_library_files()) {
    if (file.path.ends_with(".vhd") || file.path.ends_with(".vhdl")) sources.emplace(file.path);
  }
  EXPECT_EQ(listed, sources);
}

TEST_F(InTempDir, UnwritableCacheGivesTheDirectoryAndTheReason) {
  write(root_ / "cache" / "dulko", "a file where a directory should be");
  AnalysisProjectOutcome outcome = setup_analysis_project({}, std::nullopt);
  EXPECT_FALSE(outcome.project.has_value());
  EXPECT_EQ(outcome.error.rfind((cache_dir() / "ieee2008").string() + ": ", 0), 0u) << outcome.error;
}

TEST_F(InTempDir, SetUpFromTheInputsOrFromAMap) {
  write("a.vhd", "entity a is end;\n");
  write("rtl/b.vhd", "package b is end;\n");
  write("odd[1].vhd", "entity odd is end;\n");
  write("100%.vhd", "entity pct is end;\n");
  AnalysisProjectOutcome plain = setup_analysis_project(
      {{"a.vhd", std::nullopt}, {"rtl/b.vhd", std::nullopt}, {"odd[1].vhd", std::nullopt},
       {"100%.vhd", std::nullopt}},
      std::nullopt);
  ASSERT_TRUE(plain.project.has_value()) << plain.error;
  EXPECT_FALSE(plain.project->library_map_used);
  const semantic::Project& project = plain.project->project;
  EXPECT_EQ(project.libraries(), (std::vector<std::string>{"ieee", "std", "defaultlib"}));
  std::vector<std::string> units;
  for (const semantic::DesignUnit& unit : project.design_units("defaultlib")) units.push_back(unit.name);
  EXPECT_EQ(units, (std::vector<std::string>{"a", "b", "odd", "pct"}));
  EXPECT_EQ(project.standard(), semantic::VhdlStandard::Vhdl2008);

  write("libmap.toml", "standard = '93'\n[libraries]\nmine.files = ['rtl/*.vhd']\n"
                       "ieee.files = ['a.vhd']\n");
  AnalysisProjectOutcome mapped = setup_analysis_project_here({{"a.vhd", std::nullopt}});
  ASSERT_TRUE(mapped.project.has_value()) << mapped.error;
  EXPECT_TRUE(mapped.project->library_map_used);
  EXPECT_EQ(mapped.project->project.standard(), semantic::VhdlStandard::Vhdl1993);
  // The user's ieee replaces the built-in one whole.
  ASSERT_EQ(mapped.project->project.design_units("ieee").size(), 1u);
  EXPECT_EQ(mapped.project->project.design_units("ieee")[0].name, "a");
}

TEST_F(InTempDir, SetUpFailuresGiveTheirTexts) {
  AnalysisProjectOutcome missing = setup_analysis_project({}, fs::path("nope/libmap.toml"));
  EXPECT_EQ(missing.error, "nope/libmap.toml: No such file or directory");
  write("bad.toml", "[libraries\n");
  AnalysisProjectOutcome bad = setup_analysis_project({}, fs::path("bad.toml"));
  EXPECT_EQ(bad.error.rfind("TOML parse error", 0), 0u) << bad.error;
  write("work.toml", "[libraries]\nwork.files = []\n");
  EXPECT_EQ(setup_analysis_project({}, fs::path("work.toml")).error.rfind("The 'work' library", 0), 0u);
  AnalysisProjectOutcome odd = setup_analysis_project({{"a%b/%c.vhd", std::nullopt}}, std::nullopt);
  EXPECT_TRUE(odd.project.has_value()) << odd.error;
}

}  // namespace
}  // namespace dulko
