#include "config/setting_checks.hpp"

#include <algorithm>
#include <array>
#include <set>

#include "catalogue/kdr_defaults.hpp"
#include "catalogue/style_rules.hpp"
#include "config/format_settings.hpp"
#include "util/jaro.hpp"

namespace dulko {
namespace {

// Keys that every layer takes and that are no option of a rule.
constexpr std::array<std::string_view, 5> kSettingKeys = {"disable", "fixable", "severity", "phase",
                                                          "user_error_message"};

bool is_setting_key(std::string_view key) {
  return std::find(kSettingKeys.begin(), kSettingKeys.end(), key) != kSettingKeys.end();
}

// Options that every default entry carries besides the rule's own.
bool is_common_option(std::string_view key) {
  return key == "indent_size" || key == "indent_style" || is_setting_key(key);
}

constexpr std::array<std::string_view, 5> kCaseNames = {"lower", "upper", "camelCase", "PascalCase", "regex"};

const std::vector<std::string_view>& known_groups() {
  static const std::vector<std::string_view> groups = [] {
    std::set<std::string_view> names(builtin_group_names().begin(), builtin_group_names().end());
    for (const StyleRuleGroups& row : style_rule_groups()) names.insert(row.groups.begin(), row.groups.end());
    for (std::string_view lint : {"lint", "definite", "advisory", "experimental", "policy"}) names.insert(lint);
    return std::vector<std::string_view>(names.begin(), names.end());
  }();
  return groups;
}

// Whether some default entry has the option `key`: a look for the quoted key in the
// text of the defaults, which saves parsing every entry for a configuration without typos.
bool some_rule_has_option(std::string_view key) {
  const std::string quoted = "\"" + std::string(key) + "\":";
  return builtin_defaults_text().find(quoted) != std::string::npos;
}

// Every option name of every default entry, for the hint of a misspelt `rule.global` key.
const std::vector<std::string>& all_option_names() {
  static const std::vector<std::string> names = [] {
    std::set<std::string> found;
    for (std::string_view id : builtin_default_rule_ids()) {
      const nlohmann::ordered_json* entry = builtin_default_rule(id);
      if (entry == nullptr || !entry->is_object()) continue;
      for (const auto& item : entry->items()) found.insert(item.key());
    }
    return std::vector<std::string>(found.begin(), found.end());
  }();
  return names;
}

std::string hint_text(std::string_view name, const std::vector<std::string_view>& candidates) {
  if (const auto near = closest_candidate(name, candidates)) return " (did you mean `" + std::string(*near) + "`?)";
  return {};
}

std::string value_text(const ConfigValue& value) {
  // A text that reads like a number shows its quotes, which make it a text.
  if (const std::string* text = value.as_string()) return parse_unsigned_decimal(*text) ? "\"" + *text + "\"" : *text;
  if (const ConfigNumber* number = value.as_number()) return number->to_text();
  if (const bool* flag = value.as_bool()) return *flag ? "true" : "false";
  return value.debug_string();
}

bool is_whole_number(const ConfigValue& value) {
  const ConfigNumber* number = value.as_number();
  return number != nullptr && number->kind == ConfigNumber::Kind::PosInt;
}

// What the option `key` of a rule whose default is `builtin` accepts: empty when any value
// passes (the check of such an option is left to its reader), else the accepted values.
std::string_view refusal(std::string_view key, const nlohmann::ordered_json& builtin, const ConfigValue& value) {
  if (key == "case" && builtin.is_string()) {
    const std::string* text = value.as_string();
    if (text != nullptr && std::find(kCaseNames.begin(), kCaseNames.end(), *text) != kCaseNames.end()) return {};
    return "lower, upper, camelCase, PascalCase, regex";
  }
  // The yes-or-no options that this program reads, by what their readers take; the others
  // belong to rules of the outside tool, whose values it checks itself.
  if (key == "align_left" || key == "align_paren" || key == "allow_library_clause") {
    const std::string* text = value.as_string();
    if (text != nullptr && (*text == "yes" || *text == "no")) return {};
    return "yes, no";
  }
  if (key == "blank_line_ends_group" || key == "comment_line_ends_group" ||
      key == "include_lines_without_comments" || key == "compact_alignment") {
    const std::string* text = value.as_string();
    if (value.as_bool() != nullptr || (text != nullptr && (*text == "yes" || *text == "no"))) return {};
    return "yes, no, true, false";
  }
  // The port spacings also take a number in quotes, the other counts numbers only.
  // number_of_spaces also takes ">=N" and is checked where it is compiled.
  if (builtin.is_number_unsigned() && key != "number_of_spaces") {
    if (is_whole_number(value)) return {};
    const std::string* text = value.as_string();
    const bool quoted_ok = key == "spaces_before" || key == "spaces_after";
    if (quoted_ok && text != nullptr && parse_unsigned_decimal(*text)) return {};
    return quoted_ok ? "a whole number of zero or more" : "a whole number of zero or more, not in quotes";
  }
  return {};
}

// The rules that repeat a declaration's spelling, which read `spelling`.
constexpr std::array<std::string_view, 14> kSpellingRules = {
    "alias_declaration_503", "architecture_600", "architecture_601", "constant_013", "entity_600",
    "function_010",          "function_508",     "procedure_507",    "procedure_509", "signal_014",
    "subtype_002",           "type_014",         "type_501",         "variable_011"};

// Options this program reads that the defaults do not list: every rule with a `case`
// reads a `regex` for `case: regex`, length_001 the length at which its findings become
// errors, the declaration-splitting rules how many names may share one, and the spelling
// rules which spelling they follow.
bool reads_option_without_default(std::string_view id, std::string_view key, const nlohmann::ordered_json& builtin) {
  if (key == "regex") return builtin.contains("case");
  if (key == "error_length") return id == "length_001";
  if (key == "consecutive") return id == "port_026" || id == "variable_015";
  if (key == "spelling") return std::find(kSpellingRules.begin(), kSpellingRules.end(), id) != kSpellingRules.end();
  return false;
}

std::string option_key(std::string_view layer, std::string_view option) {
  return "`rule." + std::string(layer) + "." + std::string(option) + "`";
}

class BlockChecker {
 public:
  BlockChecker(std::string_view file, std::vector<std::string>& warnings) : file_(file), warnings_(warnings) {}

