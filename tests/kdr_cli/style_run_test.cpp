// The per-file style run without the program around it: the wording of format
// failures (PSL among them), the layer test, positions of findings after a fix, and the
// layout findings of a file the formatter changes.
#include "kdr_cli/style_run.hpp"

#include <gtest/gtest.h>

#include "layout/layout_changes.hpp"
#include "lib/format_document.hpp"

namespace dulko {
namespace {

// Checks the style run of one file inside the test process: check_file_style returns a FileResult
// with an error, findings or the fixed text, and format_failure_text words a formatter failure.
// Most results come through run_style, which installs the pipeline formatter before each call and
// uses a default configuration. The default formatter is shared by the whole process, so a test
// that swaps it must put the pipeline formatter back.
FileResult run_style(std::string text, const Args& args) {
  install_pipeline_formatter();
  const Config config;
  return check_file_style("f.vhd", std::move(text), config, args, FixOptions{});
}

TEST(StyleRun, SyntaxFailureIsWordedWithTheFirstMessage) {
  const Document document = build_document("entity is;;\n");
  // Building a document from broken text does not fail but collects messages. The expected wording
  // needs at least one, as it quotes the position of the first.
  ASSERT_FALSE(document.parse_messages.empty());
  const std::string text = format_failure_text(document, FormatSyntaxErrors{document.parse_messages});
  // rfind with position 0 can match only at the start, so this tests a prefix. The line is fixed
  // to 1 and the column is left open.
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
  // Each text has the same syntax error first, so only what follows decides. Upper case counts,
  // and `|=>` counts even in a comment, but "default clock" in a comment does not. A lone
  // `default` or `sequence s` is not enough.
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
  Args args;
  // Leaves the style layer out, so a well-formed file gives no error, no text and no findings,
  // while broken text is still reported.
  args.check = "lint";
  const FileResult broken = run_style("entity is;;\n", args);
  EXPECT_TRUE(broken.error);
  EXPECT_TRUE(broken.violations.empty());
  const FileResult fine = run_style("entity e is\nend entity e;\n", args);
  EXPECT_EQ(fine.name, "f.vhd");
  EXPECT_FALSE(fine.error);
  EXPECT_FALSE(fine.output);
  EXPECT_TRUE(fine.violations.empty());
}

TEST(StyleRun, CommentOnlyTextIsNotASyntaxFailure) {
  Args args;
  args.fix = true;
  const FileResult result = run_style("-- only a comment\n", args);
  // The message after << is evaluated only when the check fails, so the empty error is not
  // dereferenced on success.
  EXPECT_FALSE(result.error) << *result.error;
  ASSERT_TRUE(result.output);
  EXPECT_EQ(*result.output, "-- only a comment\n");
}

TEST(StyleRun, FixRunCarriesTextAlsoWhenUnchanged) {
  Args args;
  args.fix = true;
  const FileResult changed = run_style("entity E is\nend entity E;\n", args);
  ASSERT_TRUE(changed.output);
  EXPECT_EQ(*changed.output, "entity e is\nend entity e;\n");
  // The text is returned even when nothing changed, so a caller must compare it with the input to
  // learn whether the file needs writing.
  const FileResult same = run_style("entity e is\nend entity e;\n", args);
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
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const FileResult result = run_style(row.text, Args{});
    EXPECT_FALSE(result.error);
    std::vector<std::pair<std::uint64_t, std::string>> got;
    for (const Diagnostic& d : result.violations) {
      got.emplace_back(d.line, d.rule);
      // A layout finding stands for its whole line, so the column is 1 wherever the change is.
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
  // The attribution still lists both changes of the first row, so they are merged later, in
  // check_file_style.
  EXPECT_EQ(attribute_format_changes(input, formatted).size(), 2u);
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
  // Stores the address of a local object. run_style is avoided below because it would install the
  // pipeline formatter again.
  set_default_document_formatter(&formatter);
  const Config config;
  const FileResult result =
      check_file_style("f.vhd", "entity e is\nend entity e;\n\n", config, Args{}, FixOptions{});
  // Must come before the ASSERT, which can leave the test early and would keep a pointer to the
  // destroyed formatter.
  install_pipeline_formatter();
  EXPECT_FALSE(result.error);
  ASSERT_EQ(result.violations.size(), 1u);
  const Diagnostic& finding = result.violations.front();
  EXPECT_EQ(finding.line, 4u);
  EXPECT_EQ(finding.column, 1u);
  EXPECT_EQ(finding.rule, "format");
  EXPECT_EQ(finding.severity, "error");
  EXPECT_EQ(finding.message, "File is not formatted");
  EXPECT_TRUE(finding.fixable);
}

TEST(StyleRun, RangeFixGivesTheEditedTextAndNoFindings) {
  Args args;
  args.fix = true;
  args.style = StylePreset::IndentOnly;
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
    args.range = LineRange{row.start, row.end};
    const FileResult result = run_style("ENTITY e is\n  end entity e;\n", args);
    EXPECT_FALSE(result.error) << *result.error;
    // Holds for the last row too, where the text stays unformatted: a range fix does not report
    // what it left alone.
    EXPECT_TRUE(result.violations.empty());
    ASSERT_TRUE(result.output);
    EXPECT_EQ(*result.output, row.expected);
  }
}

}  // namespace
}  // namespace dulko
