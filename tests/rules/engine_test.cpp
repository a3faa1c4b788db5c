// The rule walk: settings resolution, fixable and unsafe fixes, kdr_off regions, order of
// findings, and the formatted text of check_rules. Test-only checks stand in for rules.
#include "rules/engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <string>

#include "rule_fixture_runner.hpp"

namespace dulko {
namespace {

using testing::fixture_config;

// Flags every identifier spelled "bad" (any case) and offers to rename it "good".
void check_bad_names(const RuleContext& ctx, const ResolvedRuleSettings& settings, Violations& out,
                     std::string_view rule_id) {
  for (const auto& token : ctx.document().tokens) {
    if (token.kind() != treelex::TokenKind::Identifier) continue;
    std::string lower(token.text());
    // Adding 32 turns an ASCII capital into its small letter, as 66 for B becomes 98 for b. This
    // is how BAD is flagged as well, while its message keeps the spelling of the source.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower != "bad") continue;
    Violation v;
    v.rule_id = rule_id;
    v.message = "Rename " + std::string(token.text());
    // The position is that of the word itself, without the comments and blanks before it. In "--
    // kdr_off test_001\nbad;\n" it is 20, the first byte of the second line.
    v.start = text_start(token);
    v.end = v.start + token.text().size();
    v.severity_error = settings.severity_error;
    // The edit is offered whatever the settings say. Dropping it or marking it unsafe is left to
    // run_rule_table, and that is what FixableDefaultsAndConfiguration tests.
    v.fix = std::vector<FixEdit>{FixEdit{"good", v.start, v.end}};
    out.push_back(std::move(v));
  }
}

// A table entry's check takes no rule id, so this wrapper and the next one each bind one. The two
// then report the same tokens under different rules.
void check_test_001(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  check_bad_names(ctx, s, out, "test_001");
}
void check_port_012_stand_in(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  check_bad_names(ctx, s, out, "port_012");
}
// Reports the end-of-file position without a fix; used to see which rules ran.
void check_eof_marker(const RuleContext& ctx, const ResolvedRuleSettings& s, Violations& out) {
  Violation v;
  v.rule_id = "comment_012";
  v.message = "ran";
  // An empty range at the very end of the text, which gives one finding whatever the source holds.
  v.start = v.end = ctx.document().text.size();
  v.severity_error = s.severity_error;
  out.push_back(std::move(v));
}

// The group of the port_012 entry alone, so a group setting for it must change that rule and leave
// test_001 as it is.
constexpr std::string_view structure[] = {"structure"};

// Every "bad" gives two findings with the default settings, one from port_012 and one from
// test_001. The first entry stays silent until a configuration turns it on, and the pending entry
// must add nothing although it is on.
constexpr std::array<RuleEntry, 4> test_table{{
    {&check_eof_marker, "comment_012", {}, "Runs only when enabled.", false, false, RuleFamily::Naming},
    {pending_check, "port_010", {}, "Has no check yet.", true, true, RuleFamily::CaseName},
    {&check_port_012_stand_in, "port_012", structure, "Not fixable by default.", true, true, RuleFamily::Structure},
    {&check_test_001, "test_001", {}, "An ordinary fixable rule.", true, true, RuleFamily::Transform},
}};

Config config_of(std::string_view yaml) {
  std::string error;
  auto config = fixture_config(yaml, &error);
  EXPECT_TRUE(config.has_value()) << error;
  // Falls back to the default configuration after recording the error, so the caller can go on and
  // show its other failures.
  return config ? std::move(*config) : Config{};
}

Violations run(std::string_view vhdl, const Config& config) {
  const Document doc = build_document(std::string(vhdl));
  // The checks in this table do not ask for the formatted document, so the context can do without
  // a real formatter.
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, no_document_formatter());
  return run_rule_table(ctx, test_table);
}

TEST(RuleWalk, FixableDefaultsAndConfiguration) {
  struct Row {
    const char* name;
    std::string yaml;
    bool port_fix;
    std::uint8_t port_unsafe;
  };
  const Row rows[] = {
      {"not fixable by default: the fix stays, marked unsafe", "", true, 1},
      {"configured not fixable: no fix at all", "rule:\n  port_012:\n    fixable: false\n", false, 0},
      {"configured fixable: an ordinary fix", "rule:\n  port_012:\n    fixable: true\n", true, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both rules flag the same token, so the order is settled by rule id and port_012 comes first.
    // test_001 keeps an ordinary fix in all three rows, which shows that the setting of one rule
    // does not reach the other.
    const Violations vs = run("signal bad : bit;\n", config_of(row.yaml));
    ASSERT_EQ(vs.size(), 2u);
    EXPECT_EQ(vs[0].rule_id, "port_012");
    EXPECT_EQ(vs[0].fix.has_value(), row.port_fix);
    EXPECT_EQ(vs[0].unsafe_fix, row.port_unsafe);
    EXPECT_EQ(vs[1].rule_id, "test_001");
    ASSERT_TRUE(vs[1].fix.has_value());
    EXPECT_FALSE(vs[1].unsafe_fix);
  }
}

TEST(RuleWalk, EnabledAndSeverityFollowTheLayers) {
  // comment_012 is off and a warning by default.
  EXPECT_EQ(run("x;\n", Config{}).size(), 0u);
  auto vs = run("x;\n", config_of("rule:\n  comment_012:\n    disable: false\n"));
  ASSERT_EQ(vs.size(), 1u);
  // Turning the rule on does not touch its severity, which stays at the default until a layer sets
  // it, as the global layer does next.
  EXPECT_FALSE(vs[0].severity_error);
  vs = run("x;\n", config_of("rule:\n  global:\n    disable: false\n    severity: error\n"));
  ASSERT_EQ(vs.size(), 1u);
  EXPECT_TRUE(vs[0].severity_error);
  // A group layer reaches the rules of the entry's own groups.
  vs = run("bad;\n", config_of("rule:\n  group:\n    structure:\n      disable: true\n"));
  ASSERT_EQ(vs.size(), 1u);
  EXPECT_EQ(vs[0].rule_id, "test_001");
  vs = run("bad;\n", config_of("rule:\n  test_001:\n    severity: warning\n"));
  ASSERT_EQ(vs.size(), 2u);
  // Index 1 is test_001, because port_012 sorts before it at the same start.
  EXPECT_FALSE(vs[1].severity_error);
}

TEST(RuleWalk, FindingsAreSortedByStartThenRule) {
  // The two words start at bytes 0 and 5. Each rule finds both of them, so the findings have to be
  // ordered across rules and not just listed rule by rule.
  const Violations vs = run("bad; BAD;\n", Config{});
  ASSERT_EQ(vs.size(), 4u);
  EXPECT_EQ(vs[0].rule_id, "port_012");
  EXPECT_EQ(vs[0].start, 0u);
  EXPECT_EQ(vs[1].rule_id, "test_001");
  EXPECT_EQ(vs[1].start, 0u);
  EXPECT_EQ(vs[2].rule_id, "port_012");
  EXPECT_EQ(vs[2].start, 5u);
  EXPECT_EQ(vs[3].rule_id, "test_001");
}

TEST(RuleWalk, MarkerRegionsInComments) {
  struct Row {
    const char* name;
    std::string vhdl;
    std::vector<std::string> kept;  // "rule@offset"
  };
  // A marker takes effect from the token after it. In "-- kdr_off\nbad;\n-- kdr_on\nbad;\n" the
  // first bad, at byte 11, is dropped and the second, at 11 + 5 + 10 = 26, is kept. After an off
  // for all rules, an on with a rule id brings back that rule alone, so in the fifth row port_012
  // reports at 35 and test_001 stays off.
  const Row rows[] = {
      {"off for all", "bad;\n-- kdr_off\nbad;\n", {"port_012@0", "test_001@0"}},
      {"capitals and four dashes", "----KDR_OFF\nbad;\n", {}},
      {"one rule off", "-- kdr_off test_001\nbad;\n", {"port_012@20"}},
      {"off then on again", "-- kdr_off\nbad;\n-- kdr_on\nbad;\n", {"port_012@26", "test_001@26"}},
      {"off all, on one", "-- kdr_off\nbad;\n-- kdr_on port_012\nbad;\n", {"port_012@35"}},
      {"colon makes no marker", "-- kdr_off:\nbad;\n", {"port_012@12", "test_001@12"}},
      {"block comments are no markers", "/* kdr_off */\nbad;\n", {"port_012@14", "test_001@14"}},
      {"later marker before one token decides", "-- kdr_off\n-- kdr_on\nbad;\n", {"port_012@21", "test_001@21"}},
      {"inline marker after code covers the next token", "bad; -- kdr_off\nbad;\n",
       {"port_012@0", "test_001@0"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> kept;
    // Joining rule and offset into one string lets a single comparison check which findings are
    // kept, where they are and in what order.
    for (const auto& v : run(row.vhdl, Config{})) kept.push_back(std::string(v.rule_id) + "@" + std::to_string(v.start));
    EXPECT_EQ(kept, row.kept);
  }
}

// One finding per edit below on "a; -- old note\nb;\n", whose comment spans bytes 3 to 14.
void check_comment_edits(const RuleContext&, const ResolvedRuleSettings& s, Violations& out) {
  // The ranges are half-open byte offsets. 6 to 10 takes out "old " and loses a word, while the
  // third edit rewrites bytes 0 to 14 with one more blank and the same words. The last edit has an
  // empty range exactly where the comment starts, so it touches the comment's border without
  // removing any of its text.
  const std::pair<std::string_view, FixEdit> edits[] = {
      {"deletes the comment", FixEdit{"", 2, 14}},
      {"deletes one word of it", FixEdit{"", 6, 10}},
      {"moves it, words kept", FixEdit{"a;  -- old note", 0, 14}},
      {"renames code only", FixEdit{"c", 0, 1}},
      {"inserts before it", FixEdit{" ", 3, 3}},
  };
  for (const auto& [message, edit] : edits) {
    // The position is left unset, so all five findings share it and have to be told apart by their
    // message.
    Violation v;
    v.rule_id = "test_001";
    v.message = message;
    v.severity_error = s.severity_error;
    v.fix = std::vector<FixEdit>{edit};
    out.push_back(std::move(v));
  }
}

constexpr std::array<RuleEntry, 1> comment_edit_table{{
    {&check_comment_edits, "test_001", {}, "Edits around a comment.", true, true, RuleFamily::Transform},
}};

TEST(RuleWalk, FixesThatRemoveCommentTextAreUnsafe) {
  const Document doc = build_document("a; -- old note\nb;\n");
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, no_document_formatter());
  std::vector<std::pair<std::string, bool>> unsafe;
  for (const Violation& v : run_rule_table(ctx, comment_edit_table)) unsafe.emplace_back(v.message, v.unsafe_fix);
  // The findings share position and rule, so their order is not what is being tested. Sorting by
  // message fixes it, and the expected list has to be kept in alphabetical order to match.
  std::sort(unsafe.begin(), unsafe.end());
  const std::vector<std::pair<std::string, bool>> expected = {
      {"deletes one word of it", true}, {"deletes the comment", true}, {"inserts before it", false},
      {"moves it, words kept", false},  {"renames code only", false},
  };
  EXPECT_EQ(unsafe, expected);
}

// Counts its calls and answers a fixed result.
class CountingFormatter final : public DocumentFormatter {
 public:
  explicit CountingFormatter(FormatResult result) : result_(std::move(result)) {}
  FormatResult format_document(const Document&, const Config&) const override {
    ++calls;
    // Returns a copy, so the result is still there for another call and a second formatting would
    // show in the count rather than as an empty answer.
    return result_;
  }
  // Mutable because the interface's method is const, and the tests read the count from outside.
  mutable int calls = 0;

 private:
  FormatResult result_;
};

TEST(RuleContext, FormatsOnceAndKeepsTheResult) {
  const Document doc = build_document("entity e is end;\n");
  const CountingFormatter formatter(std::string("entity e is\nend;\n"));
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, formatter);
  // Building a context must not format anything; the work waits for the first request.
  EXPECT_FALSE(ctx.has_formatted_document());
  const auto& first = ctx.formatted_document();
  const auto& second = ctx.formatted_document();
  // The same address proves that the context keeps one result and hands out references to it,
  // rather than an equal copy each time.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(formatter.calls, 1);
  // The formatter answered with text, but the context holds it as a parsed Document.
  ASSERT_TRUE(std::holds_alternative<Document>(first));
  EXPECT_EQ(std::get<Document>(first).text, "entity e is\nend;\n");
}

TEST(RuleContext, TakingTheFormattedDocumentFormatsOnceAndHandsItOver) {
  const Document doc = build_document("entity e is end;\n");
  const Config config;
  // Not asked before: taking it formats; asked before: taking it hands the kept result over.
  for (const bool asked_before : {false, true}) {
    SCOPED_TRACE(asked_before ? "asked before" : "not asked before");
    const CountingFormatter formatter(std::string("entity e is\nend;\n"));
    RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, formatter);
    if (asked_before) ctx.formatted_document();
    // The method is called on an rvalue because it moves the kept result out. The context is not
    // used again afterwards.
    const FormattedDocument taken = std::move(ctx).take_formatted_document();
    EXPECT_EQ(formatter.calls, 1);
    ASSERT_TRUE(std::holds_alternative<Document>(taken));
    const Document& formatted = std::get<Document>(taken);
    EXPECT_EQ(formatted.text, "entity e is\nend;\n");
    // The handed-over document is whole: a tree with every token.
    EXPECT_FALSE(formatted.root.is_none());
    // The formatting here changes blanks and line breaks alone, so the number of tokens must match
    // that of the source.
    EXPECT_EQ(formatted.tokens.size(), doc.tokens.size());
  }
}

// A context that may spend its document formats only once the other rules have run, tells
// the caller just before the tree may go, and finds what an ordinary context finds.
TEST(RuleContext, SpendingTheDocumentFormatsAfterTheOtherRules) {
  // The run of 130 blanks makes the line too long for length_001. This gives the comparison a
  // finding from that rule, and the ASSERT below makes sure that it is really there.
  const std::string text = "entity bad is\nport(a : in bit;" + std::string(130, ' ') + "b : out bit);\nend;\n";
  const Config config;
  const CountingFormatter formatter(std::string("entity bad is\nport(a : in bit;\nb : out bit);\nend;\n"));
  Document ordinary_doc = build_document(text);
  const RuleContext ordinary(ordinary_doc, config, RuleRunMode::Check, nullptr, formatter);
  // The ordinary run sets the standard and uses up the first call of the shared formatter. The
  // second run is built from the same text in a document of its own, because that document may be
  // given up.
  const Violations expected = run_rule_table(ordinary);
  ASSERT_TRUE(std::any_of(expected.begin(), expected.end(),
                          [](const Violation& v) { return v.rule_id == "length_001"; }));

  Document doc = build_document(text);
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, formatter);
  int released = 0;
  ctx.allow_spending(doc, [&] {
    ++released;
    // Called once the text is formatted.
    EXPECT_EQ(formatter.calls, 2);
  });
  EXPECT_TRUE(ctx.spendable());
  const Violations found = run_rule_table(ctx);
  // The callback must run exactly once; a second call would tell the caller again about a document
  // already given up.
  EXPECT_EQ(released, 1);
  EXPECT_TRUE(ctx.spent());
  // Stops the test when the lengths differ, so the loop cannot index past the end of expected.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].rule_id, expected[i].rule_id);
    EXPECT_EQ(found[i].message, expected[i].message);
    EXPECT_EQ(found[i].start, expected[i].start);
    EXPECT_EQ(found[i].end, expected[i].end);
  }
  // Another document than the context's own is never spent.
  Document other = build_document(text);
  RuleContext kept(doc, config, RuleRunMode::Check, nullptr, formatter);
  // The other document has the same text but is a different object. Permission depends on identity
  // and not on content, so the context stays unspendable.
  kept.allow_spending(other, [] {});
  EXPECT_FALSE(kept.spendable());
}

