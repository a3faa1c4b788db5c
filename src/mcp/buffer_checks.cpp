// The MCP tools' one door to configuration, the document service (rules, fixes, lint) and
// files. Each call stands alone: configuration, library map and analysis project are made
// afresh.
#include "mcp/buffer_checks.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "catalogue/lint_catalogue.hpp"
#include "config/discovery.hpp"
#include "config/path_text.hpp"
#include "config/rule_settings.hpp"
#include "config/wildcard.hpp"
#include "config/config_cursors.hpp"
#include "lint/analysis_project.hpp"
#include "rules/registry.hpp"
#include "service/document_service.hpp"
#include "util/file_access.hpp"

namespace dulko {
namespace fs = std::filesystem;
namespace {

std::string with_name(const fs::path& name, std::string_view reason) {
  return path_to_text(name) + ": " + std::string(reason);
}

// The system would stop reading a name at its first NUL byte and so reach another file
// than the one every check here looked at.
bool holds_nul(const fs::path& name) { return name.native().find('\0') != fs::path::string_type::npos; }

}  // namespace

std::variant<DocumentSettings, std::string> tool_settings_for_path(const fs::path& name) {
  auto found = find_document_settings(name);
  if (auto* failed = std::get_if<SettingsError>(&found)) {
    // The found file's path always leads, even when the error names it again.
    if (failed->file) return path_to_text(*failed->file) + ": " + format_config_message(failed->error);
    return format_config_message(failed->error);
  }
  return std::move(std::get<DocumentSettings>(found));
}

std::variant<LintFindings, std::string> tool_platform_lints(std::string_view name, const std::string& text,
                                                            const std::optional<fs::path>& map,
                                                            const treelex::SyntaxNode& root) {
  const fs::path path{std::string(name)};
  std::vector<AnalysisInput> sources;
  AnalysisInput& source = sources.emplace_back();
  source.path = path;
  source.text = text;
  source.root = root;
  AnalysisProjectOutcome setup = setup_analysis_project(sources, map);
  if (!setup.project) return std::move(setup.error);
  return buffer_platform_lints(*setup.project, path, text, RelatedItems::InMessage, root);
}

std::optional<std::string_view> tool_rule_description(std::string_view rule) {
  if (const std::optional<LintCatalogueRow> row = find_lint_rule(rule)) return row->description;
  if (const RuleEntry* entry = find_rule_entry(rule)) return entry->description;
  return std::nullopt;
}

std::variant<std::string, std::string> tool_read_file(const fs::path& path) {
  if (holds_nul(path)) return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(EINVAL));
  std::string text;
  if (std::optional<std::string> error = read_file_bytes(path, text)) {
    return std::variant<std::string, std::string>(std::in_place_index<1>, std::move(*error));
  }
  return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

std::optional<std::string> tool_write_file(const fs::path& name, std::string_view text, const Config& config) {
  if (holds_nul(name)) return with_name(name, std::strerror(EINVAL));
  std::error_code ec;
  const fs::path here = fs::canonical(fs::current_path(ec), ec);
  if (ec) return with_name(name, ec.message());
  const fs::path target = fs::weakly_canonical(name.is_absolute() ? name : here / name, ec);
  if (ec) return with_name(name, ec.message());
  const fs::path inside = target.lexically_relative(here);
  if (inside.empty() || inside == "." || *inside.begin() == "..") {
    return with_name(name, "outside the current directory; not written");
  }
  if (is_excluded(config, name) || is_excluded(config, inside)) {
    return with_name(name, "excluded by the configuration; not written");
  }
  if (fs::is_directory(target, ec)) return with_name(name, std::strerror(EISDIR));
  if (auto error = replace_file(target, text)) return with_name(name, *error);
  return std::nullopt;
}

}  // namespace dulko
