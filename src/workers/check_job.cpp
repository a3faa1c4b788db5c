/*
 * Turns a run's options into one style request and applies it to inputs one at a time. An input
 * whose document is already parsed goes straight to the style check; otherwise its bytes are read
 * and passed to the step that standard input text also uses. The caller's `parsed` slot links this
 * work to later passes: it is filled or left filled when the document is kept, and emptied when
 * the check consumes it.
 */
#include "workers/check_job.hpp"

#include "run/fixed_file.hpp"
#include "run/text_util.hpp"
#include "config/path_text.hpp"
#include "config/per_file.hpp"

namespace dulko {

StyleRequest style_request(const Args& args, FixOptions fix_options) {
  StyleRequest request;
  // Tested before `fix`, so a run with both `--fix` and no style layer still gets `SyntaxOnly` and
  // never `Fix`.
  if (!layer_list_contains(args.check, "style")) {
    request.action = StyleAction::SyntaxOnly;
  } else if (args.fix) {
    request.action = StyleAction::Fix;
  }
  request.indent_only = args.style == StylePreset::IndentOnly;
  if (args.range) request.fix_lines = LineSpan{args.range->start, args.range->end};
  request.fix = std::move(fix_options);
  // The SARIF report is the one that shows where a fix's edits go.
  request.fix_positions = args.sarif.has_value();
  return request;
}

FileResult check_input_text(std::string name, std::string text, std::optional<Document>& parsed,
                            const Config& config, const StyleRequest& request, bool keep) {
  if (!keep) return check_text_style(std::move(name), std::move(text), config, request);
  // The reference points into the caller's `parsed`, so the document outlives this call.
  const Document& document = parsed.emplace(build_document(std::move(text)));
  return check_kept_document_style(std::move(name), document, config, request);
}

FileResult check_one_input(const std::filesystem::path& input, const std::optional<std::filesystem::path>& source,
                           std::optional<Document>& parsed, const Config& config, const StyleRequest& request,
                           bool keep) {
  FileResult result;
  result.name = path_to_text(input);
  // A copy checked in the input's place is no document of the input.
  keep = keep && !source;
  if (parsed && keep) {
    const ConfigRef file_config = config_for_file(config, input);
    return check_kept_document_style(std::move(result.name), *parsed, *file_config, request);
  }
  if (parsed) {
    // The index pass found a regular file and parsed it already.
    Document document = std::move(*parsed);
    // A moved-from optional still holds a value, so without the reset the caller would take the
    // emptied document for a usable one.
    parsed.reset();
    const ConfigRef file_config = config_for_file(config, input);
    return check_document_style(std::move(result.name), std::move(document), *file_config, request);
  }
  std::error_code ec;
  // When the query itself fails, the input falls through to the read below.
  if (std::filesystem::is_directory(input, ec) && !ec) {
    RunFinding finding;
    finding.rule = "source_file_001";
    finding.severity = "error";
    finding.message = "Is a directory";
    result.violations.push_back(std::move(finding));
    return result;
  }
  std::string text;
  if (auto error = read_file_bytes(source ? *source : input, text)) {
    result.error = std::move(*error);
    return result;
  }
  const ConfigRef file_config = config_for_file(config, input);
  return check_input_text(std::move(result.name), std::move(text), parsed, *file_config, request, keep);
}

}  // namespace dulko
