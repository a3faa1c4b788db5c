// Small operations on the `Config` record shared by loading, compilation and outputs.

#include "config/config.hpp"

#include "util/regex.hpp"

namespace dulko {

// Warnings keep the order of the calls, and repeats are not removed. The ending of a text matters:
// `set_up_configuration` hides some warnings by their suffix when local rules are on.
void push_config_warning(Config& config, std::string_view text) {
  config.warnings.emplace_back(text);
}

// Objects merge key by key; anything else, arrays included, is replaced whole. Patching
// {"a":{"x":1,"y":2}} with {"a":{"y":3}} gives {"a":{"x":1,"y":3}}. A null in the patch is stored,
// not taken as a deletion.
void merge_values(nlohmann::ordered_json& target, const nlohmann::ordered_json& patch) {
  if (!target.is_object() || !patch.is_object()) {
    target = patch;
    return;
  }
  for (const auto& [key, value] : patch.items()) {
    auto it = target.find(key);
    if (it != target.end()) {
      merge_values(*it, value);
    } else {
      target[key] = value;
    }
  }
}

std::variant<std::vector<std::string>, std::string> read_pragma_pattern_list(
    const ConfigValue* patterns, std::string_view name) {
  std::vector<std::string> out;
  // Missing patterns or a missing list give an empty result, not an error.
  if (patterns == nullptr || patterns->untagged().as_mapping() == nullptr) return out;
  const ConfigValue* list = patterns->find(name);
  if (list == nullptr) return out;
  const ConfigSequence* items = list->untagged().as_sequence();
  if (items == nullptr) return "`pragma.patterns." + std::string(name) + "` must be a list";
  for (const ConfigValue& item : *items) {
    const std::string* text = item.untagged().as_string();
    if (text == nullptr) return std::string("pragma patterns must be strings");
    std::string error;
    // Compiled only as a test; the text itself is kept. The first bad item discards the whole
    // list.
    if (!Regex::compile(*text, &error)) return "pragma pattern " + *text + ": " + error;
    out.push_back(*text);
  }
  return out;
}

}  // namespace dulko
