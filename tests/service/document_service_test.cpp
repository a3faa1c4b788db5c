// The per-document service without a command line around it: the wording of format
// failures (PSL among them), the syntax-only action, positions of findings after a fix,
// the layout findings of a file the formatter changes, and the per-file lints.
#include "service/document_service.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "config/config_value.hpp"
#include "config/rule_settings.hpp"
#include "layout/layout_changes.hpp"
#include "lint/lint_driver.hpp"
#include "../test_files.hpp"

namespace dulko {
namespace {

FileResult run_style(std::string text, const StyleRequest& request) {
  const Config config;
  return check_text_style("f.vhd", std::move(text), config, request);
}

StyleRequest fix_request() {
  StyleRequest request;
  request.action = StyleAction::Fix;
  return request;
}

TEST(StyleRun, SyntaxFailureIsWordedWithTheFirstMessage) {
  const Document document = build_document("entity is;;\n");
  ASSERT_FALSE(document.parse_messages.empty());
  const std::string text = format_failure_text(document, FormatSyntaxErrors{document.parse_messages});
  EXPECT_EQ(text.rfind("cannot format: " + std::to_string(document.parse_messages.size()) +
                           " syntax error(s) (first at 1:",
                       0),
            0u)
      << text;
  EXPECT_TRUE(text.ends_with("; left unchanged")) << text;
}

TEST(StyleRun, PslTextsGetTheirOwnMessage) {
  struct Row {
    const char* text;
    bool psl;
  };
  const Row rows[] = {
      {"entity is;; -- a |=> b\n", true},
      {"entity is;;\nDEFAULT CLOCK is rising_edge(clk);\n", true},
      {"entity is;;\n  property p is always a;\n", true},
      {"entity is;;\n-- default clock is here\n", false},
      {"entity is;;\ndefault\n", false},
      {"entity is;;\nsequence s\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const Document document = build_document(row.text);
    const std::string text = format_failure_text(document, FormatSyntaxErrors{document.parse_messages});
    EXPECT_EQ(text.find("written in PSL") != std::string::npos, row.psl) << text;
  }
}

TEST(StyleRun, OtherFailuresAreWordedByVariant) {
  const Document document = build_document("entity e is\nend;\n");
  EXPECT_EQ(format_failure_text(document, FormatUnformattable{"odd", 12}), "2:1: cannot format: odd; left unchanged");
  EXPECT_EQ(format_failure_text(document, FormatInternal{"boom"}),
            "internal formatter error: boom; left unchanged (please report this)");
}

TEST(StyleRun, SyntaxErrorIsReportedEvenWithoutTheStyleLayer) {
  StyleRequest request;
  request.action = StyleAction::SyntaxOnly;
  const FileResult broken = run_style("entity is;;\n", request);
  ASSERT_TRUE(broken.error);
  EXPECT_TRUE(broken.violations.empty());
  // Nothing was to be formatted, so the error speaks of syntax, PSL or not.
  const Document document = build_document("entity is;;\n");
  EXPECT_EQ(*broken.error, std::to_string(document.parse_messages.size()) + " syntax error(s) (first at 1:7: " +
                               document.parse_messages.front().message + ")");
  for (const char* psl : {"entity is;; -- a |=> b\n", "entity is;;\nDEFAULT CLOCK is rising_edge(clk);\n"}) {
    const FileResult result = run_style(psl, request);
    ASSERT_TRUE(result.error) << psl;
    EXPECT_EQ(result.error->find("cannot format"), std::string::npos) << *result.error;
    EXPECT_EQ(result.error->find("PSL"), std::string::npos) << *result.error;
    EXPECT_NE(result.error->find(" syntax error(s) (first at 1:"), std::string::npos) << *result.error;
  }
  const FileResult fine = run_style("entity e is\nend entity e;\n", request);
  EXPECT_EQ(fine.name, "f.vhd");
  EXPECT_FALSE(fine.error);
  EXPECT_FALSE(fine.output);
  EXPECT_TRUE(fine.violations.empty());
}

TEST(StyleRun, CommentOnlyTextIsNotASyntaxFailure) {
  const FileResult result = run_style("-- only a comment\n", fix_request());
  EXPECT_FALSE(result.error) << *result.error;
  ASSERT_TRUE(result.output);
  EXPECT_EQ(*result.output, "-- only a comment\n");
}

TEST(StyleRun, FixRunCarriesTextAlsoWhenUnchanged) {
  const FileResult changed = run_style("entity E is\nend entity E;\n", fix_request());
  ASSERT_TRUE(changed.output);
  EXPECT_EQ(*changed.output, "entity e is\nend entity e;\n");
  const FileResult same = run_style("entity e is\nend entity e;\n", fix_request());
  ASSERT_TRUE(same.output);
  EXPECT_EQ(*same.output, "entity e is\nend entity e;\n");
}

TEST(StyleRun, LayoutFindingsKeepOnePerLineAndRule) {
  struct Row {
    const char* text;
    std::vector<std::pair<std::uint64_t, std::string>> expected;
  };
  const Row rows[] = {
      // Two spacing changes on line 2, both without a rule of their own.
      {"entity e is\nend  entity  e;\n", {{2, "format"}}},
      {"entity e is\nend entity e ;  \n", {{2, "entity_025"}, {2, "whitespace_001"}}},
      // Rules come back after others: each keeps its one place, and its repeat on a line
      // is dropped.
      {"entity e is  \nend  entity  e ;  \n",
       {{1, "whitespace_001"}, {2, "format"}, {2, "entity_025"}, {2, "whitespace_001"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const FileResult result = run_style(row.text, StyleRequest{});
    EXPECT_FALSE(result.error);
    std::vector<std::pair<std::uint64_t, std::string>> got;
    for (const RunFinding& d : result.violations) {
      got.emplace_back(d.line, d.rule);
      EXPECT_EQ(d.column, 1u);
      EXPECT_EQ(d.severity, "error");
      EXPECT_TRUE(d.fixable);
      EXPECT_TRUE(d.related.empty());
      EXPECT_TRUE(d.fix.empty());
    }
    EXPECT_EQ(got, row.expected);
  }
  const Document input = build_document("entity e is\nend  entity  e;\n");
  const Document formatted = build_document("entity e is\nend entity e;\n");
  EXPECT_EQ(attribute_format_changes(input, formatted).size(), 2u);
}

// Findings are gathered in blocks: many more than a block, three rules on each line
// and a repeat of one, come back each once, in order, on their own lines.
TEST(StyleRun, ManyLayoutFindingsKeepTheirLinesAndRules) {
  constexpr std::uint64_t signals = 1500;
  std::string text = "architecture a of e is\n";
  // Names of one width: no column of colons to align.
  for (std::uint64_t k = 0; k < signals; ++k) {
    const std::string number = std::to_string(k);
    text += "signal s" + std::string(4 - number.size(), '0') + number + " : bit ;  \n";
  }
  text += "begin\nend architecture a;\n";
  const FileResult result = run_style(text, StyleRequest{});
  EXPECT_FALSE(result.error);
  std::vector<std::vector<std::pair<std::string, std::string>>> by_line(signals);
  for (const RunFinding& d : result.violations) {
    if (d.line >= 2 && d.line < 2 + signals) by_line[d.line - 2].emplace_back(d.rule, d.message);
  }
  for (std::uint64_t k = 0; k < signals; ++k) {
    SCOPED_TRACE(k);
    // The first signal's line also gets a blank line above it; its spacing change then
    // words nothing of its own, being the same rule on the same line.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"format", k == 0 ? "Add blank line above" : "Remove the space before ;"},
        {"signal_001", "Indent level 1"},
        {"whitespace_001", "Remove trailing whitespace"}};
    std::vector<std::pair<std::string, std::string>> got = by_line[k];
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
  }
}

// A check or fix that lets trees go early (as on large inputs) gives what the ordinary one
// gives, on every fixture; a long line makes a rule ask for the formatted text during the
// check, which then runs last and lets the input's tree go: lines it folds and lines it
// cannot, and a long line in a kdr_off region, keep their findings and reasons.
TEST(StyleRun, LeanRunsGiveWhatOrdinaryRunsGive) {
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DULKO_FIXTURES)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".vhd" && extension != ".vhdl")) continue;
    inputs.emplace_back(entry.path().string(), testing::read_file(entry.path()));
  }
  inputs.emplace_back("long line", "entity e is\nport(a : in bit;" + std::string(130, ' ') + "b : out bit);\nend;\n");
  inputs.emplace_back("unfoldable and off", "entity e is\n  -- kdr_off\n  port(a : in bit;" + std::string(130, ' ') +
                                                "b : out bit);\n  -- kdr_on\nend;\narchitecture a of e is\n  signal " +
                                                std::string(130, 'x') + " : bit;\nbegin\nend;\n");
  ASSERT_GT(inputs.size(), 100u);
  StyleRequest lean;
  lean.fix.lean_from_bytes = 0;
  StyleRequest lean_fix = fix_request();
  lean_fix.fix.lean_from_bytes = 0;
  std::size_t with_layout = 0;
  for (const auto& [name, text] : inputs) {
    SCOPED_TRACE(name);
    const FileResult ordinary = run_style(text, StyleRequest{});
    const FileResult early = run_style(text, lean);
    EXPECT_EQ(early.error, ordinary.error);
    EXPECT_EQ(early.output, ordinary.output);
    EXPECT_EQ(early.violations, ordinary.violations);
    const FileResult fixed = run_style(text, fix_request());
    const FileResult fixed_early = run_style(text, lean_fix);
    EXPECT_EQ(fixed_early.error, fixed.error);
    EXPECT_EQ(fixed_early.output, fixed.output);
    EXPECT_EQ(fixed_early.violations, fixed.violations);
    for (const RunFinding& d : ordinary.violations) {
      if (d.column == 1 && d.fixable && d.fix.empty()) {
        ++with_layout;
        break;
      }
    }
  }
  // Most fixtures are not formatted as the formatter would have them.
  EXPECT_GT(with_layout, inputs.size() / 2);
}

// Adds a token, so the attribution cannot pair the tokens and lists nothing.
class AppendingFormatter final : public DocumentFormatter {
 public:
  FormatResult format_document(const Document& document, const Config&) const override {
    return document.text + "\n;\n";
  }
};

TEST(StyleRun, UnlistedDifferencesGiveOneFindingAfterTheLastLine) {
  const AppendingFormatter formatter;
  StyleRequest request;
  request.fix.formatter = &formatter;
  const FileResult result = run_style("entity e is\nend entity e;\n\n", request);
  EXPECT_FALSE(result.error);
  ASSERT_EQ(result.violations.size(), 1u);
  const RunFinding& finding = result.violations.front();
  EXPECT_EQ(finding.line, 4u);
  EXPECT_EQ(finding.column, 1u);
  EXPECT_EQ(finding.rule, "format");
  EXPECT_EQ(finding.severity, "error");
  EXPECT_EQ(finding.message, "File is not formatted");
  EXPECT_TRUE(finding.fixable);
}

TEST(EditorStyle, OneRunGivesTheCommandLinesFindingsWithTheirOffsets) {
  const char* texts[] = {
      "entity e is\nend entity e ;  \n",
      "ENTITY e is\nend  entity  e;\n",
      "entity e is\nend entity e;\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Config config;
    const Document document = build_document(text);
    const StyleFindings editor = check_document_findings(document, config);
    const FileResult command_line = run_style(text, StyleRequest{});
    // The command line lists the rule findings, then the layout ones; the editor keeps the
    // two apart, the rule findings with byte offsets into the text.
    ASSERT_EQ(command_line.violations.size(), editor.violations.size() + editor.layout.size());
    for (std::size_t i = 0; i < editor.violations.size(); ++i) {
      const Violation& v = editor.violations[i];
      EXPECT_EQ(command_line.violations[i].rule, v.rule_id);
      EXPECT_EQ(command_line.violations[i].line, offset_to_line_col(document, v.start).first);
      EXPECT_LE(v.start, v.end);
      EXPECT_LE(v.end, document.text.size());
    }
    for (std::size_t i = 0; i < editor.layout.size(); ++i) {
      EXPECT_EQ(command_line.violations[editor.violations.size() + i], editor.layout[i]);
    }
  }
  // A formatted text has no layout findings; its rule findings stay.
  EXPECT_TRUE(check_document_findings(build_document("entity e is\nend entity e;\n"), Config{}).layout.empty());
  EXPECT_FALSE(check_document_findings(build_document("entity e is\nend  entity  e;\n"), Config{}).layout.empty());
}

TEST(EditorStyle, FormattedDocumentMadeElsewhereGivesTheSameFindings) {
  const std::string long_line = "architecture a of e is\n  signal s : std_logic_vector(" + std::string(130, '1') +
                                " downto 0);\nbegin\nend architecture a;\n";
  const std::string texts[] = {
      "entity e is\nend entity e ;  \n",
      "ENTITY e is\nend  entity  e;\n",
      "entity e is\nend entity e;\n",
      // An overlong line makes a rule read the formatted document too.
      long_line,
  };
  const Config config;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const Document document = build_document(text);
    const StyleFindings here = check_document_findings(document, config);
    int calls = 0;
    // The formatted document comes from a parse of its own, as another thread makes it.
    const std::function<FormattedDocument()> elsewhere = [&] {
      ++calls;
      return format_and_parse_document(build_document(text), config);
    };
    const StyleFindings given = check_document_findings(document, config, elsewhere);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(here.layout, given.layout);
    ASSERT_EQ(here.violations.size(), given.violations.size());
    for (std::size_t i = 0; i < here.violations.size(); ++i) {
      EXPECT_EQ(here.violations[i].rule_id, given.violations[i].rule_id);
      EXPECT_EQ(here.violations[i].start, given.violations[i].start);
      EXPECT_EQ(here.violations[i].end, given.violations[i].end);
      EXPECT_EQ(here.violations[i].message, given.violations[i].message);
    }
  }
  // A formatter failure handed over gives no layout findings, as one met here would.
  const Document unformatted = build_document("ENTITY e is\nend  entity  e;\n");
  const std::function<FormattedDocument()> failing = [] {
    return FormattedDocument(std::in_place_index<1>, FormatError{FormatInternal{"refused"}});
  };
  const StyleFindings refused = check_document_findings(unformatted, config, failing);
  EXPECT_FALSE(check_document_findings(unformatted, config).layout.empty());
  EXPECT_TRUE(refused.layout.empty());
  EXPECT_EQ(refused.violations.size(), check_document_findings(unformatted, config).violations.size());
}

