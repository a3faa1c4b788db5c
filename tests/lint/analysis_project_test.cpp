// The library-map search, the files a map names, and the analysis project's set-up with
// its cache directory, each in a fresh temporary directory that is also the current one.
#include "lint/analysis_project.hpp"
#include "lint/library_map.hpp"
#include "lint/std_library_files.hpp"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <random>

namespace dulko {
namespace {

namespace fs = std::filesystem;

// The current directory and the environment belong to the whole process, so both are saved before
// a test and put back after it. Relative paths in the tests, such as `rtl/a.vhd`, mean files below
// `root_`.
class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run side by side out of each other's
    // directories.
    root_ = fs::temp_directory_path() / ("dulko_analysis_" + std::to_string(std::random_device()()));
    fs::create_directories(root_);
    old_cwd_ = fs::current_path();
    fs::current_path(root_);
    for (const char* name : {"XDG_CACHE_HOME", "HOME"}) {
      // A variable that is not set is not recorded. The value is copied into a string because a
      // later `setenv` may invalidate the pointer.
      if (const char* value = std::getenv(name)) saved_env_.emplace_back(name, value);
    }
    ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
  }
  void TearDown() override {
    // The process steps out of the directory before it is removed, so that it is not left with a
    // current directory that no longer exists.
    fs::current_path(old_cwd_);
    ::unsetenv("XDG_CACHE_HOME");
    for (const auto& [name, value] : saved_env_) ::setenv(name.c_str(), value.c_str(), 1);
    std::error_code ec;
    // The overload with an error code does not throw, so leftovers that cannot be removed do not
    // fail the test.
    fs::remove_all(root_, ec);
  }
  // Makes the missing parent folders first; a bare name such as `a.vhd` has an empty parent and
  // needs none. Binary mode keeps the bytes exactly as given. An existing file is replaced whole.
  static void write(const fs::path& path, std::string_view text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Spells out the expected place instead of asking the code under test. The first check of
  // `CacheDirectoryFollowsTheEnvironment` ties the two together, and the version in the name has
  // to change with the library's.
  fs::path cache_dir() const { return root_ / "cache" / "dulko" / "vhdl_libraries-0.14.6"; }

  fs::path root_;
  fs::path old_cwd_;
  std::vector<std::pair<std::string, std::string>> saved_env_;
};

// The answer keeps the form of the start: a relative start gives a relative path, an absolute one
// an absolute path. The start need not exist, as `elsewhere` shows, and an empty one means the
// current directory.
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
  // Three things meet here: names are lowered, so `Lib_A` is reported as `lib_a`; the exclusion
  // takes `tb_a.vhd` back out; and `missing.vhd` gets no entry. That leaves one file, listed with
  // both of its libraries.
  write("libmap.toml",
        "[libraries]\nLib_A.files = ['rtl/*.vhd']\nLib_A.exclude = ['rtl/tb_*.vhd']\n"
        "lib_b.files = ['rtl/a.vhd', 'missing.vhd']\n");
  FileLibraries files = read_library_map_files();
  ASSERT_EQ(files.size(), 1u);
  // The keys are canonical paths, so a caller has to resolve links and relative parts before
  // looking a file up.
  EXPECT_EQ(files.begin()->first, fs::canonical("rtl/a.vhd"));
  EXPECT_EQ(files.begin()->second, (std::vector<std::string>{"lib_a", "lib_b"}));
  // A map that cannot be used, here for a library named `work` and next for a byte that is not
  // UTF-8, gives the same empty result as no map at all.
  write("libmap.toml", "[libraries]\nwork.files = ['rtl/*.vhd']\n");
  EXPECT_TRUE(read_library_map_files().empty());
  write("libmap.toml", "[libraries]\nl.files = ['rtl/\xff.vhd']\n");
  EXPECT_TRUE(read_library_map_files().empty());
}

