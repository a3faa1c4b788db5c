// Configuration file discovery, path expansion, file-list patterns and directory listings,
// each run in a fresh temporary directory.
#include "config/discovery.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "config/file_patterns.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

// A temporary directory that is also the current directory while the test runs, so relative
// patterns and the empty start path stay inside it.
class TempDir : public ::testing::Test {
protected:
    // The random suffix keeps runs that happen at the same time apart. The old current directory
    // must be read before the switch, because TearDown needs it to go back.
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("dulko_discovery_" + std::to_string(rd()));
        fs::create_directories(root_);
        old_cwd_ = fs::current_path();
        fs::current_path(root_);
    }
    // The current directory is left before it is removed. The error_code overloads keep cleanup
    // from throwing, so a test that never made an entry named locked passes through the
    // permissions call unharmed.
    void TearDown() override {
        fs::current_path(old_cwd_);
        std::error_code ec;
        fs::permissions(root_ / "locked", fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    // Missing parent directories are made first, since ofstream does not create them. A bare name
    // such as top.vhd has an empty parent path, so that step is skipped for it.
    static void touch(const fs::path& p) {
        if (p.has_parent_path()) fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    // The order is kept, so comparing the result also checks sorting. generic_string gives forward
    // slashes, which is how the expected texts are written.
    static std::vector<std::string> texts(const std::vector<fs::path>& paths) {
        std::vector<std::string> out;
        for (const auto& p : paths) out.push_back(p.generic_string());
        return out;
    }
    fs::path root_;
    fs::path old_cwd_;
};

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string at once, because the pointer from getenv may go stale
    // when the environment changes. A null value asks for the variable to be unset for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty old_ means the variable did not exist, which differs from one that held an empty
    // text, so it is unset again instead of being set to "".
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

using FindConfigFile = TempDir;

// In proj both dulko.yaml and .dulko.json exist, and dulko.yaml wins. From deeper the search skips
// the directory with a matching name and climbs to sub, stopping there before it reaches proj. A
// relative start gives a relative result.
TEST_F(FindConfigFile, TriesTheNamesInOrderThenGoesUp) {
    touch("proj/dulko.yaml");
    touch("proj/.dulko.json");
    touch("proj/sub/.dulko.yaml");
    fs::create_directories("proj/sub/deeper/dulko.yaml");  // a directory is passed over
    EXPECT_EQ(find_config_file(root_ / "proj"), root_ / "proj/dulko.yaml");
    EXPECT_EQ(find_config_file(root_ / "proj/sub"), root_ / "proj/sub/.dulko.yaml");
    EXPECT_EQ(find_config_file(root_ / "proj/sub/deeper"), root_ / "proj/sub/.dulko.yaml");
    EXPECT_EQ(find_config_file("proj/sub/deeper"), fs::path("proj/sub/.dulko.yaml"));
}

// The walk goes from a/b to a and then to the empty path, which stands for the current directory,
// so the hit is the bare name dulko.json. The first check must run before that file is made. A
// trailing slash changes nothing.
TEST_F(FindConfigFile, RelativeStartEndsWithTheCurrentDirectory) {
    fs::create_directories("a/b");
    EXPECT_EQ(find_config_file("a/b"), std::nullopt);
    touch("dulko.json");
    EXPECT_EQ(find_config_file("a/b"), fs::path("dulko.json"));
    EXPECT_EQ(find_config_file("a/b/"), fs::path("dulko.json"));
}

TEST_F(FindConfigFile, AbsoluteStartStopsAtTheRoot) {
    fs::create_directories("x/y");
    // Nothing up to the root is expected on a test machine; the search must end either way.
    const auto found = find_config_file(root_ / "x/y");
    // A configuration file above the temporary directory is outside the test's control, so a hit
    // is accepted as long as it does not lie under root_, where none was created.
    if (found) {
        EXPECT_FALSE(found->string().starts_with(root_.string()));
    }
    // Having no parent is what ends a walk: "/" and "" both give nullopt. The parent of "a" is the
    // empty path, one more step to try. For "a/b/" the trailing slash is ignored and the result is
    // "a", whereas std::filesystem's parent_path would give "a/b".
    EXPECT_EQ(textual_parent("/"), std::nullopt);
    EXPECT_EQ(textual_parent(""), std::nullopt);
    EXPECT_EQ(textual_parent("/a"), fs::path("/"));
    EXPECT_EQ(textual_parent("a"), fs::path(""));
    EXPECT_EQ(textual_parent("a/b/"), fs::path("a"));
}

TEST_F(FindConfigFile, FollowsALinkToARegularFile) {
    touch("real.yaml");
    fs::create_directories("p");
    fs::create_symlink(root_ / "real.yaml", "p/dulko.yaml");
    // This link points at nothing, so it must not count as a file. Once the good link is removed
    // it is the only candidate left in p, and the search returns nullopt.
    fs::create_symlink(root_ / "missing.yaml", "p/.dulko.yaml");
    EXPECT_EQ(find_config_file("p"), fs::path("p/dulko.yaml"));
    fs::remove("p/dulko.yaml");
    EXPECT_EQ(find_config_file("p"), std::nullopt);
}

using ExpandEnv = TempDir;

TEST_F(ExpandEnv, ReplacesBareAndBracedReferences) {
    ScopedEnv a("A", "1");
    ScopedEnv ab("AB", "2");
    ScopedEnv home("HOME", "/home/u");
    ScopedEnv unset("NOT_SET_DULKO", nullptr);
    // The value itself looks like a reference. The expected output is "$A" and not "1", which
    // shows that replaced text is not scanned again.
    ScopedEnv nested("DULKO_NESTED", "$A");
    ScopedEnv empty("DULKO_EMPTY", "");
    // The byte 0xFF cannot occur in UTF-8. A variable with such a value is treated like an unset
    // one, and its reference stays in the text as written.
    ScopedEnv bad("DULKO_BAD", "\xff");
    // The name ends in a two-byte UTF-8 letter, so "$DULKO_\xC3\xA9!" must read the name past
    // ASCII and stop at the exclamation mark, giving "accent!".
    ScopedEnv word("DULKO_\xC3\xA9", "accent");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"$HOME/x", "/home/u/x"},
        {"${HOME}/x", "/home/u/x"},
        {"$NOT_SET_DULKO/x", "$NOT_SET_DULKO/x"},
        {"$", "$"},
        {"${A", "${A"},
        {"$-x", "$-x"},
        {"$AB", "2"},
        {"${A}B", "1B"},
        {"$A$A", "11"},
        {"$DULKO_NESTED", "$A"},
        {"[$DULKO_EMPTY]", "[]"},
        {"$DULKO_BAD", "$DULKO_BAD"},
        {"$DULKO_\xC3\xA9!", "accent!"},
        {"no refs", "no refs"},
        {"", ""},
    };
    // A bare name runs as far as it can, so "$AB" gives 2, while the braces in "${A}B" end the
    // name early and give 1B. Incomplete forms such as "$" and "${A" come back unchanged, and a
    // variable set to empty text vanishes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(expand_env_vars(c.in), c.out);
    }
}