TEST(StyleRun, RangeFixGivesTheEditedTextAndNoFindings) {
  StyleRequest request = fix_request();
  request.indent_only = true;
  struct Row {
    std::uint64_t start;
    std::uint64_t end;
    const char* expected;
  };
  const Row rows[] = {
      {2, 2, "ENTITY e is\nend entity e;\n"},
      {1, 2, "entity e is\nend entity e;\n"},
      // Past the end of a two-line text: an empty range at its end.
      {3, 5, "ENTITY e is\n  end entity e;\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start);
    request.fix_lines = LineSpan{row.start, row.end};
    const FileResult result = run_style("ENTITY e is\n  end entity e;\n", request);
    EXPECT_FALSE(result.error) << *result.error;
    EXPECT_TRUE(result.violations.empty());
    ASSERT_TRUE(result.output);
    EXPECT_EQ(*result.output, row.expected);
  }
}

// A process that can never suspend (lint_770, on by default), and one register whose
// name lacks the configured suffix.
constexpr std::string_view never_suspends =
    "entity e is\nend entity e;\narchitecture a of e is\n  signal s : bit;\nbegin\n  process\n  begin\n"
    "    s <= not s;\n  end process;\nend architecture a;\n";

Config config_with_rules(std::string_view yaml_block) {
  Config config;
  ConfigParseResult parsed = parse_yaml_config(yaml_block);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  const auto failure = read_rule_block(config, parsed.value);
  EXPECT_FALSE(failure.has_value()) << *failure;
  return config;
}

std::vector<std::string> lint_lines(const Config& config) {
  const auto section = lint_section(config, "rtl");
  EXPECT_TRUE(std::holds_alternative<LintSection>(section));
  if (!std::holds_alternative<LintSection>(section)) return {};
  const Document document = build_document(std::string(never_suspends));
  std::vector<std::string> lines;
  for (const auto& [path, finding] : lint_document(document, "rtl/e.vhd", std::get<LintSection>(section), Design{})) {
    lines.push_back(path + ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column) + " " +
                    finding.rule + " " + finding.severity);
  }
  return lines;
}

