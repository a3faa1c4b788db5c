// Formatter-off markers and the restoring of tool directives.
#include "document/format_toggles.hpp"

#include <gtest/gtest.h>

namespace dulko {
namespace {

TEST(FormatTogglesTest, RegionsFromTokens) {
  const std::string text = "entity a is end a; -- kdr_off\nentity b is end b;\n/* kdr_on */\n-- kdr_on\nentity c is end c;\n";
  const Document d = build_document(text);
  // A toggle sits at the start of the token that follows the marker comment, so the marker behind
  // "end a;" takes effect at entity b. The block comment adds no toggle of its own.
  const auto toggles = formatter_off_regions(d.tokens);
  ASSERT_EQ(toggles.size(), 2u);
  EXPECT_FALSE(toggles[0].enabled);
  EXPECT_EQ(toggles[0].position, text.find("entity b"));
  EXPECT_TRUE(toggles[1].enabled);
  EXPECT_EQ(toggles[1].position, text.find("entity c"));
  EXPECT_FALSE(offset_in_off_region(toggles, 0));
  EXPECT_TRUE(offset_in_off_region(toggles, text.find("end b")));
  EXPECT_FALSE(offset_in_off_region(toggles, text.find("end c")));
}

// Restoring puts the two saved bytes back over the dashes and drops the indent in front, turning "
// --rotect begin" into "`protect begin".
TEST(FormatTogglesTest, RestoreMovesLoneDirectivesToColumnOne) {
  std::vector<DirectivePatch> patches(1);
  patches[0].text = "--rotect begin";
  patches[0].replaced_bytes = {'`', 'p'};
  EXPECT_EQ(restore_tool_directives("package p is\n  --rotect begin\nend;\n", patches),
            "package p is\n`protect begin\nend;\n");
}

// The first patch has no line in the text. It must be passed over, or the second directive would
// stay behind as a comment.
TEST(FormatTogglesTest, UnmatchedPatchDoesNotBlockLaterOnes) {
  std::vector<DirectivePatch> patches(2);
  patches[0].text = "--missing";
  patches[0].replaced_bytes = {'`', 'm'};
  patches[1].text = "--rotect end";
  patches[1].replaced_bytes = {'`', 'p'};
  EXPECT_EQ(restore_tool_directives("package p is\n  --rotect end\nend;\n", patches),
            "package p is\n`protect end\nend;\n");
}

}  // namespace
}  // namespace dulko
