// Lossy UTF-8 conversion of paths and the slash normalisations of path patterns.
#include "config/path_text.hpp"

#include <gtest/gtest.h>

namespace dulko {
namespace {

TEST(PathText, ReplacesEachIllFormedSubpartOnce) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain/a.vhd", "plain/a.vhd"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"bad\xff.vhd", "bad\xEF\xBF\xBD.vhd"},
        {"\xE2\x82", "\xEF\xBF\xBD"},             // truncated three-byte sequence
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong form: two bad bytes
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Long ASCII runs around the faults, which are scanned in blocks of eight bytes.
        {"abcdefg\xff", "abcdefg\xEF\xBF\xBD"},
        {"abcdefgh\xff", "abcdefgh\xEF\xBF\xBD"},
        {"abcdefghijklmno\xffpqrstuvwxyz", "abcdefghijklmno\xEF\xBF\xBDpqrstuvwxyz"},
        {"abcdefghijklmnop\xC3\xA9qrstuvwxyz0123", "abcdefghijklmnop\xC3\xA9qrstuvwxyz0123"},
        {"abcdefghijklmnop\xE2\x82", "abcdefghijklmnop\xEF\xBF\xBD"},
        {"abcdefghijklmnopqrstuvw\x80", "abcdefghijklmnopqrstuvw\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(utf8_lossy(c.in), c.out);
        EXPECT_EQ(is_well_formed_utf8(c.in), c.in == c.out);
        EXPECT_EQ(path_to_text(std::filesystem::path(c.in)), c.out);
    }
}

TEST(PathText, NormalisesSlashesAndLeadingDots) {
    EXPECT_EQ(slashes_to_forward("a\\b\\c"), "a/b/c");
    EXPECT_EQ(strip_leading_dot_slash("././a/./b"), "a/./b");
    EXPECT_EQ(strip_leading_dot_slash("../a"), "../a");
    EXPECT_EQ(strip_leading_dot_slash("./"), "");
}

}  // namespace
}  // namespace dulko
