// The records of signal scope: removals of one name of several, region descriptions and
// the insertion into a generate body that has no declarations yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/scope/signal_scope.hpp"
#include "document/apply_edits.hpp"
#include "document/document.hpp"

namespace dulko {
namespace {

// Checks which signals are reported as used in one inner region alone, and the edits that move
// their declarations there. records_of parses a small design and returns its records; the tests
// compare their fields, then run the edits through apply_edits and compare the whole resulting
// text. The last test calls the indentation and region-chain helpers directly.
std::vector<NarrowScopeSignal> records_of(const std::string& text) {
  const Document document = build_document(text);
  EXPECT_TRUE(document.parse_messages.empty());
  return find_narrow_scope_signals(document);
}

TEST(SignalScope, FirstOfSeveralNamesMovesAlone) {
  const std::string text =
      "entity t is end entity;\narchitecture rtl of t is\n  signal a, b : bit;\nbegin\n"
      "  b1 : block is\n  begin\n    a <= '1';\n  end block;\n  b <= '0';\nend architecture;\n";
  const std::vector<NarrowScopeSignal> records = records_of(text);
  // The architecture body itself assigns b, so b has to stay where it is and a alone gets a
  // record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "a");
  EXPECT_EQ(records[0].region, "block 'b1'");
  EXPECT_FALSE(records[0].per_iteration);
  // start and end are offsets into the text with end exclusive, and they cover the bare name.
  EXPECT_EQ(text.substr(records[0].start, records[0].end - records[0].start), "a");
  ASSERT_EQ(records[0].edits.size(), 2u);
  EXPECT_EQ(records[0].edits[0].replacement, "");
  // The removal also takes the comma and the space after the name, so "signal a, b" becomes
  // "signal b".
  EXPECT_EQ(text.substr(records[0].edits[0].start, records[0].edits[0].end - records[0].edits[0].start), "a, ");
  // The block stands at two spaces, so its new declaration is indented by four.
  EXPECT_EQ(records[0].edits[1].replacement, "    signal a : bit;\n");
  EXPECT_EQ(apply_edits(text, records[0].edits),
            "entity t is end entity;\narchitecture rtl of t is\n  signal b : bit;\nbegin\n"
            "  b1 : block is\n    signal a : bit;\n  begin\n    a <= '1';\n  end block;\n  b <= '0';\nend architecture;\n");
}

TEST(SignalScope, ElsifBranchWithCodeAfterGenerate) {
  const std::string text =
      "entity t is generic (n : natural := 1); end entity;\narchitecture a of t is\n  signal s : bit;\nbegin\n"
      "  g : if n = 0 generate\n  elsif n = 1 generate s <= '1';\n  end generate;\nend architecture;\n";
  const std::vector<NarrowScopeSignal> records = records_of(text);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].region, "an elsif branch of generate 'g'");
  const std::string moved = apply_edits(text, records[0].edits);
  // s is the sole name of its declaration, so the whole line goes. The branch has no declarations
  // yet and its statement follows "generate" on the same line, so the insertion must also bring a
  // "begin" in front of that statement.
  EXPECT_EQ(moved,
            "entity t is generic (n : natural := 1); end entity;\narchitecture a of t is\nbegin\n"
            "  g : if n = 0 generate\n  elsif n = 1 generate\n    signal s : bit;\n  begin s <= '1';\n"
            "  end generate;\nend architecture;\n");
  EXPECT_TRUE(build_document(moved).parse_messages.empty());
}

TEST(SignalScope, Helpers) {
  // Offset 5 is the "b"; its line starts at offset 2, which leaves two spaces and a tab.
  EXPECT_EQ(line_indentation("a\n  \tb", 5), "  \t");
  EXPECT_EQ(line_indentation("x", 0), "");
  std::vector<ScopeRegion> regions(3);
  regions[1].parent = 0;
  regions[2].parent = 1;
  // The chain starts at the region asked for and follows the parents outwards, here from 2 through
  // 1 to 0.
  EXPECT_EQ(region_chain(regions, 2), (std::vector<std::size_t>{2, 1, 0}));
  EXPECT_EQ(region_chain(regions, 0), (std::vector<std::size_t>{0}));
}

}  // namespace
}  // namespace dulko