TEST(RuleContext, FormatErrorsAreKeptAndDescribed) {
  const Document doc = build_document("x");
  const CountingFormatter formatter(FormatError{FormatSyntaxErrors{{{"expected ';'", 1}, {"unexpected Eof", 1}}}});
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, formatter);
  const auto& result = ctx.formatted_document();
  ASSERT_TRUE(std::holds_alternative<FormatError>(result));
  // Syntax errors are summed up by their number, without their messages. An unformattable source
  // gives its reason after the same opening words.
  EXPECT_EQ(describe_format_error(std::get<FormatError>(result)), "cannot format: 2 syntax error(s)");
  EXPECT_EQ(describe_format_error(FormatError{FormatUnformattable{"tool directives must be on a line of their own", 3}}),
            "cannot format: tool directives must be on a line of their own");
  // An internal error gets an opening of its own, so a failure of the formatter is not mistaken
  // for a fault in the source text.
  EXPECT_EQ(describe_format_error(FormatError{FormatInternal{"formatted output does not parse: x"}}),
            "internal formatter error: formatted output does not parse: x");
}

// Asks for the formatted document while formatting it.
class ReentrantFormatter final : public DocumentFormatter {
 public:
  FormatResult format_document(const Document&, const Config&) const override {
    // The context is still waiting for this very call to return its result, so there is nothing it
    // could hand out yet.
    ctx->formatted_document();
    return std::string();
  }
  // Set after construction, because the context needs the formatter first and the formatter then
  // needs the context. It has to be set before the first format.
  const RuleContext* ctx = nullptr;
};