  ConfigValue block(const ConfigMapping& entries) {
    ConfigMapping out;
    out.reserve(entries.size());
    for (const ConfigEntry& entry : entries) {
      const std::string* key = config_key_text(entry.key);
      const ConfigMapping* settings = entry.value.untagged().as_mapping();
      if (key == nullptr || settings == nullptr || key->starts_with("lint_")) {
        out.push_back(entry);
      } else if (*key == "group") {
        groups(*settings);
        out.push_back(entry);
      } else if (*key == "global") {
        out.push_back(ConfigEntry{entry.key, global(*settings)});
      } else if (const nlohmann::ordered_json* builtin = builtin_default_rule(*key);
                 builtin != nullptr && builtin->is_object()) {
        out.push_back(ConfigEntry{entry.key, rule(*key, *builtin, *settings)});
      } else {
        out.push_back(entry);
      }
    }
    return ConfigValue::from_mapping(std::move(out));
  }

 private:
  void warn(std::string text) { warnings_.push_back(std::string(file_) + ": " + text); }

  void groups(const ConfigMapping& entries) {
    const auto& known = known_groups();
    for (const ConfigEntry& entry : entries) {
      const std::string* name = config_key_text(entry.key);
      if (name == nullptr || std::binary_search(known.begin(), known.end(), std::string_view(*name))) continue;
      warn("`rule.group." + *name + "` is not a rule group" + hint_text(*name, known) +
           "; its settings apply to no rule");
    }
  }

  // The entries that `keep` lets through, with the settings keys every rule has; `keep`
  // warns about what it drops.
  template <class Keep>
  static ConfigValue kept_entries(const ConfigMapping& entries, const Keep& keep) {
    ConfigMapping out;
    for (const ConfigEntry& entry : entries) {
      const std::string* key = config_key_text(entry.key);
      if (key == nullptr || is_setting_key(*key) || keep(*key, entry)) out.push_back(entry);
    }
    return ConfigValue::from_mapping(std::move(out));
  }

  ConfigValue global(const ConfigMapping& entries) {
    return kept_entries(entries, [&](const std::string& key, const ConfigEntry& entry) {
      if (!is_common_option(key) && !some_rule_has_option(key)) {
        const auto& names = all_option_names();
        const std::vector<std::string_view> candidates(names.begin(), names.end());
        warn(option_key("global", key) + " is not an option of any rule" + hint_text(key, candidates) +
             "; it changes nothing");
      } else if (key == "indent_size" && !is_whole_number(entry.value.untagged())) {
        invalid("global", key, entry.value.untagged(), "a whole number of zero or more");
        return false;
      }
      return true;
    });
  }

  ConfigValue rule(std::string_view id, const nlohmann::ordered_json& builtin, const ConfigMapping& entries) {
    return kept_entries(entries, [&](const std::string& key, const ConfigEntry& entry) {
      const auto found = builtin.find(key);
      const bool read_without_default = reads_option_without_default(id, key, builtin);
      if (found == builtin.end()) {
        if (!read_without_default) unknown_option(id, key, builtin);
      } else if (const std::string_view accepted = refusal(key, *found, entry.value.untagged()); !accepted.empty()) {
        invalid(id, key, entry.value.untagged(), accepted);
        return false;
      }
      return true;
    });
  }

  void unknown_option(std::string_view id, const std::string& key, const nlohmann::ordered_json& builtin) {
    std::vector<std::string_view> own;
    std::vector<std::string_view> every;
    for (const auto& item : builtin.items()) {
      every.push_back(item.key());
      if (!is_common_option(item.key())) own.push_back(item.key());
    }
    for (std::string_view setting : kSettingKeys) every.push_back(setting);
    std::string hint = hint_text(key, every);
    if (hint.empty() && own.empty()) hint = " (" + std::string(id) + " has no options of its own)";
    if (hint.empty()) {
      hint = " (its options:";
      for (std::size_t i = 0; i < own.size(); ++i) hint += (i == 0 ? " " : ", ") + std::string(own[i]);
      hint += ")";
    }
    warn(option_key(id, key) + " is not an option of " + std::string(id) + hint + "; it is ignored");
  }

  void invalid(std::string_view layer, std::string_view key, const ConfigValue& value, std::string_view accepted) {
    warn(option_key(layer, key) + " has the invalid value `" + value_text(value) + "` (accepted: " +
         std::string(accepted) + "); it is ignored");
  }

  std::string_view file_;
  std::vector<std::string>& warnings_;
};

}  // namespace

ConfigValue check_rule_block_settings(const ConfigValue& block, std::string_view file,
                                      std::vector<std::string>& warnings) {
  const ConfigMapping* entries = block.untagged().as_mapping();
  if (entries == nullptr) return block;
  return BlockChecker(file, warnings).block(*entries);
}

}  // namespace dulko
