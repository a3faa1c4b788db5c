// The lint catalogue: classes, order and lookups, and how analysis codes meet their rows.

#include "catalogue/lint_catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "lint/code_rules.hpp"

namespace dulko {
namespace {

TEST(LintCatalogueTest, ClassesOfIds) {
  EXPECT_EQ(lint_class("lint_001"), LintClass::Advisory);
  EXPECT_EQ(lint_class("lint_003"), LintClass::Definite);
  EXPECT_EQ(lint_class("lint_760"), LintClass::Advisory);
  EXPECT_EQ(lint_class("lint_751"), LintClass::Definite);
  EXPECT_EQ(lint_class("lint_600"), LintClass::Experimental);
  EXPECT_EQ(lint_class("lint_713"), LintClass::Policy);
  // Ids match whole and case-sensitively: upper case, an extra digit, a bare prefix, an unlisted
  // number, another prefix and the empty string must each give an empty optional from both
  // lookups.
  for (const char* id : {"LINT_600", "lint_6000", "lint_", "lint_999", "port_007", ""}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(lint_class(id).has_value());
    EXPECT_FALSE(find_lint_rule(id).has_value());
  }
}

TEST(LintCatalogueTest, OrderAndDefaults) {
  auto rows = lint_rules();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().id, "lint_001");
  EXPECT_EQ(rows.back().id, "lint_790");
  auto pos = [&](std::string_view id) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].id == id) return i;
    }
    // An absent id yields rows.size(), which is less than no position, so the order checks below
    // fail when their left-hand id is missing.
    return rows.size();
  };
  // The table order is deliberate and not numeric: lint_703 stands before lint_700 and lint_782
  // before lint_781, so sorting the rows by id would break this.
  EXPECT_LT(pos("lint_703"), pos("lint_700"));
  EXPECT_LT(pos("lint_782"), pos("lint_781"));
  // The analysis's rules come first, then the program's own.
  const auto first_own = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return !row.is_platform(); });
  EXPECT_EQ(first_own->id, "lint_600");
  // With no platform row after the first own one, the table is exactly two blocks, and a new row
  // has to go into the block of its kind.
  EXPECT_TRUE(std::none_of(first_own, rows.end(), [](const auto& row) { return row.is_platform(); }));
  std::set<std::string_view> ids;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.id));
    // The set's insert returns false in second when the id is already there, which is how a
    // duplicate row shows up.
    EXPECT_TRUE(ids.insert(row.id).second) << "id given twice";
    EXPECT_EQ(row.enabled, row.lint_class == LintClass::Definite) << "only definite rules are on";
    // This compares addresses, not contents: the lookup must return a pointer to the very row that
    // lint_rules() exposes, so a copy with equal fields would fail.
    EXPECT_EQ(lint_rule_row(row.id), &row);
    EXPECT_EQ(lint_class(row.id), row.lint_class);
  }
}

TEST(LintCatalogueTest, RowsAndWords) {
  auto row = find_lint_rule("lint_004");
  ASSERT_TRUE(row);
  EXPECT_EQ(analysis_code_of_rule("lint_004"), semantic::Code::Unused);
  EXPECT_EQ(row->description, "A declaration is never used.");
  EXPECT_TRUE(row->is_platform());
  auto own = find_lint_rule("lint_712");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->description, "A 'when others' alternative that no value can reach.");
  EXPECT_FALSE(own->is_platform());
  EXPECT_EQ(own->source, LintSource::File);
  EXPECT_FALSE(analysis_code_of_rule("lint_712").has_value());
  // The assertion ends the test on a null pointer, before the next line dereferences it.
  ASSERT_NE(lint_rule_of_code(semantic::Code::TypeMismatch), nullptr);
  EXPECT_EQ(lint_rule_of_code(semantic::Code::TypeMismatch)->id, "lint_200");
  // These codes belong to no catalogue row, and the lookup answers that with a null pointer.
  for (const semantic::Code code : {semantic::Code::SyntaxError, semantic::Code::Internal, semantic::Code::Related}) {
    EXPECT_EQ(lint_rule_of_code(code), nullptr) << semantic::code_name(code);
  }
  EXPECT_FALSE(analysis_code_of_rule("lint_999").has_value());
  EXPECT_EQ(lint_class_certainty_word(LintClass::Definite), "definite error");
  EXPECT_EQ(lint_class_group_word(LintClass::Definite), "definite");
  EXPECT_EQ(lint_class_group_word(LintClass::Experimental), "experimental");
}

TEST(LintCatalogueTest, LibraryMapNeeds) {
  EXPECT_FALSE(needs_library_map("lint_003"));
  EXPECT_FALSE(needs_library_map("lint_600"));
  EXPECT_TRUE(needs_library_map("lint_004"));
  EXPECT_TRUE(needs_library_map("lint_760"));
  // An unknown id answers false here rather than failing.
  EXPECT_FALSE(needs_library_map("lint_999"));
  // Of the analysis's rules only the sensitivity-list ones work on any file.
  for (const auto& row : lint_rules()) {
    SCOPED_TRACE(std::string(row.id));
    EXPECT_EQ(needs_library_map(row.id), row.needs_library_map);
    if (row.is_platform()) {
      const bool sensitivity = row.id == "lint_001" || row.id == "lint_002" || row.id == "lint_003";
      // Only platform rows follow this rule; for the program's own rows the test asks no more than
      // that the function agrees with the row's field.
      EXPECT_EQ(row.needs_library_map, !sensitivity);
    }
  }
}

// Every rule of the analysis has a code that maps back to it, every code maps to a rule
// of the analysis or to none, and no two rules share a code.
TEST(LintCatalogueTest, CodesAndRulesMapBothWays) {
  // Filled by the first loop and read by the second, so the catalogue must be walked before the
  // codes are.
  std::set<semantic::Code> codes;
  for (const auto& row : lint_rules()) {
    SCOPED_TRACE(std::string(row.id));
    const std::optional<semantic::Code> code = analysis_code_of_rule(row.id);
    EXPECT_EQ(code.has_value(), row.is_platform());
    // The program's own rules have no code, so there is nothing to dereference or map back.
    if (!code) continue;
    EXPECT_TRUE(codes.insert(*code).second) << "code of two rules";
    EXPECT_EQ(lint_rule_of_code(*code), &row);
  }
  // The walk takes the enumerators to run from zero without gaps and Related to be the last; a
  // code added after it would not be visited.
  for (std::size_t value = 0; value <= static_cast<std::size_t>(semantic::Code::Related); ++value) {
    const auto code = static_cast<semantic::Code>(value);
    SCOPED_TRACE(std::string(semantic::code_name(code)));
    const LintCatalogueRow* row = lint_rule_of_code(code);
    // A code has a row exactly when some rule claimed that code in the first loop.
    EXPECT_EQ(row != nullptr, codes.contains(code));
    if (row != nullptr) EXPECT_EQ(analysis_code_of_rule(row->id), code);
  }
}

}  // namespace
}  // namespace dulko