TEST(RuleContextDeathTest, ReenteringTheFormattedDocumentStopsTheProgram) {
  const Document doc = build_document("a;\n");
  ReentrantFormatter formatter;
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, formatter);
  formatter.ctx = &ctx;
  // The statement runs in a child process, so stopping the program there leaves the other tests
  // running. The text must appear in what the child writes to its error output.
  EXPECT_DEATH(ctx.formatted_document(), "reentrant init");
}

TEST(RuleContext, PerRunTablesAreBuiltOnce) {
  const Document doc = build_document("a;\n");
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Fix, nullptr, no_document_formatter());
  int builds = 0;
  auto build = [&](const RuleContext& c) {
    ++builds;
    return std::vector<std::size_t>{c.document().tokens.size()};
  };
  // The first request calls the builder and keeps what it returns. The second gets a reference to
  // the same table, so a table must depend on nothing that changes during a run.
  const auto& a = ctx.per_run<std::vector<std::size_t>>(build);
  const auto& b = ctx.per_run<std::vector<std::size_t>>(build);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(ctx.mode(), RuleRunMode::Fix);
}

TEST(CheckRules, AnswersFindingsAndTheFormattedText) {
  const Document doc = build_document("entity e is end;\n");
  const CountingFormatter formatter(std::string("formatted\n"));
  const RuleCheckOutcome outcome = check_rules(doc, Config{}, nullptr, formatter);
  // The rules and the final answer have to share one formatting, even when a rule asks for the
  // formatted document as well.
  EXPECT_EQ(formatter.calls, 1);
  ASSERT_TRUE(std::holds_alternative<std::string>(outcome.formatted));
  // The outcome carries the text as the formatter gave it, and not a parsed document.
  EXPECT_EQ(std::get<std::string>(outcome.formatted), "formatted\n");
}

