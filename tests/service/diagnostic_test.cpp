// Style findings turned into diagnostics: positions, severity, fixability and the
// ordering and merging of fix edits.
#include "service/diagnostic.hpp"

#include <gtest/gtest.h>

#include "document/document.hpp"

namespace dulko {
namespace {

// Derives the line starts and the UTF-8 flag from the same text, so the three arguments cannot
// disagree. The violation is passed as const and can be used again by the caller.
RunFinding build(std::string_view text, const Violation& violation) {
  return build_diagnostic(text, compute_line_starts(text), text_is_utf8(text), violation);
}

// Covers the single byte at `start`. Leaving out `fix` means no fix at all, which differs from an
// empty list of edits: the latter still counts as fixable.
Violation violation_at(std::uint64_t start, std::optional<std::vector<FixEdit>> fix = std::nullopt) {
  Violation v;
  v.message = "message";
  v.rule_id = "port_007";
  v.start = start;
  v.end = start + 1;
  v.fix = std::move(fix);
  return v;
}

TEST(BuildDiagnostic, CopiesRuleMessageSeverityAndPosition) {
  const std::string text = "entity e is\n\tport (a : in bit);\nend;\n";
  Violation v = violation_at(text.find("port"));
  RunFinding d = build(text, v);
  EXPECT_EQ(d.line, 2u);
  // The tab fills columns 1 to 4, so the p of port is in column 5, although it is only the second
  // byte of its line.
  EXPECT_EQ(d.column, 5u) << "a tab advances to the next multiple of 4";
  EXPECT_EQ(d.rule, "port_007");
  EXPECT_EQ(d.message, "message");
  EXPECT_EQ(d.severity, "error");
  EXPECT_FALSE(d.fixable);
  EXPECT_TRUE(d.related.empty());
  EXPECT_TRUE(d.fix.empty());

  // The violation is otherwise unchanged, so the flag alone turns "error" into "warning".
  v.severity_error = 0;
  EXPECT_EQ(build(text, v).severity, "warning");

  // Columns count characters in valid UTF-8.
  const std::string utf8 = "-- \xc3\xa9\xc3\xa9 x\n";
  // Three characters, two accented letters and a space come before x, which gives column 7;
  // counting the two bytes of each accented letter would give 9.
  EXPECT_EQ(build(utf8, violation_at(utf8.find('x'))).column, 7u);
}

TEST(BuildDiagnostic, FixEditsAreOrderedMergedAndPlaced) {
  const std::string text = "abcdef\nghij";
  struct Row {
    const char* name;
    std::vector<FixEdit> edits;
    std::vector<Replacement> expected;
  };
  const std::vector<Row> rows = {
      {"no edits", {}, {}},
      {"same range merges in order", {{"X", 1, 2}, {"Y", 1, 2}}, {{1, 2, 1, 3, "XY"}}},
      {"insertions at one offset: mark 0 text first",
       {{"late", 3, 3, EditOrder::EndName}, {"early", 3, 3}},
       {{1, 4, 1, 4, "earlylate"}}},
      {"same start, different ends stay apart, shorter first",
       {{"long", 0, 4}, {"short", 0, 2}},
       {{1, 1, 1, 3, "short"}, {1, 1, 1, 5, "long"}}},
      {"ordered by start across lines", {{"b", 8, 9}, {"a", 0, 1}}, {{1, 1, 1, 2, "a"}, {2, 2, 2, 3, "b"}}},
      {"edit at the end of the text", {{"!", 11, 11}}, {{2, 5, 2, 5, "!"}}},
      {"offsets past the end are clamped", {{"?", 11, 99}}, {{2, 5, 2, 5, "?"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const RunFinding d = build(text, violation_at(0, row.edits));
    // This holds for the row without edits too: a fix that is present but empty still makes the
    // finding fixable.
    EXPECT_TRUE(d.fixable);
    EXPECT_EQ(d.fix, row.expected);
    // Handing the violation over gives the same diagnostic.
    Violation moved = violation_at(0, row.edits);
    moved.message = "a message longer than any short-string buffer";
    const RunFinding taken = build_diagnostic(text, compute_line_starts(text), true, std::move(moved));
    EXPECT_EQ(taken.fix, row.expected);
    EXPECT_EQ(taken.message, "a message longer than any short-string buffer");
    EXPECT_EQ(taken.line, d.line);
    EXPECT_EQ(taken.column, d.column);
  }
}

// The violation does carry an edit, so only the unsafe mark can account for the missing fix.
TEST(BuildDiagnostic, UnsafeFixIsNeitherFixableNorShown) {
  Violation v = violation_at(0, std::vector<FixEdit>{{"x", 0, 1}});
  v.unsafe_fix = 1;
  const RunFinding d = build("abc", v);
  EXPECT_FALSE(d.fixable);
  EXPECT_TRUE(d.fix.empty());
}

TEST(FindingMaker, WithoutFixPositionsOnlyTheEditsAreLeftOutAndWithoutColumnsTheColumnToo) {
  const std::string text = "abc\n\tdef\n";
  const LineStartIndex starts = compute_line_starts(text);
  struct Row {
    const char* name;
    std::optional<std::vector<FixEdit>> edits;
    bool unsafe;
  };
  const std::vector<Row> rows = {
      {"no fix", std::nullopt, false},
      {"one edit", std::vector<FixEdit>{{"DEF", 5, 8}}, false},
      {"edits to merge", std::vector<FixEdit>{{"x", 6, 7}, {"y", 6, 7}, {"z", 0, 1}}, false},
      {"unsafe fix", std::vector<FixEdit>{{"x", 5, 6}}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Every call starts with a new cursor and maker, so the variants compared below cannot
    // influence one another through remembered positions.
    const auto made = [&](bool fix_positions, bool columns) {
      Violation v = violation_at(6, row.edits);
      v.unsafe_fix = row.unsafe;
      PositionCursor positions(text, starts, nullptr, true);
      FindingMaker maker(positions, fix_positions, columns);
      std::vector<RunFinding> out;
      maker.append(out, std::move(v));
      EXPECT_EQ(out.size(), 1u);
      return out.front();
    };
    RunFinding full = made(true, true);
    const RunFinding lean = made(false, true);
    EXPECT_EQ(full.column, 6u) << "after a tab to 4 and one letter";
    EXPECT_TRUE(lean.fix.empty());
    // Leaving out the edits must not change the answer to whether a fix exists, so fixable is
    // still worked out from the violation.
    EXPECT_EQ(lean.fixable, row.edits.has_value() && !row.unsafe);
    EXPECT_EQ(full.fix.empty(), !lean.fixable);
    // Once the edits are cleared, the two findings must agree in every other field, which one
    // comparison then covers.
    full.fix.clear();
    EXPECT_EQ(lean, full);
    for (const bool fix_positions : {true, false}) {
      RunFinding lines = made(fix_positions, false);
      EXPECT_EQ(lines.column, 0u);
      lines.column = full.column;
      // `full` has lost its edits by now, so this also shows that without columns no edits are
      // given, even when fix positions are asked for.
      EXPECT_EQ(lines, full);
    }
  }
}

// Findings of one text made one after another: each as it is made alone, whatever the
// order of their rules and places, and rule ids of equal bytes at other addresses apart.
TEST(FindingMaker, MakesEachFindingAsItIsMadeAlone) {
  const std::string text = "entity e is\n\tport (a : in bit);\nend;\n-- \xc3\xa9 x\n";
  const LineStartIndex starts = compute_line_starts(text);
  const std::string other_port = "port_007";
  // The first and third entries have equal text in different storage, so a maker that recognises a
  // rule by its address meets the same id twice.
  const std::string_view rules[] = {"port_007", "case_001", other_port, "whitespace_002"};
  std::vector<Violation> violations;
  for (std::uint64_t i = 0; i < 24; ++i) {
    std::optional<std::vector<FixEdit>> fix;
    if (i % 3 == 0) fix = std::vector<FixEdit>{{"x", i, i + 2}};
    // Steps of seven that wrap at the end of the 45-byte text make the places jump back: number 6
    // starts at 42 and number 7 at 4. A cursor that could only move forward would give wrong
    // lines.
    Violation v = violation_at((i * 7) % text.size(), std::move(fix));
    v.rule_id = rules[i % std::size(rules)];
    // Severity changes in steps of five and rules in steps of four, so one rule occurs with both
    // severities: numbers 0 and 4 share an id, but only number 0 is a warning. A severity
    // remembered per rule would fail here.
    v.severity_error = i % 5 != 0;
    violations.push_back(std::move(v));
  }
  for (const bool fix_positions : {true, false}) {
    for (const bool columns : {true, false}) {
      SCOPED_TRACE(std::string(fix_positions ? "edits" : "no edits") + (columns ? ", columns" : ", lines"));
      PositionCursor positions(text, starts, nullptr, true);
      // One cursor and one maker serve all the violations of a round, so whatever they remember
      // from one finding is put to the test by the next.
      FindingMaker maker(positions, fix_positions, columns);
      std::vector<RunFinding> made;
      // Taken by value, so that moving it into the maker leaves the original for the comparison
      // below.
      for (Violation v : violations) maker.append(made, std::move(v));
      ASSERT_EQ(made.size(), violations.size());
      for (std::size_t i = 0; i < violations.size(); ++i) {
        RunFinding alone = build(text, violations[i]);
        if (!columns) alone.column = 0;
        // Edits need columns for their own positions, so they are absent when either option is
        // off.
        if (!columns || !fix_positions) alone.fix.clear();
        EXPECT_EQ(made[i], alone) << i;
      }
    }
  }
}

TEST(BuildDiagnostic, ReadsPositionsFromTheDocument) {
  const Document document = build_document("entity e is\n\tport (a : in bit);\nend;\n");
  const auto at = document.text.find("bit");
  Violation v = violation_at(at, std::vector<FixEdit>{{"BIT", at, at + 3}});
  const RunFinding d = build_diagnostic(document, v);
  EXPECT_EQ(d.line, 2u);
  // The tab ends at column 4 and the thirteen characters of "port (a : in " reach column 17, so
  // bit starts at 18 and its exclusive end is 21.
  EXPECT_EQ(d.column, 18u);
  EXPECT_EQ(d.fix, (std::vector<Replacement>{{2, 18, 2, 21, "BIT"}}));
  // Invalid UTF-8 counts bytes.
  const Document bytes = build_document("-- \xff\xfe x\n");
  EXPECT_EQ(build_diagnostic(bytes, violation_at(bytes.text.find('x'))).column, 7u);
}

TEST(RareList, ReadsLikeAVectorAndCopiesDeeply) {
  RareList<Replacement> list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  EXPECT_TRUE(std::span<const Replacement>(list).empty());
  list.reserve(0);
  EXPECT_TRUE(list.empty());
  const std::string long_text = "a replacement long enough to live on the heap";
  list.push_back(Replacement{1, 2, 1, 5, long_text});
  // The new element starts with zero positions and an empty text, as the comparison below expects,
  // and the returned reference lets its text be set in place.
  list.emplace_back().text = "second";
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.front().text, long_text);
  EXPECT_EQ(list.back().text, "second");
  EXPECT_TRUE(list == (std::vector<Replacement>{{1, 2, 1, 5, long_text}, {0, 0, 0, 0, "second"}}));

  RareList<Replacement> copy = list;
  // Changing the copy must leave the original as it was. The long text makes the check cover
  // string storage on the heap as well.
  copy[0].text = "changed";
  EXPECT_EQ(list[0].text, long_text);
  EXPECT_FALSE(copy == list);
  copy = list;
  EXPECT_TRUE(copy == list);

  RareList<Replacement> moved = std::move(copy);
  // The list moved from has to be empty, not merely valid, and the test relies on that.
  EXPECT_TRUE(copy.empty());
  EXPECT_TRUE(moved == list);
  moved.clear();
  EXPECT_TRUE(moved.empty());
  EXPECT_FALSE(moved == list);
  moved = {Replacement{3, 4, 3, 4, "x"}};
  EXPECT_EQ(std::span<const Replacement>(moved).size(), 1u);
  EXPECT_EQ(moved[0].line, 3u);
}

TEST(RareList, FindingsWithAndWithoutListsCompareByContent) {
  RunFinding a;
  a.line = 4;
  a.rule = SharedText("port_007");
  RunFinding b = a;
  EXPECT_EQ(a, b);
  b.related.push_back(Related{"f.vhd", 1, 2, "here"});
  EXPECT_FALSE(a == b);
  // The lists are filled in different ways, by push_back and by assignment, yet findings are equal
  // when their contents are.
  a.related = {Related{"f.vhd", 1, 2, "here"}};
  EXPECT_EQ(a, b);
  // Even an edit with nothing set counts as content, so a list of one default element differs from
  // an empty list.
  a.fix.emplace_back();
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace dulko
