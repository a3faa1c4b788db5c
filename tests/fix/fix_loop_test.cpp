// The fix loop with stand-in rules: collisions wait a round, duplicates apply once, unsafe
// fixes need the option, invalid results are refused, fix-only lines stay input lines;
// then the word-boundary spacing of edits and every parsable fixture through the real rules.
#include "fix/fix_loop.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "format/format_document.hpp"
#include "rules/engine.hpp"

namespace dulko {
namespace {

// Offers `replacement` for every identifier spelled exactly `word`.
void flag(const RuleContext& ctx, Violations& out, std::string_view rule_id, std::string_view word,
          std::string_view replacement, std::uint8_t unsafe = 0) {
  for (const auto& token : ctx.document().tokens) {
    if (token.kind() != treelex::TokenKind::Identifier || token.text() != word) continue;
    Violation v;
    v.rule_id = rule_id;
    v.message = "replace";
    v.start = text_start(token);
    v.end = v.start + token.text().size();
    v.fix = std::vector<FixEdit>{FixEdit{std::string(replacement), v.start, v.end}};
    v.unsafe_fix = unsafe;
    out.push_back(std::move(v));
  }
}

void foo_to_bar(const RuleContext& c, const ResolvedRuleSettings&, Violations& o) { flag(c, o, "test_001", "foo", "bar"); }
void foo_or_bar_to_baz(const RuleContext& c, const ResolvedRuleSettings&, Violations& o) {
  flag(c, o, "test_002", "foo", "baz");
  flag(c, o, "test_002", "bar", "baz");
}
void dup_a(const RuleContext& c, const ResolvedRuleSettings&, Violations& o) { flag(c, o, "test_003", "dup", "dap"); }
void dup_b(const RuleContext& c, const ResolvedRuleSettings&, Violations& o) { flag(c, o, "test_004", "dup", "dap"); }
void breaks_syntax(const RuleContext& c, const ResolvedRuleSettings&, Violations& o) {
  flag(c, o, "test_005", "broken", "(");
}
void risky(const RuleContext& c, const ResolvedRuleSettings&, Violations& o) { flag(c, o, "test_006", "risky", "safe", 1); }
void splits_line(const RuleContext& c, const ResolvedRuleSettings&, Violations& o) {
  flag(c, o, "test_008", "nl", "\nnl2");
}
// Keeps colliding with itself: two findings on one token, every round.
int collide_runs = 0;
void always_collides(const RuleContext& c, const ResolvedRuleSettings&, Violations& o) {
  ++collide_runs;
  flag(c, o, "test_009", "lp", "lp");
  flag(c, o, "test_009", "lp", "lp_");
}

constexpr std::array<RuleEntry, 8> table{{
    {&foo_to_bar, "test_001", {}, "foo", 1, 1, RuleFamily::Transform},
    {&foo_or_bar_to_baz, "test_002", {}, "baz", 1, 1, RuleFamily::Transform},
    {&dup_a, "test_003", {}, "dup", 1, 1, RuleFamily::Transform},
    {&dup_b, "test_004", {}, "dup", 1, 1, RuleFamily::Transform},
    {&breaks_syntax, "test_005", {}, "broken", 1, 1, RuleFamily::Transform},
    {&risky, "test_006", {}, "risky", 1, 1, RuleFamily::Transform},
    {&splits_line, "test_008", {}, "nl", 1, 1, RuleFamily::Transform},
    {&always_collides, "test_009", {}, "lp", 1, 1, RuleFamily::Transform},
}};

std::string arch(const std::string& decls) {
  return "entity e is\nend entity;\narchitecture a of e is\n" + decls + "begin\nend architecture;\n";
}

FixOnlyTable all_of_table() {
  FixOnlyTable t;
  for (const RuleEntry& e : table) t[std::string(e.rule_id)] = FixOnlyLines{true, {}};
  return t;
}

TEST(FixLoop, RoundsOfStandInRules) {
  struct Row {
    const char* name;
    std::string input;
    bool unsafe;
    std::string expected;
    std::size_t remaining;
    int rule_runs;
  };
  const Row rows[] = {
      {"overlap waits for the next round", arch("  signal foo : bit;\n"), false, arch("  signal baz : bit;\n"), 0, 3},
      {"duplicate edit applied once", arch("  signal dup : bit;\n"), false, arch("  signal dap : bit;\n"), 0, 2},
      {"unsafe fix without the option", arch("  signal risky : bit;\n"), false, arch("  signal risky : bit;\n"), 1, 2},
      {"unsafe fix with the option", arch("  signal risky : bit;\n"), true, arch("  signal safe : bit;\n"), 0, 2},
      {"endless collisions stop after eight rounds", arch("  signal lp : bit;\n"), false,
       arch("  signal lp : bit;\n"), 2, 9},
  };
  const FixOnlyTable all = all_of_table();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FixOptions options;
    options.fix_only = &all;
    options.unsafe_fixes = row.unsafe;
    collide_runs = 0;
    auto result = apply_fixes(build_document(row.input), Config{}, options, table);
    ASSERT_TRUE(std::holds_alternative<FixOutcome>(result));
    const FixOutcome& outcome = std::get<FixOutcome>(result);
    EXPECT_EQ(outcome.text, row.expected);
    EXPECT_EQ(outcome.remaining.size(), row.remaining);
    // Rounds plus the final run: a round only follows one that held a fix back, eight at most.
    EXPECT_EQ(collide_runs, row.rule_runs);
  }
}

TEST(FixLoop, HandedOverDocumentKeepsItsTextAndGivesTheSameOutcome) {
  struct Row {
    const char* name;
    std::string input;
    bool fixed;
  };
  const Row rows[] = {
      {"a round fixes the text", arch("  signal foo : bit;\n"), true},
      {"nothing to fix", arch("  signal ok : bit;\n"), false},
  };
  const FixOnlyTable all = all_of_table();
  FixOptions options;
  options.fix_only = &all;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Document kept = build_document(row.input);
    auto read_only = apply_fixes(kept, Config{}, options, table);
    Document handed = build_document(row.input);
    auto handed_over = apply_fixes(std::move(handed), Config{}, options, table);
    ASSERT_TRUE(std::holds_alternative<FixOutcome>(read_only));
    ASSERT_TRUE(std::holds_alternative<FixOutcome>(handed_over));
    const FixOutcome& a = std::get<FixOutcome>(read_only);
    const FixOutcome& b = std::get<FixOutcome>(handed_over);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.text != row.input, row.fixed);
    ASSERT_EQ(a.remaining.size(), b.remaining.size());
    for (std::size_t i = 0; i < a.remaining.size(); ++i) {
      EXPECT_EQ(a.remaining[i].rule_id, b.remaining[i].rule_id);
      EXPECT_EQ(a.remaining[i].start, b.remaining[i].start);
    }
    // The read-only input is untouched; the handed-over one keeps its text for messages and
    // its syntax only while no round replaced it.
    EXPECT_EQ(kept.tokens.size(), build_document(row.input).tokens.size());
    EXPECT_EQ(handed.text, row.input);
    EXPECT_EQ(handed.tokens.empty(), row.fixed);
    EXPECT_EQ(handed.root.is_none(), row.fixed);
    EXPECT_EQ(offset_to_line_col(handed, handed.text.find("signal")), (std::pair<std::uint64_t, std::uint64_t>{4, 3}));
  }
}