TEST(CheckRules, WithoutAFormatterTheAnswerIsAnInternalError) {
  const Document doc = build_document("entity e is end;\n");
  const RuleCheckOutcome outcome = check_rules(doc, Config{}, nullptr, no_document_formatter());
  // A missing formatter is reported as an error in the outcome, so the caller still gets an answer
  // it can describe.
  ASSERT_TRUE(std::holds_alternative<FormatError>(outcome.formatted));
  EXPECT_EQ(describe_format_error(std::get<FormatError>(outcome.formatted)),
            "internal formatter error: no formatter is available");
}

// Stands in for the check of the registry's I-th rule: one finding without a fix.
template <std::size_t I>
void report_as_registry_rule(const RuleContext&, const ResolvedRuleSettings& s, Violations& out) {
  Violation v;
  // A check is a plain function pointer and cannot carry a captured index. The index is therefore
  // a template argument, and each rule gets a function of its own.
  v.rule_id = rule_registry()[I].rule_id;
  v.message = "ran";
  v.severity_error = s.severity_error;
  out.push_back(std::move(v));
}

template <std::size_t... I>
std::vector<RuleEntry> registry_with_stand_ins(std::index_sequence<I...>) {
  // Works on a copy, so the shared registry keeps its real checks. The indices must cover the
  // registry exactly: with too few, some real checks would stay in the table, and an index too
  // high would write past its end.
  std::vector<RuleEntry> table(rule_registry().begin(), rule_registry().end());
  ((table[I].check = &report_as_registry_rule<I>), ...);
  return table;
}

