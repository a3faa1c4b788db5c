// The one-thread batch that reports as it goes: each input's report is out, and its
// document gone, before the next input is checked; the report is the one the run would
// otherwise build at the end.
#include "cli/passes.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/console_report.hpp"
#include "cli_runner.hpp"
#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "util/file_access.hpp"
#include "workers/check_job.hpp"

namespace dulko {
namespace {

using testing::TempDir;

// Drives check_and_report_each over files in a temporary directory and checks its two streams, its
// return value and the state it leaves between inputs. The expected report is built separately, by
// passing each input through check_one_input and render_text_report, and the two texts must be
// equal. A callback receives the index of the input just reported and samples which documents are
// still held and what has been printed so far. The second test passes no documents and no
// callback, with a path that does not exist in front of a good one.
constexpr const char* sources[] = {
    "entity E is\nend entity E;\n",
    "architecture rtl of e is\nbegin\n  x<=y;\nend architecture rtl;\n",
    "entity e is\nend entity e;\n",
};

// An empty optional from read_file_bytes means success. The check is an EXPECT because gtest's
// ASSERT macros return without a value and cannot be used in a function that returns one.
Document parsed(const std::filesystem::path& path) {
  std::string text;
  EXPECT_FALSE(read_file_bytes(path, text).has_value());
  return build_document(std::move(text));
}

TEST(CheckAndReportEach, WritesEachReportAndDropsEachDocumentBeforeTheNextInput) {
  TempDir dir;
  RunState run;
  for (std::size_t i = 0; i < std::size(sources); ++i) {
    run.inputs.push_back(dir.write("f" + std::to_string(i) + ".vhd", sources[i]));
  }
  const StyleRequest request = style_request(run.args, FixOptions{});
  const std::size_t rule_count = count_enabled_style_rules(run.config);

  // The report a run builds when it holds every result to the end.
  std::string expected;
  for (const auto& input : run.inputs) {
    // Parsed here and again for the documents vector, so the reference pass and the tested pass
    // share no document.
    std::optional<Document> document = parsed(input);
    const FileResult result = check_one_input(input, std::nullopt, document, run.config, request);
    render_text_report(expected, result, rule_count, nullptr);
  }

  std::vector<std::optional<Document>> documents;
  for (const auto& input : run.inputs) documents.emplace_back(parsed(input));
  std::ostringstream out;
  std::ostringstream err;
  std::vector<std::string> seen;
  const bool failed = check_and_report_each(run, request, documents, rule_count, out, err, [&](std::size_t i) {
    // With three inputs and i = 1, documents 0 and 1 must be gone and document 2 still held.
    for (std::size_t j = 0; j < documents.size(); ++j) EXPECT_EQ(documents[j].has_value(), j > i) << i << ' ' << j;
    seen.push_back(out.str());
  });
  EXPECT_TRUE(failed);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), expected);
  ASSERT_EQ(seen.size(), run.inputs.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    for (std::size_t j = 0; j < run.inputs.size(); ++j) {
      // The line feed after the path makes the whole name match. The snapshot taken at i = 1 must
      // name f0 and f1 but not f2.
      const bool reported = seen[i].find("File:  " + path_to_text(run.inputs[j]) + "\n") != std::string::npos;
      EXPECT_EQ(reported, j <= i) << i << ' ' << j;
    }
  }
}

TEST(CheckAndReportEach, AnUnreadableInputIsAnErrorAndTheRestStillReport) {
  TempDir dir;
  RunState run;
  run.inputs = {dir.path() / "missing.vhd", dir.write("e.vhd", "entity e is\nend entity e;\n")};
  const StyleRequest request = style_request(run.args, FixOptions{});
  std::vector<std::optional<Document>> documents;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_TRUE(check_and_report_each(run, request, documents, 1, out, err));
  // rfind with position 0 tests for a prefix, so nothing may be printed ahead of the error.
  EXPECT_EQ(err.str().rfind("ERROR: " + path_to_text(run.inputs[0]) + ": ", 0), 0u) << err.str();
  EXPECT_EQ(out.str().find("missing.vhd"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("File:  " + path_to_text(run.inputs[1]) + "\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace dulko