// Only a leading "~/" is replaced. A lone "~", a backslash after it or a user name leaves the path
// untouched, while $HOME is handled as an ordinary variable reference.
TEST_F(ExpandEnv, ExpandsAHomePrefixOnlyWhenExact) {
    {
        // The inner block ends this guard, restoring HOME, before the second guard unsets it for
        // the last check.
        ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(expand_config_path("~/rules"), fs::path("/home/u/rules"));
        EXPECT_EQ(expand_config_path("~"), fs::path("~"));
        EXPECT_EQ(expand_config_path("~\\rules"), fs::path("~\\rules"));
        EXPECT_EQ(expand_config_path("~name/rules"), fs::path("~name/rules"));
        EXPECT_EQ(expand_config_path("$HOME/r"), fs::path("/home/u/r"));
    }
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(expand_config_path("~/rules"), fs::path("~/rules"));
}

using ExpandFilePattern = TempDir;

// A pattern without wildcards is only checked for existence. A directory comes back as itself and
// not as its contents, a missing path gives an empty list without an error, and a hidden file is
// accepted because it is named outright.
TEST_F(ExpandFilePattern, PlainPathsAreTakenWhenTheyExist) {
    touch("src/top.vhd");
    touch("src/.hidden.vhd");
    EXPECT_EQ(texts(expand_file_pattern("src/top.vhd")), std::vector<std::string>{"src/top.vhd"});
    EXPECT_EQ(texts(expand_file_pattern("src/missing.vhd")), std::vector<std::string>{});
    EXPECT_EQ(texts(expand_file_pattern("src")), std::vector<std::string>{"src"});
    EXPECT_EQ(texts(expand_file_pattern("src/.hidden.vhd")),
              std::vector<std::string>{"src/.hidden.vhd"});
}