TEST(RuleWalk, AFreshConfigurationRunsTheRulesThatAreOnByDefault) {
  // The index sequence needs a number known at compile time. The ASSERT after it fails when the
  // registry has grown, and this number and the counts below then have to be brought up to date
  // together.
  const auto table = registry_with_stand_ins(std::make_index_sequence<192>());
  ASSERT_EQ(table.size(), rule_registry().size());
  const Document doc = build_document("entity e is end;\n");
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, no_document_formatter());
  const Violations vs = run_rule_table(ctx, table);
  EXPECT_EQ(vs.size(), 192u - 65u);
  std::size_t warnings = 0;
  for (const auto& v : vs) {
    const RuleEntry* e = find_rule_entry(v.rule_id);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->enabled_by_default) << v.rule_id;
    if (!v.severity_error) {
      ++warnings;
      // With no configuration length_001 is the one rule that warns; all the others report errors.
      EXPECT_EQ(v.rule_id, "length_001");
    }
  }
  EXPECT_EQ(warnings, 1u);
}

TEST(RuleWalk, PendingChecksAreSkipped) {
  // The registry as it stands: rules without a check yet contribute nothing.
  const Document doc = build_document("entity e is end;\n");
  const Config config;
  RuleContext ctx(doc, config, RuleRunMode::Check, nullptr, no_document_formatter());
  std::size_t pending = 0;
  // The comparison adds 1 or 0, which makes this a count of the entries without a check.
  for (const auto& e : rule_registry()) pending += e.check == pending_check;
  const Violations vs = run_rule_table(ctx);
  for (const auto& v : vs) EXPECT_NE(find_rule_entry(v.rule_id)->check, pending_check);
  // The list must be empty only while no rule has a check. Once some do, the loop above is what
  // tests that no finding comes from a pending entry.
  if (pending == rule_registry().size()) {
    EXPECT_TRUE(vs.empty());
  }
}

