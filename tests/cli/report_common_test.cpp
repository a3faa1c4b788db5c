// The order of findings in the reports: by line, then by rule id, equal ones as stored.
#include "cli/report_common.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace dulko {
namespace {

std::vector<RunFinding> findings_of(const std::vector<std::pair<std::uint64_t, std::string>>& rows) {
  std::vector<RunFinding> out;
  for (const auto& [line, rule] : rows) {
    RunFinding f;
    f.line = line;
    f.rule = SharedText(rule);
    out.push_back(f);
  }
  return out;
}

// What the order means, written as one stable sort of every finding.
std::vector<const RunFinding*> reference_order(const std::vector<RunFinding>& findings) {
  std::vector<const RunFinding*> refs;
  for (const RunFinding& f : findings) refs.push_back(&f);
  std::stable_sort(refs.begin(), refs.end(), [](const RunFinding* a, const RunFinding* b) {
    return a->line != b->line ? a->line < b->line : a->rule < b->rule;
  });
  return refs;
}

TEST(SortFindingsByLine, OrdersByLineThenRuleAndKeepsTheStoredOrderOfEqualOnes) {
  const std::vector<RunFinding> findings = findings_of({{12, "case_001"},
                                                        {3, "port_007"},
                                                        {3, "case_001"},
                                                        {0, "syntax"},
                                                        {3, "case_001"},
                                                        {12, "case_001"},
                                                        {7, "a"}});
  const std::vector<const RunFinding*> sorted = sort_findings_by_line(findings);
  const std::vector<const RunFinding*> expected{&findings[3], &findings[2], &findings[4], &findings[1],
                                                &findings[6], &findings[0], &findings[5]};
  EXPECT_EQ(sorted, expected);
}

TEST(SortFindingsByLine, AgreesWithOneSortOfAllOnDenseAndSparseLines) {
  // Many findings on few lines, a few on each line, lines far apart (a finding past the
  // end of a huge file), none and one.
  struct Case {
    const char* name;
    std::size_t count;
    std::uint64_t line_span;
  };
  const Case cases[] = {{"dense", 5000, 40},           {"few per line", 3000, 1000}, {"one per line", 3000, 3000},
                        {"sparse", 50, 1'000'000'000}, {"one", 1, 5},                {"none", 0, 1}};
  // Ids alike in their first eight bytes and more, a prefix of another, and bytes past ASCII.
  const std::string rules[] = {"case_001",       "port_007", "format",           "whitespace_002",
                               "a",              "whitespace_0021", "whitespace_010", "whitespace",
                               "\xC3\xA9t\xC3\xA9_001", "z\x80",   "z\x7f"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::uint64_t, std::string>> rows;
    std::uint64_t state = 12345;
    for (std::size_t i = 0; i < c.count; ++i) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      rows.emplace_back((state >> 33) % c.line_span, rules[(state >> 20) % std::size(rules)]);
    }
    const std::vector<RunFinding> findings = findings_of(rows);
    EXPECT_EQ(sort_findings_by_line(findings), reference_order(findings));
  }
}

}  // namespace
}  // namespace dulko
