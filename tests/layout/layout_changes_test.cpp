// Attribution of formatting differences, and the rule ids and messages of the changes.
#include "layout/layout_changes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/config.hpp"
#include "format/format_document.hpp"
#include "rules/engine.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

// The formatted text is handed in rather than made by the formatter, so a row can pair two texts
// freely and pin down a single difference. Both documents are temporaries that end with the return
// statement, so the records that come back have to stand without them.
std::vector<LayoutChange> changes(const std::string& input, const std::string& formatted) {
  return attribute_format_changes(build_document(input), build_document(formatted));
}

std::string summary(const std::vector<LayoutChange>& list) {
  std::string out;
  for (const LayoutChange& c : list) {
    out += c.key + "@" + std::to_string(c.line) + "=" + std::to_string(c.value);
    // The count before formatting is written for blank lines alone, as `/2` after the new count.
    // An `input_value` on a change of another kind does not show in these rows.
    if (c.kind == LayoutChangeKind::BlankLines) out += "/" + std::to_string(c.input_value);
    // The brackets appear when attribution itself has set a rule. Without them the field is empty
    // and the choice is left to `format_change_rule`, so a row also pins down who decides: a
    // port's colon carries `[entity_017]` and a component's `[component_017]`, but the default
    // value in a component carries none.
    if (c.rule) out += "[" + std::string(*c.rule) + "]";
    out += ";";
  }
  return out;
}