// With the formatter on, a large handed-over input's tree goes before the formatted text
// is parsed, also when no round changed the text; the outcome is the read-only one.
TEST(FixLoop, FormattingDropsTheHandedOverTreeAndGivesTheSameOutcome) {
  const std::string inputs[] = {
      arch("  signal foo : bit;\n"),
      arch("signal   ok : bit;\n"),
      arch("  signal ok : bit; -- kept\n  signal foo2 : bit;  -- kept too\n"),
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    FixOptions lean;
    lean.lean_from_bytes = 0;
    const Document kept = build_document(input);
    auto read_only = apply_fixes(kept, Config{}, lean, table);
    Document handed = build_document(input);
    auto handed_over = apply_fixes(std::move(handed), Config{}, lean, table);
    ASSERT_TRUE(std::holds_alternative<FixOutcome>(read_only));
    ASSERT_TRUE(std::holds_alternative<FixOutcome>(handed_over));
    const FixOutcome& a = std::get<FixOutcome>(read_only);
    const FixOutcome& b = std::get<FixOutcome>(handed_over);
    EXPECT_EQ(a.text, b.text);
    EXPECT_NE(a.text, input);
    ASSERT_EQ(a.remaining.size(), b.remaining.size());
    for (std::size_t i = 0; i < a.remaining.size(); ++i) {
      EXPECT_EQ(a.remaining[i].rule_id, b.remaining[i].rule_id);
      EXPECT_EQ(a.remaining[i].start, b.remaining[i].start);
    }
    EXPECT_FALSE(kept.tokens.empty());
    EXPECT_TRUE(handed.tokens.empty());
    EXPECT_TRUE(handed.root.is_none());
    EXPECT_EQ(handed.text, input);
  }
}

