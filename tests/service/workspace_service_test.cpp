// The workspace service's caches follow their files: settings are shared while the
// configuration file holds the same text and made again once it changes; waiver files
// are read again once they change; kept revisions are parsed once.
#include "service/workspace_service.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../test_files.hpp"
#include "parser/parse.hpp"

namespace dulko {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) { return dulko::testing::scratch_folder("workspace_service_scratch", name); }

void write(const fs::path& path, const std::string& text) { dulko::testing::write_text_file(path, text); }

std::uint64_t indent_of(const SettingsOutcome& settings) {
  const auto* config = std::get_if<std::shared_ptr<const Config>>(&settings);
  return config != nullptr ? (*config)->format_settings.indent_size : 0;
}

TEST(WorkspaceService, SettingsAreKeptUntilTheirFileChanges) {
  const fs::path dir = scratch("settings");
  const fs::path document = dir / "sub" / "a.vhd";
  write(dir / "dulko.yaml", "rule:\n  global:\n    indent_size: 3\n");
  WorkspaceService service;
  const SettingsOutcome first = service.settings(document);
  ASSERT_EQ(indent_of(first), 3u);
  const SettingsOutcome again = service.settings(document);
  EXPECT_EQ(std::get<std::shared_ptr<const Config>>(again), std::get<std::shared_ptr<const Config>>(first));

  write(dir / "dulko.yaml", "rule:\n  global:\n    indent_size: 5\n");
  EXPECT_EQ(indent_of(service.settings(document)), 5u);

  write(dir / "dulko.yaml", "rule:\n  global: [unclosed\n");
  const SettingsOutcome broken = service.settings(document);
  ASSERT_TRUE(std::holds_alternative<SettingsError>(broken));
  EXPECT_EQ(std::get<SettingsError>(broken).file, dir / "dulko.yaml");

  // A nearer file takes over.
  write(dir / "sub" / "dulko.yaml", "rule:\n  global:\n    indent_size: 7\n");
  EXPECT_EQ(indent_of(service.settings(document)), 7u);
}

TEST(WorkspaceService, WaiversAreReadAgainOnceTheirFileChanges) {
  const fs::path dir = scratch("waivers");
  const std::string text = dulko::testing::read_file(fs::path(DULKO_FIXTURES) / "lsp" / "formatted.vhd");
  const fs::path document = dir / "src" / "f.vhd";
  WorkspaceService service;
  ReportRequest request;
  request.waiver_file = "dulko-waivers.yaml";
  // The lines of the process_016 findings the report still shows.
  const auto shown = [&] {
    const DocumentReport report = service.report(document, text, request);
    std::vector<std::uint64_t> lines;
    for (const PlacedFinding& finding : placed_findings(report, document)) {
      if (finding.rule == "process_016") lines.push_back(offset_to_line_col(report.revision->document, finding.start).first);
    }
    return lines;
  };
  const std::vector<std::uint64_t> unwaived = shown();
  ASSERT_EQ(unwaived, std::vector<std::uint64_t>{17});
  write(dir / "dulko-waivers.yaml", "waivers:\n  - rule: process_016\n    lines: [17]\n");
  EXPECT_TRUE(shown().empty());
  write(dir / "dulko-waivers.yaml", "waivers:\n  - rule: process_016\n    lines: [18, 19]\n");
  EXPECT_EQ(shown(), unwaived);
}

// The report's findings in byte offsets: a rule finding where the rule put it, an own
// lint where its line and column are in the document, an analysis finding where its line
// (at line feeds alone) and column (in code points) are; and a waiver of a line leaves out
// exactly the findings that start on it, as the line index counts lines.
// A package with findings of the rules, of an own lint and of the analysis (a duplicate
// declaration with a related place), under a library map.
const std::string lint_source =
    "package p is\n  constant c : bit := '0';\n  CONSTANT c : bit := '1';\n  function f return natural;\n"
    "end package p;\n\npackage body p is\n  function f return natural is\n  begin\n    return 0;\n"
    "    return 1;\n  end function f;\nend package body p;\n";

fs::path mapped_folder(const std::string& name) {
  const fs::path dir = scratch(name);
  write(dir / "libmap.toml", "[libraries]\ndesign.files = ['*.vhd']\n");
  return dir;
}