TEST(DocumentLint, FindingsCarryTheirPathAndTheSectionSeverity) {
  struct Row {
    const char* name;
    const char* rules;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"defaults", "{}", {"rtl/e.vhd:6:3 lint_770 error"}},
      {"demoted", "lint_770: {severity: warning}", {"rtl/e.vhd:6:3 lint_770 warning"}},
      {"disabled", "lint_770: {disable: true}", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(lint_lines(config_with_rules(row.rules)), row.expected);
  }
}

// A tree with syntax errors is linted by no caller: the command line's per-file run and
// the servers' both give nothing for it, and lint_770 for the same design without the error.
TEST(DocumentLint, ATreeWithSyntaxErrorsGivesNoFinding) {
  const Config config = config_with_rules("{}");
  const auto section = lint_section(config, "rtl");
  ASSERT_TRUE(std::holds_alternative<LintSection>(section));
  std::string broken(never_suspends);
  broken.insert(broken.find("  end process;"), "    s <= ;\n");
  for (const bool with_error : {false, true}) {
    SCOPED_TRACE(with_error);
    const Document document = build_document(with_error ? broken : std::string(never_suspends));
    ASSERT_EQ(document.parse_messages.empty(), !with_error);
    const auto found = lint_document(document, "rtl/e.vhd", std::get<LintSection>(section), Design{});
    const LintFindings served = run_file_lints(document, "rtl/e.vhd", config);
    EXPECT_EQ(found.size(), with_error ? 0u : 1u);
    EXPECT_EQ(served.size(), with_error ? 0u : 1u);
  }
}

TEST(DocumentLint, ABadRegisterOptionIsTheSectionsError) {
  const Config config = config_with_rules("lint_602: {disable: false, suffixes: ['re:(']}");
  const auto section = lint_section(config, "rtl");
  ASSERT_TRUE(std::holds_alternative<std::string>(section));
  EXPECT_TRUE(std::get<std::string>(section).starts_with("lint_602: ")) << std::get<std::string>(section);
}

}  // namespace
}  // namespace dulko
