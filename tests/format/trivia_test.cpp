// The blank-line plan above a token and the pragma-region test of one comment: the
// counts are checked directly on a formatter state, and the whole pipeline on small inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "config/blank_line_settings.hpp"
#include "format/formatter_state.hpp"
#include "format/format_document.hpp"

namespace dulko {
namespace {

using treelex::SyntaxToken;

// The state the walk would have: the toggles of the document and `target` as an item start
// when `is_item` holds.
struct PlanFixture {
  // `plan` stores the addresses of `document` and `settings` in `state`. The fixture must
  // therefore stay in place while its state is used: a copy's state would still point into the
  // original.
  Document document;
  FormatSettings settings = default_format_settings();
  FormatterState state;

  explicit PlanFixture(const std::string& text) : document(build_document(text)) {
    // Does not stop the test, but prints the input, so a typo in a row's text is not mistaken for
    // a wrong plan.
    EXPECT_TRUE(document.parse_messages.empty()) << text;
  }

  // The index of the last token spelt `text`.
  std::size_t token_index(std::string_view text) const {
    // The test runs before the decrement, so index 0 is still visited and the unsigned index never
    // wraps inside the loop. Searching from the end makes `entity` in "entity e is end; entity f
    // is end;" mean the second unit, the one with something above it.
    for (std::size_t i = document.tokens.size(); i-- > 0;) {
      if (document.tokens.text(i) == text) return i;
    }
    ADD_FAILURE() << "no token " << text;
    // `ADD_FAILURE` records the failure and carries on, so an index still has to be returned; the
    // last token serves for that.
    return document.tokens.size() - 1;
  }
  // The last token spelt `text`.
  SyntaxToken token(std::string_view text) const { return document.tokens[token_index(text)]; }

