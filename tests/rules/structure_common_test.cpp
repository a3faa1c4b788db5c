// The shared pieces of the structure and transform checks: option readers, messages, the
// token and node edits, other rules' settings, child and descendant lists, the comment guard
// and clock-condition recognition.
#include "rules/structure_common.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_value.hpp"
#include "rules/rule_context.hpp"
#include "rules/transform_shared.hpp"
#include "rule_fixture_runner.hpp"

namespace dulko {
namespace {

using treelex::NodeKind;
using treelex::SyntaxNode;
using treelex::SyntaxToken;
using treelex::TokenKind;

ResolvedRuleSettings with_option(const std::string& name, ConfigValue value) {
  ResolvedRuleSettings s;
  s.options.emplace(name, std::move(value));
  return s;
}

// nth counts matches from zero and goes down only on a match, as && skips the decrement for other
// tokens. With nth 1 the first match leaves 0 and the second is returned.
SyntaxToken token_with_text(const Document& doc, std::string_view text, int nth = 0) {
  for (const SyntaxToken& t : doc.tokens) {
    if (t.text() == text && nth-- == 0) return t;
  }
  // ADD_FAILURE records the failure and carries on, so a token must still be returned.
  ADD_FAILURE() << "no token " << text;
  return doc.tokens.back();
}

// Offsets are bytes of the unedited text and end is exclusive. This fits a single edit: once it is
// applied, the offsets of a later one may no longer match.
std::string apply(std::string text, const FixEdit& edit) {
  return text.replace(edit.start, edit.end - edit.start, edit.replacement);
}

TEST(StructureOptions, ActionIsRemoveOnlyForTheExactText) {
  struct Row {
    ConfigValue value;
    bool remove;
  };
  // Tags are looked through, even two deep, but the text is compared as it stands: a capital or a
  // trailing blank makes it another word, and true or 1 is not converted.
  const std::vector<Row> rows = {
      {ConfigValue::from_string("remove"), true},
      {ConfigValue::tagged("!t", ConfigValue::tagged("!u", ConfigValue::from_string("remove"))), true},
      {ConfigValue::from_string("Remove"), false},
      {ConfigValue::from_string("remove "), false},
      {ConfigValue::from_string("add"), false},
      {ConfigValue::from_bool(true), false},
      {ConfigValue::from_uint(1), false},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(action_is_remove(with_option("action", rows[i].value)), rows[i].remove);
  }
  EXPECT_FALSE(action_is_remove(ResolvedRuleSettings{}));
}

// Nothing is converted to fit: -3 is refused rather than wrapped to a huge number, 2.5 is not cut
// to 2, and the string 5 is not parsed.
TEST(StructureOptions, UnsignedOptionTakesOnlyNonNegativeIntegers) {
  EXPECT_EQ(option_uint(with_option("n", ConfigValue::from_uint(5)), "n"), 5u);
  EXPECT_EQ(option_uint(with_option("n", ConfigValue::tagged("!x", ConfigValue::from_uint(0))), "n"), 0u);
  EXPECT_FALSE(option_uint(with_option("n", ConfigValue::from_int(-3)), "n"));
  EXPECT_FALSE(option_uint(with_option("n", ConfigValue::from_float(2.5)), "n"));
  EXPECT_FALSE(option_uint(with_option("n", ConfigValue::from_string("5")), "n"));
  EXPECT_FALSE(option_uint(ResolvedRuleSettings{}, "n"));
}

TEST(EndRuleMessage, FillsTheArgumentWhereTheMessageHasOne) {
  struct Row {
    const char* id;
    EndMode mode;
    const char* argument;
    const char* message;
  };
  // The wording must match to the letter, so package_body_002 says keywords when adding but
  // keyword when removing. The messages of architecture_010, process_018 and context_022 leave the
  // argument out. An empty argument leaves the blank at the end of "Add label ", and an unknown id
  // still gets a message built from mode and argument.
  const Row rows[] = {
      {"entity_015", EndMode::Add, "entity", "Add *entity* keyword"},
      {"entity_015", EndMode::Remove, "entity", "Remove *entity* keyword"},
      {"package_body_002", EndMode::Add, "package body", "Add *package body* keywords"},
      {"package_body_002", EndMode::Remove, "package body", "Remove *package body* keyword"},
      {"architecture_010", EndMode::Add, "architecture", "Add architecture keyword."},
      {"process_018", EndMode::Add, "p1", "Add a label for the \"end process\"."},
      {"generate_011", EndMode::Add, "", "Add label "},
      {"generate_011", EndMode::Add, "g1", "Add label g1"},
      {"entity_019", EndMode::Remove, "Ent", "Remove Ent"},
      {"context_022", EndMode::Add, "c", "Add context simple same"},
      {"unknown_001", EndMode::Add, "x", "Add x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(end_rule_message(row.id, row.mode, row.argument), row.message);
  }
}

TEST(TransformOperations, NextDocumentTokenIncludesTheEndOfFileToken) {
  const Document doc = build_document("entity e is end;  ");
  const SyntaxToken& semi = token_with_text(doc, ";");
  const SyntaxToken next = next_document_token(doc, semi);
  ASSERT_FALSE(next.is_none());
  EXPECT_EQ(next.kind(), TokenKind::Eof);
  // Eof is the last entry of the token list; past it nothing is left, which is reported as a none
  // token.
  EXPECT_TRUE(next_document_token(doc, doc.tokens.back()).is_none());
  EXPECT_EQ(next_document_token(doc, token_with_text(doc, "entity")).text(), "e");
}

TEST(TransformOperations, RemovalEditTakesTheTriviaBeforeTheNode) {
  const std::string text = "architecture a of e is\n  signal s : bit -- why\n    := '0';\nbegin\nend;\n";
  const Document doc = build_document(text);
  const Config defaults;
  const auto ctx = build_rule_context(doc, defaults, RuleRunMode::Check);
  ASSERT_EQ(ctx->nodes(NodeKind::InitialValue).size(), 1u);
  const FixEdit edit = removal_edit(doc, ctx->nodes(NodeKind::InitialValue)[0]);
  // The edit begins right after bit, so the comment and the line break ahead of := go with the
  // node. An edit starting at := would leave the semicolon on a line of its own below the comment.
  EXPECT_EQ(apply(text, edit), "architecture a of e is\n  signal s : bit;\nbegin\nend;\n");
  EXPECT_EQ(edit.order_mark, EditOrder::Ordinary);
}

TEST(TransformOperations, DeletionEditOfTheFirstTokenStartsAtItsText) {
  const std::string text = "  entity e is end;";
  const Document doc = build_document(text);
  // With no token ahead of it, the two blanks at the start of the text stay: the edit covers bytes
  // 2 up to 8, the six letters of entity.
  const FixEdit edit = deletion_edit(doc, doc.tokens.front());
  EXPECT_EQ(edit.start, 2u);
  EXPECT_EQ(edit.end, 8u);
}

TEST(TransformOperations, SortedDescendantsIncludeTheNodeItselfFirst) {
  const Document doc = build_document("architecture a of e is begin process begin if a then if b then null; end if; "
                                      "end if; wait; end process; end;");
  const Config defaults;
  const auto ctx = build_rule_context(doc, defaults, RuleRunMode::Check);
  const auto ifs = ctx->nodes(NodeKind::IfStatement);
  ASSERT_EQ(ifs.size(), 2u);
  // The root counts as its own descendant, so a caller that wants only the nested statements has
  // to skip the first result.
  const std::vector<SyntaxNode> found = sorted_descendants_of_kind(ifs[0], NodeKind::IfStatement);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0] == ifs[0]);
  EXPECT_TRUE(found[1] == ifs[1]);
  // The search only goes down: the process encloses the inner if and is therefore not found.
  EXPECT_TRUE(sorted_descendants_of_kind(ifs[1], NodeKind::ProcessStatement).empty());
}

TEST(TransformOperations, ModeTokenCountsOnlyAmongDirectChildren) {
  const Document doc = build_document("entity e is port (a : in bit; b : bit); end;");
  const Config defaults;
  const auto ctx = build_rule_context(doc, defaults, RuleRunMode::Check);
  const auto decls = ctx->nodes(NodeKind::InterfaceObjectDeclaration);
  ASSERT_EQ(decls.size(), 2u);
  EXPECT_TRUE(has_mode_token(decls[0]));
  EXPECT_FALSE(has_mode_token(decls[1]));
  // The word in does occur inside this clause, but deeper down, in the first declaration. A search
  // of the whole subtree would wrongly answer true here.
  EXPECT_FALSE(has_mode_token(ctx->nodes(NodeKind::PortClause)[0]));
}

TEST(TransformOperations, OtherRuleSettingsOnlyWhenEnabledAndFixable) {
  const Document doc = build_document("");
  // With the defaults if_002 is on and fixable. Disabling it or making it not fixable is enough by
  // itself to hide its settings, and also setting parenthesis does not bring them back.
  const auto cases = std::vector<std::pair<std::string, bool>>{
      {"", true},
      {"rule:\n  if_002:\n    disable: true\n", false},
      {"rule:\n  if_002:\n    fixable: false\n    parenthesis: remove\n", false},
      {"rule:\n  if_002:\n    parenthesis: remove\n", true},
  };
  for (const auto& [yaml, expected] : cases) {
    SCOPED_TRACE(yaml);
    const auto config = testing::fixture_config(yaml);
    ASSERT_TRUE(config.has_value());
    const auto ctx = build_rule_context(doc, *config, RuleRunMode::Check);
    EXPECT_EQ(rule_settings_if_fixable(*ctx, "if_002") != nullptr, expected);
  }
  const Config defaults;
  const auto ctx = build_rule_context(doc, defaults, RuleRunMode::Check);
  // An unknown id gives null, just as a disabled rule does, so a caller needs one test for both.
  EXPECT_FALSE(rule_settings_if_fixable(*ctx, "no_such_rule"));
  EXPECT_FALSE(rule_settings_if_fixable(*ctx, "port_023"));  // not fixable by default
  EXPECT_FALSE(rule_settings_if_fixable(*ctx, "after_001"));  // off by default
}

TEST(TransformOperations, GuardMarksFixesThatDeleteAComment) {
  const std::string text = "entity e is\nend -- note\n  entity;\n";
  const Document doc = build_document(text);
  const SyntaxToken& end = token_with_text(doc, "end");
  const SyntaxToken& second = token_with_text(doc, "entity", 1);
  Violations out(2);
  // This edit also takes the gap before the second entity, and the note lies in that gap, so
  // applying it would delete the comment.
  out[0].fix = std::vector<FixEdit>{deletion_edit(doc, second)};
  // Start and end are equal, so this only inserts text after end. It comes close to the comment
  // without covering any of it and must stay unmarked.
  out[1].fix = std::vector<FixEdit>{FixEdit{" x", text_end(end), text_end(end)}};
  guard_comment_deletions(doc, out, 0);
  EXPECT_TRUE(out[0].unsafe_fix);
  EXPECT_FALSE(out[1].unsafe_fix);
}

TEST(TransformOperations, CommentRemovalsAreFoundWhateverTheOrderOfTheFindings) {
  // The search for an edit's tokens starts where the finding before left it: findings
  // before that place, far after it and next to it must each be judged as on their own.
  const std::string text = "entity e is -- one\nend -- two\n  entity; -- three\n";
  // find gives the first match, so a piece must occur in the text and its first occurrence must be
  // the one meant.
  const auto at = [&](std::string_view piece) { return static_cast<std::uint64_t>(text.find(piece)); };
  const auto edit = [&](std::string_view piece, std::string replacement) {
    return FixEdit{std::move(replacement), at(piece), at(piece) + piece.size()};
  };
  struct Row {
    FixEdit edit;
    bool unsafe;
  };
  // The edits start at bytes 40, 10, 19, 23, 19, 7 and 32, so the search has to go back as well as
  // forward. Only lost comment text makes a fix unsafe: the fourth row covers a comment but writes
  // it back, while the fifth covers the same comment and drops it.
  const std::vector<Row> rows = {
      {edit("-- three", ""), true},
      {edit("s -- one", "s"), true},
      {edit("end", "END"), false},
      {edit("-- two", "-- two"), false},
      {edit("end -- two", "end"), true},
      {edit("e is", "e  is"), false},
      {edit("entity; -- three", "entity;"), true},
  };
  const Document doc = build_document(text);
  Violations out(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) out[i].fix = std::vector<FixEdit>{rows[i].edit};
  mark_comment_removals_unsafe(doc, out, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].unsafe_fix, rows[i].unsafe);
    // A position reset to 0 for each row gives an answer that owes nothing to earlier rows, and it
    // must agree with the mark set by the shared pass above.
    std::size_t fresh = 0;
    EXPECT_EQ(fix_removes_comment_text(doc, *out[i].fix, fresh), rows[i].unsafe);
  }
}