// A TOML literal string in single quotes has no escapes, so it cannot hold an apostrophe. Such a
// path goes into double quotes instead, with each backslash and double quote escaped.
TEST(AnalysisProjectText, MapTextsQuotePathsExactly) {
  EXPECT_EQ(toml_path_string("C:/Users/u/a.vhd"), "'C:/Users/u/a.vhd'");
  EXPECT_EQ(toml_path_string("C:/Users/a'b/x\\\"y"), "\"C:/Users/a'b/x\\\\\\\"y\"");
  // Backslashes in input paths become `/` in the map, so `rtl\b.vhd` is listed as `rtl/b.vhd`.
  // With no inputs the library is still declared, with an empty list.
  EXPECT_EQ(default_map_text({{"a.vhd", std::nullopt}, {"rtl\\b.vhd", std::nullopt}}),
            "[libraries]\ndefaultlib.files = ['a.vhd', 'rtl/b.vhd']\n");
  EXPECT_EQ(default_map_text({}), "[libraries]\ndefaultlib.files = []\n");
}

// The standard libraries are the built-in texts under their cached copies' paths, whatever
// characters the cache path holds: it is a path, never a pattern.
TEST(AnalysisProjectText, StandardMapHoldsTheBuiltInTextsUnderTheCachePaths) {
  // Each folder holds characters that mean something elsewhere: a quote, the brackets of a file
  // pattern, percent signs around a variable's name, a backslash.
  for (const std::string dir : {"/c/d", "/home/a'b/.cache/x", "/c/[x]/%HOME%/y\\z", "/c/100%/q"}) {
    const semantic::LibraryMap map = standard_library_map(dir);
    // In the map's paths every separator is '/'.
    std::string dir_text = dir;
    std::replace(dir_text.begin(), dir_text.end(), '\\', '/');
    ASSERT_EQ(map.libraries.size(), 2u);
    EXPECT_EQ(map.libraries[0].name, "ieee");
    EXPECT_EQ(map.libraries[1].name, "std");
    std::size_t sources = 0;
    for (const semantic::MapLibrary& library : map.libraries) {
      EXPECT_TRUE(library.is_third_party);
      // `files` holds patterns to be expanded and must stay empty; the sources come with their
      // path and text instead.
      EXPECT_TRUE(library.files.empty()) << dir;
      for (const semantic::MapSource& source : library.sources) {
        ++sources;
        const std::string path = source.path.string();
        // The path is cut right after this prefix, so the prefix has to be there.
        ASSERT_TRUE(path.starts_with(dir_text + "/")) << path;
        const std::string relative = path.substr(dir_text.size() + 1);
        // Compares two truth values, so it fails both ways: for a `std/` file in ieee and for
        // another file in std.
        EXPECT_EQ(relative.starts_with("std/"), library.name == "std") << relative;
        const auto built_in = std::find_if(std_library_files().begin(), std_library_files().end(),
                                           [&](const StdLibraryFile& f) { return f.path == relative; });
        ASSERT_NE(built_in, std_library_files().end()) << relative;
        // Compares addresses, not characters: the map must refer to the built-in text itself and
        // not to a copy of it.
        EXPECT_EQ(source.text.data(), built_in->content.data()) << relative;
      }
    }
    // The total over both libraries. It has to be adjusted when a built-in source is added or
    // dropped.
    EXPECT_EQ(sources, 37u);
    EXPECT_EQ(map.libraries[1].sources[0].path, fs::path(dir_text + "/std/env.vhd"));
  }
}

// The places are tried in order: an absolute XDG_CACHE_HOME, then an absolute HOME with `.cache`
// below it, then the home directory in the account database. The fixture restores the variables
// changed here.
TEST_F(InTempDir, CacheDirectoryFollowsTheEnvironment) {
  EXPECT_EQ(analysis_cache_directory(), cache_dir());
  ::unsetenv("XDG_CACHE_HOME");
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(analysis_cache_directory(), fs::path("/home/u/.cache/dulko/vhdl_libraries-0.14.6"));
  // An empty or relative XDG_CACHE_HOME is ignored, as the base-directory rules say.
  for (const char* ignored : {"", "cache", "./x"}) {
    ::setenv("XDG_CACHE_HOME", ignored, 1);
    EXPECT_EQ(analysis_cache_directory(), fs::path("/home/u/.cache/dulko/vhdl_libraries-0.14.6")) << ignored;
  }
  ::unsetenv("XDG_CACHE_HOME");
  // Without a usable HOME the account's home directory serves.
  const struct passwd* account = ::getpwuid(::geteuid());
  ASSERT_NE(account, nullptr);
  for (const char* home : {"", "relative/home"}) {
    ::setenv("HOME", home, 1);
    EXPECT_EQ(analysis_cache_directory(), fs::path(account->pw_dir) / ".cache/dulko/vhdl_libraries-0.14.6") << home;
  }
  ::unsetenv("HOME");
  EXPECT_EQ(analysis_cache_directory(), fs::path(account->pw_dir) / ".cache/dulko/vhdl_libraries-0.14.6");
}

