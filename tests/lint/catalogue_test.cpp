// The lint catalogue: classes, order and lookups.

#include "catalogue/lint_catalogue.hpp"

#include <gtest/gtest.h>

namespace dulko {
namespace {

TEST(LintCatalogueTest, ClassesOfIds) {
  EXPECT_EQ(lint_class("lint_001"), LintClass::Advisory);
  EXPECT_EQ(lint_class("lint_003"), LintClass::Definite);
  EXPECT_EQ(lint_class("lint_760"), LintClass::Advisory);
  EXPECT_EQ(lint_class("lint_751"), LintClass::Definite);
  EXPECT_EQ(lint_class("lint_600"), LintClass::Experimental);
  EXPECT_EQ(lint_class("lint_713"), LintClass::Policy);
  for (const char* id : {"LINT_600", "lint_6000", "lint_", "lint_999", "port_007", ""}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(lint_class(id).has_value());
    EXPECT_FALSE(find_lint_rule(id).has_value());
  }
}

TEST(LintCatalogueTest, OrderAndCounts) {
  auto rows = lint_rules();
  ASSERT_EQ(rows.size(), 82u);
  EXPECT_EQ(rows.front().id, "lint_001");
  EXPECT_EQ(rows.back().id, "lint_790");
  auto pos = [&](std::string_view id) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].id == id) return i;
    }
    return rows.size();
  };
  EXPECT_LT(pos("lint_703"), pos("lint_700"));
  EXPECT_LT(pos("lint_782"), pos("lint_781"));
  std::size_t counts[4] = {};
  for (const auto& row : rows) ++counts[static_cast<int>(row.lint_class)];
  EXPECT_EQ(counts[0], 60u);
  EXPECT_EQ(counts[1], 16u);
  EXPECT_EQ(counts[2], 3u);
  EXPECT_EQ(counts[3], 3u);
  EXPECT_EQ(own_lint_rules().size(), 26u);
  EXPECT_EQ(platform_lint_rules().size(), 56u);
}

TEST(LintCatalogueTest, RowsAndWords) {
  auto row = find_lint_rule("lint_004");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->code_name, "Unused");
  EXPECT_EQ(row->description, "A declaration is never used.");
  EXPECT_TRUE(row->is_platform());
  auto own = find_lint_rule("lint_712");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->description, "A 'when others' alternative that no value can reach.");
  EXPECT_FALSE(own->is_platform());
  ASSERT_NE(find_platform_lint_by_code("TypeMismatch"), nullptr);
  EXPECT_EQ(find_platform_lint_by_code("TypeMismatch")->id, "lint_200");
  EXPECT_EQ(find_platform_lint_by_code("typemismatch"), nullptr);
  EXPECT_EQ(lint_class_certainty_word(LintClass::Definite), "definite error");
  EXPECT_EQ(lint_class_group_word(LintClass::Definite), "definite");
  EXPECT_EQ(lint_class_group_word(LintClass::Experimental), "experimental");
}

TEST(LintCatalogueTest, LibraryMapNeeds) {
  EXPECT_FALSE(needs_library_map("lint_003"));
  EXPECT_FALSE(needs_library_map("lint_600"));
  EXPECT_TRUE(needs_library_map("lint_004"));
  EXPECT_TRUE(needs_library_map("lint_760"));
  std::size_t n = 0;
  for (const auto& row : lint_rules()) n += needs_library_map(row.id) ? 1 : 0;
  EXPECT_EQ(n, 54u);
}

}  // namespace
}  // namespace dulko