TEST(NodeTokens, AreTheSliceOfTheDocumentTokens) {
  const Document doc = build_document("entity e is port (a : in bit); end;");
  const Config defaults;
  const auto ctx = build_rule_context(doc, defaults, RuleRunMode::Check);
  const auto tokens = node_tokens(doc, ctx->nodes(NodeKind::PortClause)[0]);
  std::string joined;
  for (const SyntaxToken& t : tokens) joined += std::string(t.text()) + " ";
  EXPECT_EQ(joined, "port ( a : in bit ) ; ");
  // The slice must hold as many tokens as the node itself reports, eight here: it includes the
  // closing semicolon but not the end that follows.
  EXPECT_EQ(tokens.size(), tokens_of(ctx->nodes(NodeKind::PortClause)[0]).size());
}

TEST(ClockConditions, RecogniseOnlyTheBareForms) {
  struct Row {
    std::vector<std::string> words;
    ClockForm form;
    bool rising;
    std::uint64_t clock_index;
  };
  // clock_index is a position in words. In the event forms it is the name in front of the tick, so
  // with the comparison first it is 4, not 0; in the edge calls it is 2, the argument. Both names
  // in an event form must agree, the level must be '0' or '1', and an edge call takes one
  // argument.
  const std::vector<Row> rows = {
      {{"clk", "'", "event", "and", "clk", "=", "'1'"}, ClockForm::Event, true, 0},
      {{"clk", "'", "event", "and", "clk", "=", "'0'"}, ClockForm::Event, false, 0},
      {{"clk", "=", "'1'", "and", "clk", "'", "event"}, ClockForm::Event, true, 4},
      {{"clk", "'", "event", "and", "clk", "=", "'h'"}, ClockForm::None, false, 0},
      {{"clk", "'", "event", "and", "other", "=", "'1'"}, ClockForm::None, false, 0},
      {{"rising_edge", "(", "clk", ")"}, ClockForm::Edge, true, 2},
      {{"falling_edge", "(", "clk", ")"}, ClockForm::Edge, false, 2},
      {{"rising_edge", "(", "clk", ",", "x", ")"}, ClockForm::None, false, 0},
      {{"f", "(", "clk", ")"}, ClockForm::None, false, 0},
      {{}, ClockForm::None, false, 0},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const ClockCondition c = classify_clock_condition(rows[i].words);
    EXPECT_EQ(c.form, rows[i].form);
    // In the None rows the last two columns are fillers, as without a form there is no edge or
    // clock to compare.
    if (c.form != ClockForm::None) {
      EXPECT_EQ(c.rising, rows[i].rising);
      EXPECT_EQ(c.clock_index, rows[i].clock_index);
    }
  }
}

TEST(ClockConditions, WordsDropOneOuterPairOfParentheses) {
  const Document doc = build_document(
      "architecture a of e is begin process begin if (CLK'Event and CLK = '1') then null; elsif x then null; "
      "else null; end if; wait; end process; end;");
  const Config defaults;
  const auto ctx = build_rule_context(doc, defaults, RuleRunMode::Check);
  const SyntaxNode statement = ctx->nodes(NodeKind::IfStatement)[0];
  const std::vector<IfBranch> branches = if_branches(statement);
  // The final else is not listed, so both branches have a condition to ask for.
  ASSERT_EQ(branches.size(), 2u);
  const ConditionWords words = condition_words(branch_condition(branches[0].branch));
  EXPECT_EQ(words.words, (std::vector<std::string>{"clk", "'", "event", "and", "clk", "=", "'1'"}));
  // The words are lowered for comparison, but the tokens keep the source spelling. They lose the
  // outer parenthesis too, or the first would be the opening one.
  EXPECT_EQ(words.tokens.front().text(), "CLK");
  EXPECT_EQ(condition_words(branch_condition(branches[1].branch)).words, std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace dulko