// One round of hand-placed edits, in this order, inside the string literal "abcdefgh": which are taken,
// which wait (and are not offered again), which are dropped as repeats.
int placed_runs = 0;
void placed_edits(const RuleContext& c, const ResolvedRuleSettings&, Violations& o) {
  if (placed_runs++ != 0) return;
  const std::uint64_t p = c.document().text.find("abcdefgh");
  // Findings are weighed in the order of their starts, so each starts one byte later.
  std::uint64_t order = p;
  const auto offer = [&](std::vector<FixEdit> edits) {
    Violation v;
    v.rule_id = "test_010";
    v.message = "placed";
    v.start = order++;
    v.end = v.start;
    v.fix = std::move(edits);
    o.push_back(std::move(v));
  };
  const auto edit = [&](std::uint64_t from, std::uint64_t to, const char* text) {
    return FixEdit{text, p + from, p + to};
  };
  offer({edit(2, 4, "##")});                  // taken
  offer({edit(2, 2, "+")});                   // at the start of a replaced range: taken
  offer({edit(3, 3, "x")});                   // inside a replaced range: waits
  offer({edit(4, 6, "%%")});                  // touches the first range: taken
  offer({edit(1, 3, "**")});                  // overlaps the first range: waits
  offer({edit(7, 7, "+")});                   // taken
  offer({edit(6, 8, "@@")});                  // holds an insertion inside: waits
  offer({edit(6, 7, "=")});                   // ends at that insertion: taken
  offer({edit(2, 4, "##")});                  // a repeat: dropped
  offer({edit(3, 5, "&&")});                  // overlaps two touching ranges: waits
  offer({edit(0, 1, "!"), edit(0, 1, "?")});  // one finding's own edits may share a range
  offer({edit(0, 0, "^")});                   // at the start of that range: taken
  offer({edit(5, 5, "y"), edit(2, 4, "##")}); // a repeat does not save its partner: waits
}
constexpr std::array<RuleEntry, 1> placed_table{{
    {&placed_edits, "test_010", {}, "placed", 1, 1, RuleFamily::Transform},
}};

TEST(FixLoop, RepeatsAndOverlapsOfOneRound) {
  FixOnlyTable selection;
  selection["test_010"] = FixOnlyLines{true, {}};
  FixOptions options;
  options.fix_only = &selection;
  placed_runs = 0;
  const auto text = [](const char* literal) { return arch(std::string("  constant c : string := \"") + literal + "\";\n"); };
  auto result = apply_fixes(build_document(text("abcdefgh")), Config{}, options, placed_table);
  ASSERT_TRUE(std::holds_alternative<FixOutcome>(result));
  EXPECT_EQ(std::get<FixOutcome>(result).text, text("^!?b+##%%=+h"));
  // The first round held edits back, so a second one ran.
  EXPECT_EQ(placed_runs, 3);
}

TEST(FixLoop, EmptySelectionChangesNothing) {
  const FixOnlyTable none;
  FixOptions options;
  options.fix_only = &none;
  const std::string input = arch("  signal foo : bit;\n");
  auto result = apply_fixes(build_document(input), Config{}, options, table);
  ASSERT_TRUE(std::holds_alternative<FixOutcome>(result));
  EXPECT_EQ(std::get<FixOutcome>(result).text, input);
  EXPECT_EQ(std::get<FixOutcome>(result).remaining.size(), 2u);
}

TEST(FixLoop, FixOnlyLinesMeanInputLinesInLaterRounds) {
  // Round one splits line 4 (shifting everything below) and holds test_002 back on line 5;
  // in round two that finding sits on line 6 but must still count as input line 5, and
  // the foo of input line 6 must stay.
  const std::string input = arch("  signal nl : bit;\n  signal foo : bit;\n  signal foo : bit;\n");
  FixOnlyTable selection;
  selection["test_001"] = FixOnlyLines{false, {5}};
  selection["test_002"] = FixOnlyLines{false, {5}};
  selection["test_008"] = FixOnlyLines{true, {}};
  FixOptions options;
  options.fix_only = &selection;
  auto result = apply_fixes(build_document(input), Config{}, options, table);
  ASSERT_TRUE(std::holds_alternative<FixOutcome>(result));
  EXPECT_EQ(std::get<FixOutcome>(result).text,
            arch("  signal \nnl2 : bit;\n  signal baz : bit;\n  signal foo : bit;\n"));
}

