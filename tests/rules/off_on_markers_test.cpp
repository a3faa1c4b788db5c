// Marker comments, the regions they open and close, and the order of findings.
#include "rules/off_on_markers.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/document.hpp"

#include <string>
#include <vector>

namespace dulko {
namespace {

Violation finding(std::string_view rule, std::uint64_t start, std::uint64_t end = 0) {
  Violation v;
  v.rule_id = rule;
  v.start = start;
  v.end = end ? end : start + 1;
  v.message = std::string(rule) + "@" + std::to_string(start);
  return v;
}

OffOnMarker marker(std::uint64_t position, bool on, std::vector<std::string> ids = {}) {
  return OffOnMarker{std::move(ids), position, on};
}

std::vector<std::string> messages(const Violations& vs) {
  std::vector<std::string> out;
  for (const auto& v : vs) out.push_back(v.message.str());
  return out;
}

TEST(OffOnMarkers, CollectsLineCommentMarkersAtTheNextTokensTextStart) {
  const Document doc = build_document(
      "entity e is -- kdr_off port_007\n"
      "  -- plain comment\n"
      "  /* kdr_on */\n"
      "  --KDR_ON\n"
      "  -- k\n"
      "  -- kdr_ok is no marker, kdr_o neither\n"
      "end;\n"
      "-- kdr_off\n");
  const auto markers = collect_off_on_markers(doc);
  ASSERT_EQ(markers.size(), 3u);
  const std::uint64_t end_start = doc.text.find("end;");
  EXPECT_EQ(markers[0].position, end_start);
  EXPECT_FALSE(markers[0].is_on);
  EXPECT_EQ(markers[0].rule_ids, std::vector<std::string>{"port_007"});
  EXPECT_EQ(markers[1].position, end_start);
  EXPECT_TRUE(markers[1].is_on);
  EXPECT_TRUE(markers[1].rule_ids.empty());
  // A marker after the last token sits in the end-of-file token's trivia.
  EXPECT_EQ(markers[2].position, doc.text.size());
  EXPECT_FALSE(markers[2].is_on);
}

// A marker is the comment's first word, after its dashes and any white space, Unicode
// spaces included; the same word later in a comment, or after a byte that is no UTF-8,
// makes no marker.
TEST(OffOnMarkers, TheMarkerIsTheFirstWord) {
  struct Row {
    const char* comment;
    int expected;  // -1: no marker, 0: off, 1: on
    std::vector<std::string> ids;
  };
  const Row rows[] = {
      {"--kdr_off", 0, {}},
      {"---- \tKdr_Off a_001 b_002", 0, {"a_001", "b_002"}},
      {"-- \xC2\xA0kdr_on", 1, {}},
      {"--\xE3\x80\x80KDR_ON x_001", 1, {"x_001"}},
      {"-- x kdr_off", -1, {}},
      {"-- \xFFkdr_off", -1, {}},
      {"-- -kdr_off", -1, {}},
      {"--", -1, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.comment);
    const Document doc = build_document(std::string("entity e is\n") + row.comment + "\nend;\n");
    const auto markers = collect_off_on_markers(doc);
    if (row.expected < 0) {
      EXPECT_TRUE(markers.empty());
      continue;
    }
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].is_on, row.expected == 1);
    EXPECT_EQ(markers[0].rule_ids, row.ids);
    EXPECT_EQ(markers[0].position, doc.text.find("end;"));
  }
}

