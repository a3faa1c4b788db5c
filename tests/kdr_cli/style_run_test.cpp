// The per-file style run without the program around it: the wording of format
// failures (PSL among them), the layer test, and positions of findings after a fix.
#include "kdr_cli/style_run.hpp"

#include <gtest/gtest.h>

#include "lib/format_document.hpp"

namespace dulko {
namespace {

FileResult run_style(std::string text, const Args& args) {
  install_pipeline_formatter();
  const Config config;
  return check_file_style("f.vhd", std::move(text), config, args, FixOptions{});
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
  Args args;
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
  const FileResult same = run_style("entity e is\nend entity e;\n", args);
  ASSERT_TRUE(same.output);
  EXPECT_EQ(*same.output, "entity e is\nend entity e;\n");
}

}  // namespace
}  // namespace dulko