TEST(FixLoop, InvalidResultIsRefused) {
  FixOptions options;
  auto result = apply_fixes(build_document(arch("  signal broken : bit;\n")), Config{}, options, table);
  ASSERT_TRUE(std::holds_alternative<FormatError>(result));
  const auto* internal = std::get_if<FormatInternal>(&std::get<FormatError>(result));
  ASSERT_NE(internal, nullptr);
  EXPECT_TRUE(internal->message.starts_with("fixes produced invalid VHDL (")) << internal->message;
  EXPECT_TRUE(describe_format_error(std::get<FormatError>(result)).starts_with("internal formatter error: "));
}

TEST(FixLoop, SyntaxErrorsAreRefusedBeforeAnyFix) {
  auto result = apply_fixes(build_document("entity e is\nend entity\n"), Config{}, FixOptions{}, table);
  ASSERT_TRUE(std::holds_alternative<FormatError>(result));
  EXPECT_TRUE(std::holds_alternative<FormatSyntaxErrors>(std::get<FormatError>(result)));
}

TEST(FixLoop, WordBoundarySpacing) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<FixEdit> edits;
    std::string expected;
  };
  const Row rows[] = {
      {"letter after identifier gains a leading space", "ab;", {{"cd", 2, 2}}, "ab cd;"},
      {"letter before digit gains a trailing space", "x 1", {{"ab", 2, 2}}, "x ab 1"},
      {"parenthesis gains nothing", "ab", {{"(x)", 2, 2}}, "ab(x)"},
      {"offset zero has no previous byte", "ab", {{"x", 0, 0}}, "x ab"},
      {"deleting between dashes leaves a space", "- -", {{"", 1, 2}}, "- -"},
      {"deleting between slash and star leaves a space", "/ *", {{"", 1, 2}}, "/ *"},
      {"deleting between words leaves a space", "a b", {{"", 1, 2}}, "a b"},
      {"deleting elsewhere leaves nothing", "a ;", {{"", 1, 2}}, "a;"},
      {"insertion inside a covered range moves to its end", "abcdef", {{"(", 1, 4}, {";", 2, 2}},
       "a(;ef"},
      {"replacement between identifiers gains both spaces", "abcdef", {{"X", 1, 4}}, "a X ef"},
      {"insertions at one offset keep their order", "a;", {{"(", 1, 1}, {")", 1, 1, EditOrder::EndName}}, "a();"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<const FixEdit*> sorted;
    for (const FixEdit& e : row.edits) sorted.push_back(&e);
    const auto edits = spaced_text_edits(row.text, sorted);
    std::string out = row.text;
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) out.replace(it->start, it->end - it->start, it->replacement);
    EXPECT_EQ(out, row.expected);
  }
}

// Every fixture that parses cleanly: fixing gives parsable text, and fixing that text
// again changes nothing.
TEST(FixLoop, FixturesFixStably) {
  std::size_t checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DULKO_FIXTURES)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".vhd" && ext != ".vhdl") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const Document doc = build_document(buffer.str());
    if (!doc.parse_messages.empty()) continue;
    SCOPED_TRACE(entry.path().string());
    auto first = apply_fixes(doc, Config{}, FixOptions{});
    if (const auto* error = std::get_if<FormatError>(&first)) {
      // The formatter may refuse a construct; a fix must never break the text.
      EXPECT_FALSE(std::holds_alternative<FormatInternal>(*error)) << describe_format_error(*error);
      continue;
    }
    const std::string& fixed = std::get<FixOutcome>(first).text;
    const Document again = build_document(fixed);
    EXPECT_TRUE(again.parse_messages.empty());
    // The remaining findings are those of the returned text, however it was parsed.
    {
      const Config config;
      const auto ctx = build_rule_context(again, config, RuleRunMode::Fix, nullptr, pipeline_formatter());
      const Violations fresh = run_rule_table(*ctx);
      const Violations& remaining = std::get<FixOutcome>(first).remaining;
      ASSERT_EQ(remaining.size(), fresh.size());
      for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(remaining[i].rule_id, fresh[i].rule_id);
        EXPECT_EQ(remaining[i].start, fresh[i].start);
        EXPECT_EQ(remaining[i].end, fresh[i].end);
        EXPECT_EQ(remaining[i].message, fresh[i].message);
      }
    }
    auto second = apply_fixes(again, Config{}, FixOptions{});
    ASSERT_TRUE(std::holds_alternative<FixOutcome>(second));
    EXPECT_EQ(std::get<FixOutcome>(second).text, fixed);
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace dulko