TEST(OffOnMarkers, RegionsFilterFindings) {
  struct Row {
    const char* name;
    std::vector<OffOnMarker> markers;
    std::vector<std::string> kept;
  };
  // Findings: port_007 at 5, 20, 40; port_008 at 20; signal_007 at 40.
  const Row rows[] = {
      {"no markers", {}, {"port_007@5", "port_007@20", "port_008@20", "port_007@40", "signal_007@40"}},
      {"off for all from 20", {marker(20, false)}, {"port_007@5"}},
      {"off applies from its position on, not before", {marker(21, false)},
       {"port_007@5", "port_007@20", "port_008@20"}},
      {"off then on for all", {marker(10, false), marker(30, true)},
       {"port_007@5", "port_007@40", "signal_007@40"}},
      {"off for one rule", {marker(0, false, {"port_007"})}, {"port_008@20", "signal_007@40"}},
      {"off for two rules", {marker(0, false, {"port_007", "port_008"})}, {"signal_007@40"}},
      {"off all then on one rule", {marker(0, false), marker(30, true, {"port_007"})}, {"port_007@40"}},
      {"on without earlier off changes nothing", {marker(0, true)},
       {"port_007@5", "port_007@20", "port_008@20", "port_007@40", "signal_007@40"}},
      {"later of two markers at one position decides", {marker(20, false), marker(20, true)},
       {"port_007@5", "port_007@20", "port_008@20", "port_007@40", "signal_007@40"}},
      {"earlier of two markers at one position is overruled", {marker(20, true), marker(20, false)},
       {"port_007@5"}},
      {"marker naming no rule id changes nothing", {marker(0, false, {"because", "generated"})},
       {"port_007@5", "port_007@20", "port_008@20", "port_007@40", "signal_007@40"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Violations vs = {finding("port_007", 5), finding("port_007", 20), finding("port_008", 20),
                     finding("port_007", 40), finding("signal_007", 40)};
    filter_off_regions(vs, row.markers);
    EXPECT_EQ(messages(vs), row.kept);
  }
}

// The findings before the place given were weighed already: an off region keeps them, and
// drops those after it that it covers.
TEST(OffOnMarkers, FiltersOnlyFromThePlaceGiven) {
  Violations vs = {finding("port_007", 5), finding("port_007", 20), finding("port_008", 20),
                   finding("port_007", 40), finding("signal_007", 4)};
  filter_off_regions(vs, {marker(0, false, {"port_007", "signal_007"})}, 2);
  const std::vector<std::string> kept = {"port_007@5", "port_007@20", "port_008@20"};
  EXPECT_EQ(messages(vs), kept);
  filter_off_regions(vs, {marker(0, false)}, 3);
  EXPECT_EQ(messages(vs), kept);
}

TEST(OffOnMarkers, SortsByStartThenRuleThenEndKeepingWalkOrder) {
  Violations vs = {finding("port_012", 11), finding("port_012", 10, 14), finding("case_020", 10, 12),
                   finding("port_012", 10, 12), finding("case_020", 10, 11)};
  vs[3].message = "second port_012 10..12";
  Violations extra = {finding("port_012", 10, 12)};
  extra[0].message = "third port_012 10..12";
  vs.push_back(extra[0]);
  sort_violations(vs);
  const std::vector<std::string> expected = {"case_020@10", "case_020@10", "second port_012 10..12",
                                             "third port_012 10..12", "port_012@10", "port_012@11"};
  EXPECT_EQ(messages(vs), expected);
  EXPECT_EQ(vs[0].end, 11u);
  EXPECT_EQ(vs[1].end, 12u);
  EXPECT_EQ(vs[4].end, 14u);
}

TEST(OffOnMarkers, StableOrderAboveTwentyFindings) {
  Violations vs;
  for (int i = 0; i < 50; ++i) {
    vs.push_back(finding(i % 2 ? "b_001" : "a_001", static_cast<std::uint64_t>(50 - i % 5)));
    vs.back().message = std::to_string(i);
  }
  sort_violations(vs);
  for (std::size_t i = 1; i < vs.size(); ++i) {
    const auto& a = vs[i - 1];
    const auto& b = vs[i];
    ASSERT_LE(a.start, b.start);
    if (a.start == b.start && a.rule_id == b.rule_id) {
      EXPECT_LT(std::stoi(a.message.str()), std::stoi(b.message.str()));
    }
  }
}

// The reference order: a stable sort of the findings themselves, each finding whole.
void expect_sorted_as_stable_sort(Violations vs) {
  Violations expected = vs;
  std::stable_sort(expected.begin(), expected.end(), [](const Violation& a, const Violation& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.rule_id != b.rule_id) return a.rule_id < b.rule_id;
    return a.end < b.end;
  });
  sort_violations(vs);
  EXPECT_EQ(messages(vs), messages(expected));
}

// Findings in an order of long and short cycles, ties among them: the order a stable sort
// of the findings themselves gives, each finding whole.
TEST(OffOnMarkers, SortMatchesAStableSortOfTheFindings) {
  Violations vs;
  for (std::uint64_t i = 0; i < 300; ++i) {
    const std::uint64_t start = (i * 37) % 101;
    vs.push_back(finding(i % 3 == 0 ? "b_001" : "a_001", start, start + i % 4));
    vs.back().message = std::to_string(i);
  }
  expect_sorted_as_stable_sort(std::move(vs));
}

// Rule ids are compared by their text: equal ids kept in different places sort as one
// rule, and the order among ids is that of their texts, not of their first finding.
TEST(OffOnMarkers, RuleIdsSortByTextWhereverTheyAreKept) {
  const std::vector<std::string> ids = {"port_012", "case_020", "port_012", "block_001", "case_020"};
  Violations vs;
  for (std::uint64_t i = 0; i < 200; ++i) {
    const std::uint64_t start = (i * 7) % 13;
    vs.push_back(finding(ids[i % ids.size()], start, start + 1 + i % 3));
    vs.back().message = std::to_string(i);
  }
  expect_sorted_as_stable_sort(std::move(vs));
}

}  // namespace
}  // namespace dulko
