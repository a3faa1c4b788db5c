// The MCP tools' one door to configuration, the document service (rules, fixes, lint) and
// files. Each call stands alone: configuration, library map and analysis project are made
// afresh.
#include "mcp/buffer_checks.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "util/file_bytes.hpp"

namespace dulko {
namespace fs = std::filesystem;
namespace {

std::string with_name(const fs::path& name, std::string_view reason) {
  return path_to_text(name) + ": " + std::string(reason);
}

// The system would stop reading a name at its first NUL byte and so reach another file
// than the one every check here looked at.
bool holds_nul(const fs::path& name) { return name.native().find('\0') != fs::path::string_type::npos; }

// Replaces `target` (resolved, its directory existing) with `text`: a temporary file beside
// it takes the text and the old file's permissions, is flushed and renamed over it. Returns
// the errno of a failure, or 0; the old file is then as it was.
int replace_file(const fs::path& target, std::string_view text) {
  std::string temporary = (target.parent_path() / ".dulko-mcp-XXXXXX").string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return errno;
  int error = 0;
  for (std::size_t written = 0; written < text.size() && error == 0;) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  struct stat info {};
  mode_t mode = 0666;
  if (::stat(target.c_str(), &info) == 0) {
    mode = info.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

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
                                                            const std::optional<fs::path>& map) {
  const fs::path path{std::string(name)};
  std::vector<AnalysisInput> sources;
  sources.push_back(AnalysisInput{path, text});
  AnalysisProjectOutcome setup = setup_analysis_project(sources, map);
  if (!setup.project) return std::move(setup.error);
  return buffer_platform_lints(*setup.project, path, text, RelatedItems::InMessage);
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
  if (const int error = replace_file(target, text); error != 0) return with_name(name, std::strerror(error));
  return std::nullopt;
}

}  // namespace dulko