// A file that cannot be opened reads as an empty text, so a missing copy shows up as a difference
// from its built-in content.
std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(InTempDir, WarmCacheWritesNothingAndADifferingFileIsWrittenAgain) {
  // The function returns the error as text, so an empty optional means success.
  ASSERT_FALSE(write_std_library_files(cache_dir()).has_value());
  for (const StdLibraryFile& file : std_library_files()) {
    EXPECT_EQ(file_text(cache_dir() / file.path), file.content) << file.path;
  }
  // Age every file, so that a rewrite would show in its modification time.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const StdLibraryFile& file : std_library_files()) fs::last_write_time(cache_dir() / file.path, old);
  fs::remove(cache_dir() / "std/standard.vhd");
  write(cache_dir() / "std/textio.vhd", "edited");
  // Writing the edit has just set a fresh time. It is aged again, or the edit itself would pass
  // for a rewrite.
  fs::last_write_time(cache_dir() / "std/textio.vhd", old);
  ASSERT_FALSE(write_std_library_files(cache_dir()).has_value());
  for (const StdLibraryFile& file : std_library_files()) {
    // The removed file and the edited one must carry a new time, and every other file must still
    // have the old one.
    const bool rewritten = fs::last_write_time(cache_dir() / file.path) != old;
    EXPECT_EQ(rewritten, file.path == "std/standard.vhd" || file.path == "std/textio.vhd") << file.path;
    EXPECT_EQ(file_text(cache_dir() / file.path), file.content) << file.path;
  }
  // No file with `.tmp` in its name may be left behind once the writing is done.
  for (const auto& entry : fs::recursive_directory_iterator(cache_dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

// Every kind of damage to a cached file: the next set-up writes the built-in text again,
// and the analysis sees the built-in packages meanwhile.
TEST_F(InTempDir, DamagedCacheFilesAreWrittenAgain) {
  const std::string target_name = "ieee2008/std_logic_1164.vhdl";
  const auto built_in = std::find_if(std_library_files().begin(), std_library_files().end(),
                                     [&](const StdLibraryFile& f) { return f.path == target_name; });
  ASSERT_NE(built_in, std_library_files().end());
  const fs::path target = cache_dir() / target_name;
  // A check of the size alone would take this text for the right one.
  const std::string same_size_garbage(built_in->content.size(), '#');
  // The entries differ in what they would trip. Opening a pipe that nobody writes to can block, a
  // folder with something in it cannot be removed like a file, and the link to a copy has the
  // right content but is still not a regular file of the cache.
  const std::vector<std::pair<std::string, std::function<void()>>> damages = {
      {"empty", [&] { write(target, ""); }},
      {"truncated", [&] { write(target, built_in->content.substr(0, built_in->content.size() / 2)); }},
      {"garbage of the same size", [&] { write(target, same_size_garbage); }},
      {"dangling link", [&] { fs::create_symlink(root_ / "nowhere", target); }},
      {"link to a copy", [&] {
         write(root_ / "copy.vhdl", built_in->content);
         fs::create_symlink(root_ / "copy.vhdl", target);
       }},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); }},
      {"folder", [&] { fs::create_directories(target / "inner"); }},
  };
  for (const auto& [what, damage] : damages) {
    // Each round starts from a complete cache, so only the damage of that round is present and the
    // target's folder exists.
    ASSERT_FALSE(write_std_library_files(cache_dir()).has_value()) << what;
    fs::remove_all(target);
    damage();
    // The set-up itself does the repair; the cache is not written by a separate call after the
    // damage.
    AnalysisProjectOutcome setup = setup_analysis_project({}, std::nullopt);
    ASSERT_TRUE(setup.project.has_value()) << what << ": " << setup.error;
    // The text after `<<` is evaluated only on failure, so `front()` is not called on an empty
    // list.
    EXPECT_TRUE(setup.warnings.empty()) << what << ": " << setup.warnings.front();
    std::set<std::string> units;
    for (const semantic::DesignUnit& unit : setup.project->project.design_units("ieee")) units.insert(unit.name);
    EXPECT_EQ(units.count("std_logic_1164"), 1u) << what;
    // Both checks are needed, because `is_regular_file` follows links and would accept one that
    // leads to a regular file.
    EXPECT_FALSE(fs::is_symlink(target)) << what;
    EXPECT_TRUE(fs::is_regular_file(target)) << what;
    EXPECT_EQ(file_text(target), built_in->content) << what;
  }
  // A link is replaced, never written through.
  EXPECT_EQ(file_text(root_ / "copy.vhdl"), built_in->content);
}

