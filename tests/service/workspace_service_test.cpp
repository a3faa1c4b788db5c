// The workspace service's caches follow their files: settings are shared while the
// configuration file holds the same text and made again once it changes; waiver files
// are read again once they change; kept revisions are parsed once.
#include "service/workspace_service.hpp"

#include <gtest/gtest.h>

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
  const SettingsOutcome first = workspace_settings(document);
  ASSERT_EQ(indent_of(first), 3u);
  const SettingsOutcome again = workspace_settings(document);
  EXPECT_EQ(std::get<std::shared_ptr<const Config>>(again), std::get<std::shared_ptr<const Config>>(first));

  write(dir / "dulko.yaml", "rule:\n  global:\n    indent_size: 5\n");
  EXPECT_EQ(indent_of(workspace_settings(document)), 5u);

  write(dir / "dulko.yaml", "rule:\n  global: [unclosed\n");
  const SettingsOutcome broken = workspace_settings(document);
  ASSERT_TRUE(std::holds_alternative<SettingsError>(broken));
  EXPECT_EQ(std::get<SettingsError>(broken).file, dir / "dulko.yaml");

  // A nearer file takes over.
  write(dir / "sub" / "dulko.yaml", "rule:\n  global:\n    indent_size: 7\n");
  EXPECT_EQ(indent_of(workspace_settings(document)), 7u);
}

TEST(WorkspaceService, WaiversAreReadAgainOnceTheirFileChanges) {
  const fs::path dir = scratch("waivers");
  const std::string text = dulko::testing::read_file(fs::path(DULKO_FIXTURES) / "lsp" / "formatted.vhd");
  const fs::path document = dir / "src" / "f.vhd";
  ProjectCache projects;
  ReportRequest request;
  request.waiver_file = "dulko-waivers.yaml";
  const auto waived = [&](std::uint64_t line) {
    const DocumentReport report = document_report(document, text, projects, request);
    return report.waivers != nullptr && is_waived(*report.waivers, document, "process_016", line);
  };
  EXPECT_FALSE(waived(17));
  write(dir / "dulko-waivers.yaml", "waivers:\n  - rule: process_016\n    lines: [17]\n");
  EXPECT_TRUE(waived(17));
  write(dir / "dulko-waivers.yaml", "waivers:\n  - rule: process_016\n    lines: [18, 19]\n");
  EXPECT_FALSE(waived(17));
  EXPECT_TRUE(waived(18));
}

// Reports, formatting and code actions of one text read one kept revision; a changed text
// is a new one, parsed once.
TEST(WorkspaceService, AKeptRevisionIsParsedOnce) {
  const fs::path dir = scratch("revisions");
  const std::string text = dulko::testing::read_file(fs::path(DULKO_FIXTURES) / "lsp" / "formatted.vhd");
  const fs::path document = dir / "f.vhd";
  ProjectCache projects;
  // The first report also sets the analysis up, with the standard libraries.
  const std::shared_ptr<DocumentRevision> first = document_report(document, text, projects, ReportRequest{}).revision;
  ASSERT_NE(first, nullptr);
  const std::uint64_t before = treelex::design_file_parse_count();
  EXPECT_EQ(document_revision(document, text), first);
  const DocumentReport report = document_report(document, text, projects, ReportRequest{});
  EXPECT_EQ(report.revision, first);
  const Config& config = *report.config;
  EXPECT_EQ(&revision_violations(*first, config), &revision_violations(*first, config));
  EXPECT_EQ(treelex::design_file_parse_count(), before);
  EXPECT_NE(document_revision(document, text + "-- changed\n"), first);
  EXPECT_EQ(treelex::design_file_parse_count(), before + 1);
}

}  // namespace
}  // namespace dulko
