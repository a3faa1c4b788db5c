// Runs that meet faults of the system around them: files whose read fails, a damaged or
// planted standard-library cache, settings files without end, a library map that is no
// file, and a process limit that stops the pool's threads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../build_facts.hpp"
#include "cli_runner.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;
using testing::CliResult;
using testing::read_whole;
using testing::run_dulko;
using testing::TempDir;

const fs::path uses_ieee = fs::path(DULKO_FIXTURES) / "lint_layer" / "sources" / "uses_ieee.vhd";
constexpr const char* undeclared = "lint_100";

std::vector<std::string> env_for(const fs::path& cache) { return {"XDG_CACHE_HOME=" + cache.string()}; }

// A project of one file with a library map, whose one analysis finding needs ieee.
void write_project(const TempDir& dir) {
  dir.write("top.vhd", read_whole(uses_ieee));
  dir.write("libmap.toml", "[libraries]\nmine.files = ['*.vhd']\n");
}

bool crashed(const CliResult& result) {
  return result.exit_code < 0 || result.exit_code > 2 || result.err.find("terminate") != std::string::npos;
}

// Reading this process's memory at address 0 fails with EIO: a file that exists, is
// regular, and cannot be read.
TEST(FaultySourcesCli, InputsWhoseReadFailsAreReportedAndTheRestIsLinted) {
  TempDir dir;
  write_project(dir);
  fs::create_symlink("/proc/self/mem", dir.path() / "bad.vhd");
  const std::vector<std::vector<std::string>> runs = {
      {"lint", "bad.vhd"},
      {"lint", "top.vhd", "bad.vhd"},
      {"--check", "style,lint", "bad.vhd", "top.vhd"},
      {"lint", "--jobs", "1", "bad.vhd", "top.vhd"},
  };
  for (const auto& args : runs) {
    const CliResult result = run_dulko(args, {.cwd = dir.path(), .env = env_for(dir.path() / "cache")});
    const std::string shown = args[1] + " " + args.back();
    EXPECT_FALSE(crashed(result)) << shown << "\n" << result.err;
    EXPECT_EQ(result.exit_code, 1) << shown << "\n" << result.err;
    EXPECT_NE(result.err.find("ERROR: bad.vhd: Input/output error"), std::string::npos) << shown << "\n" << result.err;
    const bool with_top = std::find(args.begin(), args.end(), "top.vhd") != args.end();
    EXPECT_EQ(result.out.find(undeclared) != std::string::npos, with_top) << shown << "\n" << result.out;
  }
}

TEST(FaultySourcesCli, MapFilesWhoseReadFailsAreLeftOutWithAMessage) {
  TempDir dir;
  write_project(dir);
  fs::create_symlink("/proc/self/mem", dir.path() / "other.vhd");
  const CliResult result = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(dir.path() / "cache")});
  EXPECT_FALSE(crashed(result)) << result.err;
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_NE(result.err.find("WARNING: ./other.vhd: Input/output error; left out of the analysis"), std::string::npos)
      << result.err;
  EXPECT_NE(result.out.find(undeclared), std::string::npos) << result.out;
}

// Damage the earlier run's copy of the standard libraries in each way: the findings stay,
// and the copy holds the built-in text again afterwards.
TEST(FaultySourcesCli, ADamagedCacheChangesNoFinding) {
  TempDir dir;
  write_project(dir);
  const fs::path cache = dir.path() / "cache";
  const CliResult clean = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(cache)});
  ASSERT_NE(clean.out.find(undeclared), std::string::npos) << clean.out << clean.err;
  const fs::path cached = cache / "dulko" / "vhdl_libraries-0.14.6" / "ieee2008" / "std_logic_1164.vhdl";
  const std::string built_in = read_whole(cached);
  ASSERT_FALSE(built_in.empty());
  const std::vector<std::pair<std::string, std::function<void()>>> damages = {
      {"empty", [&] { dir.write(fs::relative(cached, dir.path()).string(), ""); }},
      {"garbage", [&] { dir.write(fs::relative(cached, dir.path()).string(), "entity is garbage"); }},
      {"dangling link", [&] { fs::create_symlink(dir.path() / "nowhere", cached); }},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(cached.c_str(), 0600), 0); }},
      {"folder", [&] { fs::create_directories(cached); }},
  };
  for (const auto& [what, damage] : damages) {
    fs::remove_all(cached);
    damage();
    const CliResult result = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(cache)});
    EXPECT_EQ(result.out, clean.out) << what;
    EXPECT_EQ(result.exit_code, clean.exit_code) << what;
    EXPECT_EQ(read_whole(cached), built_in) << what;
  }
}

