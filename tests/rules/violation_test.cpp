/*
 * Checks the list of edits that a fix carries, the optional wrapper around it and the finding that
 * holds them, as value types. Lists are grown, copied, moved and cleared, then flattened to
 * strings so that one comparison covers texts, offsets and order. The moved-from objects are read
 * on purpose: a list must end up empty and a wrapper absent, which is more than the language
 * promises for a moved-from object in general.
 */
#include "rules/violation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dulko {
namespace {

// Texts past the short-string buffer, so that a move or copy done wrong shows.
std::string long_text(int i) { return "replacement text long enough to live on the heap #" + std::to_string(i); }

// The order mark is not part of the string, so tests that care about it must check it separately.
std::vector<std::string> texts_of(const FixEdits& edits) {
  std::vector<std::string> out;
  for (const FixEdit& e : edits) out.push_back(e.replacement + "@" + std::to_string(e.start) + "-" + std::to_string(e.end));
  return out;
}

TEST(FixEdits, GrowsKeepingEveryEditInOrder) {
  FixEdits edits;
  std::vector<std::string> expected;
  for (int i = 0; i < 9; ++i) {
    edits.push_back(FixEdit{long_text(i), std::uint64_t(10 * i), std::uint64_t(10 * i + 3)});
    expected.push_back(long_text(i) + "@" + std::to_string(10 * i) + "-" + std::to_string(10 * i + 3));
    // Comparing after each append shows at which size an edit was lost or damaged, not just that
    // one was.
    ASSERT_EQ(texts_of(edits), expected) << "after " << i + 1 << " edits";
  }
  EXPECT_EQ(edits.front().replacement, long_text(0));
  EXPECT_EQ(edits.back().replacement, long_text(8));
  EXPECT_EQ(edits[4].start, 40u);
}

TEST(FixEdits, AppendingOneOfItsOwnEditsWhileFullCopiesItFirst) {
  FixEdits edits{FixEdit{long_text(1), 1, 2}};
  // The argument refers into the list itself. If growing moved or freed the old edits before
  // copying it, the new entry would be read from an emptied or dead one.
  edits.push_back(edits.front());
  edits.push_back(edits[1]);
  EXPECT_EQ(texts_of(edits), (std::vector<std::string>(3, long_text(1) + "@1-2")));
}

TEST(FixEdits, CopiesAreIndependentAndMovesLeaveAnEmptyList) {
  FixEdits original{FixEdit{long_text(1), 1, 2}, FixEdit{long_text(2), 3, 4, EditOrder::EndName}};
  FixEdits copy = original;
  copy[0].replacement = "changed";
  EXPECT_EQ(original[0].replacement, long_text(1));
  EXPECT_EQ(copy[1].order_mark, EditOrder::EndName);

  FixEdits moved = std::move(original);
  EXPECT_TRUE(original.empty());
  EXPECT_EQ(texts_of(moved), (std::vector<std::string>{long_text(1) + "@1-2", long_text(2) + "@3-4"}));
  // A moved-from list must also be usable again, not just empty.
  original.push_back(FixEdit{"again", 5, 6});
  EXPECT_EQ(texts_of(original), std::vector<std::string>{"again@5-6"});

  copy = moved;
  EXPECT_EQ(texts_of(copy), texts_of(moved));
  copy.clear();
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(moved.size(), 2u);
  const std::vector<FixEdit> as_vector = moved;
  ASSERT_EQ(as_vector.size(), 2u);
  EXPECT_EQ(as_vector[1].replacement, long_text(2));
}

TEST(FixEdits, OffsetsAndMarksKeepTheirFullRange) {
  // This needs 48 bits. Stored in 32 it would come back as 12345, since the high bit is lost.
  const std::uint64_t far = (std::uint64_t{1} << 47) + 12345;
  const FixEdit edit{"x", far, far + 1, EditOrder::OptionalIs};
  EXPECT_EQ(edit.start, far);
  EXPECT_EQ(edit.end, far + 1);
  EXPECT_EQ(edit.order_mark, EditOrder::OptionalIs);
  Violation v;
  v.start = far;
  v.end = far + 7;
  v.unsafe_fix = true;
  v.severity_error = false;
  EXPECT_EQ(v.start, far);
  EXPECT_EQ(v.end, far + 7);
  EXPECT_TRUE(v.unsafe_fix);
  EXPECT_FALSE(v.severity_error);
  EXPECT_TRUE(Violation{}.severity_error);
  EXPECT_FALSE(Violation{}.unsafe_fix);
}

TEST(OptionalEdits, TellsAnAbsentFixFromAnEmptyOne) {
  OptionalEdits fix;
  EXPECT_FALSE(fix.has_value());
  EXPECT_FALSE(OptionalEdits(fix).has_value());
  fix.emplace();
  EXPECT_TRUE(fix.has_value());
  EXPECT_TRUE(fix->empty());
  EXPECT_TRUE(OptionalEdits(fix).has_value());
  fix->push_back(FixEdit{long_text(3), 7, 9});
  OptionalEdits copy = fix;
  // The copy owns its edits, so resetting the source must not touch them.
  fix.reset();
  EXPECT_FALSE(fix.has_value());
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(texts_of(*copy), std::vector<std::string>{long_text(3) + "@7-9"});

  OptionalEdits moved = std::move(copy);
  EXPECT_FALSE(copy.has_value());
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->size(), 1u);

  moved = std::vector<FixEdit>{FixEdit{"a", 1, 1}, FixEdit{"b", 2, 2}};
  EXPECT_EQ(texts_of(*moved), (std::vector<std::string>{"a@1-1", "b@2-2"}));
  moved = std::nullopt;
  EXPECT_FALSE(moved.has_value());
  // An optional that holds an empty vector must stay present: only nullopt or an empty optional
  // means there is no fix.
  moved = std::optional<std::vector<FixEdit>>(std::vector<FixEdit>{});
  EXPECT_TRUE(moved.has_value());
  EXPECT_TRUE(moved->empty());
}

}  // namespace
}  // namespace dulko
