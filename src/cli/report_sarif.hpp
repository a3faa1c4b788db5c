// The SARIF 2.1.0 report file (--sarif): one log with a result per finding, findings of
// formatter-only rules merged per file into "format" results over adjacent lines, and
// rule descriptors for exactly the rule ids that occur.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "service/diagnostic.hpp"

namespace dulko {

/// The open run of merged formatter findings of the file being written.
struct FormatRun {
  /// In arrival order, repeats allowed.
  std::vector<std::string> rule_ids;
  std::uint64_t first_line = 0;
  std::uint64_t last_line = 0;
  /// Set when any member has the level "error"; never cleared.
  bool error = false;
};

/// The whole log as text, without a final line feed.
std::string render_sarif_report(std::span<const FileResult> files);

/// The same with artifact addresses made relative to `current_dir` (none: keep paths whole).
std::string render_sarif_report(std::span<const FileResult> files,
                                const std::optional<std::filesystem::path>& current_dir);

/// One result object; every line and column written is at least 1.
nlohmann::ordered_json sarif_result(std::string_view file_name, std::string_view rule_id, std::string_view level,
                                    std::string_view message, std::uint64_t first_line, std::uint64_t last_line,
                                    std::uint64_t column, std::span<const Related> related,
                                    std::span<const Replacement> fix,
                                    const std::optional<std::filesystem::path>& current_dir);

/// Closes the open run, if any: appends its merged "format" result and empties the slot.
void sarif_format_result(const FileResult& file, std::optional<FormatRun>& run,
                         nlohmann::ordered_json& results, const std::optional<std::filesystem::path>& current_dir);

/// The artifact address of a path: relative to `current_dir` when below it, "file://" for
/// other absolute paths, forward slashes, and percent-encoding of every byte outside the
/// unreserved characters, "/" and a few sub-delimiters (spaces, "#", "%", "?" among them).
std::string sarif_artifact_uri(std::string_view path, const std::optional<std::filesystem::path>& current_dir);

/// The artifact address relative to the process's current directory.
std::string sarif_artifact_uri(std::string_view path);

/// The short description of a rule id in the rule descriptors.
std::string_view sarif_rule_description(std::string_view rule_id);

}  // namespace dulko
