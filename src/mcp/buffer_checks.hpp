// What the MCP tools need of the rest of the program, in one place: the configuration
// of a file name, the style rules, the fix engine, the lint layer, rule descriptions and
// the file system. The tools reach checking, fixing and lint only through here.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/design/lint_finding.hpp"
#include "config/config.hpp"
#include "service/document_settings.hpp"
#include "syntax/node.hpp"

namespace dulko {

/// The configuration for `name`, searched from its parent directory upwards (a bare name
/// searches the current directory only), with its file rules applied; or
/// "{found file}: {load error}" when the configuration file found does not load.
std::variant<DocumentSettings, std::string> tool_settings_for_path(const std::filesystem::path& name);

/// The analysis facility's findings on one buffer, with the library map when given; only
/// the sensitivity-list rules without a map. The set-up error's text when the analysis
/// project cannot be built. `root`, when given, is the buffer's tree from
/// `plain_parse_tree`, which the analysis takes rather than parsing the buffer again.
std::variant<LintFindings, std::string> tool_platform_lints(std::string_view name, const std::string& text,
                                                            const std::optional<std::filesystem::path>& map,
                                                            const treelex::SyntaxNode& root = {});

/// The description of a rule id: the lint catalogue's (analysis rows first), then the
/// style registry's; none for an unknown id.
std::optional<std::string_view> tool_rule_description(std::string_view rule);

/// The whole file as bytes, or the system's reason it cannot be read.
std::variant<std::string, std::string> tool_read_file(const std::filesystem::path& path);

/// Writes `text` to `name` through a temporary file renamed over it, creating the file
/// when it is missing. Refuses a target outside the current directory (by ".." or a link)
/// and one the configuration excludes. "{name}: {reason}" on failure.
std::optional<std::string> tool_write_file(const std::filesystem::path& name, std::string_view text,
                                           const Config& config);

}  // namespace dulko