TEST(RuleOptions, ListOptions) {
  OptionMap options;
  options["one"] = ConfigValue::from_string("x_");
  // Items of another kind are dropped one by one and do not spoil the list: the 3 disappears, and
  // "b" is read through its tag.
  options["mixed"] = ConfigValue::from_sequence(
      {ConfigValue::from_string("a"), ConfigValue::from_uint(3), ConfigValue::tagged("!t", ConfigValue::from_string("b"))});
  options["map"] = ConfigValue::from_mapping({});
  options["number"] = ConfigValue::from_uint(4);
  options["empty"] = ConfigValue::from_sequence({});
  // A single string counts as a list of one. The results are views, so the options have to outlive
  // them.
  EXPECT_EQ(rule_option_list(options, "one"), (std::vector<std::string_view>{"x_"}));
  EXPECT_EQ(rule_option_list(options, "mixed"), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_TRUE(rule_option_list(options, "map").empty());
  EXPECT_TRUE(rule_option_list(options, "number").empty());
  EXPECT_TRUE(rule_option_list(options, "empty").empty());
  EXPECT_TRUE(rule_option_list(options, "absent").empty());
  // Option names are matched exactly, so a difference in case makes the option absent.
  EXPECT_TRUE(rule_option_list(options, "ONE").empty());
}

}  // namespace
}  // namespace dulko
