// Operand and declaration widths of the vector-width rules.
#include "analysis/width/vector_widths.hpp"

#include <gtest/gtest.h>


namespace dulko {
namespace {

// Checks how widths in bits are found, first for single operands and then for declared signals.
// operand_width takes a name from a WidthTable or counts the digits of a literal, while
// declared_widths fills such a table from a parsed design. A width that can't be determined is
// std::nullopt, which is distinct from a width of 0.
TEST(VectorWidthsTest, OperandWidthOfLiteralsAndNames) {
  WidthTable table;
  table["a"] = WidthEntry{8, true};
  // An entry marked as not known must give no width, just like "c", which has no entry.
  table["gone"] = WidthEntry{4, false};
  struct Row {
    const char* text;
    std::optional<std::int64_t> width;
  };
  // In x"f_f" the underscore doesn't count, so two hex digits of four bits give 8; o"7" gives 3.
  const Row rows[] = {
      {"a", 8},          {"gone", std::nullopt}, {"\"0101\"", 4},       {"\"01ux\"", 4},
      {"x\"f_f\"", 8},   {"o\"7\"", 3},          {"b\"1_0\"", 2},       {"x\"\"", 0},
      {"8x\"ff\"", std::nullopt}, {"d\"15\"", std::nullopt}, {"\"ab\"", std::nullopt}, {"\"\"", std::nullopt},
      {"\"", std::nullopt}, {"c", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::vector<std::string> texts{row.text};
    EXPECT_EQ(operand_width(table, texts, 0), row.width);
  }
}

TEST(VectorWidthsTest, DeclaredWidths) {
  const Document doc = build_document(
      "architecture a of e is\n"
      "  signal s : unsigned(W-1 downto 0);\n"
      "  signal b4 : bit_vector(0 to 3);\n"
      "  signal z : bit_vector(0 downto 1);\n"
      "  signal n : bit_vector(0 downto 2);\n"
      "  signal m : t(3 downto 0, 1 downto 0);\n"
      "  signal neg : bit_vector(-1 downto -8);\n"
      "  signal same, twice : bit_vector(1 downto 0);\n"
      "  signal twice : bit_vector(1 downto 0);\n"
      "  signal other : bit_vector(1 downto 0);\n"
      "  signal other : bit_vector(3 downto 0);\n"
      "  signal other : bit_vector(1 downto 0);\n"
      "  signal wide : bit_vector(9223372036854775807 downto -1);\n"
      "begin\nend;\n");
  WidthTable table;
  declared_widths(doc.root, table);
  // Folds a missing entry and an unknown one into std::nullopt, so the checks below don't tell
  // them apart.
  auto width = [&](const char* name) -> std::optional<std::int64_t> {
    const auto it = table.find(name);
    if (it == table.end() || !it->second.known) return std::nullopt;
    return it->second.width;
  };
  EXPECT_EQ(width("s"), std::nullopt);
  EXPECT_EQ(width("b4"), 4);
  // 0 downto 1 gives 0 - 1 + 1 = 0, an empty range with a known width; 0 downto 2 would give -1
  // and counts as unknown.
  EXPECT_EQ(width("z"), 0);
  EXPECT_EQ(width("n"), std::nullopt);
  EXPECT_EQ(width("m"), std::nullopt);
  // -1 - (-8) + 1 = 8.
  EXPECT_EQ(width("neg"), 8);
  EXPECT_EQ(width("same"), 2);
  // Declared twice with the same width, so the width stays known.
  EXPECT_EQ(width("twice"), 2);
  EXPECT_EQ(width("other"), std::nullopt);  // once unknown, never known again
  EXPECT_EQ(width("wide"), std::nullopt);   // the width would not fit in 64 bits
}

}  // namespace
}  // namespace dulko
