// Column alignment of port, generic and association lists and of declaration and
// assignment runs under settings other than the defaults.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "config/format_settings.hpp"
#include "format/format_document.hpp"

namespace dulko {
namespace {

// A refusal comes back as text with an ERROR prefix, so a comparison shows its reason instead of
// throwing on the wrong variant alternative.
std::string format_with(const std::string& text, const FormatSettings& settings) {
  const Document document = build_document(text);
  const FormatResult result = format_document(document, settings);
  if (const auto* error = std::get_if<FormatError>(&result)) return "ERROR: " + describe_format_error(*error);
  return std::get<std::string>(result);
}

// Formats twice: the input must give the expected text, and that text must come back unchanged.
void expect_stable(const std::string& expected, const std::string& input, const FormatSettings& settings) {
  EXPECT_EQ(format_with(input, settings), expected);
  EXPECT_EQ(format_with(expected, settings), expected) << "not idempotent";
}

TEST(ListAlignmentTest, DefaultValuesAlignOnlyWhenThereAreTwo) {
  const FormatSettings s = default_format_settings();
  // The longer type takes 22 columns and bit takes 3, so bit is followed by 19 + 1 spaces to bring
  // both := into one column.
  expect_stable("entity e is\n  port (\n    a  : in    bit                    := '0';\n    bb : out   bit_vector(1 downto 0) := \"00\"\n  );\nend;\n",
                "entity e is port (a : in bit := '0'; bb : out bit_vector(1 downto 0) := \"00\"); end;", s);
  // A single default has nothing to line up with and stays one space after its type; the colons
  // still align.
  expect_stable("entity e is\n  port (\n    a  : in    bit := '0';\n    bb : out   bit_vector(1 downto 0)\n  );\nend;\n",
                "entity e is port (a : in bit := '0'; bb : out bit_vector(1 downto 0)); end;", s);
  FormatSettings off = s;
  off.entity_018_enabled = false;
  expect_stable("entity e is\n  port (\n    a  : in    bit := '0';\n    bb : out   bit_vector(1 downto 0) := \"00\"\n  );\nend;\n",
                "entity e is port (a : in bit := '0'; bb : out bit_vector(1 downto 0) := \"00\"); end;", off);
}

TEST(ListAlignmentTest, NonCompactKeepsAWiderConsistentColumn) {
  // Both colons stand seven columns after the start of the name (1 + 6 and 2 + 5). That agreement
  // lets the wide gap survive without compaction; the default settings shrink it to one space
  // after bb.
  const std::string wide = "entity e is\n  port (\n    a      : in    bit;\n    bb     : out   bit\n  );\nend;\n";
  FormatSettings loose = default_format_settings();
  loose.entity_017_compact = false;
  expect_stable(wide, wide, loose);
  expect_stable("entity e is\n  port (\n    a  : in    bit;\n    bb : out   bit\n  );\nend;\n", wide,
                default_format_settings());
}

// A wider column kept from the source is measured in columns: a tab runs to the next tab
// stop from where it stands, a UTF-8 character counts one, and a name on the line before
// its colon is measured from that line's start.
TEST(ListAlignmentTest, NonCompactMeasuresTheSourceGapInColumns) {
  FormatSettings loose = default_format_settings();
  loose.entity_017_compact = false;
  struct Row {
    const char* name;
    const char* input;
    const char* expected;
  };
  // Columns count from zero, with tab stops four apart. In the first row both names reach column
  // 12 after two tabs, so the gap is kept. In the second, abcd ends on a stop and its tab runs on
  // to 12 while e reaches only 8; the colons disagree and the list is compacted. The UTF-8 name is
  // four characters but six bytes, and only the character count puts both colons at 11. In the
  // last row the colons stand at 10 and 14, so compaction applies again.
  const Row rows[] = {
      {"tabs", "entity e is\n  port (\n    a\t\t: in bit;\n    bb\t\t: out bit\n  );\nend;\n",
       "entity e is\n  port (\n    a       : in    bit;\n    bb      : out   bit\n  );\nend;\n"},
      {"a tab after a name that ends at a tab stop", "entity e is\n  port (\n    abcd\t: in bit;\n    e\t: out bit\n  );\nend;\n",
       "entity e is\n  port (\n    abcd : in    bit;\n    e    : out   bit\n  );\nend;\n"},
      {"UTF-8 characters", "entity e is\n  port (\n    \\\xc3\xa9\xc3\xa9\\   : in bit;\n    bb     : out bit\n  );\nend;\n",
       "entity e is\n  port (\n    \\\xc3\xa9\xc3\xa9\\   : in    bit;\n    bb     : out   bit\n  );\nend;\n"},
      {"a colon on the line after its name", "entity e is\n  port (\n    a\n          : in bit;\n    bb        : out bit\n  );\nend;\n",
       "entity e is\n  port (\n    a  : in    bit;\n    bb : out   bit\n  );\nend;\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    expect_stable(row.expected, row.input, loose);
  }
}

TEST(ListAlignmentTest, DisabledColonRuleLeavesColonsAlone) {
  FormatSettings s = default_format_settings();
  s.entity_017_enabled = false;
  // Names get no padding, yet the types still line up, because the column after the mode does not
  // depend on the colon rule.
  expect_stable("entity e is\n  port (\n    a : in    bit;\n    bb : out   bit\n  );\nend;\n",
                "entity e is port (a : in bit; bb : out bit); end;", s);
}

TEST(ListAlignmentTest, ZeroPortSpacingIsReadAsOneSpace) {
  FormatSettings s = default_format_settings();
  // With no space at all, in and bit would merge into one identifier, so a zero still prints one
  // space. The padding after the mode goes, while the colons stay aligned.
  s.port_spacing = {{{0, 0}, {0, 0}, {0, 0}}};
  expect_stable("entity e is\n  port (\n    a  : in bit;\n    bb : out bit\n  );\nend;\n",
                "entity e is port (a : in bit; bb : out bit); end;", s);
}

TEST(ListAlignmentTest, ItemRuns) {
  const FormatSettings defaults = default_format_settings();
  struct Row {
    const char* name;
    const char* input;
    const char* expected;
  };
  // In the first row, a keeps one space before its colon instead of being padded to the very long
  // name. In the second, a := 1 stands alone before the if, while bbb and c form a new run after
  // it, where c gets three spaces to match bbb.
  const Row rows[] = {
      {"an item too wide to measure leaves a single item: no run",
       "architecture r of e is\n  signal a : bit;\n  signal "
       "a_signal_name_that_is_far_too_wide_to_take_part_in_any_alignment_of_this_declarative_part : bit;\nbegin\nend;\n",
       "architecture r of e is\n\n  signal a : bit;\n  signal "
       "a_signal_name_that_is_far_too_wide_to_take_part_in_any_alignment_of_this_declarative_part : bit;\n\nbegin\n\nend;\n"},
      {"an if statement ends a run of assignments",
       "architecture r of e is\nbegin\n  process is\n  begin\n    a := 1;\n    if c then\n    end if;\n    bbb := 2;\n    "
       "c := 3;\n  end process;\nend;\n",
       "architecture r of e is\n\nbegin\n\n  process is\n  begin\n\n    a := 1;\n\n    if c then\n    end if;\n\n    bbb := "
       "2;\n    c   := 3;\n\n  end process;\n\nend;\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    expect_stable(row.expected, row.input, defaults);
  }
  FormatSettings loose = defaults;
  loose.alignment[4].compact_alignment = false;
  // Both := stand six columns after the start of the name (1 + 5 and 3 + 3), a shared column wider
  // than bbb needs, so it is kept when compaction is off.
  const std::string wide = "architecture r of e is\n\nbegin\n\n  process is\n  begin\n\n    a     := 1;\n    bbb   := 2;\n\n  end process;\n\nend;\n";
  expect_stable(wide, wide, loose);
}

}  // namespace
}  // namespace dulko