TEST_F(ExpandFilePattern, WildcardsListOnlyTheLeadingDirectory) {
    touch("src/a.vhd");
    touch("src/b.vhdl");
    touch("src/sub/c.vhd");
    touch("src/sub/deep/d.vhd");
    touch("src/.hidden.vhd");
    touch("src/.git/e.vhd");
    touch("top.vhd");
    touch("other/f.vhd");
    EXPECT_EQ(texts(expand_file_pattern("src/*.vhd")), std::vector<std::string>{"src/a.vhd"});
    EXPECT_EQ(texts(expand_file_pattern("src/**/*.vhd")),
              (std::vector<std::string>{"src/a.vhd", "src/sub/c.vhd", "src/sub/deep/d.vhd"}));
    EXPECT_EQ(texts(expand_file_pattern("*.vhd")), std::vector<std::string>{"top.vhd"});
    EXPECT_EQ(texts(expand_file_pattern("**/*.vhd")),
              (std::vector<std::string>{"other/f.vhd", "src/a.vhd", "src/sub/c.vhd",
                                        "src/sub/deep/d.vhd", "top.vhd"}));
    EXPECT_EQ(texts(expand_file_pattern("src/su?/*.vhd")), std::vector<std::string>{"src/sub/c.vhd"});
    EXPECT_EQ(texts(expand_file_pattern("./src/*.vhd")), std::vector<std::string>{});
    EXPECT_EQ(texts(expand_file_pattern("nowhere/*.vhd")), std::vector<std::string>{});
}

TEST_F(ExpandFilePattern, AbsolutePatternsKeepTheirRoot) {
    touch("abs/a.vhd");
    touch("abs/b.txt");
    const std::string base = (root_ / "abs").generic_string();
    EXPECT_EQ(texts(expand_file_pattern(base + "/*.vhd")),
              std::vector<std::string>{base + "/a.vhd"});
}

// Expansion has to come before the text is examined for wildcards and split into directories. The
// first pattern then goes through a listing and the second, having no wildcard, through the plain
// existence check.
TEST_F(ExpandFilePattern, EnvironmentReferencesAreExpandedFirst) {
    touch("gen/x.vhd");
    ScopedEnv dir("DULKO_GEN_DIR", "gen");
    EXPECT_EQ(texts(expand_file_pattern("${DULKO_GEN_DIR}/*.vhd")),
              std::vector<std::string>{"gen/x.vhd"});
    EXPECT_EQ(texts(expand_file_pattern("$DULKO_GEN_DIR/x.vhd")),
              std::vector<std::string>{"gen/x.vhd"});
}

using ListFiles = TempDir;

// Paths are compared component by component. As whole texts "d/a-b" would come before "d/a/b",
// because the byte of "-" is below that of "/", but the component "a" is a prefix of "a-b" and so
// sorts first.
TEST_F(ListFiles, SortsByComponentAndSkipsHiddenEntries) {
    touch("d/a-b");
    touch("d/a/b");
    touch("d/B");
    touch("d/.hidden");
    touch("d/.dir/x");
    touch("d/z/y/w");
    EXPECT_EQ(texts(list_files_recursive("d")),
              (std::vector<std::string>{"d/B", "d/a/b", "d/a-b", "d/z/y/w"}));
    EXPECT_EQ(texts(list_files_recursive("missing")), std::vector<std::string>{});
}

