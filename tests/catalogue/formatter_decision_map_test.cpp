// The formatter decision map: its 410 keys and exact lookups.
#include "catalogue/formatter_decision_map.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

#include "rules/registry.hpp"

namespace dulko {
namespace {

// Checks the table that maps a formatter decision key to a rule id. The rows from
// formatter_decision_rows are tested as a whole, by order, by counts for each kind of decision and
// by the size of their JSON form, and decision_rule_for is then tested on single keys. The kind of
// decision is the part of a key before its first colon.
TEST(FormatterDecisionMap, HoldsFourHundredTenSortedKeys) {
  const auto rows = formatter_decision_rows();
  ASSERT_EQ(rows.size(), 410u);
  // Strictly ascending keys also rule out a duplicate.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].key, rows[i].key);
}

TEST(FormatterDecisionMap, KeysPerDecisionAndDistinctRules) {
  std::map<std::string, int> per_decision;
  std::set<std::string_view> rules;
  for (const auto& row : formatter_decision_rows()) {
    const auto colon = row.key.find(':');
    // "Trailing" has no colon: find gives npos, and substr(0, npos) keeps the whole key as the
    // kind.
    per_decision[std::string(row.key.substr(0, colon))]++;
    rules.insert(row.rule_id);
    // A rule named here must have no entry in the rule registry.
    EXPECT_EQ(find_rule_entry(row.rule_id), nullptr) << row.rule_id << " is a style rule";
  }
  // The counts add up to the 410 rows: 43 + 61 + 35 + 24 + 219 + 27 + 1.
  const std::map<std::string, int> expected = {{"BlankLines", 43}, {"Indent", 61}, {"LineBreak", 35},
                                               {"Join", 24},       {"Spacing", 219}, {"CommentColumn", 27},
                                               {"Trailing", 1}};
  EXPECT_EQ(per_decision, expected);
  EXPECT_EQ(rules.size(), 144u);
}

// The table is also known as a JSON object written with two-space indentation and CR LF
// line ends; its exact size guards the transcription of every key and value.
TEST(FormatterDecisionMap, MatchesTheKnownJsonSize) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& row : formatter_decision_rows()) object[std::string(row.key)] = std::string(row.rule_id);
  std::string text = object.dump(2);
  std::string crlf;
  // dump escapes line breaks inside strings, so each raw "\n" here is a line end and gets its
  // "\r". The dump ends without a line break, so the last CR LF is added after the loop.
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  crlf += "\r\n";
  EXPECT_EQ(crlf.size(), 26638u);
}

TEST(FormatterDecisionMap, LooksUpExactKeysOnly) {
  struct Row {
    std::string_view key;
    std::optional<std::string_view> rule;
  };
  // The misses differ from real keys by letter case, an inner or trailing space, or a missing last
  // part; none may fall back to a near match.
  const Row rows[] = {
      {"Trailing", "whitespace_001"},
      {"Spacing:PortClause:port>LeftPar", "port_003"},
      {"BlankLines:ProcessPreamble:process", "process_015"},
      {"CommentColumn:IfStatementPreamble", "if_031"},
      {"LineBreak:DesignFile:Eof", "whitespace_003"},
      {"Indent:WaitStatement:wait", "wait_001"},
      {"trailing", std::nullopt},
      {"spacing:PortClause:port>LeftPar", std::nullopt},
      {"Spacing:PortClause:port> LeftPar", std::nullopt},
      {"Spacing:PortClause", std::nullopt},
      {"Spacing:PortClause:port>LeftPar ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.key));
    EXPECT_EQ(decision_rule_for(row.key), row.rule);
  }
}

}  // namespace
}  // namespace dulko