  // Fills by hand the parts of the state that the plan is tested with, then plans the comments
  // above `target`. Later calls that use `state` directly rely on this having run first. Item
  // starts are only added, so use a fresh fixture for a case with `is_item` false.
  LeadingCommentPlan plan(std::string_view target, bool is_item, std::optional<BlankLinePolicy> policy) {
    state.toggles = formatter_off_regions(document.tokens);
    state.settings = &settings;
    state.document = &document;
    const std::size_t at = token_index(target);
    const SyntaxToken t = document.tokens[at];
    // Item starts are keyed by the offset of the token's text, while the policies below are keyed
    // by the token's index. Mixing up the two keys would mark some other token or none.
    const std::uint64_t p = treelex::token_text_start(t);
    if (is_item) state.item_starts.insert(p);
    if (policy) {
      // The table gets one empty entry for each token, so the target's index is in range and no
      // other token carries a policy.
      state.blank_line_policies.assign(document.tokens.size(), std::nullopt);
      state.blank_line_policies[at] = *policy;
    }
    LeadingCommentPlan out;
    plan_leading_comments(state, t, out);
    return out;
  }
};

TEST(BlankLinePlanTest, Counts) {
  struct Row {
    const char* name;
    const char* text;
    const char* target;
    bool is_item;
    std::optional<BlankLinePolicy> policy;
    std::uint64_t allowed;
    // One count for each comment in order, then one for the token itself. For {2, 0, 1} the text
    // has three newlines before `-- a`, which are two blank lines, none between the comments, and
    // one blank line before the token.
    std::vector<std::uint64_t> expected;
  };
  using P = BlankLinePolicy;
  const Row rows[] = {
      {"three blank lines shrink to the allowed count", "entity e is end;\n\n\n\nentity f is end;\n", "entity", true,
       std::nullopt, 1, {1}},
      {"a larger allowance keeps more", "entity e is end;\n\n\n\nentity f is end;\n", "entity", true, std::nullopt, 2, {2}},
      {"no blank line stays none", "entity e is end;\nentity f is end;\n", "entity", true, std::nullopt, 1, {0}},
      {"a token that starts no item keeps none", "entity e is end;\n\n\n\nentity f is end;\n", "entity", false,
       std::nullopt, 1, {0}},
      {"a count before each comment and one before the token",
       "entity e is end;\n\n\n-- a\n-- b\n\nentity f is end;\n", "entity", true, std::nullopt, 5, {2, 0, 1}},
      {"a trailing comment belongs to the token before", "entity e is end; -- t\n\n-- a\nentity f is end;\n", "entity", true,
       std::nullopt, 1, {1, 0}},
      {"no_blank_line clears even the lines between comments",
       "entity e is end;\n\n-- a\n\n-- b\n\nentity f is end;\n", "entity", true, P::NoBlankLine, 1, {0, 0, 0}},
      {"no_code adds a line above a bare token", "entity e is end;\nentity f is end;\n", "entity", true, P::NoCode, 1, {1}},
      {"no_code leaves a token with comments alone", "entity e is end;\n-- a\nentity f is end;\n", "entity", true, P::NoCode,
       1, {0, 0}},
      {"require_blank_line puts one line above the first comment", "entity e is end;\n-- a\nentity f is end;\n", "entity",
       true, P::RequireBlankLine, 1, {1, 0}},
      {"require_blank_line sets exactly one", "entity e is end;\n\n\n\nentity f is end;\n", "entity", true,
       P::RequireBlankLine, 5, {1}},
      {"a policy needs an item start", "entity e is end;\nentity f is end;\n", "entity", false, P::RequireBlankLine, 1, {0}},
      {"a policy is ignored after an off region", "-- dulko: fmt off\nentity e is end;\n-- dulko: fmt on\nentity f is end;\n",
       "entity", true, P::RequireBlankLine, 1, {0, 0}},
      {"a pragma opening comment gets a line above and none below",
       "architecture a of e is begin\nx <= y;\n-- synthesis translate_off\n\n\nz <= y;\nend;\n", "z", true,
       std::nullopt, 1, {1, 0}},
      {"a pragma closing comment gets none above and a line below",
       "architecture a of e is begin\nx <= y;\n\n-- synthesis translate_on\nz <= y;\nend;\n", "z", true, std::nullopt,
       1, {0, 1}},
      {"an opening comment after another comment adds no line above the first",
       "architecture a of e is begin\nx <= y;\n-- note\n--vhdl_comp_off\n\nz <= y;\nend;\n", "z", true,
       std::nullopt, 1, {0, 0, 0}},
      {"closing then opening comment",
       "architecture a of e is begin\nx <= y;\n\n-- RTL_SYNTHESIS ON\n-- RTL_SYNTHESIS OFF\n\nz <= y;\nend;\n", "z",
       true, std::nullopt, 1, {0, 1, 0}},
      {"pragma comments are not read where the token starts no item",
       "architecture a of e is begin\nx <= y;\n-- synthesis translate_off\nz <= y;\nend;\n", "z", false,
       std::nullopt, 1, {0, 0}},
      {"pragma comments are not read in an off region",
       "architecture a of e is begin\n-- dulko: fmt off\nx <= y;\n-- synthesis translate_off\nz <= y;\nend;\n", "z",
       true, std::nullopt, 1, {0, 0}},
  };
  // One plan filled row after row, as a formatting run reuses its plan: nothing of an
  // earlier token may stay behind in it.
  LeadingCommentPlan reused;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new fixture for each row keeps item starts and policies from leaking into the next one;
    // only `reused` is carried over on purpose.
    PlanFixture f(row.text);
    // Set before `plan` is called; the state sees it through its pointer to the settings.
    f.settings.blank_lines.blank_lines_allowed = row.allowed;
    const LeadingCommentPlan plan = f.plan(row.target, row.is_item, row.policy);
    EXPECT_EQ(plan.blank_lines, row.expected);
    // Holds for every row: there is always one more count than comments, because the last count
    // belongs to the token.
    EXPECT_EQ(plan.blank_lines.size(), plan.comments.size() + 1);
    // Comes after `f.plan`, which sets the pointers, toggles and item starts that this call reads
    // from the state.
    plan_leading_comments(f.state, f.token(row.target), reused);
    EXPECT_EQ(reused.blank_lines, plan.blank_lines);
    EXPECT_EQ(reused.breaks_after_last, plan.breaks_after_last);
    // Stops here if the sizes differ, since the loop below indexes both lists with the same k.
    ASSERT_EQ(reused.comments.size(), plan.comments.size());
    for (std::size_t k = 0; k < plan.comments.size(); ++k) EXPECT_EQ(reused.comments[k].text, plan.comments[k].text);
    // What item runs read of the plan, made without its lists when the token has no comment.
    const LeadingPlanFacts facts = leading_plan_facts(f.state, f.token(row.target));
    // True as soon as one count is not zero, wherever it stands: {0, 1, 0} gives true, {0, 0}
    // gives false.
    EXPECT_EQ(facts.blank_line, std::any_of(row.expected.begin(), row.expected.end(), [](std::uint64_t n) { return n != 0; }));
    EXPECT_EQ(facts.comments, !plan.comments.empty());
  }
}

TEST(BlankLinePlanTest, WithoutPatternsNoCommentOpensARegion) {
  PlanFixture f("architecture a of e is begin\nx <= y;\n-- synthesis translate_off\nz <= y;\nend;\n");
  // Clearing the patterns also ends the built-in recognition. With them, an opening comment like
  // this one gets a line above it, {1, 0}; without them it is an ordinary comment and the counts
  // stay {0, 0}.
  f.settings.blank_lines.region_patterns.reset();
  EXPECT_EQ(f.plan("z", true, std::nullopt).blank_lines, (std::vector<std::uint64_t>{0, 0}));
  EXPECT_EQ(pragma_region_state(std::nullopt, "-- synthesis translate_off"), PragmaRegionEdge::Neither);
}

TEST(BlankLinePlanTest, PragmaRegionState) {
  const std::optional<PragmaRegionPatterns> builtin = builtin_pragma_region_patterns();
  struct Row {
    const char* text;
    PragmaRegionEdge expected;
  };
  constexpr auto opens = PragmaRegionEdge::Opens;
  constexpr auto closes = PragmaRegionEdge::Closes;
  constexpr auto neither = PragmaRegionEdge::Neither;
  // The built-in patterns are strict about the start: `--synthesis` without a space is not
  // recognised, while `--vhdl_comp_off` is. Extra spaces between the words or at the end do no
  // harm, but a further word such as `now` does.
  const Row rows[] = {
      {"-- synthesis translate_off", opens},    {"--  synthesis   translate_on  ", closes},
      {"--vhdl_comp_off", opens},               {"--vhdl_comp_on", closes},
      {"-- RTL_SYNTHESIS OFF", opens},          {"-- RTL_SYNTHESIS ON", closes},
      {"--synthesis translate_off", neither},   {"-- synthesis translate_off now", neither},
      {"-- plain", neither},                    {"/* synthesis */", neither},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(pragma_region_state(builtin, row.text), row.expected);
  }

  // Open patterns are tried first; both lists are searched, not anchored.
  PragmaRegionPatterns both{compile_pattern_list(std::vector<std::string>{"gate"}),
                            compile_pattern_list(std::vector<std::string>{"gate"})};
  // The comment matches both lists, so only the order in which they are tried can make the answer
  // `Opens`.
  EXPECT_EQ(pragma_region_state(both, "-- the gate opens"), opens);

  // A byte that is not UTF-8 reads as a replacement character, which `.` matches.
  PragmaRegionPatterns dotted{compile_pattern_list(std::vector<std::string>{"^-- off.$"}),
                              compile_pattern_list(std::vector<std::string>{"^-- on\\s*$"})};
  EXPECT_EQ(pragma_region_state(dotted, "-- off\xff"), opens);
  // These two bytes are one UTF-8 character. The pattern has a single `.` before its end, so it
  // matches only if the text is read by characters and not by bytes.
  EXPECT_EQ(pragma_region_state(dotted, "-- off\xc3\xa9"), opens);
  // The closing pattern allows nothing but white space after `on`, and a replacement character is
  // not white space.
  EXPECT_EQ(pragma_region_state(dotted, "-- on\xff"), neither);
}

// Answers are kept by comment text: the same comment asked of other patterns, or of
// patterns with the same texts in the other list, gets the answer of those.
TEST(BlankLinePlanTest, PragmaRegionStateFollowsThePatternsAsked) {
  const std::optional<PragmaRegionPatterns> builtin = builtin_pragma_region_patterns();
  // Same pattern text as `gate_closes` below, but in the other list. For "-- gate" the two must
  // give opposite answers, so an answer kept under the comment and the pattern texts alone would
  // be wrong for one of them.
  const std::optional<PragmaRegionPatterns> gate_opens =
      PragmaRegionPatterns{compile_pattern_list(std::vector<std::string>{"gate"}), {}};
  const std::optional<PragmaRegionPatterns> gate_closes =
      PragmaRegionPatterns{{}, compile_pattern_list(std::vector<std::string>{"gate"})};
  // Shares its opening pattern with `gate_opens` and differs only in the closing list, so telling
  // pattern sets apart by their opening list would not be enough.
  const std::optional<PragmaRegionPatterns> gate_and_on =
      PragmaRegionPatterns{compile_pattern_list(std::vector<std::string>{"gate"}),
                           compile_pattern_list(std::vector<std::string>{"translate_on"})};
  // In the second round every question has been asked before, with other pattern sets asked in
  // between, so a kept answer that belongs to another set would show up here.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(pragma_region_state(gate_opens, "-- gate"), PragmaRegionEdge::Opens);
    EXPECT_EQ(pragma_region_state(gate_closes, "-- gate"), PragmaRegionEdge::Closes);
    EXPECT_EQ(pragma_region_state(builtin, "-- gate"), PragmaRegionEdge::Neither);
    EXPECT_EQ(pragma_region_state(builtin, "-- synthesis translate_on"), PragmaRegionEdge::Closes);
    // The same comment has just been answered `Closes` for the built-in patterns; this set has no
    // closing patterns and must not inherit that.
    EXPECT_EQ(pragma_region_state(gate_opens, "-- synthesis translate_on"), PragmaRegionEdge::Neither);
    EXPECT_EQ(pragma_region_state(gate_and_on, "-- synthesis translate_on"), PragmaRegionEdge::Closes);
    EXPECT_EQ(pragma_region_state(gate_and_on, "-- gate"), PragmaRegionEdge::Opens);
    EXPECT_EQ(pragma_region_state(std::nullopt, "-- gate"), PragmaRegionEdge::Neither);
  }
}