TEST(LayoutAttribution, Changes) {
  struct Row {
    const char* name;
    std::string input;
    std::string formatted;
    // The text `summary` must give. It is empty where no change may be reported, as for a gap that
    // holds a comment and loses a blank line.
    std::string expected;
  };
  // A tab counts as one character: in the row with spaces broken by tabs, the gap before `bit` is
  // 2 + 1 + 8 + 1 + 1 = 13. An indent is counted from the last line break, so a line of ten spaces
  // above `port` adds nothing to its 12.
  const Row rows[] = {
      {"same text", "entity e is\nend;\n", "entity e is\nend;\n", ""},
      {"different token counts", "entity e is\nend;\n", "entity e is\nend entity;\n", ""},
      {"trailing whitespace", "entity e is  \nend;\n", "entity e is\nend;\n", "Trailing@1=0;"},
      {"blank lines reduced", "library ieee;\n\n\nentity e is\nend;\n", "library ieee;\n\nentity e is\nend;\n",
       "BlankLines:EntityDeclarationPreamble:entity@4=1/2;"},
      {"blank lines added", "library ieee;\n\nentity e is\nend;\n", "library ieee;\n\n\nentity e is\nend;\n",
       "BlankLines:EntityDeclarationPreamble:entity@3=2/1;"},
      {"indent, tab counts one", "entity e is\n\t\t\t\t\t\t\t\tport (a : bit);\nend;\n",
       "entity e is\n    port (a : bit);\nend;\n", "Indent:PortClause:port@2=4;"},
      {"join", "entity e\nis\nend;\n", "entity e is\nend;\n", "Join:EntityDeclarationPreamble:is@2=0;"},
      {"line break", "entity e is end;\n", "entity e is\n  end;\n", "LineBreak:EntityDeclarationEpilogue:end@1=2;"},
      {"port spacing rules",
       "entity e is\nport (a  : in  bit  := '0'; b :  out bit);\nend;\n",
       "entity e is\nport (a : in bit := '0'; b : out bit);\nend;\n",
       "Spacing:InterfaceObjectDeclaration:Identifier>Colon@2=1[entity_017];"
       "Spacing:NameDesignatorPrefix:in>Identifier@2=1[port_007];"
       "Spacing:InitialValue:Identifier>ColonEq@2=1[entity_018];"
       "Spacing:InterfaceObjectDeclaration:Colon>out@2=1[port_008];"},
      {"component colon and default",
       "architecture x of e is\ncomponent c port (a  : bit  := '0'); end component;\nbegin\nend;\n",
       "architecture x of e is\ncomponent c port (a : bit := '0'); end component;\nbegin\nend;\n",
       "Spacing:InterfaceObjectDeclaration:Identifier>Colon@2=1[component_017];"
       "Spacing:InitialValue:Identifier>ColonEq@2=1;"},
      {"association arrow in a port map",
       "architecture x of e is\nbegin\nu: entity work.f port map (a  => b);\nend;\n",
       "architecture x of e is\nbegin\nu: entity work.f port map (a => b);\nend;\n",
       "Spacing:Formal:Identifier>RightArrow@3=1[instantiation_010];"},
      {"comment column", "entity e is  -- c\nend;\n", "entity e is -- c\nend;\n",
       "CommentColumn:EntityDeclarationPreamble@1=1;"},
      {"comment gap never gives blank lines", "entity e is\n-- c\n\n\nend;\n", "entity e is\n-- c\n\nend;\n", ""},
      {"blank lines at the end of the file", "entity e is\nend;\n\n\n", "entity e is\nend;\n",
       "BlankLines:DesignFile:Eof@5=0/2;"},
      // Long stretches that agree are passed over: a change just after one, in the last
      // bytes, and a gap of the same length with other bytes are still found.
      {"a change after a long equal stretch",
       "entity a_rather_long_entity_name is\nport (a_long_port_name : bit;  b : bit);\nend;\n",
       "entity a_rather_long_entity_name is\nport (a_long_port_name : bit; b : bit);\nend;\n",
       "Spacing:IdentifierList:SemiColon>Identifier@2=1;"},
      {"a deep indent changed by one level",
       "entity e is\n                    port (a : bit);\nend;\n",
       "entity e is\n                  port (a : bit);\nend;\n", "Indent:PortClause:port@2=18;"},
      {"long runs of trailing blanks and spaces before a comment",
       "entity e is                \n  port (a : bit);            -- c\nend;\n",
       "entity e is\n  port (a : bit); -- c\nend;\n",
       "Trailing@1=0;CommentColumn:PortClause@2=1;"},
      // Runs of spaces are counted a word at a time: runs longer than a word, of exactly
      // one, broken by tabs, and ending where the gap ends.
      {"an indent of seventeen spaces", "entity e is\nport (a : bit);\nend;\n",
       "entity e is\n                 port (a : bit);\nend;\n", "Indent:PortClause:port@2=17;"},
      {"an indent of exactly a word", "entity e is\nport (a : bit);\nend;\n",
       "entity e is\n        port (a : bit);\nend;\n", "Indent:PortClause:port@2=8;"},
      {"eleven spaces before a token", "entity e is\nport (a : bit);\nend;\n",
       "entity e is\nport (a :           bit);\nend;\n", "Spacing:NameDesignatorPrefix:Colon>Identifier@2=11;"},
      {"spaces broken by tabs", "entity e is\nport (a : bit);\nend;\n",
       "entity e is\nport (a :  \t        \t bit);\nend;\n", "Spacing:NameDesignatorPrefix:Colon>Identifier@2=13;"},
      {"an indent after blank lines of spaces", "entity e is\n\nport (a : bit);\nend;\n",
       "entity e is\n          \n            port (a : bit);\nend;\n", "Indent:PortClause:port@3=12;"},
      {"a tab where a space goes", "entity e is\nport (a :\tbit);\nend;\n", "entity e is\nport (a : bit);\nend;\n",
       "Spacing:NameDesignatorPrefix:Colon>Identifier@2=1;"},
      {"equal up to the last line", "entity a_rather_long_entity_name is\nend  ;\n",
       "entity a_rather_long_entity_name is\nend;\n", "Spacing:EntityDeclarationEpilogue:end>SemiColon@2=0;"},
      {"a keyword whose case changed between equal stretches",
       "entity a_rather_long_entity_name IS\nend entity a_rather_long_entity_name;\n",
       "entity a_rather_long_entity_name is\nend entity a_rather_long_entity_name;\n", "KeywordCase:is@1=0[entity_006];"},
  };
  for (const Row& row : rows) {
    // The rows share the one assertion below, so this trace is what tells a failing row from the
    // others.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(summary(changes(row.input, row.formatted)), row.expected);
  }
}

TEST(LayoutAttribution, KeywordCaseComesFirstWithTexts) {
  const auto list = changes("entity e is\nEND;\n", "entity e is\n  end;\n");
  // The entries are read by index below, so a wrong count has to end the test here.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, LayoutChangeKind::KeywordCase);
  EXPECT_EQ(list[0].key, "KeywordCase:end");
  EXPECT_EQ(list[0].input_text, "END");
  EXPECT_EQ(list[0].formatted_text, "end");
  EXPECT_EQ(list[0].line, 2u);
  EXPECT_TRUE(list[0].rule.has_value());
  EXPECT_EQ(describe_format_change(list[0], 2), "Change \"END\" to \"end\"");
  EXPECT_EQ(list[1].kind, LayoutChangeKind::Indent);
}