// The folders the program makes are its user's alone; one planted by another user, or a
// link to a folder elsewhere, is refused and nothing is written into it.
TEST_F(InTempDir, CacheFoldersAreTheUsersOwn) {
  ASSERT_FALSE(write_std_library_files(cache_dir()).has_value());
  for (const fs::path& folder : {cache_dir().parent_path(), cache_dir(), cache_dir() / "std", cache_dir() / "ieee2008"}) {
    struct stat info {};
    // `lstat` describes the entry itself, so a link to a folder would not pass for a folder here.
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0) << folder;
    EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
    // The mask keeps the set-id and sticky bits as well as the permissions, so none of those may
    // be set either.
    EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
  }
  fs::remove_all(root_ / "cache");

  const std::string version = cache_dir().filename().string();
  struct Case {
    std::string what;
    std::function<void()> plant;
    // The folder the message must name. It is the first one found unfit, not always the cache
    // folder that was asked for.
    fs::path refused;
    std::string reason;
  };
  const fs::path elsewhere = root_ / "elsewhere";
  const std::vector<Case> cases = {
      {"a link in place of the program's folder",
       [&] {
         fs::create_directories(elsewhere);
         fs::create_directories(root_ / "cache");
         fs::create_symlink(elsewhere, root_ / "cache" / "dulko");
       },
       cache_dir().parent_path(), "a symbolic link; not followed"},
      {"a link in place of the version folder",
       [&] {
         fs::create_directories(elsewhere);
         fs::create_directories(cache_dir().parent_path());
         fs::create_symlink(elsewhere, cache_dir());
       },
       cache_dir(), "a symbolic link; not followed"},
      {"a link in place of a library folder",
       [&] {
         fs::create_directories(elsewhere);
         fs::create_directories(cache_dir());
         fs::create_symlink(elsewhere, cache_dir() / "ieee2008");
       },
       cache_dir() / "ieee2008", "a symbolic link; not followed"},
      {"a folder of another user",
       [&] {
         fs::create_directories(cache_dir());
         // Giving a folder to another user takes privileges, so this case needs a test run by
         // root. The offset makes the owner differ from whoever runs it.
         ASSERT_EQ(::chown(cache_dir().c_str(), ::geteuid() + 4321, ::getegid()), 0);
       },
       cache_dir(), "owned by another user; not used"},
  };
  for (const Case& c : cases) {
    c.plant();
    // The refusal is reported as the folder's path and a reason, and the set-up below wraps the
    // same text in its one warning.
    EXPECT_EQ(write_std_library_files(cache_dir()), std::optional<std::string>(c.refused.string() + ": " + c.reason))
        << c.what;
    AnalysisProjectOutcome setup = setup_analysis_project({}, std::nullopt);
    ASSERT_TRUE(setup.project.has_value()) << c.what << ": " << setup.error;
    ASSERT_EQ(setup.warnings.size(), 1u) << c.what;
    EXPECT_EQ(setup.warnings[0], "the standard-library cache was not written: " + c.refused.string() + ": " + c.reason);
    // The packages come from the built-in texts, so the project is complete although the cache was
    // refused.
    EXPECT_FALSE(setup.project->project.design_units("std").empty()) << c.what;
    // The folder behind the link must stay empty. The case with another owner makes no such
    // folder, hence the check that it exists.
    if (fs::exists(elsewhere)) EXPECT_TRUE(fs::is_empty(elsewhere)) << c.what;
    // `remove_all` removes a link and not what it points to, so `elsewhere` has to go separately
    // before the next case plants its own.
    fs::remove_all(root_ / "cache");
    fs::remove_all(elsewhere);
  }
  // The user's own folder that others may write to becomes the user's alone.
  fs::create_directories(cache_dir());
  fs::permissions(cache_dir(), fs::perms::all);
  EXPECT_EQ(write_std_library_files(cache_dir()), std::nullopt);
  // The folder was opened to everyone, 0777, and must come back as 0700.
  EXPECT_EQ(fs::status(cache_dir()).permissions(), fs::perms::owner_all);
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
    // Folders are aged together with the files. A folder's time changes when an entry is made or
    // removed in it, so even a temporary file that is gone again would show.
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
  // One comparison covers everything: an added or missing path differs in its key, a written one
  // in its time.
  EXPECT_EQ(after, before);
}

