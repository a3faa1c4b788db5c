// Rule descriptions and file access for the MCP tools.
#include "mcp/buffer_checks.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "catalogue/lint_catalogue.hpp"
#include "config/path_text.hpp"
#include "config/wildcard.hpp"
#include "rules/registry.hpp"
#include "util/file_access.hpp"

namespace dulko {
namespace fs = std::filesystem;
namespace {

// Looks a rule id up in two tables, reads a file in one go, and replaces a file after checking
// where its name leads. Failures come back as values: the reader returns the bare reason, while
// the writer puts the name, as the caller gave it, before each reason. Both file functions test
// for a NUL byte first, and the writer resolves links before it compares paths, so the path it
// checks is the one it hands to replace_file.
std::string with_name(const fs::path& name, std::string_view reason) {
  return path_to_text(name) + ": " + std::string(reason);
}

// The system would stop reading a name at its first NUL byte and so reach another file
// than the one every check here looked at.
bool holds_nul(const fs::path& name) { return name.native().find('\0') != fs::path::string_type::npos; }

}  // namespace

std::optional<std::string_view> tool_rule_description(std::string_view rule) {
  if (const std::optional<LintCatalogueRow> row = find_lint_rule(rule)) return row->description;
  if (const RuleEntry* entry = find_rule_entry(rule)) return entry->description;
  return std::nullopt;
}

std::variant<std::string, std::string> tool_read_file(const fs::path& path) {
  // Both alternatives are strings, so the index alone tells them apart: 0 holds the content, 1 the
  // reason.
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
  // The weak form accepts a tail that does not exist yet, so a new file passes, while links in the
  // existing part are still resolved.
  const fs::path target = fs::weakly_canonical(name.is_absolute() ? name : here / name, ec);
  if (ec) return with_name(name, ec.message());
  // From /work, /work/a/b.vhd gives a/b.vhd and /etc/x gives ../etc/x. Testing the first
  // component, not the leading characters, keeps a file named "..a.vhd" allowed.
  const fs::path inside = target.lexically_relative(here);
  if (inside.empty() || inside == "." || *inside.begin() == "..") {
    return with_name(name, "outside the current directory; not written");
  }
  // Both spellings are tested, since a/../gen/x.vhd as given may miss a pattern that its resolved
  // form gen/x.vhd matches.
  if (is_excluded(config, name) || is_excluded(config, inside)) {
    return with_name(name, "excluded by the configuration; not written");
  }
  if (fs::is_directory(target, ec)) return with_name(name, std::strerror(EISDIR));
  if (auto error = replace_file(target, text)) return with_name(name, *error);
  return std::nullopt;
}

}  // namespace dulko
