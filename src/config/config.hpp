// The `Config` record: everything a run needs to know from configuration files, and the
// loading of an ordered list of such files over the built-in defaults. A loaded `Config`
// is never changed; per-file and per-section variants are copies.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/config_value.hpp"
#include "config/format_settings.hpp"
#include "config/rule_settings.hpp"

namespace dulko {

/// The open and close region patterns of `pragma.patterns` (each checked to compile).
struct PragmaPatterns {
  std::vector<std::string> open;
  std::vector<std::string> close;
};

/// A rule block applied to every file that `pattern` matches.
struct FileRule {
  /// The path pattern as written, backslashes turned into "/".
  std::string pattern;
  /// A copy of the entry's `rule` value.
  ConfigValue rule;
};

/// One source file named by `file_list`.
struct FileListEntry {
  /// The entry as written, backslashes turned into "/".
  std::string path;
  /// The configuration file whose `file_list` named it.
  std::filesystem::path source;
};

/// Why loading stopped: the file being read and the message.
struct ConfigError {
  std::filesystem::path path;
  std::string message;
};

/// The whole configuration, fields in their documented order.
struct Config {
  FormatSettings format_settings;
  RuleSettings global_layer;
  /// Searched by name view on every rule lookup, hence the transparent order.
  std::map<std::string, RuleSettings, std::less<>> group_layers;
  std::map<std::string, RuleSettings, std::less<>> rule_layers;
  /// The style rules' settings under the three layers above, resolved once: rebuilt by
  /// every change of the layers (`read_rule_block`, `enable_only_group`) and absent until
  /// the first. Copies share it until they change their own layers.
  std::shared_ptr<const StyleRuleSettingsTable> style_rule_settings;
  /// Absent until a file gives a non-empty open or close list.
  std::optional<PragmaPatterns> pragma_patterns;
  /// Every `indent` section of every file, merged in file order.
  std::optional<nlohmann::ordered_json> raw_indent;
  /// Every `pragma` section of every file, merged in file order.
  std::optional<nlohmann::ordered_json> raw_pragma;
  std::vector<FileRule> file_rules;
  std::vector<std::string> testbench_files;
  /// Lower case.
  std::vector<std::string> testbench_libraries;
  /// Lower case.
  std::vector<std::string> synchronizers;
  std::vector<std::string> exclude;
  /// The `rule` blocks of `dulko.rtl` ("rtl") and `dulko.testbench` ("testbench").
  std::map<std::string, ConfigValue> sections;
  std::vector<FileListEntry> file_list;
  std::optional<std::filesystem::path> local_rules;
  /// Ids of rule blocks that no lint or default rule has; emptied by compilation.
  std::vector<std::string> unknown_rule_ids;
  /// Warnings in the order they arose.
  std::vector<std::string> warnings;
  /// The first formatter setting found outside its accepted range by compilation; loading
  /// fails with it.
  std::optional<std::string> setting_error;
};

/// A loaded configuration or the error that stopped loading.
using ConfigResult = std::variant<Config, ConfigError>;

/// Builds one `Config` from configuration files applied in list order over the built-in
/// defaults, then compiles the formatter settings. An empty list gives the defaults alone.
/// The first failure ends loading and names the file being read.
ConfigResult load_config_files(std::span<const std::filesystem::path> paths);

/// Appends a warning to `config`.
void push_config_warning(Config& config, std::string_view text);

/// Merges `patch` into `target` key by key at every depth; anything that is not an object
/// on either side is replaced whole (arrays are never concatenated).
void merge_values(nlohmann::ordered_json& target, const nlohmann::ordered_json& patch);

/// Reads the list `name` ("open" or "close") of a `pragma.patterns` value: none or a
/// non-mapping gives an empty list; gives the texts or the failure text.
std::variant<std::vector<std::string>, std::string> read_pragma_pattern_list(
    const ConfigValue* patterns, std::string_view name);

}  // namespace dulko