TEST(WorkspaceService, PlacedFindingsAreInByteOffsetsWithWaiversApplied) {
  const fs::path dir = mapped_folder("placed");
  const std::string text = lint_source;
  const fs::path document = dir / "f.vhd";
  write(document, text);
  WorkspaceService service;
  ReportRequest request;
  request.waiver_file = "dulko-waivers.yaml";
  const DocumentReport report = service.report(document, text, request);
  ASSERT_TRUE(report.revision);
  const Document& doc = report.revision->document;
  const std::vector<PlacedFinding> placed = placed_findings(report, document);
  std::size_t rules = 0;
  std::size_t lints = 0;
  for (const PlacedFinding& finding : placed) {
    if (finding.kind == PlacedFinding::Kind::Rule) {
      const Violation& v = (*report.violations)[rules++];
      EXPECT_EQ(finding.rule, v.rule_id);
      EXPECT_EQ(finding.start, v.start);
      EXPECT_EQ(finding.end, v.end);
    } else if (finding.kind == PlacedFinding::Kind::Lint) {
      const std::size_t own = report.file_lints.size();
      const LintFinding& lint = lints < own ? report.file_lints[lints] : report.analysis_lints[lints - own];
      ++lints;
      EXPECT_EQ(finding.rule, lint.rule);
      EXPECT_EQ(finding.start, finding.end);
      // The fixture is ASCII without carriage returns: both ways of counting agree.
      EXPECT_EQ(offset_to_line_col(doc, finding.start), std::make_pair(lint.line, lint.column)) << lint.rule;
    }
  }
  EXPECT_EQ(rules, report.violations->size());
  EXPECT_EQ(lints, report.file_lints.size() + report.analysis_lints.size());
  ASSERT_FALSE(report.file_lints.empty());
  ASSERT_FALSE(report.analysis_lints.empty());
  ASSERT_FALSE(report.analysis_lints.front().related.empty());
  // Layout or rule findings too.
  ASSERT_GT(placed.size(), lints);
  // The related place of the duplicate is in the document: an offset.
  const PlacedFinding& duplicate = placed[placed.size() - report.analysis_lints.size()];
  ASSERT_EQ(duplicate.related.size(), report.analysis_lints.front().related.size());
  ASSERT_TRUE(duplicate.related.front().offset);
  const LintRelated& previous = report.analysis_lints.front().related.front();
  EXPECT_EQ(offset_to_line_col(doc, *duplicate.related.front().offset), std::make_pair(previous.line, previous.column));

  // Waive every rule on the line of the first lint finding.
  const auto first_lint = std::find_if(placed.begin(), placed.end(),
                                       [](const PlacedFinding& f) { return f.kind == PlacedFinding::Kind::Lint; });
  const std::uint64_t line = offset_to_line_col(doc, first_lint->start).first;
  write(dir / "dulko-waivers.yaml", "waivers:\n  - rule: '*'\n    lines: [" + std::to_string(line) + "]\n");
  const DocumentReport waived_report = service.report(document, text, request);
  const std::vector<PlacedFinding> kept = placed_findings(waived_report, document);
  std::size_t expected = 0;
  for (const PlacedFinding& finding : placed) {
    const std::uint64_t at = finding.kind == PlacedFinding::Kind::Layout ? finding.line
                                                                          : offset_to_line_col(doc, finding.start).first;
    if (at != line) ++expected;
  }
  EXPECT_LT(expected, placed.size());
  ASSERT_EQ(kept.size(), expected);
  for (const PlacedFinding& finding : kept) {
    if (finding.kind != PlacedFinding::Kind::Layout) EXPECT_NE(offset_to_line_col(doc, finding.start).first, line);
  }
}

// An analysis finding's line counts line feeds alone, the waiver's line every line end:
// after a lone carriage return the two differ.
TEST(WorkspaceService, AnalysisFindingsArePlacedByLineFeeds) {
  const fs::path dir = mapped_folder("placed_feeds");
  const fs::path document = dir / "f.vhd";
  // A lone carriage return in a comment before the findings.
  const std::string with_return = "-- a\r-- b\n" + lint_source;
  write(document, with_return);
  WorkspaceService service;
  const DocumentReport plain = service.report(document, "-- a -- b\n" + lint_source, ReportRequest{});
  const DocumentReport report = service.report(document, with_return, ReportRequest{});
  ASSERT_TRUE(plain.revision && report.revision);
  ASSERT_EQ(plain.analysis_lints.size(), report.analysis_lints.size());
  ASSERT_FALSE(report.analysis_lints.empty());
  // The analysis findings come last.
  const auto analysis_starts = [&](const DocumentReport& r) {
    const std::vector<PlacedFinding> placed = placed_findings(r, document);
    std::vector<std::uint64_t> starts;
    for (std::size_t i = placed.size() - r.analysis_lints.size(); i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].kind, PlacedFinding::Kind::Lint);
      starts.push_back(placed[i].start);
    }
    return starts;
  };
  // The two texts have the same length, so every finding keeps its offset.
  EXPECT_EQ(analysis_starts(report), analysis_starts(plain));
}

// Reports, formatting and code actions of one text read one kept revision; a changed text
// is a new one, parsed once.
TEST(WorkspaceService, AKeptRevisionIsParsedOnce) {
  const fs::path dir = scratch("revisions");
  const std::string text = dulko::testing::read_file(fs::path(DULKO_FIXTURES) / "lsp" / "formatted.vhd");
  const fs::path document = dir / "f.vhd";
  WorkspaceService service;
  // The first report also sets the analysis up, with the standard libraries.
  const std::shared_ptr<DocumentRevision> first = service.report(document, text, ReportRequest{}).revision;
  ASSERT_NE(first, nullptr);
  const std::uint64_t before = treelex::design_file_parse_count();
  EXPECT_EQ(service.revision(document, text), first);
  const DocumentReport report = service.report(document, text, ReportRequest{});
  EXPECT_EQ(report.revision, first);
  const Config& config = *report.config;
  EXPECT_EQ(&revision_violations(*first, config), &revision_violations(*first, config));
  EXPECT_EQ(treelex::design_file_parse_count(), before);
  EXPECT_NE(service.revision(document, text + "-- changed\n"), first);
  EXPECT_EQ(treelex::design_file_parse_count(), before + 1);
}

}  // namespace
}  // namespace dulko
