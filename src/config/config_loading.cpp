// Loading configuration files into a `Config`: one file after another, each top-level key
// handled as it comes, failures returned as a `ConfigError` naming the file.

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "config/config.hpp"
#include "config/file_patterns.hpp"
#include "config/path_text.hpp"
#include "config/format_settings.hpp"
#include "config/rule_settings.hpp"
#include "config/setting_checks.hpp"
#include "config/config_cursors.hpp"
#include "util/ascii_case.hpp"
#include "util/file_access.hpp"

namespace dulko {
namespace {

using Failure = std::optional<std::string>;

std::string join_text(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// Changes the separator and leaves the rest as written, so a leading "./" survives: `.\rtl\a.vhd`
// becomes `./rtl/a.vhd`. The `exclude` and `testbench_files` lists go through the cursor functions
// instead, which do strip it.
std::string forward_slashes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

// A key that is not text turns into the empty string. It then equals none of the known names, so
// the callers handle it like an unknown key: a warning, and loading goes on.
std::string key_text(const ConfigValue& key) {
  const std::string* text = config_key_text(key);
  return text != nullptr ? *text : std::string();
}

// Reads a whole file, at most the settings bound (a device given as a file never ends);
// gives the error text on failure.
Failure read_whole_file(const std::filesystem::path& path, std::string& out) {
  // The size bound is passed down to the reader, so the limit applies while the stream is read and
  // not after the text is already in memory.
  return read_stream_file(path, out, kLargestSettingsBytes);
}

// Items that are not text are dropped without a warning. An unquoted `123` in the list reads as a
// number and therefore disappears, while a quoted "123" stays.
std::vector<std::string> lower_strings(const ConfigSequence& items) {
  std::vector<std::string> out;
  for (const ConfigValue& item : items) {
    if (const std::string* s = item.untagged().as_string()) out.push_back(ascii_lower(*s));
  }
  return out;
}

// Synchroniser patterns are matched against entity names, which hold no white space, so
// blanks around an entry would only make it match nothing.
std::vector<std::string> synchronizer_patterns(const ConfigSequence& items) {
  // Same filtering as `lower_strings`, with the trim added: " Sync_FF " is stored as "sync_ff".
  std::vector<std::string> out;
  for (const ConfigValue& item : items) {
    if (const std::string* s = item.untagged().as_string()) out.push_back(ascii_lower(trim_config_space(*s)));
  }
  return out;
}

// The value of a `rule` key when `value` is a mapping that has one.
const ConfigValue* rule_block_of(const ConfigValue& value) {
  // Null stands both for a value that is no mapping and for a mapping without `rule`, so callers
  // cannot tell the two apart. The pointer leads into `value` and is good only while that value
  // lives.
  if (value.untagged().as_mapping() == nullptr) return nullptr;
  return value.find("rule");
}

// The names of the file being read, for the warnings about its settings.
struct FileInput {
  // A reference to the configuration being built: warnings raised through this record land there
  // directly, and it has to outlive the record.
  Config& config;
  std::string name;
};

// A `rule` block without the values no rule can use, warning about those and about
// unknown names.
ConfigValue checked_block(FileInput& in, const ConfigValue& rule) {
  // The returned copy is what gets stored, so later reads of the block do not meet the rejected
  // values again. Callers first read the unfiltered block for failures, which keeps warnings from
  // being added for a block that ends loading.
  std::vector<std::string> warnings;
  ConfigValue checked = check_rule_block_settings(rule, in.name, warnings);
  for (const std::string& warning : warnings) push_config_warning(in.config, warning);
  return checked;
}

// A `rule` block checked by reading it into a configuration that is thrown away.
Failure check_rule_block(const ConfigValue& rule) {
  // Starts from an empty configuration because only the failure text matters here. The real layers
  // stay untouched: a block bound to a file pattern must not change the settings of other files.
  Config scratch;
  return read_rule_block(scratch, rule);
}

void merge_raw(std::optional<nlohmann::ordered_json>& slot, const ConfigValue& value) {
  std::optional<nlohmann::ordered_json> json = config_value_to_json(value);
  if (!json) return;  // values JSON cannot hold are dropped without a message
  // The first section is taken over as it is and later ones are merged on top. With {"a": {"x":
  // 1}} from one file and {"a": {"y": 2}} from the next, the slot ends as {"a": {"x": 1, "y": 2}}.
  if (!slot) {
    slot = std::move(*json);
  } else {
    merge_values(*slot, *json);
  }
}

// Handles the keys in file order. The lists here replace what an earlier file set, unlike
// `file_list` and `file_rules`, which accumulate over the files. A wrong type ends loading, while
// an unknown key only gives a warning.
Failure read_dulko_section(FileInput& in, const ConfigValue& value) {
  Config& config = in.config;
  const ConfigMapping* map = value.untagged().as_mapping();
  if (map == nullptr) return std::string("`dulko` must be a mapping");
  for (const ConfigEntry& entry : *map) {
    std::string key = key_text(entry.key);
    const ConfigValue& v = entry.value.untagged();
    const ConfigSequence* items = v.as_sequence();
    if (key == "testbench_files") {
      if (items == nullptr) return std::string("`testbench_files` must be a list of patterns");
      config.testbench_files = collect_testbench_patterns(*items);
    } else if (key == "testbench_libraries") {
      if (items == nullptr) {
        return std::string("`testbench_libraries` must be a list of library names");
      }
      config.testbench_libraries = lower_strings(*items);
    } else if (key == "synchronizers") {
      if (items == nullptr) return std::string("`synchronizers` must be a list of entity names");
      config.synchronizers = synchronizer_patterns(*items);
    } else if (key == "exclude") {
      if (items == nullptr) return std::string("`exclude` must be a list of patterns");
      config.exclude = collect_path_patterns(*items);
    } else if (key == "rtl" || key == "testbench") {
      const ConfigValue* rule = rule_block_of(v);
      if (rule == nullptr) return join_text({"`dulko: ", key, "` needs a `rule` block"});
      // The block is tried on a copy of the configuration read so far, to find out whether it
      // fails. It is then kept under its section name and not applied, so the shared layers do not
      // change. `insert_or_assign` makes a later file's block replace the earlier one whole,
      // without merging.
      Config scratch = config;
      if (Failure f = read_rule_block(scratch, *rule)) return f;
      config.sections.insert_or_assign(key, checked_block(in, *rule));
    } else if (key == "reflow_comments") {
      const bool* flag = v.as_bool();
      if (flag == nullptr) return std::string("`reflow_comments` must be true or false");
      config.format_settings.reflow_comments = *flag;
    } else {
      push_config_warning(config, join_text({"unknown `dulko` key `", key, "` ignored"}));
    }
  }
  return std::nullopt;
}

// Both lists are read before anything is stored, so a failure in `close` leaves the patterns as
// they were. One non-empty list is enough to replace the pair: a file that gives only `open`
// leaves `close` empty, even if an earlier file had filled it. The raw section is merged in either
// case, because it also holds keys other than `patterns`.
Failure read_pragma_section(Config& config, const ConfigValue& value) {
  const ConfigValue* patterns =
      value.untagged().as_mapping() != nullptr ? value.find("patterns") : nullptr;
  auto open = read_pragma_pattern_list(patterns, "open");
  if (auto* f = std::get_if<std::string>(&open)) return *f;
  auto close = read_pragma_pattern_list(patterns, "close");
  if (auto* f = std::get_if<std::string>(&close)) return *f;
  auto& open_list = std::get<std::vector<std::string>>(open);
  auto& close_list = std::get<std::vector<std::string>>(close);
  if (!open_list.empty() || !close_list.empty()) {
    config.pragma_patterns = PragmaPatterns{std::move(open_list), std::move(close_list)};
  }
  merge_raw(config.raw_pragma, value);
  return std::nullopt;
}

// An item is either a plain path or a mapping from paths to settings. For `- a.vhd: {rule: {...}}`
// the path goes into `file_list` and its block also becomes a file rule with that path as the
// pattern. A mapping without a `rule` block just adds the path.
Failure read_file_list(FileInput& in, const ConfigValue& value) {
  Config& config = in.config;
  const ConfigSequence* items = value.untagged().as_sequence();
  if (items == nullptr) return std::string("`file_list` must be a list of files");
  for (const ConfigValue& item : *items) {
    const ConfigValue& v = item.untagged();
    if (const std::string* text = v.as_string()) {
      // The source stays empty here because this function does not know the path of the file being
      // read; `load_one_file` fills it in once the whole file has been handled.
      config.file_list.push_back(FileListEntry{forward_slashes(*text), {}});
    } else if (const ConfigMapping* map = v.as_mapping()) {
      for (const ConfigEntry& entry : *map) {
        const std::string* key = config_key_text(entry.key);
        if (key == nullptr) return std::string("`file_list` entries must be paths");
        std::string path = forward_slashes(*key);
        if (const ConfigValue* rule = rule_block_of(entry.value)) {
          if (Failure f = check_rule_block(*rule)) return f;
          // The path is copied into the rule here, since the `file_list` entry below takes the
          // string by move. Swapping the two steps would leave the rule with a moved-from pattern.
          config.file_rules.push_back(FileRule{path, checked_block(in, *rule)});
        }
        config.file_list.push_back(FileListEntry{std::move(path), {}});
      }
    } else {
      return std::string("`file_list` entries must be paths");
    }
  }
  return std::nullopt;
}

// One entry may name several paths, and each gives its own rule in written order. Here a path
// without `rule` is an error, whereas `file_list` accepts one, because a file rule has nothing
// else to say.
Failure read_file_rule_entry(FileInput& in, const ConfigValue& entry_value) {
  Config& config = in.config;
  const ConfigMapping* map = entry_value.untagged().as_mapping();
  if (map == nullptr) return std::string("`file_rules` entries must map a path to settings");
  for (const ConfigEntry& entry : *map) {
    const std::string* key = config_key_text(entry.key);
    if (key == nullptr) return std::string("`file_rules` keys must be paths");
    std::string pattern = forward_slashes(*key);
    const ConfigValue* rule = rule_block_of(entry.value);
    if (rule == nullptr) return join_text({"`file_rules.", pattern, "` must contain `rule`"});
    if (Failure f = check_rule_block(*rule)) return f;
    config.file_rules.push_back(FileRule{std::move(pattern), checked_block(in, *rule)});
  }
  return std::nullopt;
}

Failure read_file_rules(FileInput& in, const ConfigValue& value) {
  if (const ConfigSequence* items = value.untagged().as_sequence()) {
    for (const ConfigValue& item : *items) {
      if (Failure f = read_file_rule_entry(in, item)) return f;
    }
    return std::nullopt;
  }
  // Any other value counts as a list of one, so a single mapping works.
  return read_file_rule_entry(in, value);
}

// Sends one top-level key to its reader. An empty result means the key was handled or ignored with
// a warning; a text ends loading, and `load_config_files` joins it to the path of the file.
Failure read_top_level_entry(FileInput& in, const std::string& key, const ConfigValue& value) {
  Config& config = in.config;
  const ConfigValue& v = value.untagged();
  if (key == "rule") {
    // A block that is no mapping fails as written; its checks need a mapping.
    if (v.as_mapping() == nullptr) return read_rule_block(config, value);
    std::vector<std::string> warnings;
    const ConfigValue checked = check_rule_block_settings(value, in.name, warnings);
    Failure failure = read_rule_block(config, checked);
    // A block that fails ends loading, and its warnings with it.
    if (!failure) {
      for (const std::string& warning : warnings) push_config_warning(config, warning);
    }
    return failure;
  }
  if (key == "dulko") return read_dulko_section(in, value);
  if (key == "pragma") return read_pragma_section(config, value);
  if (key == "indent") {
    merge_raw(config.raw_indent, value);
    return std::nullopt;
  }
  if (key == "linesep") {
    const std::string* text = v.as_string();
    // Only the exact characters CR LF or LF are accepted. In YAML that takes a double-quoted
    // "\r\n", since a plain or single-quoted one keeps the backslashes as text and is refused.
    if (text != nullptr && *text == "\r\n") {
      config.format_settings.line_separator = LineSeparator::Crlf;
    } else if (text != nullptr && *text == "\n") {
      config.format_settings.line_separator = LineSeparator::Lf;
    } else {
      return join_text({"linesep: unsupported value ", value.debug_string()});
    }
    return std::nullopt;
  }
  if (key == "file_list") return read_file_list(in, value);
  if (key == "file_rules") return read_file_rules(in, value);
  if (key == "local_rules") {
    const std::string* text = v.as_string();
    if (text == nullptr) return std::string("`local_rules` must be a directory");
    // A later file that sets the key replaces the directory of an earlier one.
    config.local_rules = expand_config_path(*text);
    return std::nullopt;
  }
  push_config_warning(config, join_text({"unknown top-level key `", key, "` ignored"}));
  return std::nullopt;
}

// Applies one file to the configuration the earlier files left behind. The UTF-8 check comes
// before parsing, because the debug form of values, used in messages, decodes text on the
// assumption that it is valid.
Failure load_one_file(Config& config, const std::filesystem::path& path) {
  std::string text;
  if (Failure f = read_whole_file(path, text)) return f;
  if (!is_valid_utf8(text)) return std::string("stream did not contain valid UTF-8");
  ConfigParseResult parsed = parse_config_text(text);
  if (!parsed.ok()) return parsed.error;
  const ConfigValue& document = parsed.value.untagged();
  // A file that is empty or holds just comments reads as null, which counts as a file without
  // settings and not as an error.
  if (document.is_null()) return std::nullopt;
  const ConfigMapping* map = document.as_mapping();
  if (map == nullptr) return std::string("expected a mapping at the top level");
  // Remembered so that the loop at the end stamps this file's entries alone. With 3 entries from
  // earlier files and 2 added here, indexes 3 and 4 get this path and 0 to 2 keep theirs.
  std::size_t file_list_before = config.file_list.size();
  FileInput in{config, path_to_text(path)};
  for (const ConfigEntry& entry : *map) {
    if (Failure f = read_top_level_entry(in, key_text(entry.key), entry.value)) return f;
  }
  for (std::size_t i = file_list_before; i < config.file_list.size(); ++i) {
    config.file_list[i].source = path;
  }
  return std::nullopt;
}

}  // namespace

ConfigResult load_config_files(std::span<const std::filesystem::path> paths) {
  Config config;
  for (const std::filesystem::path& path : paths) {
    // The configuration built so far is dropped on failure, so a caller gets either the result of
    // the whole list or an error, not a half-applied state.
    if (Failure f = load_one_file(config, path)) return ConfigError{path, std::move(*f)};
  }
  // Compiled once, after the last file, so the settings are judged in their merged form and not
  // file by file.
  compile_format_settings(config);
  // The checks from here on work on the merged result, which is not tied to one file, so their
  // errors carry the last path of the list, or an empty path when the list is empty.
  const std::filesystem::path named = paths.empty() ? std::filesystem::path() : paths.back();
  if (config.setting_error) return ConfigError{named, std::move(*config.setting_error)};
  // File rules and sections are compiled only for the files they name, so their values
  // are checked here, where a bad one can still stop the run.
  const auto check_block = [&](const ConfigValue& block) -> std::optional<std::string> {
    // Each block gets a fresh copy, so blocks cannot influence one another and `config` stays as
    // loaded. At this point `config.setting_error` is empty, because a set one has already
    // returned above, so an error in the copy comes from adding this block.
    Config copy = config;
    (void)read_rule_block(copy, block);
    compile_format_settings(copy);
    return copy.setting_error;
  };
  for (const FileRule& rule : config.file_rules) {
    if (auto error = check_block(rule.rule)) return ConfigError{named, std::move(*error)};
  }
  for (const auto& [name, block] : config.sections) {
    if (auto error = check_block(block)) return ConfigError{named, std::move(*error)};
  }
  return config;
}

}  // namespace dulko
