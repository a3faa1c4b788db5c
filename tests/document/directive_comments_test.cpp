// The switch comments as the rule engine reads them and as the formatter reads them.
#include "document/directive_comments.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dulko {
namespace {

// Anything after the marker word is split at blanks into ids without a check that such a rule
// exists. Prose therefore yields the ids because, it, is and generated, and the comma in
// "port_007," stays part of that id.
TEST(RuleSwitchComment, ReadsMarkerWordAndRuleIds) {
  struct Row {
    const char* name;
    std::string text;
    // When this is false the reader must return an empty optional, and is_on and ids of the row
    // are not looked at.
    bool is_marker;
    bool is_on;
    std::vector<std::string> ids;
  };
  // Blanks are recognised as UTF-8 characters: C2 A0 separates, while a bare A0 byte sticks to the
  // word and spoils the marker. An invalid byte inside an id becomes EF BF BD, the replacement
  // character. Lowering touches ASCII letters alone, so C3 89 followed by X becomes C3 89 followed
  // by x.
  const Row rows[] = {
      {"plain off", "-- kdr_off", true, false, {}},
      {"plain on", "-- kdr_on", true, true, {}},
      {"capitals", "-- KDR_OFF", true, false, {}},
      {"four dashes directly before the word", "----kdr_off", true, false, {}},
      {"no blank after the dashes", "--kdr_on", true, true, {}},
      {"ids are lowered", "-- kdr_off port_007 PORT_008", true, false, {"port_007", "port_008"}},
      {"colon after the word is no marker", "-- kdr_off: port_007", false, false, {}},
      {"comma makes a different id", "-- kdr_off port_007, port_008", true, false, {"port_007,", "port_008"}},
      {"prose after the word", "-- kdr_off because it is generated", true, false,
       {"because", "it", "is", "generated"}},
      {"tabs and runs of blanks", "--\tkdr_on \t  signal_007   ", true, true, {"signal_007"}},
      {"no-break space separates", "-- kdr_off\xC2\xA0port_007", true, false, {"port_007"}},
      {"ideographic space separates", "-- kdr_off\xE3\x80\x80port_007", true, false, {"port_007"}},
      {"Latin-1 byte is no separator", "-- kdr_off\xA0port_007", false, false, {}},
      {"invalid byte in an id is replaced", "-- kdr_off port\xFF", true, false, {"port\xEF\xBF\xBD"}},
      {"marker word not first", "-- see kdr_off", false, false, {}},
      {"longer word", "-- kdr_offset", false, false, {}},
      {"the formatter's own marker", "-- dulko: fmt off", false, false, {}},
      {"only dashes", "------", false, false, {}},
      {"empty", "", false, false, {}},
      {"non-ASCII capitals stay", "-- kdr_off \xC3\x89X", true, false, {"\xC3\x89x"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto m = read_rule_switch_comment(row.text);
    // A mismatch ends the test here, so the dereferences below cannot meet an empty optional; rows
    // agreed to be no marker leave through the continue.
    ASSERT_EQ(m.has_value(), row.is_marker);
    if (!m) continue;
    EXPECT_EQ(m->is_on, row.is_on);
    EXPECT_EQ(m->rule_ids, row.ids);
  }
}

// The marker has to fill the whole comment apart from dashes and surrounding blanks. "-- kdr_off
// port_007" is thus a switch for the rule engine and nothing for the formatter.
TEST(FormatSwitchComment, ReadsOnlyAMarkerStandingAlone) {
  struct Row {
    const char* text;
    std::optional<FormatSwitch> expected;
  };
  constexpr auto off = FormatSwitch::Off;
  constexpr auto on = FormatSwitch::On;
  // Case is ignored but the inner spacing of the dulko spelling is not: one missing blank after
  // the colon or one extra before "off" gives nullopt. "-- kdr_offn" and "-- no function" end in
  // the same letter as a real marker and must still fail.
  const Row rows[] = {
      {"-- kdr_off", off},
      {"-- KDR_OFF", off},
      {"---- kdr_off  ", off},
      {"-- kdr_on", on},
      {"--kdr_off", off},
      {"--\tKDR_On\t", on},
      {"-- dulko: fmt off", off},
      {"-- Dulko: FMT On", on},
      {"-- dulko:fmt off", std::nullopt},
      {"-- dulko: fmt  off", std::nullopt},
      // Unlike the rule engine, the formatter takes no rule ids after its marker.
      {"-- kdr_off port_007", std::nullopt},
      {"-- something else", std::nullopt},
      {"-- kdr_offf", std::nullopt},
      {"-- kdr_of", std::nullopt},
      {"-- kdr_off\xC2\xA0", off},
      {"-- kdr_off\xA0", std::nullopt},
      // A whole output line, as comment reflow hands it over.
      {"    -- kdr_off\n", off},
      {"\t-- dulko: fmt on\r\n", on},
      {"x <= y; -- kdr_off\n", std::nullopt},
      // The last byte alone may rule a marker out, never in.
      {"-- kdr_on\f", on},
      {"-- kdr_on\xE3\x80\x80", on},
      {"-- kdr_off -", std::nullopt},
      {"-- kdr_off.", std::nullopt},
      {"-- kdr_offn", std::nullopt},
      {"-- no function", std::nullopt},
      {"---", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(read_format_switch_comment(row.text), row.expected);
  }
}

}  // namespace
}  // namespace dulko