// The cache path is a path: brackets, backslashes and percent signs in it change nothing.
TEST(FaultySourcesCli, ACachePathWithPatternCharactersChangesNoFinding) {
  TempDir dir;
  write_project(dir);
  const CliResult clean = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(dir.path() / "cache")});
  ASSERT_NE(clean.out.find(undeclared), std::string::npos) << clean.out << clean.err;
  for (const std::string odd : {"c[1]", "c\\d", "100%", "a%HOME%b", "x*?"}) {
    const CliResult result = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(dir.path() / odd)});
    EXPECT_EQ(result.out, clean.out) << odd << "\n" << result.err;
    EXPECT_EQ(result.err.find("No such library"), std::string::npos) << odd << "\n" << result.err;
    EXPECT_EQ(result.err.find("did not run"), std::string::npos) << odd << "\n" << result.err;
  }
}

// A cache folder planted by another user, or a link to a folder elsewhere, is refused and
// told; the findings do not change and nothing lands in the other folder.
TEST(FaultySourcesCli, APlantedCacheIsRefusedAndTheFindingsStay) {
  TempDir dir;
  write_project(dir);
  const CliResult clean = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(dir.path() / "clean")});
  const fs::path cache = dir.path() / "cache";
  fs::create_directories(cache);
  fs::create_directories(dir.path() / "elsewhere");
  fs::create_symlink(dir.path() / "elsewhere", cache / "dulko");
  CliResult result = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(cache)});
  EXPECT_EQ(result.out, clean.out);
  EXPECT_NE(result.err.find("WARNING: the standard-library cache was not written: " + (cache / "dulko").string() +
                            ": a symbolic link; not followed"),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(fs::is_empty(dir.path() / "elsewhere"));

  fs::remove(cache / "dulko");
  fs::create_directories(cache / "dulko");
  ASSERT_EQ(::chown((cache / "dulko").c_str(), ::geteuid() + 4321, ::getegid()), 0);
  result = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(cache)});
  EXPECT_EQ(result.out, clean.out);
  EXPECT_NE(result.err.find((cache / "dulko").string() + ": owned by another user; not used"), std::string::npos)
      << result.err;
  EXPECT_TRUE(fs::is_empty(cache / "dulko"));
}

// An empty or relative XDG_CACHE_HOME is no cache folder: nothing is written where the
// run starts.
TEST(FaultySourcesCli, ARelativeCacheHomeIsIgnored) {
  TempDir dir;
  write_project(dir);
  for (const std::string value : {"", "relative"}) {
    const CliResult result = run_dulko(
        {"lint", "top.vhd"}, {.cwd = dir.path(), .env = {"XDG_CACHE_HOME=" + value, "HOME=" + (dir.path() / "home").string()}});
    EXPECT_NE(result.out.find(undeclared), std::string::npos) << value << "\n" << result.err;
    EXPECT_FALSE(fs::exists(dir.path() / "dulko")) << value;
    EXPECT_FALSE(fs::exists(dir.path() / "relative")) << value;
    EXPECT_TRUE(fs::is_directory(dir.path() / "home" / ".cache" / "dulko" / "vhdl_libraries-0.14.6")) << value;
  }
}

