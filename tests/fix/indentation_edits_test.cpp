// Indentation edits for the items present in both maps.
#include "fix/indentation_edits.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace dulko {
namespace {

TEST(IndentationEdits, IndentationEditsOnlyForChangedItemsInBoth) {
  const std::string source = "a\n  b\n\tc\n d\n";
  const std::string formatted = "a\n  b\n  c\n";
  const IndentationMap src = {
      {{1, token_itself}, {2, 4}}, {{2, token_itself}, {6, 7}}, {{3, 0}, {9, 10}}};
  // Token 1 has the same two blanks in both texts, and item {3, 0} is missing here, so neither may
  // give an edit.
  const IndentationMap fmt = {{{1, token_itself}, {2, 4}}, {{2, token_itself}, {6, 8}}};
  IndentationCursor cursor(src, fmt, source, formatted);
  const auto edit = next_indentation_edit(cursor);
  ASSERT_TRUE(edit);
  // The range is in source offsets: the tab at 6 to 7 gives way to the blanks at 6 to 8 of the
  // formatted text.
  EXPECT_EQ(*edit, (TextEdit{"  ", 6, 7}));
  EXPECT_FALSE(next_indentation_edit(cursor));
}

}  // namespace
}  // namespace dulko