TEST_F(ListFiles, OrdersNamesByTheirBytes) {
    // Bytes above 0x7f sort after every ASCII byte, and a directory's files sort with the
    // names around it, not before or after all of them.
    for (const char* name : {"d/z.vhd", "d/\xc3\xa9.vhd", "d/Z/a.vhd", "d/_.vhd", "d/m/n/o.vhd", "d/m.vhd",
                             "d/m0.vhd", "d/m/a.vhd"})
        touch(name);
    // The component "m" sorts before "m.vhd", which puts both files of directory m first, and
    // "m.vhd" precedes "m0.vhd" because "." is a lower byte than "0". Upper case Z comes before
    // the underscore and the lower case letters.
    EXPECT_EQ(texts(find_vhdl_files("d")),
              (std::vector<std::string>{"d/Z/a.vhd", "d/_.vhd", "d/m/a.vhd", "d/m/n/o.vhd", "d/m.vhd", "d/m0.vhd",
                                        "d/z.vhd", "d/\xc3\xa9.vhd"}));
    // The start path is kept as the prefix of each result: "d/" does not produce a double slash,
    // and "./d/m" keeps its leading "./".
    EXPECT_EQ(texts(find_vhdl_files("d/")).front(), "d/Z/a.vhd");
    EXPECT_EQ(texts(find_vhdl_files("./d/m")), (std::vector<std::string>{"./d/m/a.vhd", "./d/m/n/o.vhd"}));
}

// A link to a directory is listed as an entry of its own and inside.vhd behind it does not appear.
// The dangling link is listed too, so a listed path need not be one that can be opened.
TEST_F(ListFiles, ListsLinksWithoutFollowingThem) {
    touch("target/inside.vhd");
    touch("d/f.vhd");
    fs::create_directory_symlink(root_ / "target", "d/link");
    fs::create_symlink(root_ / "nothing", "d/dangling.vhd");
    EXPECT_EQ(texts(list_files_recursive("d")),
              (std::vector<std::string>{"d/dangling.vhd", "d/f.vhd", "d/link"}));
}

TEST_F(ListFiles, SkipsAnUnreadableDirectorySilently) {
    touch("d/ok.vhd");
    touch("d/locked/secret.vhd");
    fs::rename("d/locked", "locked");
    fs::create_directories("d/locked");
    fs::permissions("d/locked", fs::perms::none);
    std::error_code ec;
    // Permission bits do not bind every user, for example root. Opening the directory shows
    // whether they hold here; if it succeeds, the test cannot check anything and is skipped after
    // the rights are restored.
    fs::directory_iterator probe("d/locked", ec);
    if (!ec) {
        fs::permissions("d/locked", fs::perms::owner_all);
        GTEST_SKIP() << "running with rights that read any directory";
    }
    EXPECT_EQ(texts(list_files_recursive("d")), std::vector<std::string>{"d/ok.vhd"});
    // TearDown opens up only the entry named locked directly under root_, so the rights of
    // d/locked must be given back here for remove_all to be able to enter it.
    fs::permissions("d/locked", fs::perms::owner_all);
}

// The last extension decides: e.vhd.bak has .bak, and the file named just vhd has none. Case is
// ignored for the comparison, yet the names are returned as they are on disk.
TEST_F(ListFiles, FindVhdlFilesChecksTheExtensionInAnyCase) {
    for (const char* name : {"a.VHD", "b.Vhdl", "c.vhdx", "d.v", "vhd", ".hidden.vhd", "e.vhd.bak",
                             "sub/f.vhd"})
        touch(fs::path("w") / name);
    EXPECT_EQ(texts(find_vhdl_files("w")),
              (std::vector<std::string>{"w/a.VHD", "w/b.Vhdl", "w/sub/f.vhd"}));
}

TEST_F(ListFiles, NamesThatAreNotUtf8StillList) {
    touch(fs::path("n") / "ok.vhd");
    touch(fs::path("n") / std::string("bad\xff.vhd"));
    const auto files = find_vhdl_files("n");
    // The size is asserted first because the next line indexes the list. The name with the 0xFF
    // byte comes first since "b" sorts before "o", and its bytes must come back unaltered.
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0].filename().string(), std::string("bad\xff.vhd"));
}

}  // namespace
}  // namespace dulko
