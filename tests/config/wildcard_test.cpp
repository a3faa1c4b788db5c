// Wildcard matching and exclusions: the matcher's definition case by case, its behaviour on
// patterns that would make a backtracking matcher explode, and the exclusion walk.
#include "config/wildcard.hpp"

#include "config/config.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dulko {
namespace {

// The definition, written as its recursive rules, used as an oracle on small inputs.
bool reference_match(std::string_view p, std::string_view s) {
    if (p.empty()) return s.empty();
    // Tested before the single star, whose check would also accept this prefix.
    if (p.starts_with("**")) {
        std::string_view r = p.substr(2);
        if (r.starts_with('/')) r.remove_prefix(1);
        // The end position is included so that an empty rest can match there, as for "**" against
        // the empty text.
        for (std::size_t i = 0; i <= s.size(); ++i)
            if (reference_match(r, s.substr(i))) return true;
        return false;
    }
    if (p[0] == '*') {
        for (std::size_t k = 0; k <= s.size(); ++k) {
            // The star may take k bytes as long as none is a slash. For "*" against "a/b", k = 0
            // and k = 1 leave text over, and k = 2 would take the slash, so the answer is false.
            if (k > 0 && s[k - 1] == '/') return false;
            if (reference_match(p.substr(1), s.substr(k))) return true;
        }
        return false;
    }
    // The pattern still needs a byte here; the check also guards the reads of s[0] below.
    if (s.empty()) return false;
    if (p[0] == '?') return s[0] != '/' && reference_match(p.substr(1), s.substr(1));
    // Any other byte stands for itself, including brackets and backslashes, and case counts.
    return p[0] == s[0] && reference_match(p.substr(1), s.substr(1));
}

// A pattern, a text and the answer written by hand.
struct MatchCase {
    const char* pattern;
    const char* text;
    bool expected;
};

TEST(WildcardMatch, FollowsTheRulesOfEachSpecialCharacter) {
    const MatchCase cases[] = {
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "abc", true},
        {"*", "a/b", false},
        {"**", "", true},
        {"**", "a/b/c", true},
        {"?", "", false},
        {"?", "/", false},
        {"?", "x", true},
        {"a?c", "abc", true},
        {"a?c", "a/c", false},
        {"*.vhd", "top.vhd", true},
        {"*.vhd", "src/top.vhd", false},
        {"src/*.vhd", "src/top.vhd", true},
        {"src/*.vhd", "src/sub/top.vhd", false},
        {"src/**/*.vhd", "src/a.vhd", true},
        {"src/**/*.vhd", "src/x/y/a.vhd", true},
        {"**/b.vhd", "b.vhd", true},
        {"**/b.vhd", "a/b.vhd", true},
        {"**/b.vhd", "xb.vhd", true},
        {"a**b", "a/x/b", true},
        {"*.VHD", "top.vhd", false},
        {"src\\*.vhd", "src/top.vhd", false},
        {"src\\*.vhd", "src\\top.vhd", true},
        {"[ab].vhd", "a.vhd", false},
        {"[ab].vhd", "[ab].vhd", true},
        {"***", "a/b", true},
        {"***/x", "a/b", false},
        {"a/**", "a/", true},
        {"a/**", "a", false},
        {"?\xC3\xA9", "x\xC3\xA9", true},
        {"?", "\xC3\xA9", false},
        {"??", "\xC3\xA9", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.pattern + "' against '" + c.text + "'");
        EXPECT_EQ(wildcard_match(c.pattern, c.text), c.expected);
        // The oracle has to give the same answers, so that the exhaustive comparison below rests
        // on a checked definition.
        EXPECT_EQ(reference_match(c.pattern, c.text), c.expected);
    }
}

TEST(WildcardMatch, AgreesWithTheRecursiveDefinitionOnEverySmallInput) {
    // Every pattern of up to five symbols over {a, /, *, ?} against every text of up to five
    // bytes over {a, b, /}.
    const std::string pattern_alphabet = "a/*?";
    const std::string text_alphabet = "ab/";
    // Lists the strings of up to max_len symbols, shortest first. Four symbols and length 5 give 1
    // + 4 + 16 + 64 + 256 + 1024 = 1365 patterns, three symbols give 364 texts, together 496860
    // pairs.
    auto all = [](const std::string& alphabet, std::size_t max_len) {
        std::vector<std::string> out{""};
        for (std::size_t begin = 0, len = 0; len < max_len; ++len) {
            // The range from begin to end holds the strings of the previous length. The end is
            // fixed before the loop appends, and indexes are used because push_back may move the
            // elements.
            const std::size_t end = out.size();
            for (std::size_t i = begin; i < end; ++i)
                for (char c : alphabet) out.push_back(out[i] + c);
            begin = end;
        }
        return out;
    };
    const auto patterns = all(pattern_alphabet, 5);
    const auto texts = all(text_alphabet, 5);
    std::size_t mismatches = 0;
    // All disagreements are counted, but only the first five are printed, to keep a broken matcher
    // from flooding the log.
    for (const auto& p : patterns)
        for (const auto& s : texts)
            if (wildcard_match(p, s) != reference_match(p, s) && ++mismatches <= 5)
                ADD_FAILURE() << "'" << p << "' against '" << s << "'";
    EXPECT_EQ(mismatches, 0U);
}