// The cache's own libmap.toml, read in its directory, names every built-in source once.
TEST_F(InTempDir, CachedLibraryMapNamesEveryBuiltInSource) {
  ASSERT_FALSE(write_std_library_files(cache_dir()).has_value());
  std::ifstream in(cache_dir() / "libmap.toml", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The folder is passed along because the paths in the map are relative to it.
  const semantic::Outcome<semantic::LibraryMap> map = semantic::read_library_map(text, cache_dir());
  ASSERT_TRUE(map) << map.error;
  std::set<std::string> listed;
  for (const semantic::MapLibrary& library : map.value->libraries) {
    EXPECT_TRUE(library.is_third_party) << library.name;
    for (const fs::path& file : semantic::list_library_files(library, semantic::discard_messages)) {
      const std::string relative = file.lexically_relative(cache_dir()).generic_string();
      EXPECT_EQ(relative.starts_with("std/"), library.name == "std") << relative;
      // `insert` reports false for a path already present, which catches a file that two patterns
      // or two libraries both name.
      EXPECT_TRUE(listed.insert(relative).second) << relative;
    }
  }
  std::set<std::string> sources;
  for (const StdLibraryFile& file : std_library_files()) {
    // The built-in files are not all VHDL sources, so they are filtered by extension before the
    // comparison.
    if (file.path.ends_with(".vhd") || file.path.ends_with(".vhdl")) sources.emplace(file.path);
  }
  EXPECT_EQ(listed, sources);
}

// The analysis does not depend on the copy: a cache that cannot be written is told and
// the project is set up all the same.
TEST_F(InTempDir, UnwritableCacheIsToldAndTheProjectStillComes) {
  // A regular file stands where the program's folder belongs, so the folder cannot be made. This
  // fails for every user, which missing write permission would not do for root.
  write(root_ / "cache" / "dulko", "a file where a directory should be");
  AnalysisProjectOutcome outcome = setup_analysis_project({}, std::nullopt);
  ASSERT_TRUE(outcome.project.has_value()) << outcome.error;
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0], "the standard-library cache was not written: " +
                                     (root_ / "cache" / "dulko").string() + ": Not a directory");
  EXPECT_FALSE(outcome.project->project.design_units("ieee").empty());
}

// A file of the map that cannot be read is left out with a message; an input is not
// told twice (the run reports it).
TEST_F(InTempDir, UnreadableMapFilesAreLeftOutWithAMessage) {
  write("rtl/good.vhd", "entity good is end;\n");
  // On Linux this file can be opened, but reading it from the start fails with an input/output
  // error, again for every user.
  fs::create_symlink("/proc/self/mem", "rtl/bad.vhd");
  // Another name of a memory file, so that the two do not share their canonical path.
  fs::create_symlink("/proc/thread-self/mem", "rtl/input.vhd");
  write("libmap.toml", "[libraries]\nmine.files = ['rtl/*.vhd']\n");
  // The map is not passed but found from the current directory. `rtl/input.vhd` is unreadable too,
  // but it is an input, so one warning is expected and not two.
  AnalysisProjectOutcome setup = setup_analysis_project_here({{"rtl/input.vhd", std::nullopt}});
  ASSERT_TRUE(setup.project.has_value()) << setup.error;
  EXPECT_EQ(setup.warnings, std::vector<std::string>{"./rtl/bad.vhd: Input/output error; left out of the analysis"});
  std::vector<std::string> units;
  for (const semantic::DesignUnit& unit : setup.project->project.design_units("mine")) units.push_back(unit.name);
  EXPECT_EQ(units, std::vector<std::string>{"good"});
}