TEST(LayoutAttribution, TrailingWhitespaceLines) {
  EXPECT_EQ(trailing_whitespace_lines("  "), std::vector<std::uint64_t>{});
  EXPECT_EQ(trailing_whitespace_lines(" \n\nx\t\r\n  "), (std::vector<std::uint64_t>{0, 2}));
}

// Builds the records by hand, without documents, so that the choice of rule and the wording are
// tested apart from attribution. This also reaches keys such as `BlankLines:Q:x` that the decision
// map does not know and that fall back to `format`.
TEST(LayoutChangeMessages, RuleAndMessage) {
  struct Row {
    LayoutChangeKind kind;
    std::string key;
    // Empty leaves the decision to the map. When set it wins over the map: the same
    // `WaitStatement` key gives whitespace_003 without it and port_007 with it.
    std::optional<std::string_view> rule;
    std::uint64_t value;
    std::uint64_t input_value;
    // Divides an indent into levels, rounding down: 4 spaces at size 2 are level 2, and 3 spaces
    // are level 1. Size 0 must not divide; there the 3 spaces are named as level 3.
    std::uint64_t indent_size;
    std::string expected_rule;
    std::string expected_message;
  };
  // Blank lines are worded by comparing the wanted count with the input's: 2 wanted of 4 is a
  // reduction, 2 wanted of 1 an addition, and 0 wanted a removal. Trailing whitespace takes its
  // rule from the kind, so even the key `Elsewhere` gives whitespace_001.
  const Row rows[] = {
      {LayoutChangeKind::Spacing, "Spacing:X:a>b", std::nullopt, 0, 0, 2, "format", "Remove the space before x"},
      {LayoutChangeKind::Spacing, "Spacing:WaitStatement:Identifier>SemiColon", std::nullopt, 2, 0, 2,
       "whitespace_003", "Change the number of spaces before x to 2"},
      {LayoutChangeKind::Spacing, "Spacing:WaitStatement:Identifier>SemiColon", "port_007", 1, 0, 2, "port_007",
       "Change the number of spaces before x to 1"},
      {LayoutChangeKind::BlankLines, "BlankLines:ArchitectureEpilogue:end", std::nullopt, 1, 3, 2,
       "architecture_018", "Reduce to 1 blank line above"},
      {LayoutChangeKind::BlankLines, "BlankLines:Q:x", std::nullopt, 2, 4, 2, "format", "Reduce to 2 blank lines above"},
      {LayoutChangeKind::BlankLines, "BlankLines:Q:x", std::nullopt, 2, 1, 2, "format", "Add blank line above"},
      {LayoutChangeKind::BlankLines, "BlankLines:Q:x", std::nullopt, 0, 1, 2, "format", "Remove blank lines above"},
      {LayoutChangeKind::Indent, "Indent:PortClause:port", std::nullopt, 4, 0, 2, "port_002", "Indent level 2"},
      {LayoutChangeKind::Indent, "Indent:Q:x", std::nullopt, 3, 0, 2, "format", "Indent level 1"},
      {LayoutChangeKind::Indent, "Indent:Q:x", std::nullopt, 3, 0, 0, "format", "Indent level 3"},
      {LayoutChangeKind::LineBreak, "LineBreak:DesignFile:Eof", std::nullopt, 0, 0, 2, "whitespace_003",
       "Move x to the next line"},
      {LayoutChangeKind::Join, "Join:ElseWaveform:else", std::nullopt, 0, 0, 2, "when_001", "Move x to the previous line"},
      {LayoutChangeKind::TrailingWhitespace, "Trailing", std::nullopt, 0, 0, 2, "whitespace_001",
       "Remove trailing whitespace"},
      {LayoutChangeKind::TrailingWhitespace, "Elsewhere", std::nullopt, 0, 0, 2, "whitespace_001",
       "Remove trailing whitespace"},
      {LayoutChangeKind::KeywordCase, "KeywordCase:end", std::nullopt, 0, 0, 2, "format", "Change \"X\" to \"x\""},
      {LayoutChangeKind::KeywordCase, "KeywordCase:end", "architecture_004", 0, 0, 2, "architecture_004",
       "Change \"X\" to \"x\""},
      {LayoutChangeKind::CommentColumn, "CommentColumn:SignalDeclaration", std::nullopt, 1, 0, 2, "architecture_026",
       "Align the comment"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // The line keeps its default, since neither the rule nor the message is expected to depend on
    // it.
    LayoutChange c;
    c.kind = row.kind;
    c.key = row.key;
    c.rule = row.rule;
    c.value = row.value;
    c.input_value = row.input_value;
    // The two spellings differ in case so that the messages show which one they use: spacing,
    // break and join messages name the formatted `x`, and a case change names both.
    c.formatted_text = "x";
    c.input_text = "X";
    EXPECT_EQ(format_change_rule(c), row.expected_rule);
    EXPECT_EQ(describe_format_change(c, row.indent_size), row.expected_message);
  }
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// Each changed keyword is attributed to the keyword-case rule of the nearest construct
// that governs it: the same word (END, IS, BEGIN, RETURN, IN) takes another rule in each
// construct, and a keyword that no rule governs here ("-") is left to the decision map.
TEST(LayoutAttribution, KeywordCaseRuleOfTheNearestConstruct) {
  const std::string input = testing::read_file(std::string(DULKO_FIXTURES) + "/layout/keyword_case_rules.vhd");
  std::string lowered = input;
  // Lowers ASCII letters alone and byte for byte, so lengths, gaps and line breaks stay as they
  // were and other bytes pass through untouched. Identifiers are lowered too, but the loop below
  // looks at keyword case only.
  for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::string found;
  for (const LayoutChange& c : changes(input, lowered)) {
    if (c.kind != LayoutChangeKind::KeywordCase) continue;
    // Prints the rule as attribution left it and does not ask `format_change_rule`, which would
    // fill an empty one in and hide the keywords that no construct governs.
    found += std::to_string(c.line) + " " + c.input_text + " " + std::string(c.rule.value_or("-")) + "\n";
  }
  EXPECT_EQ(found,
            "1 LIBRARY library_004\n"
            "2 USE -\n"
            "2 ALL use_clause_503\n"
            "4 ENTITY entity_004\n"
            "4 IS entity_006\n"
            "5 GENERIC generic_009\n"
            "6 PORT port_017\n"
            "6 IN port_019\n"
            "6 OUT port_019\n"
            "6 INOUT port_019\n"
            "7 END entity_010\n"
            "7 ENTITY entity_004\n"
            "9 ARCHITECTURE architecture_004\n"
            "9 OF architecture_019\n"
            "9 IS architecture_020\n"
            "10 SIGNAL signal_002\n"
            "11 FUNCTION function_005\n"
            "11 RETURN function_501\n"
            "11 IS function_502\n"
            "12 BEGIN function_004\n"
            "13 RETURN return_statement_500\n"
            "13 NOT -\n"
            "14 END function_013\n"
            "14 FUNCTION function_005\n"
            "15 BEGIN architecture_021\n"
            "16 PROCESS process_005\n"
            "17 VARIABLE variable_002\n"
            "17 RANGE range_constraint_500\n"
            "17 TO range_002\n"
            "18 BEGIN process_004\n"
            "19 IF if_025\n"
            "19 THEN if_029\n"
            "20 AND logical_operator_500\n"
            "21 ELSIF if_026\n"
            "21 THEN if_029\n"
            "23 END if_028\n"
            "23 IF if_025\n"
            "24 CASE case_014\n"
            "24 IS case_015\n"
            "25 WHEN case_016\n"
            "25 NULL null_statement_500\n"
            "26 WHEN case_016\n"
            "26 OTHERS choice_500\n"
            "27 END case_017\n"
            "27 CASE case_014\n"
            "28 FOR iteration_scheme_501\n"
            "28 IN parameter_specification_501\n"
            "28 TO -\n"
            "28 LOOP loop_statement_500\n"
            "30 END loop_statement_501\n"
            "30 LOOP loop_statement_500\n"
            "31 END process_008\n"
            "31 PROCESS process_005\n"
            "32 WHEN conditional_waveforms_500\n"
            "32 ELSE conditional_waveforms_501\n"
            "33 FOR for_generate_statement_500\n"
            "33 IN parameter_specification_501\n"
            "33 TO -\n"
            "33 GENERATE for_generate_statement_501\n"
            "34 END generate_009\n"
            "34 GENERATE for_generate_statement_501\n"
            "35 END architecture_009\n"
            "35 ARCHITECTURE architecture_004\n");
}

// Constructs that the decision map itself gives to the rule of another construct: an
// entity's generic lines and a component's port lines indent under procedure_004, a
// comment after `if ... then` aligns under if_031 and after `when ... =>` under
// case_200, and the blank line above a `return` is whitespace_003.
TEST(LayoutAttribution, ConstructsTheMapGivesToAnotherConstructsRule) {
  const Document input =
      build_document(testing::read_file(std::string(DULKO_FIXTURES) + "/layout/table_attributions.vhd"));
  const Config config;
  // Here the formatted text comes from the real formatter under the default settings, so a changed
  // default can change the list below even when attribution stays the same.
  const RuleCheckOutcome outcome = check_rules(input, config, nullptr, pipeline_formatter());
  // `formatted` holds something other than a string when there is no formatted text, and the
  // pointer is then null. The pointer looks into `outcome`, which therefore has to outlive the
  // loop.
  const auto* text = std::get_if<std::string>(&outcome.formatted);
  ASSERT_NE(text, nullptr);
  std::string found;
  for (const LayoutChange& c : attribute_format_changes(input, build_document(*text))) {
    found += std::to_string(c.line) + " " + c.key + " " + std::string(format_change_rule(c)) + " | " +
             describe_format_change(c, config.format_settings.indent_size) + "\n";
  }
  EXPECT_EQ(found,
            "3 Indent:IdentifierList:Identifier procedure_004 | Indent level 2\n"
            "11 Indent:IdentifierList:Identifier procedure_004 | Indent level 3\n"
            "11 Spacing:NameDesignatorPrefix:in>Identifier port_007 | Change the number of spaces before bit to 4\n"
            "18 CommentColumn:IfStatementPreamble if_031 | Align the comment\n"
            "24 CommentColumn:CaseStatementAlternativePreamble case_200 | Align the comment\n"
            "33 BlankLines:ReturnStatement:return whitespace_003 | Add blank line above\n");
}

// What attribution takes of both documents ahead gives the same changes after both trees
// are gone: keyword case, spacing, joins, breaks, blank lines, comments, trailing space.
TEST(LayoutAttribution, FactsTakenAheadGiveTheSameChanges) {
  // Each pair is an input and its formatted text. An empty second text asks for the formatter's
  // own output instead of a hand-written one.
  const std::pair<std::string, std::string> cases[] = {
      {testing::read_file(std::string(DULKO_FIXTURES) + "/layout/table_attributions.vhd"), ""},
      {"ENTITY e IS\nPORT(a:IN bit;  -- a\n   bb : out bit);   \n\n\n\nEND;\n", ""},
      {"entity e is end entity e;", "entity e is\n\nend  entity e;\n"},
      {"entity e is end entity e;", "entity e is end entity e;\n;"},
      // Changes at the first token, before the last one and in a keyword's case between
      // runs of tokens that are where they were.
      {"  entity e is\nend entity e;\n", "entity e is\nend entity e;   \n"},
      {"entity e is\nport (a : in bit;\n b : out bit);\nEND entity e;\n",
       "entity e is\nport (a : in bit;\n b : out bit);\nend entity e;\n"},
  };
  const Config config;
  for (const auto& [input_text, given] : cases) {
    SCOPED_TRACE(input_text.substr(0, 60));
    std::string formatted_text = given;
    if (formatted_text.empty()) {
      const FormatResult result = format_document(build_document(input_text), config.format_settings);
      ASSERT_TRUE(std::holds_alternative<std::string>(result));
      formatted_text = std::get<std::string>(result);
    }
    // The reference result is made with both trees in place, from documents of its own, so the
    // release of the syntax below cannot touch it.
    const std::vector<LayoutChange> expected =
        attribute_format_changes(build_document(input_text), build_document(formatted_text));
    Document input = build_document(input_text);
    // The facts have to be taken before the syntax is released, as they are drawn from it. From
    // here on nothing but `facts` speaks for the input.
    const InputLayoutFacts facts(input);
    release_syntax(input);
    const Document formatted = build_document(formatted_text);
    std::vector<LayoutChange> got;
    // The visitor hands out each change as an rvalue, so it can be moved into the list without
    // copying its texts.
    visit_format_changes(facts, formatted, [&](LayoutChange&& c) { got.push_back(std::move(c)); });
    EXPECT_EQ(got, expected);
    // Formatter output must differ from its input here, or the comparison above would hold between
    // two empty lists. A hand-written pair may rightly give none, as the one whose formatted text
    // has an extra `;`.
    if (given.empty()) {
      EXPECT_FALSE(expected.empty());
    }
    // A formatted document without a token list is read from its tree alike.
    Document unlisted = build_document(formatted_text);
    // An empty token list stands for a document that was built without one. The facts are reused
    // for this second visit, so visiting must leave them as they were.
    unlisted.tokens.clear();
    // The callback appends, so changes left from the first visit would be counted twice.
    got.clear();
    visit_format_changes(facts, unlisted, [&](LayoutChange&& c) { got.push_back(std::move(c)); });
    EXPECT_EQ(got, expected);
  }
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// The views the findings are made from carry what the full records give: the same changes
// in the same order, the rule `format_change_rule` decides and the same message, on every
// fixture and on texts whose tokens are not valid UTF-8, with the input's tree or with
// what was taken of it ahead.
TEST(LayoutAttribution, ViewsCarryWhatTheFullRecordsGive) {
  std::vector<std::pair<std::string, std::string>> inputs;
  // The order in which a directory is walked is unspecified, so each text travels with its path,
  // and the trace names the file that fails.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DULKO_FIXTURES)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".vhd" && extension != ".vhdl")) continue;
    inputs.emplace_back(entry.path().string(), testing::read_file(entry.path()));
  }
  // The bytes ff and fe occur in no valid UTF-8 text, and c3 starts a sequence that the line break
  // cuts short. They sit next to wrong spacing and an upper-case `END`, so changes are reported
  // around them.
  inputs.emplace_back("broken UTF-8 in a string and a keyword's neighbour",
                      "architecture a of e is\nbegin\nx <=   \"\xff\xfe\";\n  y <= x;  -- \xc3\n END;\n");
  const Config config;
  std::size_t compared = 0;
  for (const auto& [name, text] : inputs) {
    SCOPED_TRACE(name);
    const Document input = build_document(text);
    // Texts with parse messages, and those the formatter gives no text for, are passed over. The
    // count at the end keeps this from emptying the test.
    if (!input.parse_messages.empty()) continue;
    const FormatResult result = format_document(input, config.format_settings);
    const auto* formatted_text = std::get_if<std::string>(&result);
    if (formatted_text == nullptr) continue;
    const Document formatted = build_document(*formatted_text);
    const std::vector<LayoutChange> records = attribute_format_changes(input, formatted);
    // An ASSERT can only be used in a function that returns void, and it leaves just this lambda:
    // after a wrong count the loop over the inputs still goes on.
    const auto expect_same = [&](const std::vector<LayoutChangeView>& views) {
      // Both lists are read with the same index below, so their lengths must agree first.
      ASSERT_EQ(views.size(), records.size());
      for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(records[i].key);
        EXPECT_EQ(views[i].kind, records[i].kind);
        EXPECT_EQ(views[i].line, records[i].line);
        EXPECT_EQ(views[i].value, records[i].value);
        EXPECT_EQ(views[i].input_value, records[i].input_value);
        // A view carries the rule already decided, while a record may hold none. The record
        // therefore goes through `format_change_rule` before the two are compared.
        EXPECT_EQ(views[i].rule, format_change_rule(records[i]));
        // The indent size has no bearing on the comparison as long as both sides are given the
        // same one.
        EXPECT_EQ(describe_format_change(views[i], 3), describe_format_change(records[i], 3));
      }
    };
    std::vector<LayoutChangeView> views;
    // The views are copied out and read after the visit has ended, while `input` and `formatted`
    // are still alive.
    visit_format_findings(input, formatted, [&](const LayoutChangeView& v) { views.push_back(v); });
    expect_same(views);
    const InputLayoutFacts facts(input);
    views.clear();
    visit_format_findings(facts, formatted, [&](const LayoutChangeView& v) { views.push_back(v); });
    expect_same(views);
    // Counts the texts that gave at least one change, since two empty lists agree without proving
    // anything.
    compared += records.empty() ? 0 : 1;
  }
  // More than half of the texts must have given changes; otherwise a formatter that refuses most
  // files would let the test pass on next to nothing.
  EXPECT_GT(compared, inputs.size() / 2);
}

// Messages name token texts made valid UTF-8, as the full records hold them.
TEST(LayoutAttribution, ViewMessagesMendBrokenTexts) {
  // Three changes on three tokens: `x` moves in by two spaces, the gap before the string shrinks
  // from three spaces to one, and `END` is lowered. The string itself holds one byte that is not
  // valid UTF-8.
  const Document input = build_document("architecture a of e is\nbegin\nx <=   \"\xff\";\nEND;\n");
  const Document formatted = build_document("architecture a of e is\nbegin\n  x <= \"\xff\";\nend;\n");
  std::vector<std::string> messages;
  visit_format_findings(input, formatted,
                        [&](const LayoutChangeView& v) { messages.push_back(describe_format_change(v, 2)); });
  // The broken byte becomes ef bf bd, the UTF-8 form of the replacement character U+FFFD. The case
  // change stands last because its token does: it goes ahead of other changes at its own token,
  // not ahead of those at earlier ones.
  EXPECT_EQ(messages, (std::vector<std::string>{"Indent level 1", "Change the number of spaces before \"\xef\xbf\xbd\" to 1",
                                                "Change \"END\" to \"end\""}));
}

}  // namespace
}  // namespace dulko