// Takes the settings without a default, since each caller here changes them. An error is returned
// as text, so that the comparison prints it.
std::string format(const std::string& text, const FormatSettings& settings) {
  const FormatResult r = format_document(build_document(text), settings);
  if (const auto* e = std::get_if<FormatError>(&r)) return "ERROR: " + describe_format_error(*e);
  return std::get<std::string>(r);
}

TEST(BlankLinePlanTest, BlankLinesInsideAStatementAreRemoved) {
  // Policies off, so only the plan decides.
  FormatSettings s = default_format_settings();
  s.blank_lines.policies.clear();
  // The two blank lines after `<=` stand before `y`, which starts no item, so they vanish and the
  // statement is joined. The three before `z` stand at an item start and shrink to one.
  EXPECT_EQ(format("architecture a of e is\nbegin\n  x <=\n\n\n    y;\n\n\n\n  z <= y;\nend;\n", s),
            "architecture a of e is\nbegin\n  x <= y;\n\n  z <= y;\nend;\n");
}

TEST(BlankLinePlanTest, PragmaRegionsInThePipeline) {
  FormatSettings s = default_format_settings();
  s.blank_lines.policies.clear();
  const std::string input =
      "architecture a of e is\nbegin\n  x <= y;\n  -- synthesis translate_off\n\n  z <= y;\n"
      "  -- synthesis translate_on\n  w <= y;\nend;\n";
  // The opening comment gains a line above and loses the one below; the closing comment gets none
  // above and gains one below. The blank lines thus lie outside the region, not within it.
  EXPECT_EQ(format(input, s),
            "architecture a of e is\nbegin\n  x <= y;\n\n  -- synthesis translate_off\n  z <= y;\n"
            "  -- synthesis translate_on\n\n  w <= y;\nend;\n");
  // The same input again without patterns: the markers are now plain comments, so the one written
  // blank line stays where it was and none is added.
  s.blank_lines.region_patterns.reset();
  EXPECT_EQ(format(input, s),
            "architecture a of e is\nbegin\n  x <= y;\n  -- synthesis translate_off\n\n  z <= y;\n"
            "  -- synthesis translate_on\n  w <= y;\nend;\n");
}

}  // namespace
}  // namespace dulko