TEST_F(InTempDir, SetUpFromTheInputsOrFromAMap) {
  write("a.vhd", "entity a is end;\n");
  write("rtl/b.vhd", "package b is end;\n");
  write("odd[1].vhd", "entity odd is end;\n");
  write("100%.vhd", "entity pct is end;\n");
  // Without a map the inputs form the library `defaultlib` in the order given. The names with
  // brackets and a percent sign must be taken as they are: read as a pattern, `odd[1].vhd` would
  // mean `odd1.vhd`.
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

  // Changes two defaults at once: the standard goes from 2008 to 1993, and a library of the user
  // takes the name of a built-in one.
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

// The standard libraries are analysed once per cache folder and process: every later
// set-up, with a map or without, shares them, and findings name the cached copies.
TEST_F(InTempDir, SetUpsShareOneAnalysisOfTheStandardLibraries) {
  // The port's type comes from ieee, so an analysis without findings shows that the shared
  // libraries are really reached.
  write("a.vhd", "library ieee;\nuse ieee.std_logic_1164.all;\nentity a is\n  port (x : in std_logic);\nend;\n");
  const fs::path cache = analysis_cache_directory();
  const std::shared_ptr<const semantic::Prelude> prelude = standard_prelude(cache);
  // The count runs over the whole process and other tests may have added to it, so it is compared
  // with this baseline and not with a fixed number.
  const std::size_t made = semantic::prelude_count();
  EXPECT_EQ(standard_prelude(cache), prelude);
  // The outcomes are kept until the end. If an earlier project were gone, a new source could lie
  // at its address and the pointer comparison would prove nothing.
  std::vector<AnalysisProjectOutcome> setups;
  for (int round = 0; round < 3; ++round) {
    setups.push_back(setup_analysis_project({{"a.vhd", std::nullopt}}, std::nullopt));
    ASSERT_TRUE(setups.back().project.has_value()) << setups.back().error;
    EXPECT_TRUE(setups.back().project->project.analyse().empty());
    // One parse of each standard source, held by every project.
    const semantic::Source* standard = setups.back().project->project.find_source(cache / "std" / "standard.vhd");
    ASSERT_NE(standard, nullptr);
    // Equal pointers mean that the projects hold the same parsed source, not two parses of the
    // same text.
    EXPECT_EQ(standard, setups.front().project->project.find_source(cache / "std" / "standard.vhd"));
  }
  write("libmap.toml", "[libraries]\nmine.files = ['a.vhd']\n");
  AnalysisProjectOutcome mapped = setup_analysis_project_here({{"a.vhd", std::nullopt}});
  ASSERT_TRUE(mapped.project.has_value()) << mapped.error;
  EXPECT_TRUE(mapped.project->project.analyse().empty());
  EXPECT_EQ(semantic::prelude_count(), made);
}

TEST_F(InTempDir, SetUpFailuresGiveTheirTexts) {
  AnalysisProjectOutcome missing = setup_analysis_project({}, fs::path("nope/libmap.toml"));
  EXPECT_EQ(missing.error, "nope/libmap.toml: No such file or directory");
  write("bad.toml", "[libraries\n");
  AnalysisProjectOutcome bad = setup_analysis_project({}, fs::path("bad.toml"));
  // `rfind` with position 0 tests the beginning alone, so the rest of the parser's message may
  // vary.
  EXPECT_EQ(bad.error.rfind("TOML parse error", 0), 0u) << bad.error;
  write("work.toml", "[libraries]\nwork.files = []\n");
  EXPECT_EQ(setup_analysis_project({}, fs::path("work.toml")).error.rfind("The 'work' library", 0), 0u);
  // This input does not exist and has percent signs in its folder and its name. Neither makes the
  // set-up fail.
  AnalysisProjectOutcome odd = setup_analysis_project({{"a%b/%c.vhd", std::nullopt}}, std::nullopt);
  EXPECT_TRUE(odd.project.has_value()) << odd.error;
}

}  // namespace
}  // namespace dulko