namespace dulko {
namespace {

// Findings share the wording of an equal key: a key must tell apart every two changes
// whose messages differ, for every kind and each part a change is made of (changes with
// equal messages may still differ in key).
TEST(LayoutChangesTest, EqualMessageKeysWordEqualMessages) {
  // The kinds are listed by hand, so one added to the enumeration is tested only after it is added
  // here as well.
  const LayoutChangeKind kinds[] = {
      LayoutChangeKind::Indent,     LayoutChangeKind::Spacing,          LayoutChangeKind::LineBreak,
      LayoutChangeKind::Join,       LayoutChangeKind::BlankLines,       LayoutChangeKind::TrailingWhitespace,
      LayoutChangeKind::KeywordCase, LayoutChangeKind::CommentColumn,
  };
  struct Parts {
    std::uint64_t value;
    std::uint64_t input_value;
    treelex::Symbol formatted;
    treelex::Symbol input;
  };
  // Two blank lines wanted where the input has three, so the base counts as a reduction. The two
  // symbols differ in case alone, as they do for a changed keyword.
  const Parts base{2, 3, treelex::intern("end"), treelex::intern("END")};
  // Each further variant changes one part of the base. The counts cover the blank-line wordings: 0
  // of 3 removes, 4 of 3 and 2 of 1 add, and 2 of 3 reduces.
  const Parts variants[] = {
      base,
      {0, 3, base.formatted, base.input},
      {4, 3, base.formatted, base.input},
      {2, 1, base.formatted, base.input},
      {2, 3, treelex::intern("begin"), base.input},
      {2, 3, base.formatted, treelex::intern("End")},
  };
  for (const LayoutChangeKind kind : kinds) {
    for (const Parts& a : variants) {
      for (const Parts& b : variants) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each kind is tried with all 36 ordered pairs, a variant with itself included, so equal
        // keys do occur and the check below is reached.
        const bool same_key = format_message_key(kind, a.value, a.input_value, a.formatted, a.input) ==
                              format_message_key(kind, b.value, b.input_value, b.formatted, b.input);
        const bool same_message =
            describe_format_change(kind, a.value, a.input_value, a.formatted, a.input, 2) ==
            describe_format_change(kind, b.value, b.input_value, b.formatted, b.input, 2);
        // The test runs one way only. For blank lines, 4 of 3 and 2 of 1 both say `Add blank line
        // above`, and their keys may still differ; that costs a shared wording but never gives a
        // wrong one.
        if (same_key) EXPECT_TRUE(same_message);
      }
    }
  }
}

}  // namespace
}  // namespace dulko