// Settings files are read with a bound: a device named as one is a clear error.
TEST(FaultySourcesCli, EndlessSettingsFilesAreRefused) {
  TempDir dir;
  write_project(dir);
  const std::vector<std::vector<std::string>> runs = {
      {"top.vhd", "-c", "/dev/zero"},
      {"lint", "top.vhd", "--lint_configuration", "/dev/zero"},
      {"top.vhd", "--waivers", "/dev/zero"},
      {"top.vhd", "--fix_only", "/dev/zero"},
  };
  for (const auto& args : runs) {
    const CliResult result = run_dulko(args, {.cwd = dir.path(), .env = env_for(dir.path() / "cache")});
    EXPECT_EQ(result.exit_code, 1) << args[args.size() - 2] << "\n" << result.err;
    EXPECT_NE(result.err.find("ERROR: /dev/zero: larger than 64 MB; not read"), std::string::npos)
        << args[args.size() - 2] << "\n" << result.err;
  }
}

TEST(FaultySourcesCli, ALibraryMapThatIsNoFileSaysWhatItIs) {
  TempDir dir;
  dir.write("top.vhd", read_whole(uses_ieee));
  fs::create_directories(dir.path() / "libmap.toml");
  CliResult result = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(dir.path() / "cache")});
  EXPECT_NE(result.err.find("WARNING: libmap.toml is a folder, not a file, so "), std::string::npos) << result.err;
  fs::remove(dir.path() / "libmap.toml");
  ASSERT_EQ(::mkfifo((dir.path() / "libmap.toml").c_str(), 0600), 0);
  result = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(dir.path() / "cache")});
  EXPECT_NE(result.err.find("WARNING: libmap.toml is a named pipe, not a file, so "), std::string::npos) << result.err;
  fs::remove(dir.path() / "libmap.toml");
  result = run_dulko({"lint", "top.vhd"}, {.cwd = dir.path(), .env = env_for(dir.path() / "cache")});
  EXPECT_NE(result.err.find("WARNING: no libmap.toml found, so "), std::string::npos) << result.err;
}

// Under a process limit the pool runs on the threads it can start, down to the calling
// one, and gives the output of a one-thread run. A limit binds only a user other than
// root, so root runs the program as "nobody".
TEST(FaultySourcesCli, AThreadLimitLeavesTheOutputAsItIs) {
  if (::access("/usr/bin/prlimit", X_OK) != 0 || (::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) != 0)) {
    GTEST_SKIP() << "prlimit or setpriv is missing";
  }
  // The sanitized program's pool asks for a thread even when held to one.
  if (testing::program_sanitized()) GTEST_SKIP() << "the sanitizer build's pool starts threads of its own";
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  std::vector<std::string> files;
  for (int i = 0; i < 8; ++i) {
    const std::string name = "f" + std::to_string(i) + ".vhd";
    dir.write(name, "entity E" + std::to_string(i) + " is\nend entity;\n");
    fs::permissions(dir.path() / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                           fs::perms::others_read);
    files.push_back(name);
  }
  std::vector<std::string> one = {"--jobs", "1"};
  one.insert(one.end(), files.begin(), files.end());
  const CliResult alone = run_dulko(one, {.cwd = dir.path()});
  ASSERT_FALSE(alone.out.empty());
  const std::string program = std::string(DULKO_BINARY_DIR) + "/dulko";
  for (const std::string limit : {"1", "3"}) {
    std::string command = "cd " + testing::shell_quote(dir.path().string()) + " && ";
    if (::geteuid() == 0) command += "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
    command += "/usr/bin/prlimit --nproc=" + limit + " env -u DULKO_WORKER HOME=/nonexistent " +
               testing::shell_quote(program) + " --jobs 8";
    for (const std::string& file : files) command += " " + file;
    command += " >" + testing::shell_quote((dir.path() / "out").string()) + " 2>" +
               testing::shell_quote((dir.path() / "err").string());
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << limit;
    EXPECT_EQ(WEXITSTATUS(status), alone.exit_code) << limit << "\n" << read_whole(dir.path() / "err");
    EXPECT_EQ(read_whole(dir.path() / "out"), alone.out) << limit << "\n" << read_whole(dir.path() / "err");
  }
}

}  // namespace
}  // namespace dulko
