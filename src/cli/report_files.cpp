// The order of the report files and their write, one writer after another.
#include "cli/report_files.hpp"

#include <string>

#include "cli/report_json.hpp"
#include "cli/report_junit.hpp"
#include "cli/report_quality.hpp"
#include "cli/report_sarif.hpp"
#include "cli/report_sonarqube.hpp"
#include "service/text_file.hpp"

namespace dulko {

// Renders each requested report in full as one string and hands it to the file writer, going
// through a fixed table so that the array order is the write order. A report whose path is unset
// is not rendered at all.
bool write_report_files(const Args& args, std::span<const FileResult> results, std::ostream& err) {
  using Render = std::string (*)(std::span<const FileResult>);
  // Each row points at an optional path inside `args`, so nothing is copied. The cast picks the
  // one-argument overload of the JUnit writer, which also has a three-argument form.
  const std::pair<const std::optional<std::filesystem::path>*, Render> reports[] = {
      {&args.json, &render_json_report},
      {&args.sarif, static_cast<Render>(&render_sarif_report)},
      {&args.junit, static_cast<Render>(&render_junit_report)},
      {&args.quality_report, &render_quality_report},
      {&args.sonarqube, &render_sonar_report},
  };
  bool all_written = true;
  for (const auto& [target, render] : reports) {
    if (!*target) {
      continue;
    }
    std::string text = render(results);
    text += '\n';
    if (auto error = write_destination_file(**target, text)) {
      err << "ERROR: " << *error << '\n' << std::flush;
      all_written = false;
    }
  }
  return all_written;
}

}  // namespace dulko