TEST(WildcardMatch, ManyStarsAgainstALongPathStayCorrect) {
    // 30 wildcards alternating "*" and "**", then a literal tail that the path lacks: a
    // backtracking matcher would try an astronomical number of splits here.
    std::string pattern;
    for (int i = 0; i < 30; ++i) pattern += (i % 2 == 0) ? "*a" : "**a";
    std::string path;
    while (path.size() < 4000) path += "aaaaaaa/";
    // 4000 is a multiple of eight, so the path is 500 whole components and ends in a slash. That
    // is why the matching case below appends an "a" for the pattern's last letter.
    path.resize(4000);
    EXPECT_FALSE(wildcard_match(pattern + "z", path));
    EXPECT_TRUE(wildcard_match(pattern, path + "a"));
    // Thirty "*" without "**" cannot cross the '/' separators of the path.
    std::string single;
    for (int i = 0; i < 30; ++i) single += "*a";
    EXPECT_FALSE(wildcard_match(single, path));
    EXPECT_TRUE(wildcard_match(single, std::string(4000, 'a')));
}

// A pattern without a leading slash is tried on the whole text and on what follows a slash; one
// with a leading slash is tried on the whole text alone. The tail must match to its end: "src"
// does not match "src/top.vhd".
TEST(WildcardMatchTail, TriesTheTextAfterEachSlashUnlessAnchored) {
    EXPECT_TRUE(wildcard_match_tail("src/*.vhd", "lib/src/top.vhd"));
    EXPECT_TRUE(wildcard_match_tail("src/*.vhd", "./src/top.vhd"));
    EXPECT_FALSE(wildcard_match_tail("/proj/*.vhd", "/x/proj/a.vhd"));
    EXPECT_TRUE(wildcard_match_tail("/proj/*.vhd", "/proj/a.vhd"));
    EXPECT_FALSE(wildcard_match_tail("src", "src/top.vhd"));
}

// One matching pattern is enough to exclude the path; an empty list excludes nothing.
struct ExcludeCase {
    std::vector<std::string> patterns;
    const char* path;
    bool expected;
};

// A match covers whole components and may stop before the path does: "build" excludes
// "src/build/y.vhd" but not "builder/x.vhd". A leading slash ties the pattern to the start of the
// path. Leading "./" parts are ignored and backslashes in the path count as slashes.
TEST(IsExcluded, MatchesRunsOfWholeComponents) {
    // In the last two rows the literals are split because a "c" directly after "\xff" would be
    // read as another hex digit. They show that the byte 0xff is not matched as one byte, but as
    // three that end in 0xbf 0xbd.
    const ExcludeCase cases[] = {
        {{"build"}, "build/x.vhd", true},
        {{"build"}, "src/build/y.vhd", true},
        {{"build"}, "src/build", true},
        {{"build"}, "builder/x.vhd", false},
        {{"*.vhd"}, "a/b/c.vhd", true},
        {{"*.vhd"}, "a/b/c.vhdl", false},
        {{"src/*.vhd"}, "src/a.vhd", true},
        {{"src/*.vhd"}, "lib/src/a.vhd", true},
        {{"src/*.vhd"}, "src/sub/a.vhd", false},
        {{"a/**"}, "a/b.vhd", true},
        {{"a/**"}, "x/a/y/z.vhd", true},
        {{"/work/gen"}, "/work/gen/a.vhd", true},
        {{"/work/gen"}, "other/work/gen/a.vhd", false},
        {{"/work/gen"}, "work/gen/a.vhd", false},
        {{"src/a.vhd"}, "./src/a.vhd", true},
        {{"src/a.vhd"}, ".\\src\\a.vhd", true},
        {{"src/a.vhd"}, "././src/a.vhd", true},
        {{}, "anything.vhd", false},
        {{"nope", "gen"}, "x/gen/a.vhd", true},
        {{"/a"}, "/a", true},
        {{"b"}, "/a/b/c", true},
        {{"build"}, "src\\build\\x.vhd", true},
        {{"/work/gen"}, "\\work\\gen\\a.vhd", true},
        {{"a?c"}, "a\xff" "c/x.vhd", false},
        {{"a?\xbf\xbd" "c"}, "a\xff" "c/x.vhd", true},
    };
    for (const ExcludeCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(is_excluded_by(c.patterns, c.path), c.expected);
    }
}

TEST(IsExcluded, ReadsTheConfigurationsList) {
    Config config;
    EXPECT_FALSE(is_excluded(config, "build/x.vhd"));
    // The list is read at the time of the call, so assigning it is enough.
    config.exclude = {"build", "/abs/gen"};
    EXPECT_TRUE(is_excluded(config, "build/x.vhd"));
    EXPECT_TRUE(is_excluded(config, "/abs/gen/y.vhd"));
    EXPECT_FALSE(is_excluded(config, "src/x.vhd"));
}

}  // namespace
}  // namespace dulko
